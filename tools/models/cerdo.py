# The butcher's pig: a huge, dirty boar-like pig, 1.9 m from snout to tail and a metre at the
# shoulder, strong enough to carry the player. Its own quadruped rig: Hips (the rump) carries
# Spine, Chest, Neck, Head and Jaw, the back legs and the tail; the chest carries the front legs.
# Clips by the names the pig plays: idle_normal, idle_eat, walk and run (OnStep, and the run's
# NoiseWhileRunning), stop_run, shake, hit, start_eat and eat_loop.
#   blender -b --python tools/models/cerdo.py
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402

LEGS = ("FrontLeft", "FrontRight", "BackLeft", "BackRight")


def skeleton():
    bones = [
        ("Hips", None, (0, 0.50, 0.78), (0, 0.22, 0.82), 0.34),
        ("Spine", "Hips", (0, 0.22, 0.82), (0, -0.18, 0.84), 0.38),
        ("Chest", "Spine", (0, -0.18, 0.84), (0, -0.50, 0.84), 0.35),
        ("Neck", "Chest", (0, -0.50, 0.86), (0, -0.72, 0.84), 0.24),
        ("Head", "Neck", (0, -0.72, 0.84), (0, -1.08, 0.70), 0.20),
        ("Jaw", "Head", (0, -0.80, 0.70), (0, -1.02, 0.62), 0.08),
        ("Tail", "Hips", (0, 0.66, 0.84), (0, 0.80, 0.70), 0.03),
    ]
    for leg, parent, y in (("FrontLeft", "Chest", -0.40), ("FrontRight", "Chest", -0.40), ("BackLeft", "Hips", 0.42), ("BackRight", "Hips", 0.42)):
        x = 0.2 if "Left" in leg else -0.2
        bones += [
            (leg + "UpperLeg", parent, (x, y, 0.62), (x, y, 0.34), 0.13),
            (leg + "LowerLeg", leg + "UpperLeg", (x, y, 0.34), (x, y, 0.07), 0.085),
            (leg + "Foot", leg + "LowerLeg", (x, y, 0.07), (x, y - 0.06, 0.0), 0.06),
        ]
    return bones


def build():
    mk.reset()
    bones = skeleton()
    rig = mk.armature("cerdo", bones)
    j = {b[0]: (mk.Vector(b[2]), mk.Vector(b[3]), b[4]) for b in bones}
    hide = mk.material("pig_hide", "pig", "dirt", size=128, seed=51)
    dark = mk.material("pig_snout", "pig_dirty", "dirt", seed=52)
    hoof = mk.material("pig_hoof", "boots", "plain")
    eye = mk.material("pig_eye", "blood", "plain", emit=0.6)
    tusk = mk.material("pig_tusk", "eye", "plain")
    b = mk.Builder()
    b.ball(0.36, loc=(0, 0.38, 0.80), scale=(1.0, 0.95, 0.9), mat=hide, bone="Hips", seg=10, rings=6)
    b.ball(0.42, loc=(0, 0.02, 0.80), scale=(1.0, 1.15, 0.92), mat=hide, bone="Spine", seg=10, rings=6)
    b.ball(0.38, loc=(0, -0.36, 0.84), scale=(0.98, 0.9, 0.98), mat=hide, bone="Chest", seg=10, rings=6)
    b.box((0.12, 0.9, 0.1), loc=(0, -0.1, 1.2), mat=dark, bone="Spine", taper=0.4)  # bristly ridge
    b.limb(j["Neck"][0], j["Neck"][1], 0.28, 0.24, hide, bone="Neck", seg=10)
    # head: a wedge that narrows to the snout disc, ears folded forwards, small red eyes, tusks
    b.limb((0, -0.66, 0.88), (0, -1.04, 0.74), 0.27, 0.15, hide, bone="Head", seg=8, rigid=True)
    b.cyl(0.14, 0.14, 0.07, loc=(0, -1.03, 0.74), rot=(90, 0, 0), mat=dark, bone="Head", seg=8, rigid=True)
    for s in (1, -1):
        b.box((0.03, 0.012, 0.03), loc=(s * 0.05, -1.105, 0.75), mat=hoof, bone="Head", rigid=True)  # nostrils
        b.box((0.16, 0.04, 0.2), loc=(s * 0.17, -0.74, 1.06), rot=(-35, 0, s * 20), mat=hide, bone="Head", rigid=True)
        b.box((0.05, 0.03, 0.035), loc=(s * 0.14, -0.90, 0.90), mat=eye, bone="Head", rigid=True)
        b.limb((s * 0.08, -0.98, 0.66), (s * 0.11, -1.04, 0.76), 0.016, 0.006, tusk, bone="Jaw", seg=5, rigid=True)
    b.box((0.18, 0.22, 0.06), loc=(0, -0.90, 0.63), mat=hide, bone="Jaw", rigid=True)
    b.limb(j["Tail"][0], j["Tail"][1], 0.03, 0.015, hide, bone="Tail", seg=5)
    for leg in LEGS:
        ul, ll = j[leg + "UpperLeg"], j[leg + "LowerLeg"]
        b.limb(ul[0] + mk.Vector((0, 0, 0.1)), ul[1], ul[2] * 1.2, ul[2] * 0.8, hide, bone=leg + "UpperLeg", seg=7)
        b.limb(ll[0], ll[1], ll[2], ll[2] * 0.85, hide, bone=leg + "LowerLeg", seg=7)
        b.box((0.11, 0.13, 0.08), loc=(ll[1].x, ll[1].y - 0.02, 0.04), mat=hoof, bone=leg + "Foot", rigid=True)
    mk.build_skinned(b, "cerdo_body", rig)
    # where the player rides: on the middle of the back, at the top of the hide
    mk.on_bone(rig, "Spine", "mountParent", at=(0, 0.02, 1.19))
    return rig


