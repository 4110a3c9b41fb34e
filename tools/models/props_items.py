# Every thing the player can pick up and carry, named as the hand models of the hands prefab:
# the coloured keys, the tools, the weapons and their ammunition, the camera and its photo, the
# dancer pieces, the bucket, the rope and pulley, the plank, the apple basket, ... Each is a little
# larger than life where it would vanish at three metres (the keys), with its origin at its centre.
#   blender -b --python tools/models/props_items.py [-- name ...]
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402

PROPS = {}


def prop(fn):
    PROPS[fn.__name__.rstrip("_")] = fn
    return fn


def M(name, color=None, kind="plain", **kw):
    return mk.material(name, color, kind, **kw)


def key(name, color, bow="ring", length=0.13, teeth=(1, 0, 1, 1)):
    """A key that reads as a key: a big bow, a round shaft and a toothed bit, lying flat."""
    metal = M("key_" + color, color, "metal", metal=0.7, rough=0.35)
    b = mk.Builder()
    r = length * 0.22
    if bow == "ring":
        b.torus(r, r * 0.28, loc=(0, 0, 0), mat=metal, seg=12, sides=6)
    elif bow == "round":
        b.cyl(r * 1.1, r * 1.1, r * 0.35, loc=(0, 0, -r * 0.17), mat=metal, seg=12)
        b.cyl(r * 0.35, r * 0.35, r * 0.4, loc=(0, 0, -r * 0.2), mat=M("key_hole", "black"), seg=8)
    elif bow == "heart":
        for s in (1, -1):
            b.ball(r * 0.62, loc=(s * r * 0.5, r * 0.25, 0), scale=(1, 1, 0.4), mat=metal, seg=8, rings=4)
        b.box((r * 1.3, r * 1.3, r * 0.5), loc=(0, -r * 0.35, 0), rot=(0, 0, 45), mat=metal)
    elif bow == "tag":
        b.torus(r * 0.8, r * 0.2, loc=(0, 0, 0), mat=metal, seg=10, sides=5)
        b.box((r * 2.2, r * 1.4, r * 0.2), loc=(0, r * 1.8, 0), mat=M("key_tag", "white", "plain"))
    shaft = length - r * 1.3
    b.cyl(r * 0.2, r * 0.2, shaft, loc=(0, -r * 0.9, 0), rot=(90, 0, 0), mat=metal, seg=6)
    for i, t in enumerate(teeth):
        depth = r * (0.5 + 0.35 * t)
        b.box((r * 0.16, r * 0.34, depth), loc=(0, -r * 0.9 - shaft + r * 0.25 + i * r * 0.36, -depth / 2), mat=metal)
    b.center()
    return b.build(name)


@prop
def llaveVerde():
    return key("llaveVerde", "green")


@prop
def llaveRoja():
    return key("llaveRoja", "red", teeth=(0, 1, 1, 0))


@prop
def llaveAzul():
    return key("llaveAzul", "blue", teeth=(1, 1, 0, 1))


@prop
def llaveAmarilla():
    return key("llaveAmarilla", "yellow", teeth=(1, 0, 0, 1))


@prop
def llaveRedonda():
    return key("llaveRedonda", "steel", bow="round", teeth=(1, 1, 1))


@prop
def llaveCorazon():
    return key("llaveCorazon", "red", bow="heart", length=0.15)


@prop
def llaveCerrojo():
    return key("llaveCerrojo", "iron", length=0.18, teeth=(1, 0, 1))


@prop
def llaveLaboratorio():
    return key("llaveLaboratorio", "steel", bow="tag", teeth=(1, 1, 0, 1, 0))


@prop
def llaveCamera():
    return key("llaveCamera", "brass", length=0.11, teeth=(0, 1, 0))


@prop
def llaveCajonVK():
    return key("llaveCajonVK", "gold", length=0.10, teeth=(1, 1))


@prop
def llaveCajonRevelado():
    return key("llaveCajonRevelado", "brass", bow="round", length=0.1, teeth=(0, 1, 1))


@prop
def guante():
    leather = M("glove", "rust", "plain")
    b = mk.Builder()
    b.box((0.10, 0.11, 0.035), loc=(0, 0, 0), mat=leather)
    for i, x in enumerate((-0.036, -0.012, 0.012, 0.036)):
        b.box((0.022, 0.08 - abs(i - 1.5) * 0.01, 0.03), loc=(x, -0.09, 0), mat=leather)
    b.box((0.025, 0.06, 0.03), loc=(-0.065, -0.02, 0), rot=(0, 0, 35), mat=leather)
    b.cyl(0.055, 0.06, 0.09, loc=(0, 0.05, 0), rot=(-90, 0, 0), mat=leather, scale=(1, 0.4))
    b.center()
    return b.build("guante")


