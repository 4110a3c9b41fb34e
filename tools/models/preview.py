# Pictures to judge the models by: a turntable of a character (four views in one strip, optionally
# posed at a moment of one of its clips) or a shelf of props, in dim cold light like the farm at
# night. Writes PNGs under build/models_preview/ (never committed).
#   blender -b --python tools/models/preview.py -- carnicero [clip [seconds]]
#   blender -b --python tools/models/preview.py -- shelf props_items [props_puzzle ...]
#   blender -b --python tools/models/preview.py -- far carnicero [clip [seconds]]   (10 m, dark)
import importlib
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bpy  # noqa: E402
import numpy as np  # noqa: E402

import modelkit as mk  # noqa: E402

OUT = os.path.join(mk.ROOT, "build", "models_preview")


def setup(night=True, res=(320, 400)):
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = 12
    scene.cycles.use_denoising = False
    scene.render.threads_mode = "FIXED"
    scene.render.threads = 4  # the machine is shared
    scene.render.resolution_x, scene.render.resolution_y = res
    scene.render.film_transparent = False
    world = bpy.data.worlds.new("night")
    world.use_nodes = True
    bg = world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = (0.02, 0.025, 0.04, 1) if night else (0.3, 0.3, 0.3, 1)
    bg.inputs["Strength"].default_value = 1.0
    scene.world = world
    key = bpy.data.objects.new("key", bpy.data.lights.new("key", "SPOT"))
    key.data.energy = 900 if night else 2000
    key.data.spot_size = math.radians(70)
    key.data.color = (0.75, 0.8, 1.0) if night else (1, 1, 1)
    key.location = (2.5, -3.5, 3.2)
    key.rotation_euler = (math.radians(55), 0, math.radians(35))
    scene.collection.objects.link(key)
    fill = bpy.data.objects.new("fill", bpy.data.lights.new("fill", "POINT"))
    fill.data.energy = 60
    fill.data.color = (1.0, 0.6, 0.3)
    fill.location = (-2.0, -1.0, 1.0)
    scene.collection.objects.link(fill)
    floor = mk.Builder().box((12, 12, 0.02), loc=(0, 0, -0.01), mat=mk.material("floor", "wood_dark", "wood")).build("floor")
    floor.hide_select = True


def camera(loc, target, lens=50):
    cam = bpy.data.objects.new("cam", bpy.data.cameras.new("cam"))
    cam.data.lens = lens
    bpy.context.scene.collection.objects.link(cam)
    cam.location = loc
    d = mk.Vector(target) - mk.Vector(loc)
    cam.rotation_euler = d.to_track_quat("-Z", "Y").to_euler()
    bpy.context.scene.camera = cam
    return cam


def render(path):
    bpy.context.scene.render.filepath = path
    bpy.ops.render.render(write_still=True)
    img = bpy.data.images.load(path)
    w, h = img.size
    px = np.array(img.pixels[:], dtype=np.float32).reshape(h, w, 4)
    bpy.data.images.remove(img)
    return px


def save_strip(frames, path):
    strip = np.concatenate(frames, axis=1)
    h, w = strip.shape[:2]
    img = bpy.data.images.new("strip", w, h)
    img.pixels.foreach_set(strip.ravel())
    img.filepath_raw = path
    img.file_format = "PNG"
    img.save()
    print("picture", os.path.relpath(path, mk.ROOT))


def turntable(name, clip=None, at=0.0):
    mod = importlib.import_module(name)
    rig = mod.build()
    if hasattr(mod, "clips"):
        mod.clips(rig)
    if clip:
        track = rig.animation_data.nla_tracks[clip]
        rig.animation_data.action = track.strips[0].action
        bpy.context.scene.frame_set(int(1 + at * mk.FPS))
    setup()
    low = min((rig.matrix_world @ b.head_local).z for b in rig.data.bones)
    if low < 0.1:  # the hand sits round the origin: lift it off the floor
        rig.location.z = 0.25 - low
        bpy.context.view_layer.update()
    height = max((rig.matrix_world @ b.head_local).z for b in rig.data.bones) + 0.2
    length = max(abs((rig.matrix_world @ b.head_local).y) for b in rig.data.bones) * 2
    frames = []
    dist = max(height * 1.9, length * 1.7)
    cam = camera((0, -dist, height * 0.55), (0, 0, height * 0.5))
    for k, ang in enumerate((0, 90, 180, 300)):
        a = math.radians(ang)
        cam.location = (math.sin(a) * dist, -math.cos(a) * dist, height * 0.55)
        d = mk.Vector((0, 0, height * 0.5)) - cam.location
        cam.rotation_euler = d.to_track_quat("-Z", "Y").to_euler()
        frames.append(render(os.path.join(OUT, f"{name}_{k}.png")))
    suffix = f"_{clip}_{at:g}" if clip else ""
    save_strip(frames, os.path.join(OUT, f"{name}{suffix}_turntable.png"))


