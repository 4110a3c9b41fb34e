# The house's doors, drawers and furniture, and the butcher's tools. A door's origin is its hinge
# at the floor (it opens about the vertical axis there); a frame's origin is the middle of its
# threshold; a drawer's is the middle of its back at the bottom, so it slides along -y (out).
# Cupboards carry their doors and drawers as child nodes at those pivots.
#   blender -b --python tools/models/props_house.py [-- name ...]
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


def wood(seed=1):
    return M("house_wood", "wood", "wood", seed=seed)


def dark():
    return M("house_wood_dark", "wood_dark", "wood", seed=2)


def iron():
    return M("house_iron", "iron", "rust", metal=0.7, rough=0.6, seed=3)


def door_leaf(name, w=0.9, h=2.05, t=0.05, mat=None, panels=True, knob=True):
    """A door leaf hinged at its left edge (x = 0), closing across +x, its face towards -y."""
    mat = mat or wood(4)
    b = mk.Builder()
    b.box((w, t, h), loc=(w / 2, 0, h / 2), mat=mat)
    if panels:
        for z in (0.5, 1.45):
            b.box((w * 0.7, 0.012, 0.6), loc=(w / 2, -t / 2 - 0.006, z), mat=dark())
    if knob:
        brass = M("brass", "brass", "metal", metal=0.8, rough=0.4)
        for s in (1, -1):
            b.ball(0.03, loc=(w - 0.08, s * (t / 2 + 0.04), 1.0), mat=brass, seg=8, rings=4)
            b.cyl(0.008, 0.008, 0.04, loc=(w - 0.08, s * t / 2, 1.0), rot=(s * -90, 0, 0), mat=brass, seg=5)
        b.box((0.04, 0.01, 0.1), loc=(w - 0.08, -t / 2 - 0.005, 0.92), mat=iron())
    for z in (0.25, h - 0.25):
        b.box((0.03, t + 0.02, 0.12), loc=(0.0, 0, z), mat=iron())
    return b.build(name)


@prop
def puerta():
    return door_leaf("puerta")


@prop
def puerta_vieja():
    """A rough plank door for the barn, the shed and the cellar, with a Z brace."""
    b = mk.Builder()
    w, h = 1.0, 2.1
    for i in range(6):
        b.box((w / 6 - 0.01, 0.05, h - (i % 2) * 0.03), loc=(w / 12 + i * w / 6, 0, h / 2), mat=M("plank_old", "wood", "dirt", seed=10 + i))
    for z in (0.3, h - 0.3):
        b.box((w, 0.03, 0.14), loc=(w / 2, -0.04, z), mat=dark())
    b.box((0.12, 0.03, 1.7), loc=(w / 2, -0.04, h / 2), rot=(0, -28, 0), mat=dark())
    b.box((0.2, 0.02, 0.03), loc=(w - 0.15, -0.06, 1.0), mat=iron())
    return b.build("puerta_vieja")


@prop
def puerta_metal():
    """The bunker's and the laboratory's steel door with a wheel handle."""
    steel = M("bunker_steel", (0.30, 0.33, 0.30), "rust", metal=0.7, seed=12)
    ob = door_leaf("puerta_metal", w=0.95, h=2.0, t=0.09, mat=steel, panels=False, knob=False)
    b = mk.Builder()
    b.torus(0.16, 0.018, rot=(90, 0, 0), mat=iron(), seg=12, sides=4)
    for a in (0, 60, 120):
        b.box((0.32, 0.02, 0.02), rot=(0, a, 0), mat=iron())
    mk.child(ob, b.build("puerta_metal_volante"), (0.6, -0.07, 1.1))
    return ob


@prop
def marco_puerta():
    """A door frame for a 0.9 x 2.05 m leaf, in a wall 0.15 m thick."""
    b = mk.Builder()
    for x in (-0.49, 0.49):
        b.box((0.08, 0.17, 2.1), loc=(x, 0, 1.05), mat=dark())
    b.box((1.06, 0.17, 0.1), loc=(0, 0, 2.1), mat=dark())
    return b.build("marco_puerta")


@prop
def puerta_garaje():
    """The garage door: a wide up-and-over panel of vertical boards (origin: bottom middle)."""
    b = mk.Builder()
    w, h = 2.6, 2.2
    for i in range(10):
        b.box((w / 10 - 0.01, 0.05, h), loc=(-w / 2 + w / 20 + i * w / 10, 0, h / 2), mat=M("garage", (0.36, 0.40, 0.30), "dirt", seed=20 + i % 3))
    b.box((0.4, 0.03, 0.05), loc=(0, -0.04, 0.4), mat=iron())
    return b.build("puerta_garaje")


