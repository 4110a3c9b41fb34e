# The farm's puzzle pieces that stay in place: locks and padlocks, the wooden bar of a barred
# door, the heart socket, the music box, the craft table, the mirror, the safe, the fuse box, the
# well and its crank, the bathtub, the water heater, the vise, the girl's cage and its rope
# mechanism, the pig's feeder and the food cage, the phone. Moving parts are child nodes at their
# pivots (the safe's and the cage's doors at their hinges, the crank at its axle, the shackle).
#   blender -b --python tools/models/props_puzzle.py [-- name ...]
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
    return M("pz_iron", "iron", "rust", metal=0.7, rough=0.6, seed=3)


def padlock_parts(name, color):
    body = M("lock_" + color, color, "metal", metal=0.7, rough=0.4)
    b = mk.Builder()
    b.box((0.07, 0.03, 0.06), mat=body)
    b.cyl(0.006, 0.006, 0.01, loc=(0, -0.015, -0.01), rot=(90, 0, 0), mat=M("black", "black"), seg=6)
    ob = b.build(name)
    s = mk.Builder()
    s.torus(0.024, 0.006, rot=(90, 0, 0), arc=0.5, mat=M("steel", "steel", "metal", metal=0.8), seg=8, sides=4)
    for x in (-0.024, 0.024):
        s.cyl(0.006, 0.006, 0.02, loc=(x, 0, -0.02), mat=M("steel", "steel", "metal", metal=0.8), seg=5)
    mk.child(ob, s.build(name + "_shackle"), (0, 0, 0.03))
    return ob


@prop
def candado():
    return padlock_parts("candado", "brass")


@prop
def candado_verde():
    return padlock_parts("candado_verde", "green")


@prop
def candado_rojo():
    return padlock_parts("candado_rojo", "red")


@prop
def candado_azul():
    return padlock_parts("candado_azul", "blue")


@prop
def candado_amarillo():
    return padlock_parts("candado_amarillo", "yellow")


@prop
def cerrojo():
    """A door bolt: a plate, a sliding bar and the keeper."""
    b = mk.Builder()
    b.box((0.16, 0.015, 0.05), mat=iron())
    b.cyl(0.012, 0.012, 0.22, loc=(-0.08, -0.02, 0), rot=(0, 90, 0), mat=M("steel", "steel", "metal", metal=0.8), seg=6)
    b.box((0.04, 0.03, 0.06), loc=(0.16, 0, 0), mat=iron())
    b.box((0.05, 0.05, 0.05), loc=(0.0, -0.03, 0.0), mat=M("lock_black", "black"))  # keyhole case
    return b.build("cerrojo")


@prop
def barra_madera():
    """The wooden bar laid across a barred door in its two iron brackets."""
    b = mk.Builder()
    b.box((1.2, 0.08, 0.12), mat=M("bar_wood", "wood_dark", "wood", seed=7))
    return b.build("barra_madera")


@prop
def soporte_barra():
    b = mk.Builder()
    b.box((0.04, 0.12, 0.16), loc=(0, -0.06, 0), mat=iron())
    b.box((0.04, 0.02, 0.1), loc=(0, -0.12, 0.08), mat=iron())
    return b.build("soporte_barra")


@prop
def cerradura_corazon():
    """The heart socket: a dark plate with a heart-shaped hollow the heart key fits."""
    plate = M("heart_plate", "wood_dark", "wood")
    red = M("heart_red", "blood", "metal", metal=0.5, rough=0.4)
    b = mk.Builder()
    b.box((0.22, 0.03, 0.26), mat=plate)
    for s in (1, -1):
        b.ball(0.035, loc=(s * 0.028, -0.015, 0.02), scale=(1, 0.3, 1), mat=red, seg=8, rings=4)
    b.box((0.06, 0.012, 0.06), loc=(0, -0.015, -0.015), rot=(0, 45, 0), mat=red)
    return b.build("cerradura_corazon")


