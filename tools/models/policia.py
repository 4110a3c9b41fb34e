# A police officer: dark-blue uniform, a peaked cap, a belt with a holster and a baton that hangs
# from the right hand in the "porra" idles. Walk cycles carry OnStep; "attack" is the officer
# fighting back with the baton.
#   blender -b --python tools/models/policia.py
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import humanoid as hu  # noqa: E402
import modelkit as mk  # noqa: E402

P = dict(height=1.82, belly=1.1, shoulders=1.1, limbs=1.05, head=1.0)


def build():
    mk.reset()
    bones = hu.skeleton(P)
    j = hu.joints(bones)
    hand = j["RightHand"]
    bones.append(("Porra", "RightHand", (hand[0].x, 0, hand[0].z - 0.1), (hand[0].x, -0.35, hand[0].z - 0.1), 0.03))
    rig = mk.armature("policia", bones)
    m = dict(
        skin=mk.material("po_skin", "skin", "skin", seed=11),
        shirt=mk.material("po_shirt", "police", "cloth", seed=12),
        sleeve=mk.material("po_sleeve", "police", "cloth", seed=13),
        trousers=mk.material("po_trousers", (0.07, 0.09, 0.16), "cloth", seed=14),
        boots=mk.material("po_boots", "black", "plain"),
        eye=mk.material("po_eye", "black", "plain"),
        hair=mk.material("po_hair", "hair", "hair"),
    )
    b = mk.Builder()
    hu.body(b, bones, P, m)
    black = mk.material("po_belt", "black", "plain")
    badge = mk.material("po_badge", "gold", "metal", metal=0.8, rough=0.4)
    hr, hz = j["Head"][2], j["Head"][0].z + j["Head"][2] * 1.05
    ch, hp = j["Chest"], j["Hips"]
    b.box((0.05, 0.01, 0.06), loc=(0.1, -ch[2] * 0.6, ch[0].z + 0.15), mat=badge, bone="Chest")
    b.box((hp[2] * 2.3, hp[2] * 1.45, 0.06), loc=(0, 0, hp[0].z + 0.1), mat=black, bone="Hips")
    b.box((0.06, 0.08, 0.16), loc=(-hp[2] * 1.15, 0.0, hp[0].z + 0.02), mat=black, bone="Hips")  # holster
    # the baton, held out along the forearm
    b.cyl(0.018, 0.016, 0.55, loc=(hand[0].x, 0.15, hand[0].z - 0.1), rot=(90, 0, 0), mat=black, bone="Porra", rigid=True)
    mk.build_skinned(b, "policia_body", rig)
    addons(rig, j, m, black, badge)
    return rig


def addons(rig, j, m, black, badge):
    """The optional parts of the uniform, each a node of its own that the game shows or hides
    (all, or one at random): the peaked cap, the sunglasses, the radio on the chest."""
    hr, hz = j["Head"][2], j["Head"][0].z + j["Head"][2] * 1.05
    cap = mk.Builder()
    cap.cyl(hr * 1.05, hr * 1.15, hr * 0.55, loc=(0, 0, hz + hr * 0.7), mat=m["shirt"], seg=10)
    cap.cyl(hr * 1.02, hr * 1.02, hr * 0.2, loc=(0, 0, hz + hr * 0.62), mat=black, seg=10)
    cap.box((hr * 1.5, hr * 0.7, 0.015), loc=(0, -hr * 1.1, hz + hr * 0.66), rot=(-12, 0, 0), mat=black)
    cap.box((0.035, 0.01, 0.04), loc=(0, -hr * 1.12, hz + hr * 0.95), mat=badge)
    mk.on_bone(rig, "Head", "addon_gorra", cap)
    glasses = mk.Builder()
    for s in (1, -1):
        glasses.box((hr * 0.5, 0.012, hr * 0.28), loc=(s * hr * 0.42, -hr * 1.0, hz + hr * 0.1), mat=black)
    glasses.box((hr * 1.7, 0.01, 0.012), loc=(0, -hr * 0.98, hz + hr * 0.18), mat=black)
    mk.on_bone(rig, "Head", "addon_gafas", glasses)
    ch = j["Chest"]
    radio = mk.Builder()
    radio.box((0.06, 0.04, 0.1), loc=(-0.12, -ch[2] * 0.62, ch[0].z + 0.17), mat=black)
    radio.cyl(0.006, 0.006, 0.08, loc=(-0.14, -ch[2] * 0.62, ch[0].z + 0.22), mat=black, seg=4)
    mk.on_bone(rig, "Chest", "addon_radio", radio)


def clips(rig):
    style = dict(stride=22, knee=40, arm=16, elbow=14, bob=0.03, lean=3, sway=2, twist=4, head=-2, arm_out=6)
    hu.gait(rig, "walk", 1.1, style)
    hu.gait(rig, "walk_slow", 1.4, dict(style, stride=16, arm=10))
    hu.gait(rig, "walk_fast", 0.7, dict(style, stride=32, knee=70, arm=30, elbow=50, bob=0.06, lean=12))
    hu.breathe(rig, "idle1", 3.0)
    # baton idles: tapping it into the left palm, and holding it ready
    hu.breathe(rig, "idle_porra1", 2.4, extra={
        "RightUpperArm": [(0, (-30, 0, -5)), (0.6, (-40, 0, -5)), (1.2, (-30, 0, -5)), (1.8, (-40, 0, -5)), (2.4, (-30, 0, -5))],
        "RightLowerArm": [(0, (-60, 0, 0)), (0.6, (-80, 0, 0)), (1.2, (-60, 0, 0)), (1.8, (-80, 0, 0)), (2.4, (-60, 0, 0))],
        "LeftUpperArm": [(0, (-30, 0, 0))], "LeftLowerArm": [(0, (-70, -30, 0))],
    })
    hu.breathe(rig, "idle_porra2", 3.0, look=20, extra={
        "RightUpperArm": [(0, (-15, 0, -10))], "RightLowerArm": [(0, (-40, 0, 0))],
    })
    swing_up = {"RightUpperArm": (-150, 0, -20), "RightLowerArm": (-60, 0, 0), "Spine": (-4, -15, 0), "LeftUpperArm": (-40, 0, 20)}
    swing_down = {"RightUpperArm": (-40, 0, -5), "RightLowerArm": (-10, 0, 0), "Spine": (15, 12, 0), "LeftUpperArm": (-20, 0, 10)}
    poses = [(0.0, {})]
    for i in range(3):
        t = 0.3 + i * 1.1
        poses += [(t, swing_up), (t + 0.3, swing_down), (t + 0.8, {"Spine": (5, 0, 0)})]
    poses.append((4.0, {}))
    mk.clip(rig, "attack", 4.0, mk.pose_keys(*poses), loop=False)


if __name__ == "__main__":
    rig = build()
    clips(rig)
    mk.export("policia.glb", animated=True)