@prop
def puerta_granero():
    """The barn's sliding door hung from its rail (origin: bottom of its left edge)."""
    b = mk.Builder()
    w, h = 1.8, 2.8
    for i in range(8):
        b.box((w / 8 - 0.01, 0.06, h), loc=(w / 16 + i * w / 8, 0, h / 2), mat=M("barn", (0.45, 0.14, 0.10), "dirt", seed=30 + i % 3))
    for z in (0.2, h / 2, h - 0.2):
        b.box((w, 0.03, 0.15), loc=(w / 2, -0.045, z), mat=M("barn_white", "white", "dirt"))
    b.box((w * 1.1, 0.03, 0.15), loc=(w / 2, -0.045, h / 2), rot=(0, -55, 0), mat=M("barn_white", "white", "dirt"))
    for x in (0.2, w - 0.2):
        b.cyl(0.05, 0.05, 0.04, loc=(x, -0.06, h + 0.05), rot=(90, 0, 0), mat=iron(), seg=8)
    return b.build("puerta_granero")


@prop
def trampilla():
    """A floor hatch, hinged along its back edge (origin)."""
    b = mk.Builder()
    for i in range(5):
        b.box((0.9, 0.17, 0.04), loc=(0, -0.09 - i * 0.18, 0.02), mat=wood(40 + i))
    b.torus(0.05, 0.008, loc=(0, -0.8, 0.045), mat=iron(), seg=8, sides=4)
    return b.build("trampilla")


def drawer(name, w=0.5, d=0.4, h=0.16, front=None):
    """A drawer sliding along -y: the back-bottom-middle is its origin."""
    front = front or wood(50)
    b = mk.Builder()
    b.box((w, 0.02, h), loc=(0, -d, h / 2), mat=front)
    for x in (-w / 2 + 0.01, w / 2 - 0.01):
        b.box((0.015, d, h * 0.8), loc=(x, -d / 2, h * 0.4), mat=dark())
    b.box((w - 0.02, 0.015, h * 0.8), loc=(0, 0, h * 0.4), mat=dark())
    b.box((w - 0.02, d, 0.01), loc=(0, -d / 2, 0.005), mat=dark())
    b.box((0.1, 0.03, 0.025), loc=(0, -d - 0.02, h * 0.6), mat=M("brass", "brass", "metal", metal=0.8, rough=0.4))
    return b.build(name)


@prop
def cajon():
    return drawer("cajon")


@prop
def cajonera():
    """A chest of three drawers (children) on short feet."""
    b = mk.Builder()
    w, d, h = 0.8, 0.45, 0.85
    b.box((w, d, 0.03), loc=(0, 0, h), mat=wood(60))
    for x in (-w / 2 + 0.015, w / 2 - 0.015):
        b.box((0.03, d, h - 0.08), loc=(x, 0, h / 2 + 0.02), mat=wood(61))
    b.box((w, 0.02, h - 0.08), loc=(0, d / 2 - 0.01, h / 2 + 0.02), mat=dark())
    for x in (-w / 2 + 0.04, w / 2 - 0.04):
        b.box((0.05, d - 0.04, 0.08), loc=(x, 0, 0.04), mat=dark())
    ob = b.build("cajonera")
    for i in range(3):
        dr = drawer("cajonera_cajon%d" % (i + 1), w=w - 0.08, d=d - 0.06, h=0.2)
        mk.child(ob, dr, (0, d / 2 - 0.03, 0.1 + i * 0.24))
    return ob


@prop
def cama():
    """An iron bedstead with a stained mattress and a grey blanket."""
    b = mk.Builder()
    w, l = 1.0, 2.0
    for y, hh in ((-l / 2, 1.0), (l / 2, 0.7)):
        for x in (-w / 2, w / 2):
            b.cyl(0.025, 0.025, hh, loc=(x, y, 0), mat=iron(), seg=6)
        b.box((w, 0.03, 0.03), loc=(0, y, hh - 0.05), mat=iron())
        for i in range(5):
            b.cyl(0.012, 0.012, hh - 0.4, loc=(-w / 2 + (i + 1) * w / 6, y, 0.35), mat=iron(), seg=5)
    b.box((w, l, 0.05), loc=(0, 0, 0.35), mat=iron())
    b.box((w - 0.05, l - 0.05, 0.16), loc=(0, 0, 0.45), mat=M("mattress", (0.70, 0.66, 0.55), "stained", seed=70))
    b.box((w - 0.02, l * 0.6, 0.04), loc=(0, l * 0.18, 0.55), mat=M("blanket", (0.34, 0.34, 0.32), "cloth"))
    b.box((0.6, 0.35, 0.1), loc=(0, -l / 2 + 0.3, 0.58), mat=M("pillow", (0.75, 0.74, 0.66), "cloth"))
    return b.build("cama")


