# The shared kit of every model script: the palette, textures painted by code, chunky low-poly
# building blocks, the rig builder with its weights, the clip helpers and the glTF export that
# writes clip events and ragdoll sizes into the file. Runs inside Blender (bpy); authoring only.
#
# Axes while authoring are Blender's: Z up, characters face -Y. The exporter turns them into the
# game's Y up with the face towards +Z. Every bone of a rig points up with no roll, so every joint
# of the exported file has an identity rest rotation and a clip's rotations read in model axes.
import json
import math
import os
import struct
import sys

import bpy
import numpy as np
from mathutils import Euler, Matrix, Vector

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MODELS = os.path.join(ROOT, "assets", "models")
FPS = 30
FRAME_STEP = 2  # the exporter keeps one sample in two: 15 poses a second

# The farm's colours: muddy, desaturated, with blood and rust as the only strong notes.
PALETTE = {
    "skin": (0.78, 0.60, 0.50),
    "skin_pale": (0.80, 0.70, 0.64),
    "skin_sick": (0.66, 0.62, 0.52),
    "skin_dark": (0.55, 0.40, 0.32),
    "pig": (0.86, 0.62, 0.60),
    "pig_dirty": (0.62, 0.46, 0.40),
    "apron": (0.78, 0.76, 0.68),
    "blood": (0.45, 0.04, 0.03),
    "blood_dry": (0.28, 0.05, 0.04),
    "shirt": (0.36, 0.34, 0.28),
    "trousers": (0.22, 0.20, 0.18),
    "boots": (0.12, 0.10, 0.09),
    "hair": (0.16, 0.12, 0.09),
    "hair_blond": (0.62, 0.50, 0.30),
    "steel": (0.62, 0.64, 0.66),
    "iron": (0.30, 0.30, 0.32),
    "rust": (0.45, 0.24, 0.12),
    "brass": (0.72, 0.56, 0.22),
    "gold": (0.85, 0.68, 0.20),
    "wood": (0.48, 0.32, 0.18),
    "wood_dark": (0.28, 0.18, 0.10),
    "wood_light": (0.66, 0.52, 0.34),
    "police": (0.10, 0.14, 0.26),
    "white": (0.88, 0.88, 0.84),
    "black": (0.05, 0.05, 0.05),
    "red": (0.70, 0.08, 0.06),
    "green": (0.12, 0.50, 0.16),
    "blue": (0.10, 0.22, 0.70),
    "yellow": (0.86, 0.72, 0.10),
    "rope": (0.66, 0.56, 0.36),
    "glass": (0.55, 0.70, 0.72),
    "dress": (0.52, 0.46, 0.50),
    "nightgown": (0.74, 0.72, 0.66),
    "ceramic": (0.86, 0.86, 0.82),
    "brick": (0.50, 0.24, 0.16),
    "stone": (0.46, 0.45, 0.42),
    "straw": (0.74, 0.62, 0.30),
    "apple": (0.66, 0.10, 0.08),
    "leaf": (0.22, 0.36, 0.12),
    "rubber": (0.08, 0.08, 0.08),
    "car_white": (0.80, 0.80, 0.78),
    "car_rust": (0.40, 0.30, 0.20),
    "truck": (0.28, 0.34, 0.24),
    "lab": (0.84, 0.86, 0.84),
    "dung": (0.28, 0.20, 0.10),
    "eye": (0.95, 0.90, 0.70),
}


