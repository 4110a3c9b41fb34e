# The committed models hold what the game asks of them: every .glb parses and hangs together,
# the manifest lists them as they are, each character has the bones and the clips (with their
# events) its code plays, every carried thing of the hands prefab has a model, and the reader
# rejects broken files with a message that says what is wrong. Needs no Blender.
import copy
import json
import os
import struct
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools", "models"))
import glbcheck as gc  # noqa: E402

HUMANOID = [
    "Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Neck", "Hips/Spine/Chest/Neck/Head",
    "Hips/Spine/Chest/LeftUpperArm", "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm",
    "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand",
    "Hips/Spine/Chest/RightUpperArm", "Hips/Spine/Chest/RightUpperArm/RightLowerArm",
    "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand",
    "Hips/LeftUpperLeg", "Hips/LeftUpperLeg/LeftLowerLeg", "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot",
    "Hips/RightUpperLeg", "Hips/RightUpperLeg/RightLowerLeg", "Hips/RightUpperLeg/RightLowerLeg/RightFoot",
]
PIG = ["Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Neck", "Hips/Spine/Chest/Neck/Head", "Hips/Tail"] + [
    f"{parent}/{leg}UpperLeg/{leg}LowerLeg/{leg}Foot"
    for parent, legs in (("Hips/Spine/Chest", ("FrontLeft", "FrontRight")), ("Hips", ("BackLeft", "BackRight")))
    for leg in legs
]

STEP = ["OnStep"]
# Per character: the bone paths its code and ragdoll use, and the clips its animator or clip
# list plays by name with the events each must fire.
CHARACTERS = {
    "models/carnicero.glb": (HUMANOID + ["Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/Cleaver"], {
        "idle1": [], "idle2": [], "idle3": [], "walk": STEP, "walk_slow": STEP, "walk_fast": STEP,
        "attack": ["OnHitPlayer"], "scare": [], "open": ["OnOpenDoorEvent"], "knocked_down": [], "get_up": [],
        "idle_cocinar": [], "vuelta_cocinar": [], "gameover_golpes": ["PlayAttackSound", "EndAnimation2"],
        "gameover_cerdo": ["AttackPig"], "gameover_olla": [], "gameover_acariciar": []}),
    "models/cerdo.glb": (PIG, {
        "idle_normal": [], "idle_eat": [], "walk": STEP, "run": ["OnStep", "NoiseWhileRunning"], "stop_run": [],
        "shake": [], "hit": [], "start_eat": [], "eat_loop": []}),
    "models/policia.glb": (HUMANOID, {
        "idle1": [], "idle_porra1": [], "idle_porra2": [], "walk": STEP, "walk_slow": STEP, "walk_fast": STEP, "attack": []}),
    "models/cientifico.glb": (HUMANOID, {"Idle": [], "Walk": STEP, "Run": STEP, "Auscultar": [], "Waiting_Entrance": []}),
    "models/nina.glb": (HUMANOID, {
        "Cage_Normal": [], "Cage_Cry": [], "Cage_Scared": [], "Cage_Nervous": [], "Idle_standup": [], "Idle_scared": [],
        "Idle_smelling": [], "very_scared": [], "Walk": STEP, "Run": STEP, "Eat": []}),
    "models/cautiva.glb": (HUMANOID, {"idle": [], "carried": []}),
}
# Nodes a character's scene fields point at that ride a bone without being one: the point the
# player rides the pig by, and the optional parts the officers and the girl show or hide.
ATTACHMENTS = {
    "models/cerdo.glb": {"Hips/Spine/mountParent": "point"},
    "models/policia.glb": {"Hips/Spine/Chest/Neck/Head/addon_gorra": "mesh", "Hips/Spine/Chest/Neck/Head/addon_gafas": "mesh",
                           "Hips/Spine/Chest/addon_radio": "mesh"},
    "models/nina.glb": {"Hips/Spine/Chest/Neck/Head/addon_lazo": "mesh", "Hips/Spine/Chest/addon_chal": "mesh",
                        "Hips/Spine/Chest/addon_collar": "mesh"},
}
# Carried things of the hands prefab that are not a prop of their own name.
HAND_MODEL_FILES = {"agarrar": None, "mujer": "models/cautiva.glb"}
MODELS_BUDGET_BYTES = 5 * 1024 * 1024


