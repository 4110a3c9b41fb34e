# The cars: the police patrol car, the old car of the drive to the farm and the escape car of
# the ending. Boxy, about 4.2 m long, origin on the ground under the middle, the front towards -y.
# Doors are children hinged at their front edges; the wheels are children at their axles.
#   blender -b --python tools/models/props_vehicles.py [-- name ...]
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402

PROPS = {}


def prop(fn):
    PROPS[fn.__name__] = fn
    return fn


def M(name, color=None, kind="plain", **kw):
    return mk.material(name, color, kind, **kw)


def car(name, paint, extra=None):
    body = M(name + "_paint", paint[0], paint[1], metal=0.3, rough=0.5, seed=len(name))
    glass = M("car_glass", (0.08, 0.10, 0.12), rough=0.1)
    chrome = M("chrome", "steel", "metal", metal=0.9, rough=0.3)
    b = mk.Builder()
    L, W = 4.2, 1.7
    b.box((W, L, 0.55), loc=(0, 0, 0.6), mat=body)
    b.box((W - 0.1, L * 0.48, 0.5), loc=(0, 0.15, 1.1), mat=body, taper=0.85)
    b.box((W - 0.06, L * 0.5, 0.28), loc=(0, 0.15, 1.17), mat=glass, taper=0.84)  # the band of windows
    b.box((W + 0.04, 0.12, 0.18), loc=(0, -L / 2, 0.45), mat=chrome)
    b.box((W + 0.04, 0.12, 0.18), loc=(0, L / 2, 0.45), mat=chrome)
    for s in (1, -1):
        b.box((0.3, 0.04, 0.15), loc=(s * 0.6, -L / 2 - 0.02, 0.72), mat=M("headlight", (1.0, 0.95, 0.7), emit=0.5))
        b.box((0.25, 0.04, 0.12), loc=(s * 0.6, L / 2 + 0.02, 0.72), mat=M("taillight", "red", emit=0.3))
    if extra:
        extra(b)
    ob = b.build(name)
    tyre = M("tyre", "rubber")
    for i, (x, y) in enumerate(((0.86, -1.35), (-0.86, -1.35), (0.86, 1.35), (-0.86, 1.35))):
        w = mk.Builder()
        w.cyl(0.33, 0.33, 0.22, loc=(-0.11, 0, 0), rot=(0, 90, 0), mat=tyre, seg=12)
        w.cyl(0.18, 0.18, 0.23, loc=(-0.115, 0, 0), rot=(0, 90, 0), mat=chrome, seg=8)
        mk.child(ob, w.build("%s_rueda%d" % (name, i + 1)), (x, y, 0.33))
    for side, s in (("izq", 1), ("der", -1)):
        d = mk.Builder()
        d.box((0.05, 1.1, 0.55), loc=(0, 0.55, 0), mat=body)
        d.box((0.05, 0.15, 0.04), loc=(s * 0.03, 0.95, 0.1), mat=chrome)
        mk.child(ob, d.build("%s_puerta_%s" % (name, side)), (s * (W / 2 + 0.02), -0.55, 0.62))
    return ob


@prop
def coche_policia():
    def lights(b):
        b.box((1.0, 0.25, 0.12), loc=(0, 0.15, 1.42), mat=M("bar", "black"))
        b.box((0.4, 0.22, 0.1), loc=(0.28, 0.15, 1.5), mat=M("siren_blue", "blue", emit=1.0))
        b.box((0.4, 0.22, 0.1), loc=(-0.28, 0.15, 1.5), mat=M("siren_red", "red", emit=1.0))
        for s in (1, -1):  # the side stripe
            b.box((0.01, 4.0, 0.12), loc=(s * 0.855, 0, 0.62), mat=M("stripe", "police"))

    return car("coche_policia", ("white", "plain"), lights)


@prop
def coche_viejo():
    return car("coche_viejo", ("car_rust", "rust"))


@prop
def coche_huida():
    return car("coche_huida", ("truck", "dirt"))


if __name__ == "__main__":
    mk.run_props(PROPS, mk.arg_list())