@prop
def caja_musica():
    """The music box: a lacquered box with its lid (child, hinged at the back) and the crank."""
    wood = M("mbox_wood", (0.40, 0.12, 0.10), "wood", rough=0.4, seed=11)
    gold = M("gold", "gold", "metal", metal=0.8, rough=0.3)
    b = mk.Builder()
    b.box((0.22, 0.15, 0.1), loc=(0, 0, 0.05), mat=wood)
    b.box((0.224, 0.154, 0.01), loc=(0, 0, 0.02), mat=gold)
    b.cyl(0.008, 0.008, 0.03, loc=(0.11, 0, 0.05), rot=(0, 90, 0), mat=gold, seg=6)
    b.box((0.008, 0.008, 0.04), loc=(0.14, 0, 0.07), mat=gold)
    ob = b.build("caja_musica")
    lid = mk.Builder()
    lid.box((0.22, 0.15, 0.03), loc=(0, -0.075, 0.015), mat=wood)
    lid.box((0.05, 0.01, 0.01), loc=(0, -0.15, 0.01), mat=gold)
    mk.child(ob, lid.build("caja_musica_tapa"), (0, 0.075, 0.1))
    return ob


@prop
def mesa_manualidades():
    """The craft table: a low work table with glue pots, scissors and a half-made figure."""
    wood = M("craft_wood", "wood_light", "wood", seed=13)
    b = mk.Builder()
    b.box((1.1, 0.6, 0.04), loc=(0, 0, 0.76), mat=wood)
    for x in (-0.5, 0.5):
        for y in (-0.25, 0.25):
            b.box((0.05, 0.05, 0.74), loc=(x, y, 0.37), mat=wood)
    b.cyl(0.04, 0.04, 0.08, loc=(-0.3, 0.1, 0.78), mat=M("pot_white", "ceramic"), seg=8)
    b.cyl(0.03, 0.03, 0.06, loc=(-0.2, 0.15, 0.78), mat=M("pot_red", "red"), seg=8)
    b.box((0.12, 0.015, 0.004), loc=(0.2, -0.1, 0.782), rot=(0, 0, 20), mat=M("steel", "steel", "metal", metal=0.8))
    b.box((0.3, 0.2, 0.004), loc=(0.05, 0.05, 0.782), mat=M("paper", (0.82, 0.78, 0.62)))
    return b.build("mesa_manualidades")


@prop
def espejo():
    """The mirror's dark wooden frame and its backing board, hung on a wall (origin at its back,
    centre); the glass is a model of its own, since it breaks on its own."""
    b = mk.Builder()
    frame = M("mirror_frame", "wood_dark", "wood", seed=17)
    w, h, t = 0.7, 0.9, 0.06
    b.box((w - 0.04, 0.01, h - 0.04), loc=(0, -0.005, 0), mat=M("mirror_back", (0.12, 0.09, 0.07)))
    for z in (h / 2 - t / 2, -h / 2 + t / 2):
        b.box((w, 0.035, t), loc=(0, -0.0175, z), mat=frame)
    for x in (w / 2 - t / 2, -w / 2 + t / 2):
        b.box((t, 0.035, h - 2 * t), loc=(x, -0.0175, 0), mat=frame)
    b.box((0.12, 0.02, 0.05), loc=(0, -0.03, h / 2 + 0.02), mat=frame, taper=0.6)
    return b.build("espejo")


@prop
def espejo_cristal():
    """The mirror's glass, set in the frame's opening (origin at its back, centre)."""
    b = mk.Builder()
    b.box((0.6, 0.008, 0.8), loc=(0, -0.004, 0),
          mat=M("mirror_glass", (0.62, 0.68, 0.7), "plain", rough=0.05, metal=1.0))
    return b.build("espejo_cristal")


@prop
def caja_fuerte():
    """The safe: a heavy steel box; the door (child) hinges on its left edge, with a dial."""
    steel = M("safe_steel", (0.22, 0.26, 0.24), "metal", metal=0.7, rough=0.5)
    b = mk.Builder()
    b.box((0.6, 0.55, 0.7), loc=(0, 0, 0.35), mat=steel)
    for x in (-0.25, 0.25):
        b.box((0.06, 0.06, 0.04), loc=(x, 0, 0.02), mat=M("black", "black"))
    ob = b.build("caja_fuerte")
    door = mk.Builder()
    door.box((0.5, 0.05, 0.6), loc=(0.25, -0.025, 0), mat=steel)
    door.cyl(0.06, 0.06, 0.03, loc=(0.3, -0.05, 0.05), rot=(90, 0, 0), mat=M("steel", "steel", "metal", metal=0.8), seg=12)
    door.box((0.14, 0.03, 0.02), loc=(0.3, -0.08, -0.12), mat=M("steel", "steel", "metal", metal=0.8))
    mk.child(ob, door.build("caja_fuerte_puerta"), (-0.25, -0.275, 0.35))
    return ob


