# The player's right hand and forearm, seen from the camera: the root bone "Mano" is the node the
# hand clips move (the hands prefab animates "Mano"), "Grip" is where a carried thing sits (the
# carried things are the props of the same names), the fingers and the thumb close round it.
# One clip per state of the hands controller, each with its grip: a fist for keys and tools, the
# shotgun's and the dart gun's grips, an open hand for big loads, the bottles, the camera held up.
#   blender -b --python tools/models/manos.py
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402

# Blender axes: the camera looks along -y; the hand's origin is the middle of the palm.
BONES = [
    ("Mano", None, (0, 0, 0), (0, -0.06, 0), 0.04),
    ("Forearm", "Mano", (0, 0.04, -0.01), (0.03, 0.30, -0.10), 0.04),
    ("Fingers", "Mano", (0, -0.045, 0.0), (0, -0.12, 0.0), 0.03),
    ("Thumb", "Mano", (-0.035, -0.01, 0.0), (-0.05, -0.06, 0.01), 0.015),
    ("Grip", "Mano", (0, -0.03, 0.02), (0, -0.05, 0.02), 0.01),
]

GRIPS = {
    # fingers curl into the palm (+x), the thumb closes (z), the hand rolls (Mano z)
    "open": {"Fingers": (10, 0, 0), "Thumb": (0, 0, -20)},
    "fist": {"Fingers": (95, 0, 0), "Thumb": (-20, 0, 40)},
    "gun": {"Fingers": (80, 0, 0), "Thumb": (-10, 0, 30), "Mano": (0, 0, -80)},
    "bottle": {"Fingers": (70, 0, 0), "Thumb": (0, 0, 35), "Mano": (0, 0, -90)},
    "hold": {"Fingers": (40, 0, 0), "Thumb": (0, 0, 20)},
}


def build():
    mk.reset()
    rig = mk.armature("manos", BONES)
    skin = mk.material("mn_skin", "skin", "skin", seed=61)
    sleeve = mk.material("mn_sleeve", (0.20, 0.24, 0.30), "cloth", seed=62)
    nail = mk.material("mn_nail", "skin_pale", "plain")
    b = mk.Builder()
    b.box((0.085, 0.09, 0.03), loc=(0, 0, 0), mat=skin, bone="Mano", rigid=True)
    b.limb((0, 0.04, -0.005), (0.03, 0.30, -0.10), 0.032, 0.042, skin, bone="Forearm", seg=7, rigid=True)
    b.limb((0.01, 0.16, -0.045), (0.035, 0.36, -0.12), 0.052, 0.058, sleeve, bone="Forearm", seg=7, rigid=True)
    for i, x in enumerate((-0.027, -0.009, 0.009, 0.027)):
        length = (0.07, 0.08, 0.075, 0.06)[i]
        b.box((0.017, length, 0.02), loc=(x, -0.045 - length / 2, 0), mat=skin, bone="Fingers", rigid=True)
        b.box((0.013, 0.008, 0.004), loc=(x, -0.04 - length, 0.011), mat=nail, bone="Fingers", rigid=True)
    b.box((0.02, 0.055, 0.022), loc=(-0.05, -0.035, 0.004), rot=(0, 0, 25), mat=skin, bone="Thumb", rigid=True)
    mk.build_skinned(b, "manos_body", rig)
    return rig


def grip_clip(rig, name, grip, length=0.35, rise=True, extra=None):
    """Bring the hand up from below the view into its grip (as the pick-up clip does)."""
    pose = dict(GRIPS[grip])
    pose.update(extra or {})
    start = dict(GRIPS["open"])
    start["Mano"] = (30, 0, pose.get("Mano", (0, 0, 0))[2])
    rot = mk.pose_keys((0.0, start), (length, pose))
    loc = {"Mano": [(0.0, (0, 0.1, -0.25)), (length, (0, 0, 0))]} if rise else None
    mk.clip(rig, name, length, rot, loc, loop=False)


def clips(rig):
    idle = mk.pose_keys((0.0, GRIPS["fist"]), (1.5, dict(GRIPS["fist"], Mano=(3, 0, 0))), (3.0, GRIPS["fist"]))
    mk.clip(rig, "Reposo", 3.0, idle, {"Mano": [(0, (0, 0, 0)), (1.5, (0.004, 0, 0.008)), (3.0, (0, 0, 0))]})
    grip_clip(rig, "E_Hand", "fist")
    grip_clip(rig, "Tomar", "fist")  # the name of today's JSON pick-up clip
    grip_clip(rig, "E_Escopeta", "gun", length=0.45)
    grip_clip(rig, "E_Hand_Gun", "gun")
    grip_clip(rig, "E_Agarrar", "hold", length=0.5)
    grip_clip(rig, "E_Botella_1", "bottle")
    grip_clip(rig, "E_Botella_2", "bottle", extra={"Mano": (-15, 0, -90)})
    grip_clip(rig, "E_Botella_3", "bottle", extra={"Mano": (-30, 0, -90)})
    grip_clip(rig, "E_Hand_polaroid", "hold", length=0.45, extra={"Mano": (-20, 0, 0)})
    # the shot kicks the hand up and back, then it settles
    for name in ("D_Escopeta", "Disparo"):  # "Disparo": today's JSON shot clip
        mk.clip(rig, name, 0.5, mk.pose_keys((0, GRIPS["gun"]), (0.06, dict(GRIPS["gun"], Mano=(-25, 0, -80))), (0.5, GRIPS["gun"])),
                {"Mano": [(0, (0, 0, 0)), (0.06, (0, 0.08, 0.04)), (0.5, (0, 0, 0))]}, loop=False)
    # the blowtorch burns: the hand held out and trembling
    shake = [(t, dict(GRIPS["fist"], Mano=(-10 + (2 if i % 2 else -2), 0, 0))) for i, t in enumerate((0, 0.1, 0.2, 0.3, 0.4))]
    mk.clip(rig, "C_Soplete", 0.4, mk.pose_keys(*shake), {"Mano": [(0, (0, -0.05, 0.02))]})


if __name__ == "__main__":
    rig = build()
    clips(rig)
    mk.export("manos.glb", animated=True)
