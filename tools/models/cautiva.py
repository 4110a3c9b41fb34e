# The captive woman found in the bed at the end: a pale woman in a stained nightgown, limp. Clips:
# "idle" (lying on her back, breathing weakly) and "carried" (limp over the player's arms).
#   blender -b --python tools/models/cautiva.py
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import humanoid as hu  # noqa: E402
import modelkit as mk  # noqa: E402

P = dict(height=1.66, belly=0.9, shoulders=0.9, limbs=0.85, head=1.0, hips=1.05, long_hair=True, taper=0.95)


def build():
    mk.reset()
    bones = hu.skeleton(P)
    j = hu.joints(bones)
    rig = mk.armature("cautiva", bones)
    gown = mk.material("ca_gown", "nightgown", "stained", seed=41)
    skin = mk.material("ca_skin", "skin_pale", "skin", seed=42)
    m = dict(skin=skin, shirt=gown, sleeve=skin, trousers=skin, boots=skin,
             eye=mk.material("ca_eye", "black", "plain"), hair=mk.material("ca_hair", "hair_blond", "hair", seed=43))
    b = mk.Builder()
    hu.body(b, bones, P, m)
    hp = j["Hips"]
    b.box((0.4, 0.28, 0.7), loc=(0, 0, hp[0].z - 0.3), mat=gown, bone="Hips", taper=0.8)
    mk.build_skinned(b, "cautiva_body", rig)
    return rig


def clips(rig):
    hip = hu.skeleton(P)[0][2][2]
    lying = {"Hips": (-90, 0, 0), "Head": (-10, 20, 0), "LeftUpperArm": (0, 0, 20), "RightUpperArm": (0, 0, -20)}
    mk.clip(rig, "idle", 4.0, mk.pose_keys((0, lying), (2.0, dict(lying, Chest=(-3, 0, 0))), (4.0, lying)),
            {"Hips": [(0, (0, 0.0, -hip + 0.12))]})
    carried = {"Spine": (-20, 0, 0), "Chest": (-10, 0, 0), "Head": (-40, 0, 0), "LeftUpperArm": (20, 0, 10), "RightUpperArm": (20, 0, -10),
               "LeftUpperLeg": (-80, 0, 0), "RightUpperLeg": (-80, 0, 0), "LeftLowerLeg": (70, 0, 0), "RightLowerLeg": (70, 0, 0)}
    mk.clip(rig, "carried", 2.0, mk.pose_keys((0, carried), (1.0, dict(carried, Head=(-44, 0, 0))), (2.0, carried)))
    hu.breathe(rig, "stand", 3.0, extra={"Spine": [(0, (12, 0, 0))], "Head": [(0, (20, 0, 0))]})


if __name__ == "__main__":
    rig = build()
    clips(rig)
    mk.export("cautiva.glb", animated=True)
