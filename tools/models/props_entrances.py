# The ways into the house and the farm's lights: a window whose pane the shotgun breaks (the
# pane and the shards are children), a boarded window the stake breaks (each board a child), a
# brick wall with loose bricks (children) and a single brick, a nail, the electricity cutter,
# the garage door's push button, a ceiling bulb, an oil lantern and an emergency light.
#   blender -b --python tools/models/props_entrances.py [-- name ...]
import math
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


def iron():
    return M("en_iron", "iron", "rust", metal=0.7, rough=0.6, seed=3)


def window_frame(b, w, h):
    frame = M("window_frame", "wood_light", "wood", seed=5)
    for x in (-w / 2, w / 2):
        b.box((0.06, 0.12, h), loc=(x, 0, h / 2), mat=frame)
    for z in (0.0, h):
        b.box((w + 0.06, 0.14, 0.06), loc=(0, 0, z), mat=frame)
    b.box((0.04, 0.06, h), loc=(0, 0, h / 2), mat=frame)


@prop
def ventana():
    """A window (origin: the middle of its sill) with its pane and, hidden, its shards."""
    w, h = 0.9, 1.1
    b = mk.Builder()
    window_frame(b, w, h)
    ob = b.build("ventana")
    glass = M("window_glass", (0.35, 0.45, 0.5), rough=0.05)
    pane = mk.Builder()
    pane.box((w - 0.06, 0.01, h - 0.06), loc=(0, 0, h / 2), mat=glass)
    mk.child(ob, pane.build("ventana_cristal"), (0, 0, 0))
    shards = mk.Builder()
    for i in range(7):
        a = i * 2.4
        shards.box((0.12, 0.006, 0.08), loc=(math.cos(a) * 0.3, -0.2 - 0.05 * (i % 3), 0.01), rot=(90, 0, i * 40), mat=glass, taper=0.2)
    mk.child(ob, shards.build("ventana_cristales_rotos"), (0, 0, 0))
    return ob


@prop
def ventana_tapiada():
    """A window boarded from outside: four boards (children) nailed across it."""
    w, h = 0.9, 1.1
    b = mk.Builder()
    window_frame(b, w, h)
    b.box((w - 0.06, 0.01, h - 0.06), loc=(0, 0.03, h / 2), mat=M("dark_glass", (0.05, 0.06, 0.07), rough=0.1))
    ob = b.build("ventana_tapiada")
    for i, (z, a) in enumerate(((0.15, 4), (0.45, -6), (0.75, 8), (1.0, -3))):
        board = mk.Builder()
        board.box((w + 0.25, 0.03, 0.16), rot=(0, a, 0), mat=M("board", "wood", "dirt", seed=20 + i))
        for x in (-w / 2, w / 2):
            board.cyl(0.007, 0.007, 0.02, loc=(x, -0.02, 0), rot=(90, 0, 0), mat=iron(), seg=5)
        mk.child(ob, board.build("ventana_tapiada_tabla%d" % (i + 1)), (0, -0.09, z))
    return ob


@prop
def ventana_tapiada_rota():
    """The boarded window once the stake has broken it: the frame with its middle bar snapped,
    the split ends of the boards still nailed at each side (origin: the middle of its sill)."""
    w, h = 0.9, 1.1
    b = mk.Builder()
    frame = M("window_frame", "wood_light", "wood", seed=5)
    for x in (-w / 2, w / 2):
        b.box((0.06, 0.12, h), loc=(x, 0, h / 2), mat=frame)
    for z in (0.0, h):
        b.box((w + 0.06, 0.14, 0.06), loc=(0, 0, z), mat=frame)
    b.box((0.04, 0.06, 0.16), loc=(0, 0, 0.1), rot=(0, 8, 0), mat=frame, taper=0.5)
    b.box((0.04, 0.06, 0.12), loc=(0, 0, h - 0.08), rot=(0, -6, 0), mat=frame, taper=0.5)
    for i, (z, a) in enumerate(((0.15, 4), (0.45, -6), (0.75, 8), (1.0, -3))):
        board = M("board", "wood", "dirt", seed=20 + i)
        for side in (-1, 1):
            length = 0.1 + 0.05 * ((i + (side > 0)) % 3)
            b.box((length, 0.03, 0.16), loc=(side * (w / 2 + 0.125 - length / 2), -0.09, z),
                  rot=(0, a + side * 9, 0), mat=board, taper=0.7)
            b.cyl(0.007, 0.007, 0.02, loc=(side * w / 2, -0.11, z), rot=(90, 0, 0), mat=iron(),
                  seg=5)
    return b.build("ventana_tapiada_rota")


@prop
def ladrillo():
    b = mk.Builder()
    b.box((0.22, 0.1, 0.07), mat=M("brick_loose", "brick", "dirt", seed=31))
    return b.build("ladrillo")


