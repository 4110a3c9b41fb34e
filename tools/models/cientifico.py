# The scientist: a thin older man in a long white lab coat, glasses and grey hair, a stethoscope
# round his neck. Clips: "Idle", "Walk", "Run" (OnStep), "Auscultar" (listening to the girl's
# chest) and "Waiting_Entrance" (half hidden behind the door, peering round it).
#   blender -b --python tools/models/cientifico.py
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import humanoid as hu  # noqa: E402
import modelkit as mk  # noqa: E402

P = dict(height=1.76, belly=0.9, shoulders=0.92, limbs=0.9, head=1.0, taper=0.95)


def build():
    mk.reset()
    bones = hu.skeleton(P)
    j = hu.joints(bones)
    rig = mk.armature("cientifico", bones)
    coat = mk.material("sc_coat", "lab", "cloth", seed=21)
    m = dict(
        skin=mk.material("sc_skin", "skin_pale", "skin", seed=22),
        shirt=coat,
        sleeve=coat,
        trousers=mk.material("sc_trousers", (0.25, 0.24, 0.22), "cloth", seed=23),
        boots=mk.material("sc_shoes", "wood_dark", "plain"),
        eye=mk.material("sc_eye", "black", "plain"),
        hair=mk.material("sc_hair", (0.62, 0.62, 0.60), "hair", seed=24),
    )
    b = mk.Builder()
    hu.body(b, bones, P, m)
    hp = j["Hips"]
    # the coat's skirt to the knees, split at the front
    for s in (1, -1):
        b.box((0.2, 0.3, 0.55), loc=(s * 0.1, 0.0, hp[0].z - 0.2), mat=coat, bone="Hips", taper=1.1)
    hr, hz = j["Head"][2], j["Head"][0].z + j["Head"][2] * 1.05
    frame = mk.material("sc_glasses", "black", "plain")
    for s in (1, -1):
        b.torus(hr * 0.22, 0.006, loc=(s * hr * 0.42, -hr * 1.0, hz + hr * 0.1), rot=(90, 0, 0), mat=frame, bone="Head", seg=8, sides=4, rigid=True)
    b.box((hr * 0.3, 0.01, 0.01), loc=(0, -hr * 1.0, hz + hr * 0.12), mat=frame, bone="Head", rigid=True)
    steel = mk.material("sc_steel", "steel", "metal", metal=0.8, rough=0.4)
    ch = j["Chest"]
    b.torus(0.1, 0.008, loc=(0, -0.03, ch[1].z - 0.02), rot=(20, 0, 0), mat=frame, bone="Chest", seg=10, sides=4)
    b.cyl(0.02, 0.02, 0.01, loc=(0.05, -ch[2] * 0.62, ch[0].z + 0.1), rot=(90, 0, 0), mat=steel, bone="Chest")
    mk.build_skinned(b, "cientifico_body", rig)
    return rig


def clips(rig):
    style = dict(stride=20, knee=38, arm=14, elbow=16, bob=0.025, lean=6, sway=2, twist=3, head=4, arm_out=4)
    hu.breathe(rig, "Idle", 3.2, extra={"Spine": [(0, (6, 0, 0))]})
    hu.gait(rig, "Walk", 1.15, style)
    hu.gait(rig, "Run", 0.72, dict(style, stride=30, knee=70, arm=28, elbow=55, bob=0.05, lean=14))
    listen = mk.pose_keys(
        (0.0, {"Spine": (20, 0, 0), "Chest": (10, 0, 0), "Head": (20, 0, 0), "RightUpperArm": (-60, 0, 0), "RightLowerArm": (-40, 0, 0),
               "LeftUpperArm": (-20, 0, 10), "LeftLowerArm": (-80, 0, 0)}),
        (1.5, {"Spine": (22, 0, 0), "Chest": (12, 0, 0), "Head": (24, -10, 0), "RightUpperArm": (-64, 0, -6), "RightLowerArm": (-40, 0, 0),
               "LeftUpperArm": (-20, 0, 10), "LeftLowerArm": (-80, 0, 0)}),
        (3.0, {"Spine": (20, 0, 0), "Chest": (10, 0, 0), "Head": (20, 0, 0), "RightUpperArm": (-60, 0, 0), "RightLowerArm": (-40, 0, 0),
               "LeftUpperArm": (-20, 0, 10), "LeftLowerArm": (-80, 0, 0)}),
    )
    mk.clip(rig, "Auscultar", 3.0, listen, loop=True)
    peer = mk.pose_keys(
        (0.0, {"Spine": (4, 0, -10), "Head": (0, 0, -12), "LeftUpperArm": (-50, 0, 20), "LeftLowerArm": (-60, 0, 0)}),
        (1.5, {"Spine": (6, 8, -14), "Head": (-4, 15, -14), "LeftUpperArm": (-52, 0, 20), "LeftLowerArm": (-60, 0, 0)}),
        (3.0, {"Spine": (4, 0, -10), "Head": (0, 0, -12), "LeftUpperArm": (-50, 0, 20), "LeftLowerArm": (-60, 0, 0)}),
    )
    mk.clip(rig, "Waiting_Entrance", 3.0, peer, loop=True)


if __name__ == "__main__":
    rig = build()
    clips(rig)
    mk.export("cientifico.glb", animated=True)