def reset():
    """An empty scene at the clip frame rate; the script names the model, the kit forgets the last."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    _MATERIALS.clear()
    EVENTS.clear()
    RAGDOLL.clear()


# ---------------------------------------------------------------------------------------------
# Textures painted by code. Each is a small tile, seeded so a rebuild gives the same pixels.


def _noise(rng, size, scale):
    """Blocky value noise: random cells of `scale` pixels, nearest-sampled up to the tile."""
    cells = max(1, size // scale)
    grid = rng.random((cells, cells))
    return np.kron(grid, np.ones((scale, scale)))[:size, :size]


def paint(kind, color, size=64, seed=1):
    """An RGBA float array (size x size x 4) of `kind` over the base colour."""
    rng = np.random.default_rng(seed)
    base = np.array(color, dtype=np.float64)
    shade = np.ones((size, size))
    tint = np.zeros((size, size, 3))
    if kind == "plain":
        shade = 0.92 + 0.08 * _noise(rng, size, 8)
    elif kind == "wood":
        y = np.arange(size)[None, :].repeat(size, 0).astype(float)
        x = np.arange(size)[:, None].repeat(size, 1).astype(float)
        wobble = np.sin(x / size * math.tau * 2 + rng.random() * 6) * 3
        shade = 0.82 + 0.12 * np.sin((y + wobble) / 3.1) ** 2 + 0.06 * _noise(rng, size, 4)
        for _ in range(2):  # knots
            cx, cy = rng.integers(0, size, 2)
            d = np.hypot(x - cx, (y - cy) * 2)
            shade = np.where(d < 3, shade * 0.7, shade)
    elif kind == "metal":
        shade = 0.85 + 0.1 * _noise(rng, size, 2) + 0.05 * _noise(rng, size, 16)
        for _ in range(6):  # scratches
            r = rng.integers(0, size)
            shade[r, :] *= 1.08
    elif kind == "rust":
        shade = 0.85 + 0.15 * _noise(rng, size, 4)
        spots = (_noise(rng, size, 8) * 0.7 + _noise(rng, size, 2) * 0.3) > 0.72
        tint[spots] = (np.array(PALETTE["rust"]) - base) * 0.7
    elif kind == "cloth":
        x = np.arange(size)[:, None]
        y = np.arange(size)[None, :]
        shade = 0.88 + 0.08 * ((x + y) % 2) + 0.06 * _noise(rng, size, 8)
    elif kind in ("stained", "bloody"):
        shade = 0.88 + 0.08 * _noise(rng, size, 4)
        amount = 0.74 if kind == "stained" else 0.6
        blot = (_noise(rng, size, 16) * 0.7 + _noise(rng, size, 4) * 0.3) > amount
        drip = np.zeros((size, size), dtype=bool)
        for _ in range(size // 12):  # runs down the cloth
            col = rng.integers(0, size)
            start = rng.integers(0, size // 2)
            drip[col, start : start + rng.integers(size // 6, size // 2)] = True
        mask = blot | drip
        tint[mask] = np.array(PALETTE["blood"]) - base
        shade[mask] *= 0.9
    elif kind == "skin":
        shade = 0.94 + 0.06 * _noise(rng, size, 8)
    elif kind == "dirt":
        shade = 0.85 + 0.15 * _noise(rng, size, 4)
        mud = _noise(rng, size, 8) > 0.78
        tint[mud] = (np.array(PALETTE["dung"]) - base) * 0.6
    elif kind == "hair":
        x = np.arange(size)[:, None].repeat(size, 1)
        shade = 0.8 + 0.2 * ((x * 7 + rng.integers(0, 3, (size, size))) % 5 == 0)
    elif kind == "brick":
        y = np.arange(size)[None, :].repeat(size, 0)
        x = np.arange(size)[:, None].repeat(size, 1)
        row = y // 8
        mortar = (y % 8 == 0) | (((x + row * 8) % 16) == 0)
        shade = np.where(mortar, 1.5, 0.85 + 0.15 * _noise(rng, size, 4))
    else:
        raise ValueError("unknown texture kind " + kind)
    rgb = np.clip((base + tint) * shade[..., None], 0, 1)
    return np.dstack([rgb, np.ones((size, size))])


_MATERIALS = {}


def material(name, color=None, kind="plain", size=64, rough=0.85, metal=0.0, emit=0.0, seed=1):
    """A material with a painted texture (nearest filtering) carrying its colour."""
    if name in _MATERIALS:
        return _MATERIALS[name]
    color = PALETTE.get(name) if color is None else (PALETTE[color] if isinstance(color, str) else color)
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    nodes = mat.node_tree.nodes
    bsdf = nodes["Principled BSDF"]
    bsdf.inputs["Roughness"].default_value = rough
    bsdf.inputs["Metallic"].default_value = metal
    pixels = paint(kind, color, size, seed)
    img = bpy.data.images.new(name + "_tex", size, size, alpha=False)
    img.pixels.foreach_set(pixels.transpose(1, 0, 2).ravel().astype(np.float32))
    img.pack()
    tex = nodes.new("ShaderNodeTexImage")
    tex.image = img
    tex.interpolation = "Closest"
    mat.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    if emit > 0:
        bsdf.inputs["Emission"].default_value = (*color, 1.0)
        bsdf.inputs["Emission Strength"].default_value = emit
    _MATERIALS[name] = mat
    return mat


# ---------------------------------------------------------------------------------------------
# Chunky low-poly building blocks. A Builder gathers faces of many parts into one mesh; each part
# has a material and, on a rig, the bone that carries it.


def xform(loc=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    """A matrix from a location, Euler degrees and a scale."""
    r = Euler([math.radians(a) for a in rot], "XYZ").to_matrix().to_4x4()
    s = Matrix.Diagonal((*scale, 1.0))
    return Matrix.Translation(loc) @ r @ s


class Builder:
    def __init__(self):
        self.verts = []
        self.faces = []
        self.face_mat = []
        self.vert_bone = []
        self.vert_rigid = []
        self.mats = []
        self.uv_scale = 2.0

    def _mat_index(self, mat):
        if mat not in self.mats:
            self.mats.append(mat)
        return self.mats.index(mat)

    def add(self, verts, faces, mat, m=None, bone=None, rigid=False):
        m = m or Matrix()
        base = len(self.verts)
        self.verts += [m @ Vector(v) for v in verts]
        self.vert_bone += [bone] * len(verts)
        self.vert_rigid += [rigid] * len(verts)
        mi = self._mat_index(mat)
        for f in faces:
            self.faces.append(tuple(base + i for i in f))
            self.face_mat.append(mi)
        return self

    def box(self, size, loc=(0, 0, 0), rot=(0, 0, 0), mat=None, bone=None, taper=1.0, rigid=False):
        """A box of full `size` centred at `loc`; `taper` shrinks its top face (x and y)."""
        sx, sy, sz = (s / 2 for s in size)
        t = taper
        v = [(-sx, -sy, -sz), (sx, -sy, -sz), (sx, sy, -sz), (-sx, sy, -sz),
             (-sx * t, -sy * t, sz), (sx * t, -sy * t, sz), (sx * t, sy * t, sz), (-sx * t, sy * t, sz)]
        f = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]
        return self.add(v, f, mat, xform(loc, rot), bone, rigid)

    def cyl(self, r0, r1, h, loc=(0, 0, 0), rot=(0, 0, 0), mat=None, bone=None, seg=8,
            scale=(1, 1), caps=True, rigid=False):
        """A frustum along local +Z from `loc`: radius r0 at the base, r1 at height h."""
        v = []
        for z, r in ((0, r0), (h, r1)):
            for i in range(seg):
                a = math.tau * i / seg + math.pi / seg
                v.append((math.cos(a) * r * scale[0], math.sin(a) * r * scale[1], z))
        f = [(i, (i + 1) % seg, seg + (i + 1) % seg, seg + i) for i in range(seg)]
        if caps:
            f.append(tuple(reversed(range(seg))))
            f.append(tuple(range(seg, 2 * seg)))
        return self.add(v, f, mat, xform(loc, rot), bone, rigid)

    def limb(self, p0, p1, r0, r1, mat, bone=None, seg=8, squash=(1, 1), rigid=False):
        """A frustum from point p0 (radius r0) to p1 (radius r1)."""
        p0, p1 = Vector(p0), Vector(p1)
        d = p1 - p0
        q = Vector((0, 0, 1)).rotation_difference(d.normalized())
        m = Matrix.Translation(p0) @ q.to_matrix().to_4x4()
        v = []
        for z, r in ((0, r0), (d.length, r1)):
            for i in range(seg):
                a = math.tau * i / seg + math.pi / seg
                v.append((math.cos(a) * r * squash[0], math.sin(a) * r * squash[1], z))
        f = [(i, (i + 1) % seg, seg + (i + 1) % seg, seg + i) for i in range(seg)]
        f.append(tuple(reversed(range(seg))))
        f.append(tuple(range(seg, 2 * seg)))
        return self.add(v, f, mat, m, bone, rigid)

    def ball(self, r, loc=(0, 0, 0), scale=(1, 1, 1), rot=(0, 0, 0), mat=None, bone=None, seg=8,
             rings=5, rigid=False):
        """A low-poly sphere of radius r, stretched by `scale`."""
        v = [(0, 0, -r)]
        for j in range(1, rings):
            phi = math.pi * j / rings - math.pi / 2
            for i in range(seg):
                a = math.tau * i / seg
                v.append((math.cos(a) * math.cos(phi) * r, math.sin(a) * math.cos(phi) * r, math.sin(phi) * r))
        v.append((0, 0, r))
        top = len(v) - 1
        f = [(0, 1 + (i + 1) % seg, 1 + i) for i in range(seg)]
        for j in range(rings - 2):
            a0, a1 = 1 + j * seg, 1 + (j + 1) * seg
            f += [(a0 + i, a0 + (i + 1) % seg, a1 + (i + 1) % seg, a1 + i) for i in range(seg)]
        last = 1 + (rings - 2) * seg
        f += [(last + i, last + (i + 1) % seg, top) for i in range(seg)]
        return self.add(v, f, mat, xform(loc, rot, scale), bone, rigid)

    def torus(self, R, r, loc=(0, 0, 0), rot=(0, 0, 0), mat=None, bone=None, seg=12, sides=6,
              arc=1.0, rigid=False):
        """A ring of tube radius r around local Z; `arc` < 1 leaves it open (a hook, a shackle)."""
        v = []
        n = seg if arc >= 1.0 else seg + 1
        for i in range(n):
            a = math.tau * arc * i / seg
            for k in range(sides):
                b = math.tau * k / sides
                rr = R + math.cos(b) * r
                v.append((math.cos(a) * rr, math.sin(a) * rr, math.sin(b) * r))
        f = []
        for i in range(seg):
            i1 = (i + 1) % n
            for k in range(sides):
                k1 = (k + 1) % sides
                f.append((i * sides + k, i1 * sides + k, i1 * sides + k1, i * sides + k1))
        return self.add(v, f, mat, xform(loc, rot), bone, rigid)

    def center(self, axes=(0, 1, 2)):
        """Move the parts so the middle of their bounds sits at the origin on `axes`: an item's
        origin at its centre of mass, near enough for a chunky prop."""
        lo = [min(v[i] for v in self.verts) for i in range(3)]
        hi = [max(v[i] for v in self.verts) for i in range(3)]
        off = Vector([-(lo[i] + hi[i]) / 2 if i in axes else 0.0 for i in range(3)])
        self.verts = [v + off for v in self.verts]
        return self

    def build(self, name, collection=None):
        """One mesh object with box-projected UVs, flat shaded, materials in part order."""
        me = bpy.data.meshes.new(name)
        me.from_pydata([tuple(v) for v in self.verts], [], self.faces)
        for mat in self.mats:
            me.materials.append(mat)
        for poly, mi in zip(me.polygons, self.face_mat):
            poly.material_index = mi
        uv = me.uv_layers.new(name="UVMap")
        for poly in me.polygons:
            n = poly.normal
            ax = max(range(3), key=lambda i: abs(n[i]))
            u_axis, v_axis = [(1, 2), (0, 2), (0, 1)][ax]
            for li in poly.loop_indices:
                co = me.vertices[me.loops[li].vertex_index].co
                uv.data[li].uv = (co[u_axis] * self.uv_scale, co[v_axis] * self.uv_scale)
        me.validate()
        me.update()
        ob = bpy.data.objects.new(name, me)
        (collection or bpy.context.scene.collection).objects.link(ob)
        return ob


# ---------------------------------------------------------------------------------------------
# Rigs. A skeleton is a list of bones: (name, parent, head, tail, radius). The head and tail give
# the bone's body segment, used for the weights and for the ragdoll capsule written into the file;
# the Blender bone itself always points up (see the top of the file).

RAGDOLL = {}


def armature(name, bones):
    arm = bpy.data.armatures.new(name)
    rig = bpy.data.objects.new(name, arm)
    bpy.context.scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    made = {}
    for bname, parent, head, tail, radius in bones:
        eb = arm.edit_bones.new(bname)
        length = max(0.04, (Vector(tail) - Vector(head)).length)
        eb.head = head
        eb.tail = (head[0], head[1], head[2] + length)
        eb.roll = 0.0
        if parent:
            eb.parent = made[parent]
        made[bname] = eb
        RAGDOLL[bname] = {"head": Vector(head), "tail": Vector(tail), "radius": radius, "parent": parent}
    bpy.ops.object.mode_set(mode="OBJECT")
    for pb in rig.pose.bones:
        pb.rotation_mode = "XYZ"
    return rig


def skin(ob, rig, blend=0.22):
    """Weights: each part rides its bone; near a bone's head its vertices share the weight with
    the parent bone so elbows, knees, neck and waist bend instead of breaking apart."""
    groups = {b.name: ob.vertex_groups.new(name=b.name) for b in rig.data.bones}
    for i, bone in enumerate(_BUILDERS[ob.name].vert_bone):
        if bone is None:
            continue
        info = RAGDOLL[bone]
        co = ob.data.vertices[i].co
        seg = info["tail"] - info["head"]
        t = 0.0 if seg.length < 1e-6 else max(0.0, min(1.0, (co - info["head"]).dot(seg) / seg.length_squared))
        parent = info["parent"]
        if parent and not _BUILDERS[ob.name].vert_rigid[i] and t < blend:
            w = 0.5 + 0.5 * (t / blend)
            groups[bone].add([i], w, "REPLACE")
            groups[parent].add([i], 1.0 - w, "REPLACE")
        else:
            groups[bone].add([i], 1.0, "REPLACE")
    ob.parent = rig
    mod = ob.modifiers.new("Armature", "ARMATURE")
    mod.object = rig


_BUILDERS = {}


def build_skinned(builder, name, rig):
    ob = builder.build(name)
    _BUILDERS[name] = builder
    skin(ob, rig)
    return ob


# ---------------------------------------------------------------------------------------------
# Clips. A clip keys Euler degrees per bone in the bone's own axes, which (every bone pointing up)
# are: x pitches (+x swings a limb backwards and bends the spine forwards), y turns about the
# vertical (+y turns to the model's left), z rolls sideways. Locations are offsets in Blender's
# world axes (z up). Every bone is keyed at both ends so a clip never inherits another's pose.

EVENTS = {}


def clip(rig, name, length, rot=None, loc=None, events=(), loop=True):
    """rot: {bone: [(t, (x, y, z) degrees), ...]}; loc: {bone: [(t, (x, y, z) metres)]};
    events: [(t, "Function") or (t, "Function", {"int": 1})]."""
    # The exporter samples every FRAME_STEP frames: a clip's length is snapped to a whole number
    # of samples (its keys and events stretched to match) so a loop ends on its first pose.
    frames = max(FRAME_STEP, round(length * FPS / FRAME_STEP) * FRAME_STEP)
    k = frames / (length * FPS)
    length = frames / FPS
    rot = {b: [(t * k, v) for t, v in keys] for b, keys in (rot or {}).items()}
    loc = {b: [(t * k, v) for t, v in keys] for b, keys in (loc or {}).items()}
    events = [(e[0] * k, *e[1:]) for e in events]
    act = bpy.data.actions.new(name)
    if rig.animation_data is None:
        rig.animation_data_create()
    rig.animation_data.action = act
    for pb in rig.pose.bones:
        keys = list(rot.get(pb.name, [])) or [(0.0, (0, 0, 0))]
        if loop and keys[-1][0] < length - 1e-4:
            keys.append((length, keys[0][1]))
        elif not loop and keys[-1][0] < length - 1e-4:
            keys.append((length, keys[-1][1]))
        if keys[0][0] > 1e-4:
            keys.insert(0, (0.0, (0, 0, 0)))
        for t, e in keys:
            pb.rotation_euler = [math.radians(a) for a in e]
            pb.keyframe_insert("rotation_euler", frame=1 + t * FPS, group=pb.name)
        lkeys = list(loc.get(pb.name, []))
        if lkeys:
            if loop and lkeys[-1][0] < length - 1e-4:
                lkeys.append((length, lkeys[0][1]))
            for t, p in lkeys:
                pb.location = (p[0], p[2], -p[1])  # world offset -> the up-pointing bone's axes
                pb.keyframe_insert("location", frame=1 + t * FPS, group=pb.name)
        pb.rotation_euler = (0, 0, 0)
        pb.location = (0, 0, 0)
    track = rig.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 1, act)
    track.mute = True
    rig.animation_data.action = None
    evs = []
    for e in events:
        ev = {"time": round(float(e[0]), 4), "function": e[1]}
        if len(e) > 2:
            ev.update(e[2])
        evs.append(ev)
    EVENTS[name] = evs


def swing(period, amp, phase=0.0, offset=0.0, n=8):
    """Keys of a sine swing over one period: [(t, value)], starting at `phase` (0..1)."""
    return [(period * i / n, offset + amp * math.sin(math.tau * (i / n + phase))) for i in range(n + 1)]


def axis_keys(xs=None, ys=None, zs=None):
    """Merge per-axis swings of equal key times into Euler keys."""
    src = [k for k in (xs, ys, zs) if k]
    times = [t for t, _ in src[0]]
    out = []
    for i, t in enumerate(times):
        out.append((t, tuple(k[i][1] if k else 0.0 for k in (xs, ys, zs))))
    return out


def pose_keys(*poses):
    """[(t, {bone: (x, y, z)})] -> {bone: [(t, (x, y, z))]}, bones missing from a pose at zero."""
    bones = set()
    for _, p in poses:
        bones |= set(p)
    return {b: [(t, p.get(b, (0, 0, 0))) for t, p in poses] for b in bones}


# ---------------------------------------------------------------------------------------------
# Export. The exporter writes the glTF binary; then its JSON chunk is rewritten: the armature's
# own node is dropped so the bones sit at the top of the model (Hips, Hips/Spine, ...), each
# animation gets its events in extras, and each bone its ragdoll capsule in extras.


def export(path_rel, animated=False):
    path = os.path.join(MODELS, path_rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(
        filepath=path,
        export_format="GLB",
        export_yup=True,
        export_apply=False,
        export_texcoords=True,
        export_normals=True,
        export_tangents=False,
        export_materials="EXPORT",
        export_colors=False,
        export_cameras=False,
        export_lights=False,
        export_skins=animated,
        export_morph=True,
        export_morph_normal=False,
        export_animations=animated,
        export_nla_strips=True,
        export_force_sampling=True,
        export_frame_step=FRAME_STEP,
        export_optimize_animation_size=True,
        export_def_bones=False,
        export_image_format="AUTO",
    )
    postprocess(path)
    print("wrote", os.path.relpath(path, ROOT), os.path.getsize(path), "bytes")
    return path


def read_glb(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, version, _ = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67 or version != 2:
        raise ValueError(path + ": not a glTF 2 binary")
    jlen, jtype = struct.unpack_from("<II", data, 12)
    doc = json.loads(data[20 : 20 + jlen].decode("utf-8"))
    rest = data[20 + jlen :]
    return doc, rest


def write_glb(path, doc, rest):
    text = json.dumps(doc, separators=(",", ":")).encode("utf-8")
    text += b" " * ((4 - len(text) % 4) % 4)
    total = 12 + 8 + len(text) + len(rest)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, total))
        f.write(struct.pack("<II", len(text), 0x4E4F534A))
        f.write(text)
        f.write(rest)


def _drop_armature_node(doc):
    """Make the armature node's children roots of the scene and delete the node."""
    scene = doc["scenes"][doc.get("scene", 0)]
    nodes = doc["nodes"]
    for idx in list(scene["nodes"]):
        node = nodes[idx]
        is_rig = "mesh" not in node and any(nodes[c].get("name") == "Hips" or "skin" in nodes[c] for c in node.get("children", []))
        if not is_rig:
            continue
        if any(k in node for k in ("translation", "rotation", "scale", "matrix")):
            raise ValueError("the armature object must stay at the origin")
        pos = scene["nodes"].index(idx)
        scene["nodes"][pos : pos + 1] = node.get("children", [])
        remap = {i: (i if i < idx else i - 1) for i in range(len(nodes)) if i != idx}
        del nodes[idx]
        for n in nodes:
            if "children" in n:
                n["children"] = [remap[c] for c in n["children"]]
        for sc in doc["scenes"]:
            sc["nodes"] = [remap[c] for c in sc["nodes"]]
        for sk in doc.get("skins", []):
            sk["joints"] = [remap[j] for j in sk["joints"]]
            if "skeleton" in sk:
                if sk["skeleton"] == idx:
                    del sk["skeleton"]
                else:
                    sk["skeleton"] = remap[sk["skeleton"]]
        for an in doc.get("animations", []):
            for ch in an["channels"]:
                t = ch["target"]
                if "node" in t:
                    if t["node"] == idx:
                        raise ValueError("an animation moves the armature object itself")
                    t["node"] = remap[t["node"]]
        return


