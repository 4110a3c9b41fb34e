# The girl kept in the cage: small, thin, barefoot in a dirty grey dress with long hair. Clips by
# her animator's states: the cage idles ("Cage_Normal", "Cage_Cry", "Cage_Scared",
# "Cage_Nervous"), the loose idles ("Idle_standup", "Idle_scared", "Idle_smelling",
# "very_scared"), "Eat", and "Walk" and "Run" with OnStep.
#   blender -b --python tools/models/nina.py
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import humanoid as hu  # noqa: E402
import modelkit as mk  # noqa: E402

P = dict(height=1.38, belly=0.85, shoulders=0.85, limbs=0.8, head=1.18, hips=0.9, long_hair=True, taper=0.95)


def build():
    mk.reset()
    bones = hu.skeleton(P)
    j = hu.joints(bones)
    rig = mk.armature("nina", bones)
    dress = mk.material("ni_dress", "dress", "dirt", seed=31)
    skin = mk.material("ni_skin", "skin_pale", "skin", seed=32)
    m = dict(skin=skin, shirt=dress, sleeve=skin, trousers=skin, boots=skin,
             eye=mk.material("ni_eye", "black", "plain"), hair=mk.material("ni_hair", "hair", "hair", seed=33))
    b = mk.Builder()
    hu.body(b, bones, P, m)
    hp = j["Hips"]
    b.box((0.36, 0.26, 0.42), loc=(0, 0, hp[0].z - 0.14), mat=dress, bone="Hips", taper=0.75)
    mk.build_skinned(b, "nina_body", rig)
    addons(rig, j)
    return rig


def addons(rig, j):
    """Her optional clothes and keepsakes, each a node of its own that the game shows or hides
    (all, or one at random): a red ribbon in her hair, a knitted shawl, a string of beads."""
    hd = j["Head"]
    hr, hz = hd[2], hd[0].z + hd[2] * 1.05
    ribbon = mk.Builder()
    red = mk.material("ni_ribbon", "red", "cloth", seed=34)
    ribbon.box((hr * 0.9, 0.03, hr * 0.3), loc=(0, hd[0].y + hr * 0.95, hz + hr * 0.5), mat=red)
    for s in (1, -1):
        ribbon.box((hr * 0.5, 0.025, hr * 0.45), loc=(s * hr * 0.4, hd[0].y + hr * 0.97, hz + hr * 0.5), rot=(0, s * 25, 0), mat=red)
    mk.on_bone(rig, "Head", "addon_lazo", ribbon)
    ch = j["Chest"]
    shawl = mk.Builder()
    wool = mk.material("ni_shawl", (0.36, 0.30, 0.26), "cloth", seed=35)
    shawl.box((ch[2] * 2.4, ch[2] * 1.45, 0.1), loc=(0, 0, ch[1].z - 0.04), mat=wool, taper=0.8)
    shawl.box((ch[2] * 1.2, 0.03, 0.16), loc=(0, ch[2] * 0.74, ch[1].z - 0.15), mat=wool, taper=0.3)
    mk.on_bone(rig, "Chest", "addon_chal", shawl)
    beads = mk.Builder()
    wood = mk.material("ni_beads", "wood_light", "plain")
    beads.torus(0.07, 0.008, loc=(0, -0.015, ch[1].z + 0.01), rot=(-20, 0, 0), mat=wood, seg=10, sides=4)
    mk.on_bone(rig, "Chest", "addon_collar", beads)


def crouch(extra=None):
    pose = {"Hips": (0, 0, 0), "Spine": (30, 0, 0), "Chest": (15, 0, 0), "Head": (10, 0, 0),
            "LeftUpperLeg": (-110, 0, 10), "RightUpperLeg": (-110, 0, -10), "LeftLowerLeg": (140, 0, 0), "RightLowerLeg": (140, 0, 0),
            "LeftUpperArm": (-50, 0, -10), "RightUpperArm": (-50, 0, 10), "LeftLowerArm": (-60, 0, 0), "RightLowerArm": (-60, 0, 0)}
    pose.update(extra or {})
    return pose


