# The butcher: two metres of heavy man, a great belly under a stained apron, a bull neck, arms like
# legs, a small bald head with two pale glints for eyes under a heavy brow, and a cleaver as long
# as his forearm: a silhouette that reads at ten metres in a dark corridor.
# His clips are slow and heavy: the attack winds up over half a second, the roar fills the frame.
#   blender -b --python tools/models/carnicero.py
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bpy  # noqa: E402

import humanoid as hu  # noqa: E402
import modelkit as mk  # noqa: E402

# Stocky legs, a long heavy trunk, shoulders half a metre across, a small head on a thick neck
# pushed forwards of the shoulders.
P = dict(height=2.0, legs=0.92, torso=1.15, shoulders=1.6, hips=1.5, head=0.92, neck=2.0, arms=1.05, hunch=0.17, limbs=1.5)
BELLY = dict(half_width=0.29, depth=0.53, centre_up=0.2, radius_z=0.32)  # metres, on the spine


def build():
    mk.reset()
    bones = hu.skeleton(P)
    j = hu.joints(bones)
    head_top = j["Head"][1]
    hand = j["RightHand"]
    h0 = j["Head"][0]
    bones += [
        ("Jaw", "Head", (0, h0.y - 0.05, h0.z + 0.06), (0, h0.y - 0.13, h0.z + 0.0), 0.05),
        ("Cleaver", "RightHand", (hand[0].x, 0, hand[0].z - 0.12), (hand[0].x, -0.06, hand[0].z - 0.62), 0.07),
    ]
    rig = mk.armature("carnicero", bones)
    m = dict(
        skin=mk.material("vk_skin", "skin_sick", "skin", seed=3),
        shirt=mk.material("vk_shirt", "shirt", "stained", seed=4),
        arm=mk.material("vk_arm", "skin_sick", "bloody", seed=5),
        trousers=mk.material("vk_trousers", "trousers", "dirt", seed=6),
        boots=mk.material("vk_boots", "boots", "plain"),
        eye=mk.material("vk_eye", "eye", "plain", emit=2.5),
        brow=mk.material("vk_brow", (0.42, 0.36, 0.30), "skin"),
        socket=mk.material("vk_socket", "black", "plain"),
        apron=mk.material("vk_apron", (0.68, 0.64, 0.56), "stained", size=128, seed=7),
        blade=mk.material("vk_blade", "steel", "rust", metal=0.8, rough=0.35, seed=8),
        edge=mk.material("vk_edge", (0.85, 0.86, 0.86), "plain", metal=0.9, rough=0.2),
        wood=mk.material("vk_handle", "wood_dark", "wood"),
        leather=mk.material("vk_leather", "wood_dark", "plain"),
    )
    b = mk.Builder()
    torso(b, j, m)
    limbs(b, j, m)
    face = head(b, j, m)
    cleaver(b, j, m)
    mk.build_skinned(b, "carnicero_body", rig)
    eyelids(rig, face, m["skin"])
    assert head_top.z > 1.9, "the butcher must stand about two metres tall"
    return rig


def belly_centre(j):
    sp = j["Spine"]
    return mk.Vector((0, -BELLY["depth"] + BELLY["half_width"] * 0.95, sp[0].z + BELLY["centre_up"] * 0.5))


def belly_scale():
    r = BELLY["half_width"]
    return (1.0, BELLY["half_width"] * 0.95 / r, BELLY["radius_z"] / r)


def sheet(b, rows, mat, bone, cols=7, thick=0.014):
    """A curved cloth panel, a thin shell: `rows` are (z, y of the middle, half width, how far the
    sides wrap back) from top to bottom; the sides follow a parabola so it hugs what is behind."""
    verts, faces = [], []
    for z, y, w, wrap in rows:
        for layer in (0, 1):
            for i in range(cols):
                u = -1 + 2 * i / (cols - 1)
                verts.append((u * w, y + wrap * u * u + layer * thick, z))
    stride = 2 * cols
    for r in range(len(rows) - 1):
        for i in range(cols - 1):
            a, c = r * stride + i, (r + 1) * stride + i
            faces.append((a, a + 1, c + 1, c))  # outside
            faces.append((a + cols, c + cols, c + cols + 1, a + cols + 1))  # inside
    for r in range(len(rows) - 1):  # hems along the sides
        for i in (0, cols - 1):
            a, c = r * stride + i, (r + 1) * stride + i
            faces.append((a, c, c + cols, a + cols) if i == 0 else (a, a + cols, c + cols, c))
    b.add(verts, faces, mat, None, bone)