def load(rel):
    return gc.read(os.path.join(gc.ASSETS, rel))


class CommittedModels(unittest.TestCase):
    def test_every_model_parses_and_the_manifest_lists_it_as_it_is(self):
        files = gc.model_files()
        self.assertIn("models/carnicero.glb", files)
        for f in files:
            with self.subTest(f):
                load(f)
        with open(gc.MANIFEST) as fh:
            self.assertEqual(gc.manifest_differences(json.load(fh)), [])

    def test_characters_have_their_bones_and_clips_with_events(self):
        for f, (paths, clips) in CHARACTERS.items():
            with self.subTest(f):
                model = load(f)
                have_paths = model.paths()
                for p in paths:
                    self.assertIn(p, have_paths, f"{f}: no bone at {p}")
                    # identity rest rotations: the puppet clips' rotations apply unchanged
                    rot = have_paths[p].get("rotation", [0, 0, 0, 1])
                    self.assertAlmostEqual(rot[3], 1.0, places=4, msg=f"{f}: {p} has a rest rotation")
                for p in paths:
                    self.assertIn(have_paths[p]["name"], model.joints, f"{f}: {p} is not a joint of the skin")
                have_clips = model.clips
                for clip, events in clips.items():
                    self.assertIn(clip, have_clips, f"{f}: no clip '{clip}'")
                    fired = {e["function"] for e in have_clips[clip]}
                    self.assertTrue(set(events) <= fired, f"{f}: clip '{clip}' fires {sorted(fired)}, needs {events}")
                    length = model.clip_length(clip)
                    for e in have_clips[clip]:
                        self.assertTrue(0 <= e["time"] <= length + 1e-3, f"{f}: '{clip}' event at {e['time']} s of {length:.2f} s")
                    if events == STEP or clip == "run":
                        steps = [e for e in have_clips[clip] if e["function"] == "OnStep"]
                        self.assertGreaterEqual(len(steps), 2, f"{f}: '{clip}' needs a step per foot")

    def test_attachment_nodes_ride_their_bones_and_are_no_joints(self):
        for f, nodes in ATTACHMENTS.items():
            model = load(f)
            paths = model.paths()
            for path, kind in nodes.items():
                self.assertIn(path, paths, f"{f}: no node at {path}")
                node = paths[path]
                self.assertNotIn(node["name"], model.joints, f"{f}: {path} is a joint: the ragdoll would take it for a bone")
                self.assertEqual("mesh" in node, kind == "mesh", f"{f}: {path} should be a {kind}")
                self.assertNotIn("skin", node, f"{f}: {path} must follow its bone rigidly")
        mount = load("models/cerdo.glb").paths()["Hips/Spine/mountParent"]["translation"]
        self.assertGreater(mount[1], 0.3, "the rider sits on the pig's back, above the spine")

    def test_walk_and_run_cycles_end_on_their_first_pose(self):
        for f, (_, clips) in CHARACTERS.items():
            model = load(f)
            for clip, events in clips.items():
                if "OnStep" not in events:
                    continue
                for node, path, times, values in model.channels(clip):
                    first, last = values[0], values[-1]
                    if path == "rotation":  # q and -q are the same turn
                        same = min(sum(abs(a - b) for a, b in zip(first, last)), sum(abs(a + b) for a, b in zip(first, last)))
                    else:
                        same = sum(abs(a - b) for a, b in zip(first, last))
                    self.assertLess(same, 1e-3, f"{f}: '{clip}' {node} {path} jumps when the cycle loops")

    def test_every_joint_carries_a_ragdoll_capsule_and_joint_limits(self):
        for f in CHARACTERS:
            model = load(f)
            by_name = {n["name"]: n for n in model.doc["nodes"]}
            for joint in model.joints:
                capsule = by_name[joint].get("extras", {}).get("ragdoll")
                self.assertIsNotNone(capsule, f"{f}: {joint} has no ragdoll size")
                self.assertGreater(capsule["radius"], 0.0)
                self.assertGreater(capsule["length"], 0.0)
                limits = capsule["limits"]
                if "hinge" in limits:
                    self.assertLess(limits["hinge"][0], limits["hinge"][1], f"{f}: {joint} hinge range is empty")
                else:
                    self.assertTrue(0 < limits["swing"] <= 90 and 0 <= limits["twist"] <= 90, f"{f}: {joint} limits {limits}")
            # the knees fold one way only
            knee = by_name.get("LeftLowerLeg") or by_name.get("FrontLeftLowerLeg")
            self.assertIn("hinge", knee["extras"]["ragdoll"]["limits"])

    def test_the_butcher_is_two_metres_and_winds_up_before_the_hit(self):
        model = load("models/carnicero.glb")
        paths = model.paths()
        height = sum(paths[p].get("translation", [0, 0, 0])[1] for p in ("Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Neck", "Hips/Spine/Chest/Neck/Head"))
        head = paths["Hips/Spine/Chest/Neck/Head"]["extras"]["ragdoll"]["length"]
        self.assertGreater(height + head, 1.9)
        self.assertLess(height + head, 2.2)
        hit = next(e["time"] for e in model.clips["attack"] if e["function"] == "OnHitPlayer")
        self.assertGreaterEqual(hit, 0.5, "the attack must wind up before it lands")

    def test_the_butcher_closes_his_eyes_with_the_first_blend_shape_of_his_eyelids(self):
        model = load("models/carnicero.glb")
        node = next(n for n in model.doc["nodes"] if n.get("name") == "carnicero_ojos")
        self.assertIn("skin", node, "the eyelids ride the head bone")
        mesh = model.doc["meshes"][node["mesh"]]
        self.assertEqual(mesh.get("extras", {}).get("targetNames", [None])[0], "cerrar_ojos")
        moved = model.doc["accessors"][mesh["primitives"][0]["targets"][0]["POSITION"]]
        self.assertLess(moved["min"][1], -0.02, "closing the eyes must drop the lids")

    def test_the_hands_have_a_clip_per_state_and_hand_clip_and_a_model_per_carried_thing(self):
        model = load("models/manos.glb")
        self.assertIn("Mano", model.paths(), "the hand clips move the node 'Mano'")
        with open(os.path.join(gc.ASSETS, "animations", "hands.controller.json")) as fh:
            states = [s["name"] for s in json.load(fh)["states"]]
        clip_dir = os.path.join(gc.ASSETS, "animations")
        for f in sorted(os.listdir(clip_dir)):
            if f.startswith("hands_") and f.endswith(".json"):
                with open(os.path.join(clip_dir, f)) as fh:
                    states.append(json.load(fh)["name"])
        for state in states:
            self.assertIn(state, model.clips, f"manos.glb has no clip for the hands state or clip '{state}'")
        with open(os.path.join(gc.ASSETS, "prefabs", "rig", "Manos.json")) as fh:
            carried = [c["name"] for c in json.load(fh)["object"]["children"]]
        files = set(gc.model_files())
        for name in carried:
            want = HAND_MODEL_FILES.get(name, f"models/props/{name}.glb")
            if want:
                self.assertIn(want, files, f"the carried thing '{name}' has no model")

    def test_the_long_guns_and_the_photograph_take_both_hands_and_the_left_waits_below_otherwise(self):
        model = load("models/manos.glb")
        rest = {n["name"]: n.get("translation", [0, 0, 0]) for n in model.doc["nodes"] if "name" in n}
        two_handed = {"E_Escopeta", "D_Escopeta", "Disparo", "E_Hand_Gun", "E_Hand_polaroid_fotografiar"}
        self.assertTrue(two_handed <= set(model.clips), "a two-handed clip is missing")
        for clip in model.clips:
            ends = {node: values[-1] for node, path, _, values in model.channels(clip) if path == "translation"}
            self.assertIn("ManoIzquierda", ends, f"'{clip}' leaves the left hand wherever the last clip put it")
            right = ends.get("Mano", rest["Mano"])
            left = ends["ManoIzquierda"]
            gap = sum((a - b) ** 2 for a, b in zip(left, right)) ** 0.5
            if clip in two_handed:
                self.assertLess(gap, 0.45, f"'{clip}': the left hand is not at the gun")
                self.assertGreater(left[2], right[2], f"'{clip}': the left hand must hold further forwards than the right")
            else:
                self.assertLess(left[1], right[1] - 0.4, f"'{clip}': the left hand is in view")

    def test_props_have_their_origins_where_the_game_holds_them(self):
        with open(os.path.join(gc.ASSETS, "prefabs", "rig", "Manos.json")) as fh:
            carried = [c["name"] for c in json.load(fh)["object"]["children"] if c["name"] not in HAND_MODEL_FILES]
        # glTF axes: x right, y up, z towards the front
        for name in carried:
            with self.subTest(name):
                lo, hi = load(f"models/props/{name}.glb").bounds(name)
                for axis in range(3):
                    self.assertAlmostEqual((lo[axis] + hi[axis]) / 2, 0.0, delta=0.01, msg=f"{name} is not held at its centre")
        for door in ("puerta", "puerta_vieja", "puerta_metal", "puerta_final"):
            with self.subTest(door):
                lo, hi = load(f"models/props/{door}.glb").bounds(door)
                self.assertAlmostEqual(lo[0], 0.0, delta=0.03, msg=f"{door} does not turn about its hinge edge")
                self.assertAlmostEqual(lo[1], 0.0, delta=0.01, msg=f"{door} does not stand on the floor")
                self.assertGreater(hi[1], 1.9, f"{door} is lower than a person")
        lo, hi = load("models/props/cajon.glb").bounds("cajon")
        self.assertAlmostEqual(lo[2], 0.0, delta=0.01, msg="the drawer's origin is the middle of its back")

    def test_the_models_stay_small(self):
        total = sum(os.path.getsize(os.path.join(gc.ASSETS, f)) for f in gc.model_files())
        self.assertLess(total, MODELS_BUDGET_BYTES)