@prop
def caja_fusibles():
    """The fuse box on the wall: a grey metal case, its door (child, hinged left), fuses inside."""
    grey = M("fuse_grey", (0.5, 0.52, 0.5), "metal", metal=0.5)
    b = mk.Builder()
    b.box((0.4, 0.14, 0.5), loc=(0, -0.07, 0), mat=grey)
    for i in range(6):
        b.box((0.03, 0.04, 0.08), loc=(-0.13 + i * 0.052, -0.15, 0.08), mat=M("fuse_white", "ceramic"))
    b.box((0.08, 0.05, 0.12), loc=(0.0, -0.15, -0.12), mat=M("lever_red", "red"))
    b.box((0.06, 0.04, 0.06), loc=(0.12, -0.19, 0.2), mat=M("sign_yellow", "yellow", emit=0.1))
    ob = b.build("caja_fusibles")
    door = mk.Builder()
    door.box((0.4, 0.02, 0.5), loc=(0.2, -0.01, 0), mat=grey)
    mk.child(ob, door.build("caja_fusibles_puerta"), (-0.2, -0.145, 0))
    return ob


@prop
def pozo():
    """The well: a stone ring, two posts with the bearings of the windlass, a roof. The windlass
    is a model of its own (`manivela_pozo`), which turns."""
    stone = M("well_stone", "stone", "brick", seed=19)
    wood = M("well_wood", "wood_dark", "wood", seed=20)
    b = mk.Builder()
    b.cyl(0.75, 0.75, 0.8, mat=stone, seg=12, caps=False)
    b.cyl(0.6, 0.6, 0.8, mat=stone, seg=12, caps=False)
    b.torus(0.68, 0.1, loc=(0, 0, 0.82), mat=stone, seg=12, sides=4)
    b.cyl(0.6, 0.6, 0.02, loc=(0, 0, 0.3), mat=M("well_water", (0.04, 0.06, 0.08), "plain", rough=0.1))
    for x in (-0.7, 0.7):
        b.box((0.1, 0.1, 1.4), loc=(x, 0, 1.5), mat=wood)
        b.box((0.14, 0.14, 0.06), loc=(x, 0, 1.75), mat=iron())
    for s in (1, -1):
        b.box((1.8, 0.9, 0.04), loc=(0, s * 0.35, 2.35), rot=(s * 30, 0, 0), mat=wood)
    return b.build("pozo")


@prop
def manivela_pozo():
    """The well's windlass: the drum with the rope wound on it, turned by the crank at its east
    end (origin on the axle, at the drum's middle; it turns about x)."""
    wood = M("well_wood", "wood_dark", "wood", seed=20)
    b = mk.Builder()
    b.cyl(0.08, 0.08, 1.3, loc=(-0.65, 0, 0), rot=(0, 90, 0), mat=wood, seg=8)
    b.cyl(0.09, 0.09, 0.3, loc=(-0.15, 0, 0), rot=(0, 90, 0), mat=M("rope", "rope", "hair"), seg=8)
    b.cyl(0.025, 0.025, 0.25, loc=(0.65, 0, 0), rot=(0, 90, 0), mat=iron(), seg=6)
    b.box((0.04, 0.04, 0.3), loc=(0.86, 0, -0.13), mat=iron())
    b.cyl(0.025, 0.025, 0.16, loc=(0.86, 0, -0.27), rot=(0, 90, 0), mat=wood, seg=6)
    return b.build("manivela_pozo")


@prop
def banera():
    """A claw-foot bathtub, white enamel gone grey, a plug chain."""
    enamel = M("tub", "ceramic", "plain", seed=23)
    b = mk.Builder()
    b.box((0.75, 1.6, 0.5), loc=(0, 0, 0.4), mat=enamel, taper=1.1)
    b.box((0.6, 1.45, 0.05), loc=(0, 0, 0.66), mat=M("tub_inside", (0.45, 0.42, 0.36), "dirt"))
    for x in (-0.3, 0.3):
        for y in (-0.7, 0.7):
            b.box((0.08, 0.08, 0.16), loc=(x, y, 0.08), mat=iron(), taper=0.5)
    b.cyl(0.015, 0.02, 0.2, loc=(0, 0.8, 0.65), rot=(-70, 0, 0), mat=M("steel", "steel", "metal", metal=0.8), seg=6)
    return b.build("banera")


