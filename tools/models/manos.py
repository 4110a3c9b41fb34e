# The player's hands seen from the camera: the right hand and forearm under the root bone "Mano",
# the node the hand clips move (the hands prefab animates "Mano"), with "Grip" where a carried
# thing sits (the carried things are the props of the same names); the left hand under its own
# root "ManoIzquierda", which the same clips move. One clip per state of the hands controller,
# each with its grip: a fist for keys and tools, an open hand for big loads, the bottles, the
# camera. The shotgun, the blowgun and the camera held to the eye take both hands: the left one
# comes up under the barrel; in every other clip it waits below the view.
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
# The hand above is drawn as a left hand: the game reads a model's +x as its left (the file's
# axes are right-handed, the game's left-handed), so the right hand is that drawing mirrored
# across x, and so are its clips' turns and sideways moves (`as_right`). The left hand is the
# drawing itself, at rest under the barrel of a long gun held in the right: forwards of the right
# palm, a little to the left (+x) and lower.
LEFT_AT = (0.09, -0.30, -0.07)
LEFT_AWAY = (0.0, 0.25, -0.7)  # below the bottom of the view
LEFT_NAMES = {"Mano": "ManoIzquierda", "Forearm": "LeftForearm", "Fingers": "LeftFingers", "Thumb": "LeftThumb"}


def flip_x(p):
    return (-p[0], p[1], p[2])


def at_left(p):
    return (LEFT_AT[0] + p[0], LEFT_AT[1] + p[1], LEFT_AT[2] + p[2])


BONES = [(n, parent, flip_x(head), flip_x(tail), r) for n, parent, head, tail, r in BONES] + [
    (LEFT_NAMES[n], LEFT_NAMES.get(parent), at_left(head), at_left(tail), r) for n, parent, head, tail, r in BONES if n in LEFT_NAMES]
RIGHT_BONES = {"Mano", "Forearm", "Fingers", "Thumb", "Grip"}


def as_right(rot, loc):
    """The drawing's keys for the right hand: turns about y and z and moves along x change sign."""
    rot = {b: [(t, (e[0], -e[1], -e[2]) if b in RIGHT_BONES else e) for t, e in keys] for b, keys in rot.items()}
    loc = {b: [(t, flip_x(p) if b in RIGHT_BONES else p) for t, p in keys] for b, keys in loc.items()}
    return rot, loc


GRIPS = {
    # fingers curl into the palm (+x), the thumb closes (z), the hand rolls (Mano z)
    "open": {"Fingers": (10, 0, 0), "Thumb": (0, 0, -20)},
    "fist": {"Fingers": (95, 0, 0), "Thumb": (-20, 0, 40)},
    # the hand rolls round the gun's grip and tilts it towards the middle of the view; the grip
    # rolls back so the gun stays upright in it
    "gun": {"Fingers": (80, 0, 0), "Thumb": (-10, 0, 30), "Mano": (14, 0, -80), "Grip": (0, 0, 80)},
    "bottle": {"Fingers": (70, 0, 0), "Thumb": (0, 0, 35), "Mano": (0, 0, -90)},
    "hold": {"Fingers": (40, 0, 0), "Thumb": (0, 0, 20)},
}
# The left hand's grips (as drawn): round the fore-end of the shotgun, along the blowgun, and
# beside the camera, the palm rolled towards the middle of the view.
LEFT_GRIPS = {
    "away": {"LeftFingers": (30, 0, 0), "LeftThumb": (0, 0, 20)},
    "barrel": {"LeftFingers": (85, 0, 0), "LeftThumb": (-15, 0, 35), "ManoIzquierda": (0, 0, -80)},
    "tube": {"LeftFingers": (75, 0, 0), "LeftThumb": (-10, 0, 30), "ManoIzquierda": (-10, 0, -75)},
    "camera": {"LeftFingers": (45, 0, 0), "LeftThumb": (0, 0, 25), "ManoIzquierda": (-20, 0, -70)},
}
# Where a grip takes the left hand from its rest under the barrel: the camera is held at the eye.
LEFT_REACH = {"camera": (0.12, 0.26, 0.16)}


def build():
    mk.reset()
    rig = mk.armature("manos", BONES)
    skin = mk.material("mn_skin", "skin", "skin", seed=61)
    sleeve = mk.material("mn_sleeve", (0.20, 0.24, 0.30), "cloth", seed=62)
    nail = mk.material("mn_nail", "skin_pale", "plain")
    b = mk.Builder()
    hand(b, (skin, sleeve, nail), flip_x, lambda n: n, -1)
    hand(b, (skin, sleeve, nail), at_left, LEFT_NAMES.get, 1)
    mk.build_skinned(b, "manos_body", rig)
    return rig


def hand(b, mats, at, bone, flip):
    """One hand and forearm as drawn, each point placed by `at`, its bones named by `bone`;
    `flip` -1 turns the thumb for the mirrored hand."""
    skin, sleeve, nail = mats
    b.box((0.085, 0.09, 0.03), loc=at((0, 0, 0)), mat=skin, bone=bone("Mano"), rigid=True)
    b.limb(at((0, 0.04, -0.005)), at((0.03, 0.30, -0.10)), 0.032, 0.042, skin, bone=bone("Forearm"), seg=7, rigid=True)
    b.limb(at((0.01, 0.16, -0.045)), at((0.035, 0.36, -0.12)), 0.052, 0.058, sleeve, bone=bone("Forearm"), seg=7, rigid=True)
    for i, x in enumerate((-0.027, -0.009, 0.009, 0.027)):
        length = (0.07, 0.08, 0.075, 0.06)[i]
        b.box((0.017, length, 0.02), loc=at((x, -0.045 - length / 2, 0)), mat=skin, bone=bone("Fingers"), rigid=True)
        b.box((0.013, 0.008, 0.004), loc=at((x, -0.04 - length, 0.011)), mat=nail, bone=bone("Fingers"), rigid=True)
    b.box((0.02, 0.055, 0.022), loc=at((-0.05, -0.035, 0.004)), rot=(0, 0, flip * 25), mat=skin, bone=bone("Thumb"), rigid=True)