def torso(b, j, m):
    hp, sp, ch, nk = j["Hips"], j["Spine"], j["Chest"], j["Neck"]
    top = ch[1].z
    # pelvis and seat
    b.box((0.56, 0.40, 0.26), loc=(0, 0.02, hp[0].z + 0.0), mat=m["trousers"], bone="Hips", taper=1.08)
    # the gut: a great round belly hanging forwards over the belt
    bc = belly_centre(j)
    b.ball(BELLY["half_width"], loc=bc, scale=belly_scale(), mat=m["shirt"], bone="Spine", seg=12, rings=8)
    b.ball(0.25, loc=(0, 0.04, sp[0].z + 0.14), scale=(1.15, 0.85, 1.1), mat=m["shirt"], bone="Spine", seg=10, rings=6)
    # the chest: a barrel wider at the top, a hump of back and shoulders behind the neck
    b.box((0.54, 0.38, top - ch[0].z + 0.02), loc=(0, 0.02, (ch[0].z + top) / 2 - 0.01), mat=m["shirt"], bone="Chest", taper=1.18)
    b.ball(0.26, loc=(0, -0.1, ch[0].z + 0.2), scale=(1.2, 0.65, 0.8), mat=m["shirt"], bone="Chest", seg=10, rings=6)
    b.ball(0.24, loc=(0, 0.10, top - 0.06), scale=(1.35, 0.75, 0.55), mat=m["shirt"], bone="Chest", seg=10, rings=6)
    for s in (1, -1):  # the slabs of muscle from the neck to the shoulders
        b.ball(0.13, loc=(s * 0.2, 0.03, top + 0.02), scale=(1.4, 1.0, 0.75), mat=m["skin"], bone="Chest", seg=8, rings=5)
    # a bull neck, as wide as the head, jutting forwards
    b.limb(nk[0] - mk.Vector((0, -0.02, 0.06)), nk[1] + mk.Vector((0, 0, 0.03)), 0.125, 0.105, m["skin"], bone="Neck", seg=8)
    # The apron: a bib over the chest, the panel hugging the belly and a skirt to the knees,
    # hung on straps over the shoulders. Over the belly each row follows its cross-section.
    cx, cy, cz = bc
    wx, wy, wz = (BELLY["half_width"] * k for k in belly_scale())
    belly_rows = []
    for t in (0.8, 0.5, 0.0, -0.45, -0.75):
        k = math.sqrt(1 - t * t)
        w = 0.92 * wx * k + 0.03
        belly_rows.append((cz + t * wz, cy - wy * k - 0.035, w, wy * k * 0.62))
    bib_top = (top - 0.06, -0.24, 0.16, 0.03)
    sheet(b, [bib_top, (ch[0].z + 0.1, -0.26, 0.2, 0.05), belly_rows[0]], m["apron"], "Chest")
    sheet(b, belly_rows, m["apron"], "Spine")
    hem = j["LeftLowerLeg"][0].z + 0.04
    sheet(b, [belly_rows[-1], (hp[0].z - 0.12, cy - 0.2, 0.33, 0.18), (hem, cy - 0.17, 0.36, 0.2)], m["apron"], "Hips")
    for s in (1, -1):  # the straps over the shoulders and the ties at the back
        b.box((0.05, 0.50, 0.04), loc=(s * 0.17, -0.02, top + 0.02), rot=(0, s * 8, 0), mat=m["apron"], bone="Chest")
    b.box((0.66, 0.46, 0.06), loc=(0, -0.0, sp[0].z + 0.0), mat=m["leather"], bone="Spine")  # belt under the gut
    # a meat hook hanging from the belt at his side
    b.torus(0.06, 0.01, loc=(0.33, -0.05, sp[0].z - 0.06), rot=(90, 0, 90), arc=0.7, mat=m["blade"], bone="Hips", seg=8, sides=4)


