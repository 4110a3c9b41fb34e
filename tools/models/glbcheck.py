#!/usr/bin/env python3
# Reads the game's glTF binaries without Blender: parses a .glb, checks that its chunks, buffers,
# accessors and node references hold together, and summarises what the game uses of it (the
# joints, the node paths, the clips and their events). Also writes and compares
# assets/models/manifest.json, the list of every model with its joints and clips.
#   tools/models/glbcheck.py                  check every model against the manifest
#   tools/models/glbcheck.py --write-manifest rewrite the manifest from the models
import json
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
MODELS = os.path.join(ASSETS, "models")
MANIFEST = os.path.join(MODELS, "manifest.json")

GLB_MAGIC = 0x46546C67
CHUNK_JSON = 0x4E4F534A
CHUNK_BIN = 0x004E4942
COMPONENT_SIZE = {5120: 1, 5121: 1, 5122: 2, 5123: 2, 5125: 4, 5126: 4}
TYPE_COUNT = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT2": 4, "MAT3": 9, "MAT4": 16}


class GlbError(Exception):
    pass


class Model:
    """What the game reads of one model."""

    def __init__(self, doc, binary):
        self.doc = doc
        self.binary = binary

    @property
    def joints(self):
        nodes = self.doc.get("nodes", [])
        skins = self.doc.get("skins", [])
        return [nodes[j]["name"] for j in skins[0]["joints"]] if skins else []

    @property
    def clips(self):
        """{clip name: [event records]}"""
        return {a["name"]: a.get("extras", {}).get("events", []) for a in self.doc.get("animations", [])}

    def paths(self):
        """{node path below the model ("Hips/Spine"): node}"""
        nodes = self.doc["nodes"]
        out = {}

        def walk(idx, prefix):
            node = nodes[idx]
            path = prefix + node.get("name", "")
            out[path] = node
            for c in node.get("children", []):
                walk(c, path + "/")

        for root in self.doc["scenes"][self.doc.get("scene", 0)]["nodes"]:
            walk(root, "")
        return out

    def bounds(self, node_name):
        """(min, max) corners of the mesh on the node of that name, in the node's own axes."""
        node = next(n for n in self.doc["nodes"] if n.get("name") == node_name)
        mesh = self.doc["meshes"][node["mesh"]]
        lo, hi = [float("inf")] * 3, [float("-inf")] * 3
        for prim in mesh["primitives"]:
            acc = self.doc["accessors"][prim["attributes"]["POSITION"]]
            lo = [min(a, b) for a, b in zip(lo, acc["min"])]
            hi = [max(a, b) for a, b in zip(hi, acc["max"])]
        return lo, hi

    def values(self, accessor):
        """The float elements of an accessor, as tuples."""
        acc = self.doc["accessors"][accessor]
        if acc["componentType"] != 5126:
            raise GlbError(f"accessors[{accessor}] is not float")
        view = self.doc["bufferViews"][acc["bufferView"]]
        n = TYPE_COUNT[acc["type"]]
        stride = view.get("byteStride", 4 * n)
        base = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
        return [struct.unpack_from(f"<{n}f", self.binary, base + i * stride) for i in range(acc["count"])]

    def channels(self, clip):
        """[(node name, path, times, values)] of a clip."""
        anim = next(a for a in self.doc["animations"] if a["name"] == clip)
        out = []
        for ch in anim["channels"]:
            sampler = anim["samplers"][ch["sampler"]]
            node = self.doc["nodes"][ch["target"]["node"]].get("name")
            out.append((node, ch["target"]["path"], self.values(sampler["input"]), self.values(sampler["output"])))
        return out

    def clip_length(self, name):
        anim = next(a for a in self.doc["animations"] if a["name"] == name)
        accessors = self.doc["accessors"]
        return max(accessors[s["input"]]["max"][0] for s in anim["samplers"])


def parse(data, where="model"):
    """A Model from the bytes of a .glb, or GlbError naming what is wrong."""
    if len(data) < 20:
        raise GlbError(f"{where}: {len(data)} bytes is too short for a glTF binary")
    magic, version, total = struct.unpack_from("<III", data, 0)
    if magic != GLB_MAGIC:
        raise GlbError(f"{where}: not a glTF binary (bad magic)")
    if version != 2:
        raise GlbError(f"{where}: glTF version {version}, expected 2")
    if total != len(data):
        raise GlbError(f"{where}: header says {total} bytes, file has {len(data)}")
    jlen, jtype = struct.unpack_from("<II", data, 12)
    if jtype != CHUNK_JSON:
        raise GlbError(f"{where}: the first chunk is not JSON")
    if jlen % 4 or 20 + jlen > len(data):
        raise GlbError(f"{where}: JSON chunk length {jlen} is unpadded or runs past the end")
    try:
        doc = json.loads(data[20 : 20 + jlen].decode("utf-8"))
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        raise GlbError(f"{where}: JSON chunk does not parse: {e}") from None
    binary = b""
    off = 20 + jlen
    if off < len(data):
        if off + 8 > len(data):
            raise GlbError(f"{where}: truncated binary chunk header")
        blen, btype = struct.unpack_from("<II", data, off)
        if btype != CHUNK_BIN:
            raise GlbError(f"{where}: the second chunk is not BIN")
        if off + 8 + blen != len(data):
            raise GlbError(f"{where}: BIN chunk length {blen} does not match the file")
        binary = data[off + 8 : off + 8 + blen]
    validate(doc, binary, where)
    return Model(doc, binary)


def read(path):
    with open(path, "rb") as f:
        return parse(f.read(), os.path.relpath(path, ASSETS))