@prop
def codigo():
    """A torn note with a number scrawled on it."""
    paper = M("paper", (0.82, 0.78, 0.62), "plain")
    ink = M("ink", "blood_dry")
    b = mk.Builder()
    b.box((0.15, 0.10, 0.003), mat=paper, rot=(0, 0, 4))
    for i in range(4):
        b.box((0.018, 0.03, 0.001), loc=(-0.045 + i * 0.03, 0, 0.002), mat=ink)
    b.center()
    return b.build("codigo")


@prop
def tenaza():
    """Pincers: two long crossed handles and rounded jaws."""
    iron = M("tool_iron", "iron", "metal", metal=0.8, rough=0.5)
    b = mk.Builder()
    for s in (1, -1):
        b.box((0.016, 0.24, 0.012), loc=(s * 0.02, 0.06, 0), rot=(0, 0, s * 6), mat=iron)
        b.box((0.03, 0.05, 0.018), loc=(s * 0.018, -0.09, 0), rot=(0, 0, -s * 20), mat=iron)
    b.cyl(0.012, 0.012, 0.02, loc=(0, -0.055, -0.01), mat=iron)
    b.center()
    return b.build("tenaza")


@prop
def pinza():
    """Pliers with red grips."""
    iron = M("tool_iron", "iron", "metal", metal=0.8, rough=0.5)
    grip = M("grip_red", "red", "plain", rough=0.6)
    b = mk.Builder()
    for s in (1, -1):
        b.box((0.018, 0.11, 0.014), loc=(s * 0.02, 0.04, 0), rot=(0, 0, s * 8), mat=grip)
        b.box((0.012, 0.06, 0.01), loc=(s * 0.006, -0.06, 0), mat=iron, taper=0.6)
    b.cyl(0.014, 0.014, 0.02, loc=(0, -0.025, -0.01), mat=iron)
    b.center()
    return b.build("pinza")


@prop
def soplete():
    """A blowtorch: a red gas bottle, a brass valve and a bent nozzle."""
    red = M("torch_bottle", "red", "metal", metal=0.3, rough=0.5)
    brass = M("brass", "brass", "metal", metal=0.8, rough=0.4)
    b = mk.Builder()
    b.cyl(0.04, 0.04, 0.18, mat=red, seg=10)
    b.ball(0.04, loc=(0, 0, 0.18), scale=(1, 1, 0.6), mat=red, seg=10, rings=4)
    b.cyl(0.015, 0.012, 0.05, loc=(0, 0, 0.2), mat=brass)
    b.box((0.03, 0.015, 0.02), loc=(0.02, 0, 0.23), mat=brass)
    b.cyl(0.008, 0.012, 0.12, loc=(0, 0, 0.25), rot=(0, 0, 0), mat=brass)
    b.cyl(0.012, 0.016, 0.05, loc=(0, 0, 0.36), rot=(-30, 0, 0), mat=M("steel", "steel", "metal", metal=0.8))
    b.center()
    return b.build("soplete")


@prop
def martillo():
    wood = M("handle", "wood_light", "wood")
    iron = M("tool_iron", "iron", "metal", metal=0.8, rough=0.5)
    b = mk.Builder()
    b.box((0.03, 0.03, 0.32), loc=(0, 0, 0.16), mat=wood, taper=0.85)
    b.box((0.13, 0.035, 0.04), loc=(0.02, 0, 0.33), mat=iron)
    b.box((0.05, 0.03, 0.035), loc=(-0.07, 0, 0.335), rot=(0, -20, 0), mat=iron, taper=0.6)
    b.center()
    return b.build("martillo")


@prop
def caja_de_madera():
    wood = M("crate", "wood", "wood", seed=5)
    dark = M("crate_dark", "wood_dark", "wood")
    b = mk.Builder()
    b.box((0.4, 0.3, 0.25), mat=wood)
    for z in (-0.11, 0.11):
        b.box((0.42, 0.32, 0.03), loc=(0, 0, z), mat=dark)
    for y in (-0.155, 0.155):  # diagonal braces on the long faces
        b.box((0.05, 0.012, 0.44), loc=(0, y, 0), rot=(0, 58, 0), mat=dark)
    return b.build("caja_de_madera")