def far(name, clip=None, at=0.0, distance=10.0):
    """The character at `distance` metres in a dark corridor, lit only by a weak lamp behind the
    viewer, through a lens near the game's field of view."""
    mod = importlib.import_module(name)
    rig = mod.build()
    if hasattr(mod, "clips"):
        mod.clips(rig)
    if clip:
        rig.animation_data.action = rig.animation_data.nla_tracks[clip].strips[0].action
        bpy.context.scene.frame_set(int(1 + at * mk.FPS))
    setup(res=(640, 360))
    for light in ("key", "fill"):
        bpy.data.objects.remove(bpy.data.objects[light])
    lamp = bpy.data.objects.new("lamp", bpy.data.lights.new("lamp", "POINT"))
    lamp.data.energy = 120
    lamp.data.color = (0.8, 0.85, 1.0)
    lamp.location = (0.5, -distance + 1.0, 2.2)
    bpy.context.scene.collection.objects.link(lamp)
    wall = mk.material("corridor", "brick", "brick")
    for x in (-1.2, 1.2):
        mk.Builder().box((0.1, distance + 4, 2.6), loc=(x, -distance / 2 + 1, 1.3), mat=wall).build("wall")
    camera((0, -distance, 1.65), (0, 0, 1.3), lens=28)
    path = os.path.join(OUT, f"{name}_far_{distance:g}m.png")
    render(path)
    print("picture", os.path.relpath(path, mk.ROOT))


def shelf(modules):
    """Every prop of the modules on rows, seen from 3 m in front."""
    mk.reset()
    objs = []
    for name in modules:
        mod = importlib.import_module(name)
        for fn in mod.PROPS.values():
            objs.append(fn())
    setup(res=(1280, 720))
    # lay them out on rows, the small things in front

    def height(ob):
        return max((ob.matrix_world @ mk.Vector(c)).z for c in ob.bound_box)

    objs.sort(key=height)
    x, row_y, row_h = 0.0, 0.0, 0.0
    widest = max(max((ob.matrix_world @ mk.Vector(c)).x for c in ob.bound_box) - min((ob.matrix_world @ mk.Vector(c)).x for c in ob.bound_box) for ob in objs)
    width = max(3.0, widest * 3.5)
    for ob in objs:
        pts = [ob.matrix_world @ mk.Vector(c) for c in ob.bound_box]
        for child in ob.children_recursive:
            pts += [child.matrix_world @ mk.Vector(c) for c in child.bound_box]
        lo = mk.Vector((min(p.x for p in pts), min(p.y for p in pts), min(p.z for p in pts)))
        hi = mk.Vector((max(p.x for p in pts), max(p.y for p in pts), max(p.z for p in pts)))
        size = hi - lo
        if x + size.x > width:
            x, row_y = 0.0, row_y + row_h + 0.3
            row_h = 0.0
        ob.location += mk.Vector((x - lo.x - width / 2, row_y - lo.y, -lo.z + 0.01))
        x += size.x + 0.15
        row_h = max(row_h, size.y)
    depth = row_y + row_h
    # eye height, three metres in front of the first row, a lens near the game's field of view
    away = max(3.0, width)
    camera((0, -away, 1.6 + depth * 0.3), (0, depth * 0.4, 0.1), lens=28)
    path = os.path.join(OUT, "shelf_" + "_".join(modules) + ".png")
    render(path)
    print("picture", os.path.relpath(path, mk.ROOT))


if __name__ == "__main__":
    args = mk.arg_list()
    os.makedirs(OUT, exist_ok=True)
    if args[0] == "shelf":
        shelf(args[1:])
    elif args[0] == "far":
        far(args[1], args[2] if len(args) > 2 else None, float(args[3]) if len(args) > 3 else 0.0)
    else:
        turntable(args[0], args[1] if len(args) > 1 else None, float(args[2]) if len(args) > 2 else 0.0)