@prop
def armario():
    """A tall wardrobe; its two doors are children hinged at the outer edges (a hiding place)."""
    b = mk.Builder()
    w, d, h = 1.1, 0.6, 2.0
    b.box((w, 0.03, h), loc=(0, d / 2, h / 2), mat=dark())
    for x in (-w / 2, w / 2):
        b.box((0.03, d, h), loc=(x, 0, h / 2), mat=wood(80))
    for z in (0.05, h):
        b.box((w + 0.04, d + 0.02, 0.05), loc=(0, 0, z), mat=wood(81))
    b.box((w, 0.02, 0.02), loc=(0, 0.1, h - 0.2), mat=iron())  # the rail
    ob = b.build("armario")
    for side, s in (("izq", -1), ("der", 1)):
        leaf = mk.Builder()
        leaf.box((w / 2 - 0.01, 0.03, h - 0.1), loc=(-s * (w / 4), 0, (h - 0.1) / 2), mat=wood(82 + s))
        leaf.box((w / 2 - 0.12, 0.01, h - 0.5), loc=(-s * (w / 4), -0.02, (h - 0.1) / 2), mat=dark())
        leaf.box((0.02, 0.03, 0.12), loc=(-s * (w / 2 - 0.06), -0.03, h / 2), mat=M("brass", "brass", "metal", metal=0.8))
        mk.child(ob, leaf.build("armario_puerta_" + side), (s * w / 2, -d / 2, 0.06))
    return ob


@prop
def mesa():
    b = mk.Builder()
    b.box((1.4, 0.8, 0.05), loc=(0, 0, 0.76), mat=wood(90))
    for x in (-0.62, 0.62):
        for y in (-0.33, 0.33):
            b.box((0.07, 0.07, 0.74), loc=(x, y, 0.37), mat=dark(), taper=0.8)
    b.box((0.3, 0.3, 0.005), loc=(0.3, 0, 0.79), mat=M("stain", "blood_dry"))
    return b.build("mesa")


@prop
def silla():
    b = mk.Builder()
    b.box((0.44, 0.44, 0.04), loc=(0, 0, 0.45), mat=wood(91))
    for x in (-0.19, 0.19):
        for y in (-0.19, 0.19):
            b.box((0.04, 0.04, 0.45), loc=(x, y, 0.225), mat=dark())
        b.box((0.04, 0.04, 0.5), loc=(x, 0.19, 0.7), mat=dark())
    for z in (0.75, 0.9):
        b.box((0.42, 0.03, 0.06), loc=(0, 0.19, z), mat=wood(92))
    return b.build("silla")


@prop
def estanteria():
    b = mk.Builder()
    w, d, h = 1.0, 0.35, 1.9
    for x in (-w / 2, w / 2):
        b.box((0.04, d, h), loc=(x, 0, h / 2), mat=dark())
    for i in range(5):
        b.box((w, d, 0.03), loc=(0, 0, 0.1 + i * 0.44), mat=wood(93))
    for i, (x, z, c) in enumerate(((-0.3, 0.54, "ceramic"), (0.1, 0.54, "glass"), (-0.1, 0.98, "brass"), (0.3, 1.42, "red"))):
        b.cyl(0.06, 0.06, 0.2, loc=(x, 0, z), mat=M("jar_" + c, c), seg=8)
    return b.build("estanteria")


@prop
def lavadora():
    """An old top-front washing machine, enamel chipped, the round door in front."""
    b = mk.Builder()
    b.box((0.6, 0.6, 0.85), loc=(0, 0, 0.425), mat=M("washer", "white", "rust", seed=94))
    b.cyl(0.2, 0.2, 0.03, loc=(0, -0.3, 0.4), rot=(90, 0, 0), mat=M("washer_ring", "steel", "metal", metal=0.8), seg=14)
    b.cyl(0.16, 0.16, 0.02, loc=(0, -0.31, 0.4), rot=(90, 0, 0), mat=M("washer_glass", (0.12, 0.16, 0.18), rough=0.1), seg=14)
    b.box((0.55, 0.05, 0.1), loc=(0, -0.28, 0.78), mat=M("washer_panel", (0.3, 0.3, 0.3)))
    for x in (-0.15, 0.15):
        b.cyl(0.025, 0.025, 0.02, loc=(x, -0.31, 0.78), rot=(90, 0, 0), mat=M("black", "black"), seg=8)
    return b.build("lavadora")