def validate(doc, binary, where):
    def fail(msg):
        raise GlbError(f"{where}: {msg}")

    def index(value, table, what):
        if not isinstance(value, int) or not 0 <= value < len(doc.get(table, [])):
            fail(f"{what} refers to {table}[{value}], which does not exist")

    buffers = doc.get("buffers", [])
    for i, buf in enumerate(buffers):
        if "uri" in buf:
            fail(f"buffers[{i}] points outside the file; models must be self-contained")
        if buf["byteLength"] > len(binary):
            fail(f"buffers[{i}] is {buf['byteLength']} bytes but the BIN chunk has {len(binary)}")
    for i, view in enumerate(doc.get("bufferViews", [])):
        index(view["buffer"], "buffers", f"bufferViews[{i}]")
        end = view.get("byteOffset", 0) + view["byteLength"]
        if end > buffers[view["buffer"]]["byteLength"]:
            fail(f"bufferViews[{i}] ends at byte {end}, past its buffer")
    for i, acc in enumerate(doc.get("accessors", [])):
        if "bufferView" not in acc:
            continue
        index(acc["bufferView"], "bufferViews", f"accessors[{i}]")
        view = doc["bufferViews"][acc["bufferView"]]
        elem = COMPONENT_SIZE[acc["componentType"]] * TYPE_COUNT[acc["type"]]
        stride = view.get("byteStride", elem)
        need = acc.get("byteOffset", 0) + stride * (acc["count"] - 1) + elem
        if need > view["byteLength"]:
            fail(f"accessors[{i}] needs {need} bytes of a {view['byteLength']}-byte view")
    nodes = doc.get("nodes", [])
    parents = {}
    for i, node in enumerate(nodes):
        for c in node.get("children", []):
            index(c, "nodes", f"nodes[{i}].children")
            if c in parents:
                fail(f"nodes[{c}] has two parents")
            parents[c] = i
        if "mesh" in node:
            index(node["mesh"], "meshes", f"nodes[{i}]")
        if "skin" in node:
            index(node["skin"], "skins", f"nodes[{i}]")
    for i, mesh in enumerate(doc.get("meshes", [])):
        for p, prim in enumerate(mesh["primitives"]):
            for attr, acc in prim["attributes"].items():
                index(acc, "accessors", f"meshes[{i}].primitives[{p}].{attr}")
            if "indices" in prim:
                index(prim["indices"], "accessors", f"meshes[{i}].primitives[{p}].indices")
            if "material" in prim:
                index(prim["material"], "materials", f"meshes[{i}].primitives[{p}]")
    for i, skin in enumerate(doc.get("skins", [])):
        for j in skin["joints"]:
            index(j, "nodes", f"skins[{i}].joints")
    for i, img in enumerate(doc.get("images", [])):
        if "uri" in img:
            fail(f"images[{i}] points outside the file; models must be self-contained")
        index(img.get("bufferView"), "bufferViews", f"images[{i}]")
    for i, anim in enumerate(doc.get("animations", [])):
        name = anim.get("name")
        if not name:
            fail(f"animations[{i}] has no name; clips are found by name")
        for c, ch in enumerate(anim["channels"]):
            if not 0 <= ch["sampler"] < len(anim["samplers"]):
                fail(f"clip '{name}' channel {c} uses a missing sampler")
            index(ch["target"].get("node"), "nodes", f"clip '{name}' channel {c}")
        for e, ev in enumerate(anim.get("extras", {}).get("events", [])):
            if not isinstance(ev.get("function"), str) or not isinstance(ev.get("time"), (int, float)):
                fail(f"clip '{name}' event {e} needs a number 'time' and a string 'function'")
    scenes = doc.get("scenes", [])
    if not scenes:
        fail("no scene")
    for root in scenes[doc.get("scene", 0)]["nodes"]:
        index(root, "nodes", "the scene")
        if root in parents:
            fail(f"scene root nodes[{root}] also has a parent")


def summary(model):
    """A manifest entry's joints and clips."""
    return {"joints": model.joints, "clips": {name: sorted({e["function"] for e in evs}) for name, evs in sorted(model.clips.items())}}


def model_files():
    out = []
    for folder, _, files in os.walk(MODELS):
        for f in files:
            if f.endswith(".glb"):
                out.append(os.path.relpath(os.path.join(folder, f), ASSETS).replace(os.sep, "/"))
    return sorted(out)


def make_manifest():
    return [dict(file=f, **summary(read(os.path.join(ASSETS, f)))) for f in model_files()]


def manifest_differences(manifest):
    """What differs between the manifest and the models on disk, as readable lines."""
    problems = []
    listed = {e["file"]: e for e in manifest}
    on_disk = set(model_files())
    for f in sorted(set(listed) - on_disk):
        problems.append(f"{f}: in the manifest but not on disk")
    for f in sorted(on_disk - set(listed)):
        problems.append(f"{f}: on disk but not in the manifest")
    for f in sorted(on_disk & set(listed)):
        want = {k: listed[f].get(k) for k in ("joints", "clips")}
        have = summary(read(os.path.join(ASSETS, f)))
        for k in ("joints", "clips"):
            if want[k] != have[k]:
                problems.append(f"{f}: {k} differ from the manifest: {have[k]} on disk, {want[k]} listed")
    return problems


def main(argv):
    if "--write-manifest" in argv:
        with open(MANIFEST, "w") as f:
            json.dump(make_manifest(), f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(MANIFEST, ROOT))
        return 0
    try:
        with open(MANIFEST) as f:
            problems = manifest_differences(json.load(f))
    except GlbError as e:
        problems = [str(e)]
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
