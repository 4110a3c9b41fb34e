# The humanoid body every person of the farm is built from: the skeleton with the bone names and
# hierarchy the game's characters share (Hips, Hips/Spine, Hips/Spine/Chest/Neck/Head, the arms
# under the chest, the legs under the hips), a chunky body on it, and the walk, run and idle
# cycles tuned per character. A character script gives the proportions, clothes and its own clips.
import math

import modelkit as mk

LEFT, RIGHT = 1, -1


def skeleton(p):
    """Bones (name, parent, head, tail, radius) for proportions `p` (metres, Blender axes)."""
    h = p["height"] / 1.8
    hip_z = 0.95 * h * p.get("legs", 1.0)
    chest_top = hip_z + 0.53 * h * p.get("torso", 1.0)
    sw = 0.20 * p.get("shoulders", 1.0) * h
    hw = 0.10 * p.get("hips", 1.0) * h
    neck = chest_top + 0.10 * h
    head_top = neck + 0.24 * h * p.get("head", 1.0)
    belly = p.get("belly", 1.0)
    arm = p.get("arms", 1.0) * h
    hunch = p.get("hunch", 0.0)
    bones = [
        ("Hips", None, (0, 0, hip_z), (0, 0, hip_z + 0.10 * h), 0.15 * h * max(1.0, belly * 0.9)),
        ("Spine", "Hips", (0, 0, hip_z + 0.10 * h), (0, 0, hip_z + 0.30 * h), 0.14 * h * belly),
        ("Chest", "Spine", (0, 0, hip_z + 0.30 * h), (0, 0, chest_top), 0.16 * h * p.get("shoulders", 1.0)),
        # a hunched man's head juts forwards of his shoulders
        ("Neck", "Chest", (0, -0.4 * hunch, chest_top), (0, -hunch, neck), 0.055 * h * p.get("neck", 1.0)),
        ("Head", "Neck", (0, -hunch, neck), (0, -hunch, head_top), 0.11 * h * p.get("head", 1.0)),
    ]
    for side, s in (("Left", LEFT), ("Right", RIGHT)):
        top = chest_top - 0.04 * h
        elbow = top - 0.29 * arm
        wrist = elbow - 0.25 * arm
        bones += [
            (side + "UpperArm", "Chest", (s * sw, 0, top), (s * (sw + 0.02 * h), 0, elbow), 0.055 * h * p.get("limbs", 1.0)),
            (side + "LowerArm", side + "UpperArm", (s * (sw + 0.02 * h), 0, elbow), (s * (sw + 0.03 * h), 0, wrist), 0.045 * h * p.get("limbs", 1.0)),
            (side + "Hand", side + "LowerArm", (s * (sw + 0.03 * h), 0, wrist), (s * (sw + 0.03 * h), 0, wrist - 0.15 * h), 0.04 * h),
        ]
        knee = hip_z * 0.53
        ankle = 0.09 * h
        bones += [
            (side + "UpperLeg", "Hips", (s * hw, 0, hip_z - 0.03 * h), (s * hw, 0, knee), 0.075 * h * p.get("limbs", 1.0)),
            (side + "LowerLeg", side + "UpperLeg", (s * hw, 0, knee), (s * hw, 0, ankle), 0.055 * h * p.get("limbs", 1.0)),
            (side + "Foot", side + "LowerLeg", (s * hw, 0, ankle), (s * hw, -0.16 * h, 0.03 * h), 0.045 * h),
        ]
    return bones


def joints(bones):
    return {b[0]: (mk.Vector(b[2]), mk.Vector(b[3]), b[4]) for b in bones}


