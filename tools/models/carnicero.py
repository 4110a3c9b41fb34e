# The butcher: two metres of heavy man, a gut under a long blood-stained apron, forearms like
# hams, a cleaver in the right hand and two pale glints for eyes that read in a dark corridor.
# His clips are slow and heavy: the attack winds up over half a second, the roar fills the frame.
#   blender -b --python tools/models/carnicero.py
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import humanoid as hu  # noqa: E402
import modelkit as mk  # noqa: E402

P = dict(height=2.0, belly=1.75, shoulders=1.4, limbs=1.4, head=1.25, neck=1.6, torso=1.05, hips=1.35, arms=1.05, taper=0.78, hunch=0.09, arm_thick=1.3)


def build():
    mk.reset()
    bones = hu.skeleton(P)
    j = hu.joints(bones)
    head_top = j["Head"][1]
    hand = j["RightHand"]
    bones += [
        ("Jaw", "Head", (0, j["Head"][0].y - 0.06, j["Head"][0].z + 0.05), (0, j["Head"][0].y - 0.14, j["Head"][0].z + 0.02), 0.05),
        ("Cleaver", "RightHand", (hand[0].x, 0, hand[0].z - 0.1), (hand[0].x, -0.05, hand[0].z - 0.55), 0.06),
    ]
    rig = mk.armature("carnicero", bones)
    m = dict(
        skin=mk.material("vk_skin", "skin_sick", "skin", seed=3),
        shirt=mk.material("vk_shirt", "shirt", "stained", seed=4),
        sleeve=mk.material("vk_arm", "skin_sick", "bloody", seed=5),
        trousers=mk.material("vk_trousers", "trousers", "dirt", seed=6),
        boots=mk.material("vk_boots", "boots", "plain"),
        eye=mk.material("vk_eye", "eye", "plain", emit=1.5),
        brow=mk.material("vk_brow", "skin_dark", "skin"),
        hair=None,
    )
    b = mk.Builder()
    hu.body(b, bones, P, m)
    apron = mk.material("vk_apron", "apron", "stained", size=128, seed=7)
    blade = mk.material("vk_blade", "steel", "rust", metal=0.8, rough=0.4, seed=8)
    wood = mk.material("vk_handle", "wood_dark", "wood")
    leather = mk.material("vk_leather", "wood_dark", "plain")
    sp, ch, hp = j["Spine"], j["Chest"], j["Hips"]
    belly_front = -sp[2] * (0.9 * (P["belly"] - 1.0) + 0.85) - 0.03
    # The apron: a bib on the chest, a panel over the gut and a skirt to the shins.
    b.box((0.44, 0.03, 0.34), loc=(0, -ch[2] * 0.62, ch[0].z + 0.14), rot=(-4, 0, 0), mat=apron, bone="Chest")
    b.box((0.56, 0.03, 0.40), loc=(0, belly_front, (sp[0].z + sp[1].z) / 2), rot=(6, 0, 0), mat=apron, bone="Spine")
    b.box((0.50, 0.03, 0.30), loc=(0, belly_front * 0.75, sp[1].z + 0.06), rot=(-40, 0, 0), mat=apron, bone="Chest")
    b.ball(sp[2] * 0.9, loc=(0, belly_front * 0.55, hp[0].z + 0.02), scale=(1.1, 0.8, 0.7), mat=m["shirt"], bone="Hips", seg=10, rings=5)
    b.box((0.62, 0.03, 0.66), loc=(0, belly_front * 0.72, hp[0].z - 0.30), rot=(12, 0, 0), mat=apron, bone="Hips", taper=1.1)
    b.box((0.66, 0.40, 0.05), loc=(0, -0.02, hp[0].z + 0.13), mat=leather, bone="Hips")  # belt
    for s in (1, -1):  # straps over the shoulders
        b.box((0.05, 0.36, 0.05), loc=(s * 0.2, 0, ch[1].z - 0.02), mat=apron, bone="Chest")
    # A meat hook hanging from the belt.
    b.torus(0.05, 0.008, loc=(0.3, -0.12, hp[0].z - 0.02), rot=(90, 0, 0), arc=0.7, mat=blade, bone="Hips", seg=8, sides=4)
    # Jaw: a heavy chin the roar drops.
    hr = j["Head"][2]
    hz = j["Head"][0].z + hr * 1.05
    hy = j["Head"][0].y
    b.box((hr * 1.45, hr * 1.0, hr * 0.5), loc=(0, hy - hr * 0.5, hz - hr * 1.1), mat=m["skin"], bone="Jaw", rigid=True)
    # a thin hard mouth and a scar across the cheek
    b.box((hr * 0.8, hr * 0.1, hr * 0.07), loc=(0, hy - hr * 0.98, hz - hr * 0.62), mat=mk.material("vk_mouth", (0.12, 0.03, 0.03), "plain"), bone="Head", rigid=True)
    b.box((hr * 0.06, hr * 0.05, hr * 0.7), loc=(-hr * 0.45, hy - hr * 0.97, hz - hr * 0.2), rot=(0, 25, 0), mat=mk.material("vk_scar", "blood", "plain"), bone="Head", rigid=True)
    # deep sockets round the eye glints, so the face reads as a skull in low light
    for s in (1, -1):
        b.box((hr * 0.55, hr * 0.08, hr * 0.4), loc=(s * hr * 0.42, hy - hr * 0.93, hz + hr * 0.08), mat=mk.material("vk_socket", "black", "plain"), bone="Head", rigid=True)
    # The cleaver: a wide rectangular blade below the fist, edge forwards.
    cz = hand[0].z - 0.1
    b.box((0.035, 0.035, 0.16), loc=(hand[0].x, -0.02, cz), mat=wood, bone="Cleaver", rigid=True)
    b.box((0.012, 0.16, 0.30), loc=(hand[0].x, -0.09, cz - 0.2), mat=blade, bone="Cleaver", rigid=True)
    mk.build_skinned(b, "carnicero_body", rig)
    eyelids(rig, hr, hy, hz, m["skin"])
    assert head_top.z > 1.9, "the butcher must stand about two metres tall"
    return rig


def eyelids(rig, hr, hy, hz, skin):
    """The eyelids: a small skinned mesh on the head whose first blend shape ("cerrar_ojos",
    weight 100) drops the lids over the glints; knocked out, he shows closed eyes."""
    b = mk.Builder()
    for s in (1, -1):
        b.box((hr * 0.5, hr * 0.06, hr * 0.26), loc=(s * hr * 0.42, hy - hr * 1.0, hz + hr * 0.32), mat=skin, bone="Head", rigid=True)
    ob = mk.build_skinned(b, "carnicero_ojos", rig)
    ob.shape_key_add(name="Basis")
    closed = ob.shape_key_add(name="cerrar_ojos")
    for i, v in enumerate(ob.data.vertices):
        closed.data[i].co = v.co + mk.Vector((0, 0, -hr * 0.24))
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


if __name__ == "__main__":
    rig = build()
    clips(rig)
    mk.export("carnicero.glb", animated=True)