@prop
def calentador():
    """The water heater: a tall white cylinder on the wall, pipes and a pilot window."""
    b = mk.Builder()
    b.cyl(0.25, 0.25, 1.1, loc=(0, -0.25, 0), mat=M("heater", "white", "plain", seed=29), seg=12)
    for x in (-0.1, 0.1):
        b.cyl(0.02, 0.02, 0.3, loc=(x, -0.25, -0.3), mat=M("copper", (0.6, 0.32, 0.18), "metal", metal=0.8), seg=6)
    b.box((0.08, 0.02, 0.06), loc=(0, -0.5, 0.2), mat=M("pilot", (0.9, 0.5, 0.1), emit=0.8))
    b.cyl(0.04, 0.04, 0.03, loc=(0.1, -0.5, 0.35), rot=(90, 0, 0), mat=M("dial", "black"), seg=8)
    return b.build("calentador")


@prop
def tornillo_banco():
    """A bench vise: the fixed jaw, the moving jaw (child) and the screw handle."""
    b = mk.Builder()
    vise = M("vise", (0.18, 0.30, 0.22), "metal", metal=0.6)
    b.box((0.16, 0.22, 0.06), loc=(0, 0, 0.03), mat=vise)
    b.box((0.16, 0.06, 0.14), loc=(0, 0.08, 0.13), mat=vise)
    ob = b.build("tornillo_banco")
    jaw = mk.Builder()
    jaw.box((0.16, 0.06, 0.14), loc=(0, 0, 0), mat=vise)
    jaw.cyl(0.012, 0.012, 0.2, loc=(0, -0.03, -0.03), rot=(90, 0, 0), mat=M("steel", "steel", "metal", metal=0.8), seg=6)
    jaw.cyl(0.008, 0.008, 0.18, loc=(-0.09, -0.2, -0.03), rot=(0, 90, 0), mat=M("steel", "steel", "metal", metal=0.8), seg=6)
    mk.child(ob, jaw.build("tornillo_banco_mordaza"), (0, -0.02, 0.13))
    return ob


# The girl's cage east of the garage (docs/LEVEL.md): 2.4 m east-west, 3 m north-south, bars
# 2.2 m high, its doorway in the middle of the west side, 1.2 m wide.
CAGE_W, CAGE_D, CAGE_H, CAGE_DOOR = 2.4, 3.0, 2.2, 1.2


@prop
def jaula():
    """The girl's cage: iron bars on four sides round the doorway, a roof of bars, straw on the
    floor (origin: the floor's middle). Its door is a model of its own, since it swings."""
    bars = iron()
    b = mk.Builder()
    w, d, h = CAGE_W, CAGE_D, CAGE_H
    b.box((w - 0.3, d - 0.4, 0.03), loc=(0, 0.1, 0.015), mat=M("straw", "straw", "hair"))
    for i in range(9):  # south and north
        x = -w / 2 + i * w / 8
        for y in (-d / 2, d / 2):
            b.cyl(0.018, 0.018, h, loc=(x, y, 0), mat=bars, seg=5)
    for i in range(1, 10):  # east, and west beside the doorway
        y = -d / 2 + i * d / 10
        b.cyl(0.018, 0.018, h, loc=(w / 2, y, 0), mat=bars, seg=5)
        if abs(y) > CAGE_DOOR / 2 + 0.01:
            b.cyl(0.018, 0.018, h, loc=(-w / 2, y, 0), mat=bars, seg=5)
    for z in (0.08, 1.1, h):
        for y in (-d / 2, d / 2):
            b.box((w, 0.035, 0.035), loc=(0, y, z), mat=bars)
        b.box((0.035, d, 0.035), loc=(w / 2, 0, z), mat=bars)
        for y0, y1 in ((-d / 2, -CAGE_DOOR / 2), (CAGE_DOOR / 2, d / 2)):
            b.box((0.035, y1 - y0, 0.035), loc=(-w / 2, (y0 + y1) / 2, z), mat=bars)
    b.box((0.035, CAGE_DOOR, 0.035), loc=(-w / 2, 0, h), mat=bars)
    for i in range(1, 10):  # the roof
        b.box((w, 0.025, 0.025), loc=(0, -d / 2 + i * d / 10, h), mat=bars)
    for y in (-CAGE_DOOR / 2, CAGE_DOOR / 2):  # the doorway's posts
        b.box((0.05, 0.05, h), loc=(-w / 2, y, h / 2), mat=bars)
    return b.build("jaula")