def body(b, bones, p, m):
    """The body on the skeleton. `m` maps body zones to materials: skin, shirt, sleeve, trousers,
    boots, hair (None for bald), eye."""
    j = joints(bones)
    h = p["height"] / 1.8
    hips, spine, chest, neck, head = (j[n] for n in ("Hips", "Spine", "Chest", "Neck", "Head"))
    belly = p.get("belly", 1.0)
    # Pelvis and belly: the spine bone carries the belly, pushed forwards (-y) for a heavy man.
    b.box((hips[2] * 2.2, hips[2] * 1.3, 0.20 * h), loc=(0, 0, hips[0].z + 0.02 * h), mat=m["trousers"], bone="Hips", taper=1.05)
    b.ball(spine[2], loc=(0, -spine[2] * 0.9 * (belly - 1.0) - 0.01, (spine[0].z + spine[1].z) / 2), scale=(1.05, 0.85, 1.1),
           mat=m["shirt"], bone="Spine", seg=10, rings=6)
    # Chest: a tapered block, wider at the shoulders.
    cw = chest[2]
    b.box((cw * 2.1, cw * 1.15, chest[1].z - chest[0].z + 0.04 * h), loc=(0, 0.0, (chest[0].z + chest[1].z) / 2),
          mat=m["shirt"], bone="Chest", taper=1.0 / p.get("taper", 0.85))
    b.limb(neck[0] - mk.Vector((0, 0, 0.03 * h)), neck[1], neck[2], neck[2] * 0.9, m["skin"], bone="Neck", seg=6)
    # Head: a block skull with a jaw, nose, brow and sunken eyes.
    hr = head[2]
    hz = head[0].z + hr * 1.05
    hy = head[0].y
    b.box((hr * 1.7, hr * 1.9, hr * 2.0), loc=(0, hy + 0, hz), mat=m["skin"], bone="Head", taper=0.9, rigid=True)
    b.box((hr * 1.5, hr * 1.2, hr * 0.6), loc=(0, hy + -hr * 0.35, hz - hr * 0.95), mat=m["skin"], bone="Head", rigid=True)
    b.box((hr * 0.35, hr * 0.5, hr * 0.55), loc=(0, hy + -hr * 1.05, hz - hr * 0.1), rot=(15, 0, 0), mat=m["skin"], bone="Head", rigid=True)
    b.box((hr * 1.6, hr * 0.35, hr * 0.25), loc=(0, hy + -hr * 0.88, hz + hr * 0.32), mat=m.get("brow", m["skin"]), bone="Head", rigid=True)
    for s in (LEFT, RIGHT):
        b.box((hr * 0.4, hr * 0.1, hr * 0.22), loc=(s * hr * 0.42, hy + -hr * 0.95, hz + hr * 0.1), mat=m["eye"], bone="Head", rigid=True)
        b.box((hr * 0.18, hr * 0.4, hr * 0.5), loc=(s * hr * 0.9, hy + 0, hz), mat=m["skin"], bone="Head", rigid=True)
    if m.get("hair"):
        b.box((hr * 1.8, hr * 2.0, hr * 0.55), loc=(0, hy + hr * 0.05, hz + hr * 0.85), mat=m["hair"], bone="Head", rigid=True)
        b.box((hr * 1.8, hr * 0.5, hr * 1.6), loc=(0, hy + hr * 0.8, hz + hr * 0.1), mat=m["hair"], bone="Head", rigid=True)
        if p.get("long_hair"):
            b.box((hr * 1.9, hr * 0.5, hr * 2.6), loc=(0, hr * 0.9, hz - hr * 0.9), mat=m["hair"], bone="Chest", rigid=True)
    # Arms and hands.
    for side in ("Left", "Right"):
        ua, la, hand = j[side + "UpperArm"], j[side + "LowerArm"], j[side + "Hand"]
        b.ball(ua[2] * 1.25, loc=ua[0], mat=m["shirt"], bone=side + "UpperArm", seg=6, rings=4, rigid=True)
        thick = p.get("arm_thick", 1.0)
        b.limb(ua[0], ua[1], ua[2] * thick, ua[2] * 0.85 * thick, m["shirt"], bone=side + "UpperArm", seg=7)
        b.limb(la[0], la[1], la[2] * thick * 1.1, la[2] * 0.8, m["sleeve"], bone=side + "LowerArm", seg=7)
        hz0 = hand[0].z
        b.box((hand[2] * 0.9, hand[2] * 2.0, 0.10 * h), loc=(hand[0].x, 0, hz0 - 0.05 * h), mat=m["skin"], bone=side + "Hand", rigid=True)
        b.box((hand[2] * 0.8, hand[2] * 1.7, 0.06 * h), loc=(hand[0].x, -0.005, hz0 - 0.12 * h), rot=(8, 0, 0), mat=m["skin"], bone=side + "Hand", rigid=True)
        b.box((hand[2] * 0.6, hand[2] * 0.6, 0.06 * h), loc=(hand[0].x, -hand[2] * 1.2, hz0 - 0.06 * h), rot=(-20, 0, 0), mat=m["skin"], bone=side + "Hand", rigid=True)
    # Legs and boots.
    for side in ("Left", "Right"):
        ul, ll, foot = j[side + "UpperLeg"], j[side + "LowerLeg"], j[side + "Foot"]
        b.limb(ul[0] + mk.Vector((0, 0, 0.04 * h)), ul[1], ul[2], ul[2] * 0.8, m["trousers"], bone=side + "UpperLeg", seg=7)
        b.limb(ll[0], ll[1], ll[2], ll[2] * 0.8, m["trousers"], bone=side + "LowerLeg", seg=7)
        b.box((foot[2] * 2.2, 0.28 * h, 0.10 * h), loc=(foot[0].x, -0.06 * h, 0.05 * h), mat=m["boots"], bone=side + "Foot", rigid=True)
        b.box((ll[2] * 2.0, ll[2] * 2.0, 0.12 * h), loc=(ll[1].x, 0, ll[1].z + 0.03 * h), mat=m["boots"], bone=side + "LowerLeg", rigid=True)