@prop
def muro_ladrillos():
    """A piece of brick wall (1.2 x 1.2 m, origin at the bottom middle) whose loose bricks, at the
    middle, are children that can be pushed out."""
    b = mk.Builder()
    wall = M("brick_wall", "brick", "brick", seed=32)
    b.box((1.2, 0.2, 0.5), loc=(0, 0, 0.25), mat=wall)
    b.box((1.2, 0.2, 0.4), loc=(0, 0, 1.0), mat=wall)
    for x in (-0.45, 0.45):
        b.box((0.3, 0.2, 0.3), loc=(x, 0, 0.65), mat=wall)
    ob = b.build("muro_ladrillos")
    brick = M("brick_loose", "brick", "dirt", seed=31)
    for i in range(6):
        x, z = -0.2 + (i % 3) * 0.2, 0.55 + (i // 3) * 0.1
        piece = mk.Builder()
        piece.box((0.19, 0.19, 0.09), mat=brick)
        mk.child(ob, piece.build("muro_ladrillos_%d" % (i + 1)), (x, 0, z + 0.05))
    return ob


@prop
def clavo():
    b = mk.Builder()
    b.cyl(0.004, 0.004, 0.08, loc=(0, 0, -0.04), mat=iron(), seg=5)
    b.cyl(0.01, 0.01, 0.004, loc=(0, 0, 0.04), mat=iron(), seg=6)
    b.center()
    return b.build("clavo")


@prop
def cortador_electricidad():
    """The electricity cutter: a wall box with a big lever switch (child, at its pivot)."""
    b = mk.Builder()
    b.box((0.3, 0.12, 0.4), loc=(0, -0.06, 0), mat=M("cutter_grey", (0.45, 0.47, 0.45), "metal", metal=0.5))
    b.box((0.1, 0.01, 0.1), loc=(0, -0.125, 0.14), mat=M("warning", "yellow", emit=0.1))
    ob = b.build("cortador_electricidad")
    lever = mk.Builder()
    lever.box((0.03, 0.03, 0.22), loc=(0, -0.02, 0.1), mat=iron())
    lever.box((0.1, 0.04, 0.04), loc=(0, -0.02, 0.22), mat=M("lever_red", "red"))
    mk.child(ob, lever.build("cortador_electricidad_palanca"), (0.2, -0.06, -0.05))
    return ob


@prop
def boton_garaje():
    """The garage door's push button: a yellow box with a red mushroom button (child)."""
    b = mk.Builder()
    b.box((0.12, 0.08, 0.16), loc=(0, -0.04, 0), mat=M("button_box", "yellow", "rust", seed=40))
    ob = b.build("boton_garaje")
    button = mk.Builder()
    button.cyl(0.035, 0.035, 0.025, rot=(90, 0, 0), mat=M("button_red", "red", emit=0.2), seg=10)
    mk.child(ob, button.build("boton_garaje_boton"), (0, -0.08, 0.02))
    return ob


@prop
def lampara():
    """A bare bulb on its flex, hanging from the ceiling (origin at the ceiling)."""
    b = mk.Builder()
    b.cyl(0.005, 0.005, 0.5, loc=(0, 0, -0.5), mat=M("flex", "black"), seg=4)
    b.cyl(0.02, 0.02, 0.04, loc=(0, 0, -0.54), mat=M("socket", "brass", "metal", metal=0.7), seg=6)
    b.ball(0.04, loc=(0, 0, -0.6), scale=(1, 1, 1.3), mat=M("bulb", (1.0, 0.85, 0.55), emit=2.0), seg=8, rings=5)
    b.cyl(0.04, 0.04, 0.01, loc=(0, 0, -0.01), mat=M("rose", "white"), seg=8)
    return b.build("lampara")


@prop
def farol():
    """An oil lantern: a glass chimney in an iron cage with a handle."""
    b = mk.Builder()
    b.cyl(0.08, 0.08, 0.05, mat=iron(), seg=8)
    b.cyl(0.05, 0.04, 0.16, loc=(0, 0, 0.05), mat=M("lantern_glass", (1.0, 0.7, 0.35), emit=1.5), seg=8)
    for i in range(4):
        a = math.tau * i / 4
        b.cyl(0.005, 0.005, 0.18, loc=(math.cos(a) * 0.065, math.sin(a) * 0.065, 0.05), mat=iron(), seg=4)
    b.cyl(0.07, 0.03, 0.05, loc=(0, 0, 0.22), mat=iron(), seg=8)
    b.torus(0.06, 0.005, loc=(0, 0, 0.3), rot=(90, 0, 0), arc=0.5, mat=iron(), seg=8, sides=4)
    b.center()
    return b.build("farol")


@prop
def luz_emergencia():
    """A caged red emergency light on the wall."""
    b = mk.Builder()
    b.box((0.16, 0.05, 0.16), loc=(0, -0.025, 0), mat=iron())
    b.ball(0.06, loc=(0, -0.07, 0), scale=(1, 0.8, 1), mat=M("emergency_red", "red", emit=2.0), seg=8, rings=4)
    for a in (0, 60, 120):
        b.torus(0.07, 0.004, loc=(0, -0.07, 0), rot=(0, a, 90), arc=0.5, mat=iron(), seg=8, sides=4)
    return b.build("luz_emergencia")


if __name__ == "__main__":
    mk.run_props(PROPS, mk.arg_list())