def glb_bytes(doc, binary):
    text = json.dumps(doc).encode()
    text += b" " * ((4 - len(text) % 4) % 4)
    out = struct.pack("<III", gc.GLB_MAGIC, 2, 28 + len(text) + len(binary))
    out += struct.pack("<II", len(text), gc.CHUNK_JSON) + text
    return out + struct.pack("<II", len(binary), gc.CHUNK_BIN) + binary


class BrokenFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        model = load("models/manos.glb")
        cls.doc, cls.binary = model.doc, model.binary
        cls.good = glb_bytes(cls.doc, cls.binary)

    def edited(self, edit):
        doc = copy.deepcopy(self.doc)
        edit(doc)
        return glb_bytes(doc, self.binary)

    def test_a_rebuilt_file_reads_back(self):
        self.assertEqual(gc.parse(self.good).joints, load("models/manos.glb").joints)

    def test_broken_files_are_rejected_with_what_is_wrong(self):
        cases = [
            ("truncated", self.good[:-10], "header says"),
            ("too short", self.good[:12], "too short"),
            ("bad magic", b"glTX" + self.good[4:], "bad magic"),
            ("version 1", self.good[:4] + struct.pack("<I", 1) + self.good[8:], "version 1"),
            ("json is not json", self.good[:20] + b"{" * 8 + self.good[28:], "does not parse"),
            ("dangling child", self.edited(lambda d: d["nodes"][0].setdefault("children", []).append(999)), "nodes[999]"),
            ("external buffer", self.edited(lambda d: d["buffers"][0].update(uri="x.bin")), "self-contained"),
            ("view past buffer", self.edited(lambda d: d["bufferViews"][0].update(byteLength=10 ** 8)), "past its buffer"),
            ("unnamed clip", self.edited(lambda d: d["animations"][0].pop("name")), "no name"),
            ("event without function", self.edited(lambda d: d["animations"][0].setdefault("extras", {}).update(events=[{"time": 0.1}])), "string 'function'"),
            ("channel to no node", self.edited(lambda d: d["animations"][0]["channels"][0]["target"].update(node=999)), "channel 0"),
        ]
        for name, data, message in cases:
            with self.subTest(name):
                with self.assertRaises(gc.GlbError) as caught:
                    gc.parse(data, "fixture.glb")
                self.assertIn("fixture.glb", str(caught.exception))
                self.assertIn(message, str(caught.exception))

    def test_a_stale_manifest_is_reported(self):
        with open(gc.MANIFEST) as fh:
            manifest = json.load(fh)
        entry = next(e for e in manifest if e["file"] == "models/carnicero.glb")
        entry["clips"].pop("attack")
        manifest.append({"file": "models/props/gone.glb", "joints": [], "clips": {}})
        problems = gc.manifest_differences(manifest)
        self.assertTrue(any("carnicero.glb: clips differ" in p for p in problems), problems)
        self.assertTrue(any("gone.glb: in the manifest but not on disk" in p for p in problems), problems)


if __name__ == "__main__":
    unittest.main()