def legs(period, amp, phases, knee):
    """Leg swings: `phases` per leg (0..1); a hoof lands at three quarters of its phase, the lower
    leg folds while the leg comes forwards."""
    n = 8
    rot = {}
    for leg in LEGS:
        ph = phases[leg]
        rot[leg + "UpperLeg"] = [(period * i / n, (amp * math.sin(math.tau * (i / n + ph)), 0, 0)) for i in range(n + 1)]
        # every lower leg folds with its hoof going backwards, as a pig lifts its feet
        rot[leg + "LowerLeg"] = [(period * i / n, (knee * max(0.0, -math.cos(math.tau * (i / n + ph))), 0, 0)) for i in range(n + 1)]
    return rot


def clips(rig):
    walk = legs(1.0, 18, {"FrontLeft": 0.0, "BackRight": 0.0, "FrontRight": 0.5, "BackLeft": 0.5}, 30)
    walk["Head"] = [(t, (4 * math.sin(math.tau * 2 * t), 0, 0)) for t in (0, 0.25, 0.5, 0.75, 1.0)]
    walk["Tail"] = [(0, (0, 0, 20)), (0.5, (0, 0, -20)), (1.0, (0, 0, 20))]
    mk.clip(rig, "walk", 1.0, walk, {"Hips": [(0, (0, 0, 0)), (0.25, (0, 0, 0.015)), (0.5, (0, 0, 0)), (0.75, (0, 0, 0.015)), (1.0, (0, 0, 0))]},
            events=[(0.25, "OnStep"), (0.75, "OnStep")])
    run = legs(0.45, 38, {"FrontLeft": 0.0, "FrontRight": 0.08, "BackLeft": 0.5, "BackRight": 0.58}, 60)
    run["Spine"] = [(t, (8 * math.sin(math.tau * t / 0.45), 0, 0)) for t in (0, 0.1125, 0.225, 0.3375, 0.45)]
    run["Head"] = [(t, (-10 + 6 * math.sin(math.tau * t / 0.45), 0, 0)) for t in (0, 0.1125, 0.225, 0.3375, 0.45)]
    run["Tail"] = [(0, (40, 0, 0))]
    mk.clip(rig, "run", 0.45, run, {"Hips": [(0, (0, 0, 0.0)), (0.1125, (0, 0, 0.06)), (0.225, (0, 0, 0)), (0.3375, (0, 0, 0.06)), (0.45, (0, 0, 0))]},
            events=[(0.1125, "OnStep"), (0.3375, "OnStep"), (0.14, "NoiseWhileRunning")])
    mk.clip(rig, "stop_run", 0.8, mk.pose_keys(
        (0.0, {"FrontLeftUpperLeg": (-30, 0, 0), "FrontRightUpperLeg": (-25, 0, 0), "BackLeftUpperLeg": (20, 0, 0), "BackRightUpperLeg": (20, 0, 0)}),
        (0.3, {"Hips": (-8, 0, 0), "FrontLeftUpperLeg": (-35, 0, 0), "FrontRightUpperLeg": (-35, 0, 0), "BackLeftUpperLeg": (-20, 0, 0), "BackRightUpperLeg": (-20, 0, 0),
               "Head": (-15, 0, 0)}),
        (0.8, {"Head": (5, 0, 0)})), {"Hips": [(0, (0, 0, 0)), (0.3, (0, 0, -0.06)), (0.8, (0, 0, 0))]}, loop=False)
    hop = {"Spine": (0, 0, 14), "Chest": (0, 0, 18), "Neck": (0, 0, 18), "Head": (0, 0, 25), "Hips": (0, 0, -8)}
    flip = {k: (v[0], v[1], -v[2]) for k, v in hop.items()}
    mk.clip(rig, "shake", 1.2, mk.pose_keys((0, {}), (0.15, hop), (0.3, flip), (0.45, hop), (0.6, flip), (0.75, hop), (0.9, flip), (1.2, {})), loop=False)
    mk.clip(rig, "hit", 0.6, mk.pose_keys((0, {}), (0.12, {"Hips": (6, 0, 8), "Spine": (0, 0, -10), "Head": (20, 15, 0), "Jaw": (25, 0, 0)}), (0.6, {})), loop=False)
    graze = {"Neck": (35, 0, 0), "Head": (30, 0, 0), "FrontLeftUpperLeg": (-8, 0, 0), "FrontRightUpperLeg": (-8, 0, 0)}
    mk.clip(rig, "start_eat", 0.7, mk.pose_keys((0, {}), (0.7, graze)), loop=False)
    chew = [(t, dict(graze, Jaw=(20 * (i % 2), 0, 0), Head=(30 + 5 * (i % 2), 6 * ((i // 2) % 2), 0))) for i, t in enumerate((0, 0.2, 0.4, 0.6, 0.8))]
    mk.clip(rig, "eat_loop", 0.8, mk.pose_keys(*chew))
    mk.clip(rig, "idle_eat", 2.4, mk.pose_keys((0, graze), (0.6, dict(graze, Head=(34, 10, 0), Jaw=(15, 0, 0))), (1.2, graze), (1.8, dict(graze, Head=(26, -10, 0))), (2.4, graze)))
    mk.clip(rig, "idle_normal", 3.0, mk.pose_keys(
        (0, {"Spine": (-1, 0, 0)}), (1.0, {"Spine": (1, 0, 0), "Head": (0, 12, 0), "Tail": (0, 0, 25)}), (2.0, {"Head": (5, -8, 0), "Tail": (0, 0, -25)}), (3.0, {"Spine": (-1, 0, 0)})))


if __name__ == "__main__":
    rig = build()
    clips(rig)
    mk.export("cerdo.glb", animated=True)