def limbs(b, j, m):
    for side, s in (("Left", 1), ("Right", -1)):
        ua, la, hand = j[side + "UpperArm"], j[side + "LowerArm"], j[side + "Hand"]
        # shoulders like boulders, arms as thick as a man's legs, hands like shovels
        b.ball(0.14, loc=ua[0] + mk.Vector((s * 0.01, 0, 0)), scale=(1.0, 1.05, 0.95), mat=m["shirt"], bone=side + "UpperArm", seg=8, rings=5, rigid=True)
        b.limb(ua[0], ua[1], 0.105, 0.085, m["skin"], bone=side + "UpperArm", seg=8)
        b.ball(0.085, loc=ua[1], mat=m["skin"], bone=side + "LowerArm", seg=7, rings=4)
        b.limb(la[0], la[1] + mk.Vector((0, 0, 0.02)), 0.09, 0.062, m["arm"], bone=side + "LowerArm", seg=8)
        hz = hand[0].z
        hx = hand[0].x
        b.box((0.085, 0.13, 0.13), loc=(hx, 0, hz - 0.07), mat=m["skin"], bone=side + "Hand", rigid=True)
        b.box((0.075, 0.125, 0.08), loc=(hx, -0.01, hz - 0.16), rot=(10, 0, 0), mat=m["skin"], bone=side + "Hand", rigid=True)
        b.box((0.05, 0.05, 0.09), loc=(hx - s * 0.03, -0.07, hz - 0.08), rot=(-20, 0, 0), mat=m["skin"], bone=side + "Hand", rigid=True)
    for side, s in (("Left", 1), ("Right", -1)):
        ul, ll, foot = j[side + "UpperLeg"], j[side + "LowerLeg"], j[side + "Foot"]
        b.limb(ul[0] + mk.Vector((0, 0, 0.06)), ul[1], 0.155, 0.12, m["trousers"], bone=side + "UpperLeg", seg=8)
        b.ball(0.115, loc=ll[0], mat=m["trousers"], bone=side + "LowerLeg", seg=7, rings=4)
        b.limb(ll[0], ll[1], 0.115, 0.09, m["trousers"], bone=side + "LowerLeg", seg=8)
        # heavy work boots: a high shaft and a broad toe
        b.box((0.22, 0.23, 0.24), loc=(ll[1].x, 0.0, ll[1].z + 0.05), mat=m["boots"], bone=side + "LowerLeg", rigid=True, taper=0.9)
        b.box((0.21, 0.38, 0.13), loc=(foot[0].x, -0.08, 0.065), mat=m["boots"], bone=side + "Foot", rigid=True)
        b.box((0.22, 0.40, 0.03), loc=(foot[0].x, -0.08, 0.015), mat=m["leather"], bone=side + "Foot", rigid=True)


def head(b, j, m):
    """A bald, small head for the size of him: a skull block, a heavy brow over deep sockets with
    two pale glints, a broad jaw that the roar drops, flat ears, a scar."""
    hd = j["Head"]
    hr = 0.12
    hz = hd[0].z + 0.12
    hy = hd[0].y
    sk = m["skin"]
    b.box((0.25, 0.27, 0.22), loc=(0, hy + 0.01, hz + 0.01), mat=sk, bone="Head", taper=0.85, rigid=True)
    b.box((0.21, 0.23, 0.05), loc=(0, hy + 0.01, hz + 0.135), mat=sk, bone="Head", taper=0.8, rigid=True)  # the crown
    b.box((0.27, 0.08, 0.055), loc=(0, hy - 0.13, hz + 0.045), rot=(-8, 0, 0), mat=m["brow"], bone="Head", rigid=True)  # the brow
    for s in (1, -1):
        b.box((0.08, 0.03, 0.05), loc=(s * 0.058, hy - 0.125, hz + 0.0), mat=m["socket"], bone="Head", rigid=True)
        b.box((0.036, 0.03, 0.022), loc=(s * 0.058, hy - 0.132, hz + 0.0), mat=m["eye"], bone="Head", rigid=True)
        b.box((0.03, 0.07, 0.07), loc=(s * 0.135, hy + 0.0, hz - 0.0), mat=sk, bone="Head", rigid=True)  # ears
        b.ball(0.05, loc=(s * 0.09, hy - 0.09, hz - 0.06), scale=(1.0, 0.8, 1.1), mat=sk, bone="Head", seg=6, rings=4, rigid=True)  # cheeks
    b.box((0.045, 0.06, 0.07), loc=(0, hy - 0.145, hz - 0.04), rot=(12, 0, 0), mat=sk, bone="Head", rigid=True)  # a broken nose
    b.box((0.09, 0.02, 0.014), loc=(0, hy - 0.14, hz - 0.095), mat=mk.material("vk_mouth", (0.12, 0.03, 0.03), "plain"), bone="Head", rigid=True)
    b.box((0.008, 0.01, 0.09), loc=(-0.085, hy - 0.128, hz - 0.02), rot=(0, 25, 0), mat=mk.material("vk_scar", "blood", "plain"), bone="Head", rigid=True)
    # the jaw and jowls hang into the neck; the roar drops them
    b.box((0.25, 0.22, 0.09), loc=(0, hy - 0.03, hz - 0.135), mat=sk, bone="Jaw", rigid=True, taper=1.08)
    b.box((0.16, 0.05, 0.06), loc=(0, hy - 0.125, hz - 0.145), mat=sk, bone="Jaw", rigid=True)
    return dict(hy=hy, hz=hz)