# ---------------------------------------------------------------------------------------------
# Cycles. `style` tunes a character: stride (degrees of the thigh), knee, arm swing, bob and
# lean (degrees of the spine forwards), sway (hip roll).


def gait(rig, name, period, style, steps_event="OnStep", extra_events=()):
    st = dict(stride=24, knee=40, arm=18, elbow=12, bob=0.03, lean=4, sway=3, twist=4, head=-3)
    st.update(style)
    n = 8
    rot = {}
    rot["LeftUpperLeg"] = mk.axis_keys(mk.swing(period, st["stride"], 0.5, n=n))
    rot["RightUpperLeg"] = mk.axis_keys(mk.swing(period, st["stride"], 0.0, n=n))

    def knee(phase):
        keys = []
        for i in range(n + 1):
            a = math.tau * (i / n + phase)
            keys.append((period * i / n, (st["knee"] * max(0.0, math.sin(a)) + 5, 0, 0)))
        return keys

    # a heel strikes at a quarter (left) and three quarters (right) of the cycle; the knee
    # folds while its leg swings forwards, the opposite arm swings with the leg
    rot["LeftLowerLeg"] = knee(0.25)
    rot["RightLowerLeg"] = knee(0.75)
    rot["LeftFoot"] = mk.axis_keys(mk.swing(period, 10, 0.25, n=n))
    rot["RightFoot"] = mk.axis_keys(mk.swing(period, 10, 0.75, n=n))
    rot["LeftUpperArm"] = mk.axis_keys(mk.swing(period, st["arm"], 0.0, n=n), None, mk.swing(period, 0, 0, st.get("arm_out", 6), n))
    rot["RightUpperArm"] = mk.axis_keys(mk.swing(period, st["arm"], 0.5, n=n), None, mk.swing(period, 0, 0, -st.get("arm_out", 6), n))
    rot["LeftLowerArm"] = mk.axis_keys(mk.swing(period, st["elbow"] * 0.4, 0.0, -st["elbow"], n))
    rot["RightLowerArm"] = mk.axis_keys(mk.swing(period, st["elbow"] * 0.4, 0.5, -st["elbow"], n))
    ts = [period * i / n for i in range(n + 1)]

    def wave(amp, phase, offset=0.0, freq=1):
        return [offset + amp * math.sin(math.tau * (freq * t / period + phase)) for t in ts]

    spine_x = wave(1.5, 0.0, st["lean"], 2)
    chest_y = wave(st["twist"], 0.25)
    hips_y = wave(-st["twist"], 0.25)
    hips_z = wave(st["sway"], 0.0)
    head_x = wave(1.0, 0.5, st["head"], 2)
    rot["Spine"] = [(t, (x, 0, 0)) for t, x in zip(ts, spine_x)]
    rot["Chest"] = [(t, (st["lean"] * 0.5, y, 0)) for t, y in zip(ts, chest_y)]
    rot["Hips"] = [(t, (0, y, z)) for t, y, z in zip(ts, hips_y, hips_z)]
    rot["Head"] = [(t, (x, -y * 0.5, 0)) for t, x, y in zip(ts, head_x, chest_y)]
    # the body is lowest when a heel strikes: at the quarter and three quarters of the cycle
    loc = {"Hips": [(t, (0, 0, -st["bob"] * 0.5 * (1 + math.cos(math.tau * 2 * (t / period - 0.25))))) for t in ts]}
    events = [(period * 0.25, steps_event), (period * 0.75, steps_event)] if steps_event else []
    mk.clip(rig, name, period, rot, loc, events=list(events) + list(extra_events), loop=True)


def breathe(rig, name, period, depth=2.0, look=0.0, extra=None, events=()):
    """A standing idle: breathing in the chest, a small weight shift, `look` degrees of head turn."""
    n = 4
    rot = {
        "Chest": mk.axis_keys(mk.swing(period, -depth, 0, 0, n)),
        "Spine": mk.axis_keys(mk.swing(period, depth * 0.5, 0.5, 2, n)),
        "Head": mk.axis_keys(mk.swing(period, depth * 0.5, 0.25, 0, n), mk.swing(period, look, 0.1, 0, n)),
        "LeftUpperArm": mk.axis_keys(mk.swing(period, 1.5, 0.0, 0, n), None, mk.swing(period, 0, 0, 5, n)),
        "RightUpperArm": mk.axis_keys(mk.swing(period, 1.5, 0.0, 0, n), None, mk.swing(period, 0, 0, -5, n)),
        "LeftLowerArm": [(0, (-8, 0, 0))],
        "RightLowerArm": [(0, (-8, 0, 0))],
    }
    if extra:
        rot.update(extra)
    loc = {"Hips": [(t, (0, 0, -0.006 * (1 + math.sin(math.tau * t / period)))) for t, _ in mk.swing(period, 0, 0, 0, n)]}
    mk.clip(rig, name, period, rot, loc, events=events, loop=True)