@prop
def escopeta():
    """A double-barrelled shotgun, about a metre long, the muzzle towards -y: forwards when it
    sits at the hand's grip, like the blowgun's far end."""
    wood = M("stock", "wood", "wood", seed=9)
    steel = M("gun_steel", "iron", "metal", metal=0.9, rough=0.35)
    b = mk.Builder()
    for s in (1, -1):
        b.cyl(0.013, 0.013, 0.62, loc=(s * 0.013, -0.05, 0.0), rot=(-90, 0, 0), mat=steel, seg=8)
    b.box((0.045, 0.16, 0.05), loc=(0, -0.1, -0.02), mat=steel)  # action
    b.box((0.04, 0.24, 0.03), loc=(0, 0.1, -0.025), mat=wood)  # fore-end
    b.box((0.04, 0.34, 0.06), loc=(0, -0.34, -0.06), rot=(-12, 0, 0), mat=wood, taper=1.4)  # stock
    b.box((0.01, 0.03, 0.04), loc=(0, -0.15, -0.06), mat=steel)  # trigger guard
    b.center()
    b.verts = [mk.Vector((-v.x, -v.y, v.z)) for v in b.verts]  # half a turn: the muzzle forwards
    return b.build("escopeta")


@prop
def cartucho():
    red = M("shell", "red", "plain", rough=0.5)
    brass = M("brass", "brass", "metal", metal=0.8, rough=0.4)
    b = mk.Builder()
    b.cyl(0.011, 0.011, 0.055, loc=(0, 0, 0.012), mat=red, seg=8)
    b.cyl(0.012, 0.012, 0.014, mat=brass, seg=8)
    b.center()
    return b.build("cartucho")


@prop
def cartuchos():
    """A box of shotgun cartridges."""
    card = M("shell_box", (0.55, 0.15, 0.08), "plain")
    red = M("shell", "red", "plain", rough=0.5)
    brass = M("brass", "brass", "metal", metal=0.8, rough=0.4)
    b = mk.Builder()
    b.box((0.12, 0.07, 0.06), mat=card)
    for i in range(5):
        b.cyl(0.011, 0.011, 0.02, loc=(-0.045 + i * 0.022, 0, 0.03), mat=brass if i % 2 else red, seg=6)
    b.center()
    return b.build("cartuchos")


@prop
def bambu():
    """The blowgun: a long bamboo tube with nodes and a mouthpiece."""
    cane = M("bamboo", (0.66, 0.62, 0.34), "wood", seed=12)
    node = M("bamboo_node", (0.48, 0.44, 0.22), "plain")
    b = mk.Builder()
    b.cyl(0.016, 0.015, 1.0, loc=(0, -0.5, 0), rot=(-90, 0, 0), mat=cane, seg=8)
    for i in range(5):
        b.cyl(0.019, 0.019, 0.015, loc=(0, -0.42 + i * 0.2, 0), rot=(-90, 0, 0), mat=node, seg=8)
    b.cyl(0.022, 0.018, 0.05, loc=(0, 0.48, 0), rot=(-90, 0, 0), mat=M("rubber", "rubber"), seg=8)
    b.center()
    return b.build("bambu")


@prop
def dardo():
    """A tranquiliser dart: steel needle, glass body with yellow liquid, red tail."""
    b = mk.Builder()
    b.cyl(0.002, 0.001, 0.03, loc=(0, -0.03, 0), rot=(90, 0, 0), mat=M("steel", "steel", "metal", metal=0.8))
    b.cyl(0.006, 0.006, 0.05, loc=(0, -0.03, 0), rot=(-90, 0, 0), mat=M("dart_glass", "yellow", "plain", rough=0.2))
    b.cyl(0.006, 0.012, 0.025, loc=(0, 0.02, 0), rot=(-90, 0, 0), mat=M("dart_tail", "red"), seg=6)
    b.center()
    return b.build("dardo")


@prop
def polaroid():
    """An instant camera: a boxy body, a big lens, a flash and the photo slot."""
    body = M("cam_body", (0.85, 0.84, 0.78), "plain")
    black = M("cam_black", "black", "plain")
    b = mk.Builder()
    b.box((0.15, 0.10, 0.11), mat=body)
    b.box((0.15, 0.06, 0.04), loc=(0, 0.02, -0.075), mat=body)
    b.cyl(0.035, 0.03, 0.03, loc=(0, -0.05, 0.0), rot=(90, 0, 0), mat=black, seg=10)
    b.cyl(0.022, 0.022, 0.005, loc=(0, -0.08, 0.0), rot=(90, 0, 0), mat=M("lens", "glass", "plain", rough=0.1), seg=10)
    b.box((0.04, 0.01, 0.02), loc=(0.045, -0.05, 0.04), mat=M("flash", "white", "plain", emit=0.2))
    for i, c in enumerate(("red", "yellow", "green", "blue")):  # the rainbow stripe
        b.box((0.006, 0.002, 0.05), loc=(-0.02 + i * 0.006, -0.051, 0.025), mat=M("stripe_" + c, c))
    b.center()
    return b.build("polaroid")