def cleaver(b, j, m):
    """A cleaver the length of a forearm: a broad slab of steel with a bright edge, easy to see
    swinging in the dark."""
    hand = j["RightHand"]
    x, z = hand[0].x, hand[0].z - 0.13
    b.box((0.04, 0.04, 0.18), loc=(x, -0.02, z), mat=m["wood"], bone="Cleaver", rigid=True)
    # the blade turned a little across the body so it shows from the front as well
    turn = mk.Euler((0, 0, math.radians(35))).to_matrix()
    grip = mk.Vector((x, -0.02, z))
    for size, off, mat in (((0.014, 0.2, 0.40), (0, -0.09, -0.27), m["blade"]), ((0.016, 0.024, 0.40), (0, -0.2, -0.27), m["edge"])):
        b.box(size, loc=grip + turn @ mk.Vector(off), rot=(0, 0, 35), mat=mat, bone="Cleaver", rigid=True)


def eyelids(rig, face, skin):
    """The eyelids: a small skinned mesh on the head whose first blend shape ("cerrar_ojos",
    weight 100) drops the lids over the glints; knocked out, he shows closed eyes."""
    hy, hz = face["hy"], face["hz"]
    b = mk.Builder()
    for s in (1, -1):
        b.box((0.085, 0.012, 0.03), loc=(s * 0.058, hy - 0.142, hz + 0.038), mat=skin, bone="Head", rigid=True)
    ob = mk.build_skinned(b, "carnicero_ojos", rig)
    ob.shape_key_add(name="Basis")
    closed = ob.shape_key_add(name="cerrar_ojos")
    for i, v in enumerate(ob.data.vertices):
        closed.data[i].co = v.co + mk.Vector((0, 0, -0.034))
    return ob