# Ragdoll joint limits by the end of a bone's name (degrees): knees and elbows are hinges about
# the model's x axis (knees fold backwards, elbows forwards), everything else a cone of `swing`
# with `twist` about the bone.
JOINT_LIMITS = [
    ("LowerLeg", {"hinge": [0, 140]}),
    ("LowerArm", {"hinge": [-140, 0]}),
    ("UpperArm", {"swing": 85, "twist": 45}),
    ("UpperLeg", {"swing": 70, "twist": 20}),
    ("Foot", {"swing": 25, "twist": 10}),
    ("Hand", {"swing": 45, "twist": 30}),
    ("Head", {"swing": 40, "twist": 45}),
    ("Neck", {"swing": 30, "twist": 30}),
    ("Jaw", {"hinge": [0, 35]}),
    ("Tail", {"swing": 45, "twist": 10}),
]
DEFAULT_LIMITS = {"swing": 25, "twist": 15}


def joint_limits(name):
    return next((dict(v) for end, v in JOINT_LIMITS if name.endswith(end)), dict(DEFAULT_LIMITS))


def postprocess(path):
    doc, rest = read_glb(path)
    _drop_armature_node(doc)
    for an in doc.get("animations", []):
        evs = EVENTS.get(an["name"], [])
        an.setdefault("extras", {})["events"] = evs
    for n in doc["nodes"]:
        info = RAGDOLL.get(n.get("name"))
        if info and "mesh" not in n:
            seg = info["tail"] - info["head"]
            # Blender (x, y, z) -> game (x, z, -y)
            n.setdefault("extras", {})["ragdoll"] = {
                "radius": round(info["radius"], 3),
                "length": round(seg.length, 3),
                "direction": [round(c, 3) for c in (seg.x, seg.z, -seg.y)],
                "limits": joint_limits(n["name"]),
            }
    doc.setdefault("asset", {})["generator"] = "Vorhask's Farm model scripts (Blender)"
    write_glb(path, doc, rest)