@prop
def picture():
    """An instant photo: white frame, dark image."""
    b = mk.Builder()
    b.box((0.088, 0.107, 0.002), mat=M("photo_frame", "white"))
    b.box((0.078, 0.078, 0.001), loc=(0, 0.008, 0.0015), mat=M("photo_image", (0.22, 0.18, 0.16), "dirt"))
    return b.build("picture")


def bottle(name, color, label):
    b = mk.Builder()
    glass = M("bottle_" + color, color, "plain", rough=0.15)
    b.cyl(0.035, 0.035, 0.16, mat=glass, seg=10)
    b.cyl(0.035, 0.012, 0.05, loc=(0, 0, 0.16), mat=glass, seg=10)
    b.cyl(0.012, 0.012, 0.03, loc=(0, 0, 0.21), mat=glass, seg=8)
    b.cyl(0.014, 0.014, 0.015, loc=(0, 0, 0.235), mat=M("cork", "wood_light"), seg=8)
    b.cyl(0.0355, 0.0355, 0.06, loc=(0, 0, 0.05), mat=M("label_" + label, label, "plain"), seg=10, caps=False)
    b.center()
    return b.build(name)


@prop
def laxante():
    return bottle("laxante", "white", "green")


@prop
def botella_1():
    return bottle("botella_1", "green", "white")


@prop
def botella_2():
    return bottle("botella_2", "blue", "white")


@prop
def botella_3():
    return bottle("botella_3", "brass", "white")


def dancer_material():
    return M("dancer", (0.86, 0.78, 0.80), "plain", rough=0.4), M("tutu", (0.86, 0.56, 0.66), "cloth")


@prop
def trozoBailarina1():
    """The dancer's head and torso, arms raised over her head."""
    skin, tutu = dancer_material()
    b = mk.Builder()
    b.cyl(0.012, 0.016, 0.05, mat=tutu, seg=8)
    b.ball(0.012, loc=(0, 0, 0.065), mat=skin, seg=8, rings=4)
    b.box((0.006, 0.006, 0.04), loc=(0.012, 0, 0.07), rot=(0, 20, 0), mat=skin)
    b.box((0.006, 0.006, 0.04), loc=(-0.012, 0, 0.07), rot=(0, -20, 0), mat=skin)
    b.center()
    return b.build("trozoBailarina1")


@prop
def trozoBailarina2():
    """The dancer's tutu and legs, one on its toes."""
    skin, tutu = dancer_material()
    b = mk.Builder()
    b.cyl(0.04, 0.01, 0.012, mat=tutu, seg=10)
    b.box((0.007, 0.007, 0.06), loc=(0.005, 0, -0.03), mat=skin)
    b.box((0.007, 0.007, 0.045), loc=(-0.012, 0, -0.02), rot=(0, -40, 0), mat=skin)
    b.center()
    return b.build("trozoBailarina2")


@prop
def trozoBailarina3():
    """The dancer's round stand with its winding peg."""
    skin, _ = dancer_material()
    b = mk.Builder()
    b.cyl(0.03, 0.03, 0.01, mat=M("brass", "brass", "metal", metal=0.8, rough=0.4), seg=12)
    b.cyl(0.004, 0.004, 0.03, loc=(0, 0, 0.01), mat=skin)
    b.center()
    return b.build("trozoBailarina3")


def bucket(name, broken):
    tin = M("tin", "steel", "rust", metal=0.6, rough=0.6, seed=21)
    b = mk.Builder()
    b.cyl(0.12, 0.15, 0.28, mat=tin, seg=12, caps=False)
    b.cyl(0.12, 0.12, 0.01, mat=tin, seg=12)
    b.torus(0.15, 0.006, loc=(0, 0, 0.28), mat=tin, seg=12, sides=4)
    if not broken:
        b.torus(0.15, 0.005, loc=(0, 0, 0.28), rot=(90, 0, 0), arc=0.5, mat=M("iron_dark", "iron", "metal"), seg=10, sides=4)
    else:
        b.box((0.07, 0.01, 0.09), loc=(0.13, 0, 0.12), rot=(0, 0, 90), mat=M("hole", "black"))
    b.center()
    return b.build(name)


@prop
def cubo():
    return bucket("cubo", broken=True)


@prop
def cuboArreglado():
    return bucket("cuboArreglado", broken=False)