def clips(rig):
    heavy = dict(stride=20, knee=38, arm=12, elbow=18, bob=0.05, lean=9, sway=5, twist=6, head=-6, arm_out=14)
    hu.gait(rig, "walk", 1.4, heavy)
    hu.gait(rig, "walk_slow", 1.8, dict(heavy, stride=15, bob=0.035, lean=11, arm=8))
    hu.gait(rig, "walk_fast", 0.78, dict(heavy, stride=34, knee=75, arm=34, elbow=55, bob=0.08, lean=18, sway=4, twist=10, head=-12))
    hu.breathe(rig, "idle1", 3.2, depth=3.0, extra={"Spine": [(0, (8, 0, 0)), (1.6, (10, 0, 0))], "Head": [(0, (-6, 0, 0)), (1.6, (-4, 0, 0))]})
    hu.breathe(rig, "idle2", 4.0, depth=2.5, extra={
        # rolls his neck and taps the cleaver against his leg
        "Spine": [(0, (8, 0, 0)), (2.0, (9, 0, 0))],
        "Head": [(0, (-5, 0, 0)), (1.0, (-8, 0, 14)), (2.0, (4, 0, 0)), (3.0, (-8, 0, -14)), (4.0, (-5, 0, 0))],
        "RightUpperArm": [(0, (0, 0, -14)), (0.8, (-25, 0, -14)), (1.1, (0, 0, -14)), (2.6, (-25, 0, -14)), (2.9, (0, 0, -14))],
        "RightLowerArm": [(0, (-10, 0, 0)), (0.8, (-45, 0, 0)), (1.1, (-10, 0, 0)), (2.6, (-45, 0, 0)), (2.9, (-10, 0, 0))],
    })
    # idle3: looking around, the head and chest turn left then right
    look = mk.pose_keys(
        (0.0, {"Spine": (8, 0, 0), "Head": (-4, 0, 0)}),
        (0.8, {"Spine": (8, 12, 0), "Chest": (0, 10, 0), "Head": (-2, 35, 0), "Neck": (0, 10, 0)}),
        (1.8, {"Spine": (8, 12, 0), "Chest": (0, 10, 0), "Head": (-8, 40, 0), "Neck": (0, 10, 0)}),
        (2.6, {"Spine": (8, -12, 0), "Chest": (0, -10, 0), "Head": (-2, -35, 0), "Neck": (0, -10, 0)}),
        (3.6, {"Spine": (8, -12, 0), "Chest": (0, -10, 0), "Head": (-8, -40, 0), "Neck": (0, -10, 0)}),
        (4.4, {"Spine": (8, 0, 0), "Head": (-4, 0, 0)}),
    )
    for side, s in (("Left", 1), ("Right", -1)):
        look[side + "UpperArm"] = [(0, (0, 0, s * 14))]
        look[side + "LowerArm"] = [(0, (-15, 0, 0))]
    mk.clip(rig, "idle3", 4.4, look, events=[], loop=True)
    # attack: the cleaver goes up behind his head for half a second, then comes down hard
    attack = mk.pose_keys(
        (0.0, {"Spine": (8, 0, 0), "RightUpperArm": (0, 0, -14), "RightLowerArm": (-15, 0, 0)}),
        (0.45, {"Spine": (-8, -18, 0), "Chest": (-6, -14, 0), "Head": (-10, 12, 0), "RightUpperArm": (-165, 0, -20),
                "RightLowerArm": (-70, 0, 0), "LeftUpperArm": (-40, 0, 20), "LeftLowerArm": (-30, 0, 0),
                "LeftUpperLeg": (-10, 0, 0), "RightUpperLeg": (8, 0, 0)}),
        (0.6, {"Spine": (-8, -20, 0), "Chest": (-8, -16, 0), "Head": (-12, 12, 0), "RightUpperArm": (-170, 0, -22),
               "RightLowerArm": (-80, 0, 0), "LeftUpperArm": (-45, 0, 20), "LeftLowerArm": (-30, 0, 0),
               "LeftUpperLeg": (-14, 0, 0), "RightUpperLeg": (10, 0, 0)}),
        (0.78, {"Spine": (28, 10, 0), "Chest": (14, 8, 0), "Head": (0, 0, 0), "RightUpperArm": (-40, 0, -8),
                "RightLowerArm": (-10, 0, 0), "LeftUpperArm": (20, 0, 12), "LeftUpperLeg": (-24, 0, 0),
                "LeftLowerLeg": (20, 0, 0), "RightUpperLeg": (12, 0, 0)}),
        (1.1, {"Spine": (30, 8, 0), "Chest": (12, 6, 0), "RightUpperArm": (-25, 0, -8), "RightLowerArm": (-10, 0, 0),
               "LeftUpperLeg": (-22, 0, 0), "LeftLowerLeg": (18, 0, 0), "RightUpperLeg": (10, 0, 0)}),
        (1.7, {"Spine": (8, 0, 0), "RightUpperArm": (0, 0, -14), "RightLowerArm": (-15, 0, 0)}),
    )
    mk.clip(rig, "attack", 1.7, attack, {"Hips": [(0, (0, 0, 0)), (0.6, (0, 0.04, 0.01)), (0.8, (0, -0.12, -0.1)), (1.1, (0, -0.12, -0.1)), (1.7, (0, 0, 0))]},
            events=[(0.8, "OnHitPlayer")], loop=False)
    # scare: he sees you, rears back, arms wide, jaw open, and roars
    roar = {"Spine": (-6, 0, 0), "Chest": (-8, 0, 0), "Neck": (14, 0, 0), "Head": (6, 0, 0), "Jaw": (34, 0, 0),
            "LeftUpperArm": (-25, 0, 72), "RightUpperArm": (-25, 0, -72), "LeftLowerArm": (-55, 0, 0), "RightLowerArm": (-55, 0, 0),
            "LeftUpperLeg": (-12, 0, 8), "RightUpperLeg": (6, 0, -8), "LeftLowerLeg": (18, 0, 0), "RightLowerLeg": (14, 0, 0)}
    scare = mk.pose_keys(
        (0.0, {"Spine": (8, 0, 0)}),
        (0.35, {"Spine": (-12, 0, 0), "Chest": (-10, 0, 0), "Head": (-20, 0, 0), "Jaw": (10, 0, 0),
                "LeftUpperArm": (-20, 0, 40), "RightUpperArm": (-20, 0, -40), "LeftLowerArm": (-40, 0, 0), "RightLowerArm": (-40, 0, 0)}),
        (0.7, roar),
        (1.6, dict(roar, Head=(10, 0, 0), Chest=(-4, 0, 0))),
        (2.2, {"Spine": (12, 0, 0), "Head": (-6, 0, 0), "RightUpperArm": (-10, 0, -14), "LeftUpperArm": (0, 0, 14)}),
    )
    mk.clip(rig, "scare", 2.2, scare, {"Hips": [(0, (0, 0, 0)), (0.7, (0, 0, -0.06)), (1.6, (0, 0, -0.06)), (2.2, (0, 0, 0))]}, loop=False)
    # open: a shove of the left hand on the door
    opening = mk.pose_keys(
        (0.0, {"Spine": (8, 0, 0)}),
        (0.4, {"Spine": (4, 14, 0), "LeftUpperArm": (-70, 0, 10), "LeftLowerArm": (-50, 0, 0), "Head": (-4, 6, 0)}),
        (0.6, {"Spine": (16, 10, 0), "LeftUpperArm": (-85, 0, 0), "LeftLowerArm": (-5, 0, 0), "LeftUpperLeg": (-16, 0, 0)}),
        (1.0, {"Spine": (14, 6, 0), "LeftUpperArm": (-70, 0, 0), "LeftLowerArm": (-10, 0, 0), "LeftUpperLeg": (-10, 0, 0)}),
        (1.4, {"Spine": (8, 0, 0)}),
    )
    mk.clip(rig, "open", 1.4, opening, events=[(0.6, "OnOpenDoorEvent")], loop=False)
    down = mk.pose_keys(
        (0.0, {"Spine": (8, 0, 0)}),
        (0.3, {"Spine": (-10, 0, 0), "Head": (-25, 0, 0), "LeftUpperArm": (-40, 0, 40), "RightUpperArm": (-40, 0, -40),
               "LeftLowerLeg": (30, 0, 0), "RightLowerLeg": (30, 0, 0)}),
        (0.9, {"Hips": (-80, 0, 0), "Spine": (-5, 0, 0), "Head": (10, 0, 0), "LeftUpperArm": (-10, 0, 60), "RightUpperArm": (-10, 0, -60),
               "LeftUpperLeg": (-40, 0, 8), "RightUpperLeg": (-25, 0, -8), "LeftLowerLeg": (50, 0, 0), "RightLowerLeg": (30, 0, 0)}),
        (1.3, {"Hips": (-90, 0, 0), "Head": (15, 20, 0), "LeftUpperArm": (0, 0, 70), "RightUpperArm": (0, 0, -70),
               "LeftUpperLeg": (-20, 0, 10), "RightUpperLeg": (-10, 0, -10), "LeftLowerLeg": (20, 0, 0), "RightLowerLeg": (10, 0, 0)}),
    )
    lying = down  # the last pose of the fall is the first of getting up
    hip_z = j_hip_height()
    mk.clip(rig, "knocked_down", 1.3, down, {"Hips": [(0, (0, 0, 0)), (0.3, (0, 0.1, -0.1)), (0.9, (0, 0.5, -hip_z + 0.3)), (1.3, (0, 0.55, -hip_z + 0.22))]}, loop=False)
    up = mk.pose_keys(
        (0.0, {b: v[-1][1] for b, v in lying.items()}),
        (0.8, {"Hips": (-40, 0, 0), "Spine": (40, 0, 0), "Head": (-10, 0, 0), "LeftUpperArm": (20, 0, 20), "RightUpperArm": (20, 0, -20),
               "LeftUpperLeg": (-90, 0, 0), "LeftLowerLeg": (120, 0, 0), "RightUpperLeg": (-60, 0, 0), "RightLowerLeg": (100, 0, 0)}),
        (1.6, {"Spine": (45, 0, 0), "Head": (-20, 0, 0), "LeftUpperArm": (-30, 0, 10), "RightUpperArm": (-30, 0, -10),
               "LeftUpperLeg": (-95, 0, 0), "LeftLowerLeg": (95, 0, 0), "RightUpperLeg": (10, 0, 0), "RightLowerLeg": (100, 0, 0)}),
        (2.4, {"Spine": (20, 0, 0), "Head": (-10, 0, 0), "LeftUpperLeg": (-20, 0, 0), "LeftLowerLeg": (30, 0, 0)}),
        (3.0, {"Spine": (8, 0, 0)}),
    )
    mk.clip(rig, "get_up", 3.0, up, {"Hips": [(0, (0, 0.55, -hip_z + 0.22)), (0.8, (0, 0.3, -hip_z + 0.35)), (1.6, (0, 0.1, -0.55)), (2.4, (0, 0, -0.1)), (3.0, (0, 0, 0))]}, loop=False)
    # The game-over actions.
    chop = mk.pose_keys(
        (0.0, {"Spine": (22, 0, 0), "Head": (20, 0, 0), "RightUpperArm": (-60, 0, 0), "RightLowerArm": (-70, 0, 0), "LeftUpperArm": (-45, 0, -10), "LeftLowerArm": (-60, 0, 0)}),
        (0.3, {"Spine": (20, 0, 0), "Head": (20, 0, 0), "RightUpperArm": (-95, 0, 0), "RightLowerArm": (-80, 0, 0), "LeftUpperArm": (-45, 0, -10), "LeftLowerArm": (-60, 0, 0)}),
        (0.45, {"Spine": (24, 0, 0), "Head": (22, 0, 0), "RightUpperArm": (-55, 0, 0), "RightLowerArm": (-60, 0, 0), "LeftUpperArm": (-45, 0, -10), "LeftLowerArm": (-60, 0, 0)}),
        (1.2, {"Spine": (22, 0, 0), "Head": (20, 0, 0), "RightUpperArm": (-60, 0, 0), "RightLowerArm": (-70, 0, 0), "LeftUpperArm": (-45, 0, -10), "LeftLowerArm": (-60, 0, 0)}),
    )
    mk.clip(rig, "idle_cocinar", 1.2, chop, loop=True)
    turn = mk.pose_keys(
        (0.0, {"Spine": (22, 0, 0), "Head": (20, 0, 0), "RightUpperArm": (-60, 0, 0), "RightLowerArm": (-70, 0, 0)}),
        (0.8, {"Hips": (0, 90, 0), "Spine": (10, 40, 0), "Head": (0, 30, 0), "RightUpperArm": (-30, 0, -10), "LeftUpperArm": (-60, 0, 0), "LeftLowerArm": (-60, 0, 0)}),
        (1.6, {"Hips": (0, 180, 0), "Spine": (12, 0, 0), "Head": (-10, 0, 0), "Jaw": (12, 0, 0), "RightUpperArm": (-20, 0, -14), "LeftUpperArm": (-80, 0, 0), "LeftLowerArm": (-40, 0, 0)}),
        (3.0, {"Hips": (0, 180, 0), "Spine": (20, 0, 0), "Head": (-14, 0, 0), "Jaw": (16, 0, 0), "RightUpperArm": (-20, 0, -14), "LeftUpperArm": (-85, 0, 0), "LeftLowerArm": (-30, 0, 0)}),
    )
    mk.clip(rig, "vuelta_cocinar", 3.0, turn, loop=False)
    blow_up = {"Spine": (-6, -10, 0), "RightUpperArm": (-165, 0, -20), "RightLowerArm": (-70, 0, 0), "Head": (-10, 0, 0)}
    blow_down = {"Spine": (34, 6, 0), "RightUpperArm": (-20, 0, -6), "RightLowerArm": (-5, 0, 0), "Head": (14, 0, 0)}
    poses, events = [(0.0, {"Spine": (20, 0, 0), "Head": (14, 0, 0)})], []
    for i in range(4):
        t0 = 0.6 + i * 0.9
        poses += [(t0, blow_up), (t0 + 0.25, blow_down), (t0 + 0.6, dict(blow_down, Spine=(28, 0, 0)))]
        events.append((t0 + 0.25, "PlayAttackSound", {"int": i}))
    poses.append((4.6, {"Spine": (16, 0, 0), "Head": (10, 0, 0), "RightUpperArm": (-10, 0, -14)}))
    events.append((4.6, "EndAnimation2"))
    mk.clip(rig, "gameover_golpes", 4.6, mk.pose_keys(*poses), events=events, loop=False)
    call_pig = mk.pose_keys(
        (0.0, {"Spine": (8, 0, 0)}),
        (0.8, {"Spine": (4, 0, 0), "Head": (-10, 20, 0), "LeftUpperArm": (-80, 0, 20), "LeftLowerArm": (-10, 0, 0)}),
        (1.6, {"Spine": (4, 0, 0), "Head": (-6, 0, 0), "LeftUpperArm": (-85, 0, 0), "LeftLowerArm": (0, 0, 0)}),
        (2.4, {"Spine": (8, 0, 0), "Head": (-4, 0, 0)}),
    )
    mk.clip(rig, "gameover_cerdo", 2.4, call_pig, events=[(1.6, "AttackPig")], loop=False)
    stir = mk.pose_keys(*[(t, {"Spine": (18, 0, 0), "Head": (24, 0, 0),
                                "RightUpperArm": (-50 + 10 * c, 0, -10 + 12 * s_), "RightLowerArm": (-60, 0, 0),
                                "LeftUpperArm": (-30, 0, 10), "LeftLowerArm": (-50, 0, 0)})
                           for t, c, s_ in [(0, 1, 0), (0.5, 0, 1), (1.0, -1, 0), (1.5, 0, -1), (2.0, 1, 0)]])
    mk.clip(rig, "gameover_olla", 2.0, stir, loop=True)
    stroke = mk.pose_keys(*[(t, {"Spine": (30, 0, 0), "Head": (30, 0, 0), "RightUpperArm": (-60 + 10 * k, 0, 0),
                                  "RightLowerArm": (-30, 0, 0), "LeftUpperArm": (-10, 0, 14)})
                             for t, k in [(0, 0), (0.9, 1), (1.8, 0), (2.7, 1), (3.6, 0)]])
    mk.clip(rig, "gameover_acariciar", 3.6, stroke, loop=True)