@prop
def jaula_puerta():
    """The cage's barred door, hinged on its south edge (origin: the hinge's foot); the leaf runs
    north along the doorway, and the rope tied to its free edge swings it open to the west."""
    bars = iron()
    b = mk.Builder()
    w, h = CAGE_DOOR - 0.04, CAGE_H - 0.1
    for i in range(8):
        b.cyl(0.016, 0.016, h, loc=(0, -0.02 - i * (w - 0.04) / 7, 0), mat=bars, seg=5)
    for z in (0.05, h / 2, h - 0.03):
        b.box((0.035, w, 0.035), loc=(0, -w / 2, z), mat=bars)
    for z in (0.3, h - 0.3):
        b.torus(0.03, 0.008, loc=(0, 0, z), mat=iron(), seg=8, sides=4)
    b.torus(0.05, 0.01, loc=(-0.02, -w + 0.02, 1.9), rot=(0, 90, 0), mat=iron(), seg=8, sides=4)
    b.box((0.06, 0.04, 0.12), loc=(0, -w + 0.02, 1.0), mat=iron())
    return b.build("jaula_puerta")


@prop
def mecanismo_cuerda():
    """The cage's rope mechanism: a bracket on the garage's east wall facing the cage door, an
    arm reaching out east with the hook the pulley hangs on (origin: the wall face, at the
    arm's height; the arm points along +x)."""
    wood = M("beam", "wood_dark", "wood")
    b = mk.Builder()
    b.box((0.03, 0.25, 0.4), loc=(0.015, 0, -0.1), mat=iron())
    b.box((0.5, 0.08, 0.08), loc=(0.27, 0, 0), mat=wood)
    b.box((0.4, 0.04, 0.04), loc=(0.16, 0, -0.15), rot=(0, -40, 0), mat=wood)
    b.cyl(0.008, 0.008, 0.1, loc=(0.46, 0, -0.14), mat=iron(), seg=5)
    b.torus(0.025, 0.006, loc=(0.46, 0, -0.15), rot=(90, 0, 0), mat=iron(), seg=8, sides=4)
    return b.build("mecanismo_cuerda")


@prop
def comedero():
    """The pig's feeder: a long wooden trough on legs."""
    wood = M("trough", "wood", "dirt", seed=31)
    b = mk.Builder()
    b.box((1.4, 0.5, 0.05), loc=(0, 0, 0.25), mat=wood)
    for s in (1, -1):
        b.box((1.4, 0.05, 0.25), loc=(0, s * 0.25, 0.36), rot=(s * -15, 0, 0), mat=wood)
        b.box((0.05, 0.5, 0.3), loc=(s * 0.7, 0, 0.35), mat=wood)
    b.box((1.3, 0.4, 0.03), loc=(0, 0, 0.29), mat=M("slop", "dung", "dirt"))
    for x in (-0.6, 0.6):
        b.box((0.08, 0.4, 0.25), loc=(x, 0, 0.12), mat=wood)
    return b.build("comedero")


@prop
def jaula_comida():
    """The food cage that hangs over the pen and drops its food: a wire box with a trap floor
    (child, hinged at the back)."""
    wire = iron()
    b = mk.Builder()
    for x in (-0.3, 0.3):
        for y in (-0.3, 0.3):
            b.cyl(0.012, 0.012, 0.5, loc=(x, y, -0.5), mat=wire, seg=5)
    b.box((0.62, 0.62, 0.03), mat=wire)
    b.torus(0.06, 0.01, loc=(0, 0, 0.08), rot=(90, 0, 0), mat=wire, seg=8, sides=4)
    ob = b.build("jaula_comida")
    floor = mk.Builder()
    floor.box((0.6, 0.6, 0.02), loc=(0, -0.3, 0), mat=wire)
    floor.ball(0.12, loc=(0, -0.3, 0.08), scale=(1.5, 1.2, 0.6), mat=M("meat", "blood", "dirt"), seg=7, rings=4)
    mk.child(ob, floor.build("jaula_comida_suelo"), (0, 0.3, -0.5))
    return ob