def arg_list():
    """The script's own arguments (after Blender's `--`)."""
    return sys.argv[sys.argv.index("--") + 1 :] if "--" in sys.argv else []


# ---------------------------------------------------------------------------------------------
# Props. A props script lists its props as functions returning the root object (children are
# the moving parts, placed at their pivots); `run_props` exports each to assets/models/props/.


def child(parent, ob, pivot):
    """Hang `ob` (built around its own pivot) under `parent` at `pivot`."""
    ob.parent = parent
    ob.location = pivot
    return ob


def on_bone(rig, bone, name, builder=None, at=None):
    """A node riding `bone` of `rig`, exported as a child of the bone's node: a mesh from
    `builder` (authored in the model's axes, where it sits at rest) or, without one, an empty
    at `at` (the bone's head by default): a point the game attaches things to."""
    data = builder.build(name + "_tmp") if builder else None
    if data:
        ob, data = data, data.data
        bpy.data.objects.remove(ob)
    ob = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(ob)
    rest = rig.data.bones[bone]
    tail = rest.matrix_local @ Matrix.Translation((0, rest.length, 0))  # a bone's child hangs at its tail
    ob.parent = rig
    ob.parent_type = "BONE"
    ob.parent_bone = bone
    ob.matrix_parent_inverse = Matrix()
    point = Matrix() if builder else Matrix.Translation(at if at is not None else rest.head_local)
    ob.matrix_basis = tail.inverted() @ point
    return ob


def run_props(props, only=None):
    names = only or list(props)
    for name in names:
        if name not in props:
            raise SystemExit("no prop named " + name)
        reset()
        props[name]()
        export(os.path.join("props", name + ".glb"))