@prop
def banco_trabajo():
    """The workbench: a thick top, a tool board behind with hanging tools."""
    b = mk.Builder()
    b.box((1.8, 0.7, 0.08), loc=(0, 0, 0.88), mat=M("bench_top", "wood", "dirt", seed=95))
    for x in (-0.8, 0.8):
        for y in (-0.3, 0.3):
            b.box((0.08, 0.08, 0.84), loc=(x, y, 0.42), mat=dark())
    b.box((1.7, 0.6, 0.03), loc=(0, 0, 0.2), mat=wood(96))
    b.box((1.8, 0.03, 0.9), loc=(0, 0.36, 1.4), mat=M("pegboard", (0.55, 0.45, 0.30), "plain"))
    for i, x in enumerate((-0.6, -0.3, 0.0, 0.3, 0.6)):
        b.box((0.03, 0.02, 0.3 - 0.04 * (i % 3)), loc=(x, 0.33, 1.4), mat=iron())
        b.box((0.1, 0.02, 0.04), loc=(x, 0.33, 1.55), mat=iron())
    return b.build("banco_trabajo")


@prop
def tajo():
    """The butcher's chopping block: a thick scarred stump on legs, stained dark."""
    b = mk.Builder()
    b.cyl(0.35, 0.35, 0.3, loc=(0, 0, 0.55), mat=M("block", "wood_light", "bloody", seed=97), seg=10)
    for x, y in ((-0.2, -0.2), (0.2, -0.2), (0, 0.25)):
        b.box((0.08, 0.08, 0.58), loc=(x, y, 0.29), mat=dark())
    b.box((0.012, 0.14, 0.22), loc=(0.05, 0.0, 0.92), rot=(0, 10, 0), mat=M("cleaver", "steel", "rust", metal=0.8))
    return b.build("tajo")


@prop
def ganchos_carne():
    """A rail of meat hooks, some with hanging carcass pieces."""
    b = mk.Builder()
    b.box((2.0, 0.06, 0.06), loc=(0, 0, 2.2), mat=iron())
    meat = M("carcass", (0.55, 0.16, 0.12), "bloody", seed=98)
    fat = M("fat", (0.86, 0.80, 0.66))
    for i, x in enumerate((-0.8, -0.4, 0.0, 0.4, 0.8)):
        b.torus(0.06, 0.01, loc=(x, 0, 2.0), rot=(90, 0, 0), arc=0.75, mat=M("steel", "steel", "metal", metal=0.8), seg=8, sides=4)
        b.cyl(0.01, 0.01, 0.14, loc=(x, 0, 2.06), mat=M("steel", "steel", "metal", metal=0.8), seg=5)
        if i % 2 == 0:
            b.ball(0.18, loc=(x, 0, 1.6), scale=(0.9, 0.6, 2.0), mat=meat, seg=8, rings=5)
            b.box((0.06, 0.06, 0.2), loc=(x, -0.08, 1.6), mat=fat)
    return b.build("ganchos_carne")


@prop
def cuchillos():
    """A knife board with a saw, a cleaver and three knives."""
    b = mk.Builder()
    steel = M("cleaver", "steel", "rust", metal=0.8)
    handle = M("knife_handle", "wood_dark", "wood")
    b.box((0.9, 0.03, 0.5), mat=dark())
    for i, (x, l, wd) in enumerate(((-0.32, 0.3, 0.04), (-0.2, 0.26, 0.035), (-0.08, 0.22, 0.03), (0.08, 0.2, 0.15), (0.3, 0.35, 0.09))):
        b.box((wd, 0.008, l), loc=(x, -0.03, -0.03), mat=steel)
        b.box((0.03, 0.025, 0.1), loc=(x, -0.03, l / 2 + 0.02), mat=handle)
    return b.build("cuchillos")


@prop
def olla():
    """A big dented stewing pot on its stand."""
    b = mk.Builder()
    pot = M("pot", "iron", "rust", metal=0.6, seed=99)
    b.cyl(0.3, 0.28, 0.4, loc=(0, 0, 0.3), mat=pot, seg=12)
    b.cyl(0.27, 0.27, 0.02, loc=(0, 0, 0.69), mat=M("stew", (0.35, 0.12, 0.06), "dirt"), seg=12)
    for s in (1, -1):
        b.torus(0.05, 0.01, loc=(s * 0.32, 0, 0.62), rot=(90, 0, 90), arc=0.5, mat=pot, seg=6, sides=4)
    for x, y in ((-0.25, -0.2), (0.25, -0.2), (0, 0.3)):
        b.box((0.03, 0.03, 0.3), loc=(x, y, 0.15), mat=iron())
    return b.build("olla")


if __name__ == "__main__":
    mk.run_props(PROPS, mk.arg_list())