def left_keys(grip, length, rise=True, kick=None):
    """The left hand's rotations and offsets over a clip: up from below the view into `grip`
    (or staying away when `grip` is "away"), with the shot's kick if given."""
    pose = LEFT_GRIPS[grip]
    if grip == "away":
        return mk.pose_keys((0.0, pose), (length, pose)), [(0.0, LEFT_AWAY), (length, LEFT_AWAY)]
    if kick:
        return mk.pose_keys((0.0, pose), (kick[0], dict(pose, ManoIzquierda=(-25, 0, pose["ManoIzquierda"][2]))), (length, pose)), \
            [(0.0, (0, 0, 0)), (kick[0], kick[1]), (length, (0, 0, 0))]
    start = dict(LEFT_GRIPS["away"], ManoIzquierda=(30, 0, pose["ManoIzquierda"][2]))
    reach = LEFT_REACH.get(grip, (0, 0, 0))
    return mk.pose_keys((0.0, start), (length, pose)), [(0.0, LEFT_AWAY if rise else reach), (length, reach)]


def hands_clip(rig, name, length, rot, loc, left="away", loop=True, kick=None, rise=True):
    """A clip of both hands: the right's keys as drawn (mirrored here), the left's from
    `left_keys`."""
    rot, loc = as_right(rot, loc or {})
    lrot, lloc = left_keys(left, length, rise, kick)
    rot = dict(rot, **lrot)
    loc = dict(loc, ManoIzquierda=lloc)
    mk.clip(rig, name, length, rot, loc, loop=loop)


def grip_clip(rig, name, grip, length=0.35, rise=True, extra=None, left="away"):
    """Bring the hand up from below the view into its grip (as the pick-up clip does)."""
    pose = dict(GRIPS[grip])
    pose.update(extra or {})
    start = dict(GRIPS["open"])
    start["Mano"] = (30, 0, pose.get("Mano", (0, 0, 0))[2])
    rot = mk.pose_keys((0.0, start), (length, pose))
    loc = {"Mano": [(0.0, (0, 0.1, -0.25)), (length, (0, 0, 0))]} if rise else None
    hands_clip(rig, name, length, rot, loc, left, loop=False, rise=rise)


def clips(rig):
    idle = mk.pose_keys((0.0, GRIPS["fist"]), (1.5, dict(GRIPS["fist"], Mano=(3, 0, 0))), (3.0, GRIPS["fist"]))
    hands_clip(rig, "Reposo", 3.0, idle, {"Mano": [(0, (0, 0, 0)), (1.5, (0.004, 0, 0.008)), (3.0, (0, 0, 0))]})
    grip_clip(rig, "E_Hand", "fist")
    grip_clip(rig, "Tomar", "fist")  # the name of today's JSON pick-up clip
    grip_clip(rig, "E_Escopeta", "gun", length=0.45, left="barrel")
    grip_clip(rig, "E_Hand_Gun", "gun", left="tube")
    grip_clip(rig, "E_Agarrar", "hold", length=0.5)
    grip_clip(rig, "E_Botella_1", "bottle")
    grip_clip(rig, "E_Botella_2", "bottle", extra={"Mano": (-15, 0, -90)})
    grip_clip(rig, "E_Botella_3", "bottle", extra={"Mano": (-30, 0, -90)})
    grip_clip(rig, "E_Hand_polaroid", "hold", length=0.45, extra={"Mano": (-20, 0, 0)})
    # taking a photograph: the camera comes up to the eye in both hands
    up = {"Mano": [(0.0, (0, 0, 0)), (0.35, (-0.1, 0.22, 0.12)), (0.9, (-0.1, 0.22, 0.12))]}
    shot = mk.pose_keys((0.0, dict(GRIPS["hold"], Mano=(-20, 0, 0))), (0.35, dict(GRIPS["hold"], Mano=(-5, 0, -20))), (0.9, dict(GRIPS["hold"], Mano=(-5, 0, -20))))
    hands_clip(rig, "E_Hand_polaroid_fotografiar", 0.9, shot, up, left="camera", loop=False)
    # the shot kicks the hand up and back, then it settles
    for name in ("D_Escopeta", "Disparo"):  # "Disparo": today's JSON shot clip
        hands_clip(rig, name, 0.5, mk.pose_keys((0, GRIPS["gun"]), (0.06, dict(GRIPS["gun"], Mano=(-25, 0, -80))), (0.5, GRIPS["gun"])),
                   {"Mano": [(0, (0, 0, 0)), (0.06, (0, 0.08, 0.04)), (0.5, (0, 0, 0))]}, left="barrel", loop=False, kick=(0.06, (0, 0.08, 0.04)))
    # the blowtorch burns: the hand held out and trembling
    shake = [(t, dict(GRIPS["fist"], Mano=(-10 + (2 if i % 2 else -2), 0, 0))) for i, t in enumerate((0, 0.1, 0.2, 0.3, 0.4))]
    hands_clip(rig, "C_Soplete", 0.4, mk.pose_keys(*shake), {"Mano": [(0, (0, -0.05, 0.02))]})


if __name__ == "__main__":
    rig = build()
    clips(rig)
    mk.export("manos.glb", animated=True)