@prop
def telefono():
    """An old wall phone: a wooden case, the handset (child) on its hook, the dial."""
    b = mk.Builder()
    b.box((0.2, 0.08, 0.3), loc=(0, -0.04, 0), mat=M("phone_wood", "wood_dark", "wood"))
    b.cyl(0.06, 0.06, 0.01, loc=(0, -0.085, 0.02), rot=(90, 0, 0), mat=M("black", "black"), seg=10)
    ob = b.build("telefono")
    hs = mk.Builder()
    hs.box((0.035, 0.035, 0.2), mat=M("black", "black"))
    for z in (-0.1, 0.1):
        hs.cyl(0.03, 0.03, 0.04, loc=(0, -0.01, z), rot=(90, 0, 0), mat=M("black", "black"), seg=8)
    mk.child(ob, hs.build("telefono_auricular"), (0.13, -0.06, 0.0))
    return ob


@prop
def walkie():
    b = mk.Builder()
    b.box((0.06, 0.035, 0.16), mat=M("walkie", (0.15, 0.18, 0.12), "plain"))
    b.cyl(0.006, 0.004, 0.12, loc=(0.02, 0, 0.08), mat=M("black", "black"), seg=5)
    b.box((0.04, 0.005, 0.04), loc=(0, -0.018, 0.03), mat=M("grille", "iron", "metal"))
    b.center()
    return b.build("walkie")


@prop
def puerta_final():
    """The way out: a heavy iron-banded door with an iron strip down the edge at x 0, where the
    game hangs the locks the difficulty asks for (each its own object, so the ones a game leaves
    out are not there). The game mirrors x, so, set like the other doors (props/Puerta), that
    edge is the door's free one."""
    b = mk.Builder()
    w, h = 1.0, 2.1
    b.box((w, 0.08, h), loc=(w / 2, 0, h / 2), mat=M("final_wood", "wood_dark", "wood", seed=41))
    for z in (0.3, 1.05, 1.8):
        b.box((w, 0.02, 0.1), loc=(w / 2, -0.05, z), mat=iron())
    b.box((0.12, 0.02, 1.3), loc=(0.07, -0.05, 1.2), mat=iron())
    return b.build("puerta_final")


@prop
def tablones_clavados():
    """Planks nailed across a doorway, each a child so it can be pulled off on its own."""
    b = mk.Builder()
    b.box((0.02, 0.02, 0.02), mat=iron())
    ob = b.build("tablones_clavados")
    for i, (z, a) in enumerate(((0.5, 8), (1.1, -12), (1.6, 5))):
        plank = mk.Builder()
        plank.box((1.2, 0.04, 0.18), rot=(0, a, 0), mat=M("nailed_plank", "wood", "dirt", seed=50 + i))
        for x in (-0.5, 0.5):
            plank.cyl(0.008, 0.008, 0.02, loc=(x, -0.03, 0), rot=(90, 0, 0), mat=iron(), seg=5)
        mk.child(ob, plank.build("tablones_clavados_%d" % (i + 1)), (0, -0.03, z))
    return ob


@prop
def gorra():
    """A police cap, worn by the pig once an officer has died."""
    b = mk.Builder()
    b.cyl(0.1, 0.11, 0.06, mat=M("po_shirt", "police", "cloth"), seg=10)
    b.box((0.14, 0.07, 0.01), loc=(0, -0.11, 0.005), rot=(-10, 0, 0), mat=M("black", "black"))
    b.center()
    return b.build("gorra")


@prop
def gafas():
    """Round glasses, worn by the pig once several officers have died."""
    b = mk.Builder()
    frame = M("black", "black")
    for s in (1, -1):
        b.torus(0.03, 0.004, loc=(s * 0.04, 0, 0), rot=(90, 0, 0), mat=frame, seg=10, sides=4)
        b.box((0.004, 0.1, 0.004), loc=(s * 0.075, 0.05, 0), mat=frame)
    b.box((0.02, 0.004, 0.004), mat=frame)
    b.center()
    return b.build("gafas")


@prop
def vestimenta():
    """A coat hanging on a wall hook."""
    b = mk.Builder()
    coat = M("coat", (0.30, 0.26, 0.20), "cloth")
    b.box((0.5, 0.12, 0.8), loc=(0, 0, -0.45), mat=coat, taper=0.7)
    b.box((0.12, 0.1, 0.5), loc=(0.28, 0, -0.35), rot=(0, -10, 0), mat=coat)
    b.box((0.12, 0.1, 0.5), loc=(-0.28, 0, -0.35), rot=(0, 10, 0), mat=coat)
    b.torus(0.03, 0.006, loc=(0, 0.06, 0.0), rot=(90, 0, 90), arc=0.6, mat=iron(), seg=8, sides=4)
    return b.build("vestimenta")


if __name__ == "__main__":
    mk.run_props(PROPS, mk.arg_list())