@prop
def cestaManzanas():
    wicker = M("wicker", "straw", "wood", seed=31)
    apple = M("apple", "apple", "plain", rough=0.4)
    b = mk.Builder()
    b.cyl(0.16, 0.2, 0.16, mat=wicker, seg=10, caps=False)
    b.cyl(0.16, 0.16, 0.01, mat=wicker, seg=10)
    b.torus(0.2, 0.012, loc=(0, 0, 0.16), mat=wicker, seg=10, sides=4)
    b.torus(0.19, 0.01, loc=(0, 0, 0.16), rot=(90, 0, 0), arc=0.5, mat=wicker, seg=10, sides=4)
    for i, (x, y) in enumerate(((0.06, 0.04), (-0.07, 0.03), (0.0, -0.07), (0.02, 0.09), (-0.05, -0.05))):
        b.ball(0.045, loc=(x, y, 0.15 + 0.015 * (i % 2)), mat=apple, seg=7, rings=4)
        b.box((0.005, 0.005, 0.02), loc=(x, y, 0.2 + 0.015 * (i % 2)), mat=M("stem", "leaf"))
    b.center()
    return b.build("cestaManzanas")


@prop
def tablon():
    b = mk.Builder()
    b.box((0.22, 1.6, 0.035), mat=M("plank", "wood", "wood", seed=41))
    for y in (-0.7, 0.7):
        b.cyl(0.006, 0.006, 0.02, loc=(0, y, 0.017), mat=M("nail", "iron", "metal"), seg=5)
    return b.build("tablon")


@prop
def cuerda():
    """A coil of rope."""
    rope = M("rope", "rope", "hair", seed=51)
    b = mk.Builder()
    for i in range(4):
        b.torus(0.13 - i * 0.004, 0.015, loc=(0, 0, i * 0.028), rot=(0, 0, i * 40), mat=rope, seg=14, sides=5)
    b.limb((0.12, 0, 0.1), (0.25, -0.1, 0.0), 0.014, 0.014, rope, seg=5)
    b.center()
    return b.build("cuerda")


@prop
def polea():
    """A pulley: a grooved wheel in an iron block with a hook."""
    iron = M("pulley_iron", "iron", "rust", metal=0.7, seed=61)
    b = mk.Builder()
    b.cyl(0.07, 0.07, 0.03, loc=(-0.015, 0, 0), rot=(0, 90, 0), mat=M("pulley_wheel", "wood_dark", "wood"), seg=12)
    for s in (1, -1):
        b.box((0.008, 0.1, 0.2), loc=(s * 0.025, 0, 0.03), mat=iron, taper=0.6)
    b.cyl(0.01, 0.01, 0.07, loc=(-0.035, 0, 0), rot=(0, 90, 0), mat=iron, seg=6)
    b.torus(0.03, 0.007, loc=(0, 0, 0.16), rot=(90, 0, 0), arc=0.75, mat=iron, seg=8, sides=4)
    b.center()
    return b.build("polea")


@prop
def excremento():
    b = mk.Builder()
    dung = M("dung", "dung", "dirt", seed=71)
    for i, r in enumerate((0.05, 0.04, 0.028)):
        b.ball(r, loc=(0.01 * i, 0, i * 0.035), scale=(1.2, 1.0, 0.6), mat=dung, seg=7, rings=4)
    b.center()
    return b.build("excremento")


@prop
def estaca():
    """A sharpened wooden stake."""
    wood = M("stake", "wood_light", "wood", seed=81)
    b = mk.Builder()
    b.cyl(0.025, 0.025, 0.4, loc=(0, 0, 0.08), mat=wood, seg=6)
    b.cyl(0.025, 0.002, 0.08, loc=(0, 0, 0.08), rot=(180, 0, 0), mat=wood, seg=6)
    b.center()
    return b.build("estaca")


@prop
def pistola_tranquilizantes():
    """The dart pistol: a black frame, a long barrel and a CO2 bottle under it."""
    black = M("gun_black", "black", "plain", rough=0.5)
    b = mk.Builder()
    b.box((0.03, 0.26, 0.035), loc=(0, -0.05, 0.0), mat=black)
    b.box((0.028, 0.05, 0.11), loc=(0, 0.07, -0.055), rot=(-15, 0, 0), mat=black)
    b.cyl(0.012, 0.012, 0.18, loc=(0, -0.15, -0.03), rot=(-90, 0, 0), mat=M("steel", "steel", "metal", metal=0.8), seg=8)
    b.box((0.008, 0.03, 0.03), loc=(0, 0.02, -0.03), mat=black)
    b.center()
    return b.build("pistola_tranquilizantes")


if __name__ == "__main__":
    mk.run_props(PROPS, mk.arg_list())