def clips(rig):
    low = hu.skeleton(P)[0][2][2] * 0.55
    sit = {"Hips": [(0, (0, 0, -low))]}
    style = dict(stride=22, knee=40, arm=14, elbow=14, bob=0.02, lean=6, sway=2, twist=3, head=6, arm_out=4)
    hu.gait(rig, "Walk", 0.95, style)
    hu.gait(rig, "Run", 0.6, dict(style, stride=34, knee=75, arm=30, elbow=60, bob=0.04, lean=16))
    mk.clip(rig, "Cage_Normal", 4.0, mk.pose_keys((0, crouch()), (2.0, crouch({"Head": (16, 8, 0)})), (4.0, crouch())), sit)
    mk.clip(rig, "Cage_Cry", 1.6, mk.pose_keys(
        (0, crouch({"Head": (40, 0, 0), "LeftUpperArm": (-80, 0, -20), "RightUpperArm": (-80, 0, 20), "LeftLowerArm": (-110, 0, 0), "RightLowerArm": (-110, 0, 0)})),
        (0.4, crouch({"Head": (44, 0, 0), "Chest": (22, 0, 0), "LeftUpperArm": (-80, 0, -20), "RightUpperArm": (-80, 0, 20), "LeftLowerArm": (-115, 0, 0), "RightLowerArm": (-115, 0, 0)})),
        (0.8, crouch({"Head": (40, 0, 0), "LeftUpperArm": (-80, 0, -20), "RightUpperArm": (-80, 0, 20), "LeftLowerArm": (-110, 0, 0), "RightLowerArm": (-110, 0, 0)})),
    ), sit)
    mk.clip(rig, "Cage_Scared", 1.0, mk.pose_keys(
        (0, crouch({"Spine": (10, 0, 0), "Head": (-10, 0, 0), "LeftUpperArm": (-100, 0, 10), "RightUpperArm": (-100, 0, -10), "LeftLowerArm": (-30, 0, 0), "RightLowerArm": (-30, 0, 0)})),
        (0.5, crouch({"Spine": (6, 0, 0), "Head": (-14, 0, 0), "LeftUpperArm": (-105, 0, 10), "RightUpperArm": (-105, 0, -10), "LeftLowerArm": (-30, 0, 0), "RightLowerArm": (-30, 0, 0)})),
    ), {"Hips": [(0, (0, 0.08, -low)), (0.5, (0, 0.1, -low))]})
    mk.clip(rig, "Cage_Nervous", 1.2, mk.pose_keys(
        (0, crouch({"Head": (0, 30, 0)})), (0.3, crouch({"Head": (0, -30, 0)})), (0.6, crouch({"Head": (0, 25, 0)})), (0.9, crouch({"Head": (0, -20, 0)}))), sit)
    hu.breathe(rig, "Idle_standup", 3.0, extra={"Spine": [(0, (6, 0, 0))], "Head": [(0, (8, 0, 0))]})
    hu.breathe(rig, "Idle_scared", 2.0, depth=4.0, look=25, extra={
        "LeftUpperArm": [(0, (-70, 0, -20))], "RightUpperArm": [(0, (-70, 0, 20))], "LeftLowerArm": [(0, (-110, 0, 0))], "RightLowerArm": [(0, (-110, 0, 0))],
        "Spine": [(0, (15, 0, 0))]})
    hu.breathe(rig, "Idle_smelling", 3.0, extra={"Head": [(0, (-20, 0, 0)), (0.5, (-25, 15, 0)), (1.0, (-20, 0, 0)), (1.5, (-25, -15, 0)), (2.0, (-20, 0, 0))]})
    mk.clip(rig, "very_scared", 1.0, mk.pose_keys(
        (0, {"Spine": (20, 0, 0), "Head": (30, 0, 0), "LeftUpperArm": (-150, 0, -20), "RightUpperArm": (-150, 0, 20), "LeftLowerArm": (-60, 0, 0), "RightLowerArm": (-60, 0, 0),
             "LeftUpperLeg": (-30, 0, 0), "RightUpperLeg": (-30, 0, 0), "LeftLowerLeg": (50, 0, 0), "RightLowerLeg": (50, 0, 0)}),
        (0.5, {"Spine": (24, 0, 0), "Head": (34, 0, 0), "LeftUpperArm": (-152, 0, -22), "RightUpperArm": (-152, 0, 22), "LeftLowerArm": (-62, 0, 0), "RightLowerArm": (-62, 0, 0),
               "LeftUpperLeg": (-30, 0, 0), "RightUpperLeg": (-30, 0, 0), "LeftLowerLeg": (50, 0, 0), "RightLowerLeg": (50, 0, 0)})),
        {"Hips": [(0, (0, 0, -0.1))]})
    mk.clip(rig, "Eat", 1.4, mk.pose_keys(
        (0, crouch({"RightUpperArm": (-90, 0, 10), "RightLowerArm": (-90, 0, 0), "Head": (14, 0, 0)})),
        (0.5, crouch({"RightUpperArm": (-70, 0, 20), "RightLowerArm": (-130, 0, 0), "Head": (4, 0, 0)})),
        (1.0, crouch({"RightUpperArm": (-70, 0, 20), "RightLowerArm": (-125, 0, 0), "Head": (8, 0, 0)})),
    ), sit)


if __name__ == "__main__":
    rig = build()
    clips(rig)
    mk.export("nina.glb", animated=True)