def j_hip_height():
    return hu.skeleton(P)[0][2][2]


def hands_in_belly(rig, step=2):
    """(clip, seconds, hand) wherever a fist or forearm sinks into the belly: every clip is
    sampled and the hand's points are taken into the belly's rest frame on the spine bone."""
    bones = rig.data.bones
    spine_rest = bones["Spine"].matrix_local
    rest_joints = hu.joints(hu.skeleton(P))
    centre = belly_centre(rest_joints)
    semi = [BELLY["half_width"] * k for k in belly_scale()]
    found = []
    scene = bpy.context.scene
    for track in rig.animation_data.nla_tracks:
        action = track.strips[0].action
        rig.animation_data.action = action
        first, last = (int(f) for f in action.frame_range)
        for frame in range(first, last + 1, step):
            scene.frame_set(frame)
            to_belly = spine_rest @ rig.pose.bones["Spine"].matrix.inverted()
            for side in ("Left", "Right"):
                # the points along each bone, and how far its flesh reaches round them
                for bone, along, margin in ((side + "Hand", (0.0, 0.5, 1.0), 0.05), (side + "LowerArm", (0.5, 1.0), 0.075)):
                    rest = bones[bone]
                    pose = rig.pose.bones[bone].matrix @ rest.matrix_local.inverted()
                    seg = rest_joints[bone]
                    for t in along:
                        q = to_belly @ pose @ seg[0].lerp(seg[1], t) - centre
                        if sum((q[i] / (semi[i] + margin)) ** 2 for i in range(3)) < 1.0:
                            found.append((track.name, round((frame - 1) / mk.FPS, 2), bone))
                            break
    rig.animation_data.action = None
    scene.frame_set(1)
    return found


if __name__ == "__main__":
    rig = build()
    clips(rig)
    clash = hands_in_belly(rig)
    assert not clash, "hands inside the belly: " + ", ".join(f"{c} {t}s {b}" for c, t, b in sorted(set(clash)))
    mk.export("carnicero.glb", animated=True)
