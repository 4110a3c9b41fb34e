#!/usr/bin/env python3
"""Writes the farm's parametric architecture: the house's floors, ceilings, roof, outer walls
with their doorways, partitions and stairs (assets/prefabs/arch/Casa.json, the prefab the room
file assets/prefabs/rooms/Casa.json places). Everything else of the farm is hand-edited JSON;
only what this script writes is generated. Change the numbers here and run it again:

    python3 tools/scene/make_arquitectura.py            # rewrites assets/prefabs/arch/
    python3 tools/scene/make_arquitectura.py --check    # fails when the committed files differ

Units are metres and degrees; +X is east, +Y up, +Z north. The house stands north of the
yard with its front door in the middle of the south wall (docs/LEVEL.md)."""

import filecmp
import json
import math
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
PREFABS = os.path.join(ASSETS, "prefabs")
sys.path.insert(0, HERE)
import scenejson  # noqa: E402


def project_layers():
    """The physics layers of the project (assets/project.json), by name."""
    with open(os.path.join(ASSETS, "project.json"), encoding="utf-8") as f:
        table = json.load(f)["layers"]
    return {name: int(number) for number, name in table.items()}


LAYERS = project_layers()
ESTATICO, PISO_AGENTE, TECHO = LAYERS["Estatico"], LAYERS["PisoAgente"], LAYERS["Techo"]

# Colours of the surfaces (linear RGBA).
WOOD = {"color": [0.55, 0.38, 0.24, 1], "pattern": "WoodPlanks", "patternScale": 0.5}
DARK_WOOD = {"color": [0.35, 0.24, 0.15, 1], "pattern": "WoodPlanks", "patternScale": 0.5}
BRICK = {"color": [0.62, 0.3, 0.22, 1], "pattern": "Brick", "patternScale": 0.5}
PLASTER = {"color": [0.78, 0.74, 0.66, 1], "pattern": "Plaster", "patternScale": 0.5}
ROOF = {"color": [0.3, 0.2, 0.18, 1], "pattern": "WoodPlanks", "patternScale": 1.0}

# The house: ground floor 0..3 m, upper floor 3..6 m.
HX0, HX1, HZ0, HZ1 = -6.0, 6.0, 4.0, 14.0
STOREY = 3.0
WALL = 0.2
DOOR_W, DOOR_H = 1.2, 2.2


def snake(name):
    """The id of an object from its name: "MuroSurAlto_0" -> "muro_sur_alto_0"."""
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name).lower()


def obj(name, position=None, rotation=None, scale=None, components=None, children=None,
        tag=None, layer=None):
    o = {"name": name, "id": snake(name)}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    t = {}
    if position is not None:
        t["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        t["rotation"] = [round(v, 4) for v in rotation]
    if scale is not None:
        t["scale"] = [round(v, 4) for v in scale]
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def block(name, center, size, material, tag=None, layer=ESTATICO, collider=True):
    """A static box of the building: drawn and solid."""
    comps = [comp("MeshRenderer", mesh="Box", material=material, isStatic=True)]
    if collider:
        comps.append(comp("BoxCollider"))
    return obj(name, center, None, size, comps, tag=tag, layer=layer)


def wall(name, a, b, y0, y1, material, doors=(), tag="brick"):
    """A straight wall from a to b (x, z) between heights y0 and y1, with doorways given as
    (distance along the wall to the door's middle, width, height)."""
    ax, az = a
    bx, bz = b
    length = math.hypot(bx - ax, bz - az)
    ux, uz = (bx - ax) / length, (bz - az) / length
    along_x = abs(ux) > 0.5
    pieces = []
    start = 0.0
    spans = []
    for mid, width, height in sorted(doors):
        spans.append((start, mid - width / 2, y1 - y0))
        if height < y1 - y0:
            spans.append((mid - width / 2, mid + width / 2, None, height))
        start = mid + width / 2
    spans.append((start, length, y1 - y0))
    for i, span in enumerate(spans):
        s0, s1 = span[0], span[1]
        if s1 - s0 < 1e-3:
            continue
        mid = (s0 + s1) / 2
        cx, cz = ax + ux * mid, az + uz * mid
        if len(span) == 4:  # lintel over a doorway
            bottom = y0 + span[3]
            cy, h = (bottom + y1) / 2, y1 - bottom
        else:
            cy, h = (y0 + y1) / 2, y1 - y0
        size = [s1 - s0, h, WALL] if along_x else [WALL, h, s1 - s0]
        pieces.append(block(f"{name}_{i}", [cx, cy, cz], size, material, tag=tag))
    return obj(name, children=pieces)


def floor_piece(name, x0, x1, z0, z1, y, material, tag, thickness=0.2):
    return block(name, [(x0 + x1) / 2, y - thickness / 2, (z0 + z1) / 2],
                 [x1 - x0, thickness, z1 - z0], material, tag=tag, layer=PISO_AGENTE)


def ramp(name, x0, x1, z0, z1, y0, y1):
    """Stairs rising from z0 (height y0) to z1 (height y1): drawn as steps, walked as a ramp."""
    run, rise = z1 - z0, y1 - y0
    angle = math.degrees(math.atan2(rise, run))
    length = math.hypot(run, rise)
    cx, cy, cz = (x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2
    steps = obj(f"{name}_Peldanos", [cx, cy, cz], None, [x1 - x0, rise, run],
                [comp("MeshRenderer", mesh="Stairs", material=DARK_WOOD, isStatic=True)])
    # The ramp's top face runs along the steps' noses.
    walk = obj(f"{name}_Rampa", [cx, cy - 0.05, cz], [-angle, 0, 0], [x1 - x0, 0.1, length],
               [comp("BoxCollider")], tag="Escalera", layer=PISO_AGENTE)
    return obj(name, children=[steps, walk])


def house():
    g, up, top = 0.0, STOREY, 2 * STOREY
    parts = []
    # Floors. The ground floor is wood; the bathroom has a tiled (brick) floor. The upper floor
    # leaves the stairwell open (x -6..-4.4, z 6..11).
    parts.append(obj("PlantaBaja", children=[
        floor_piece("SueloSalon", HX0, 1.5, HZ0, HZ1, g + 0.02, WOOD, "wood"),
        floor_piece("SueloCocina", 1.5, HX1, HZ0, 9, g + 0.02, WOOD, "wood"),
        floor_piece("SueloBano", 1.5, HX1, 9, HZ1, g + 0.02, BRICK, "brick"),
    ]))
    parts.append(obj("PlantaAlta", children=[
        floor_piece("SueloPasillo", HX0, -4.4, 11, HZ1, up, WOOD, "wood"),
        floor_piece("SueloDescansillo", HX0, -4.4, HZ0, 6, up, WOOD, "wood"),
        floor_piece("SueloDormitorio1", -4.4, 1.5, HZ0, HZ1, up, WOOD, "wood"),
        floor_piece("SueloDormitorio2", 1.5, HX1, HZ0, 9, up, WOOD, "wood"),
        floor_piece("SueloDormitorio3", 1.5, HX1, 9, HZ1, up, WOOD, "wood"),
    ]))
    # The underside of the upper floor is the ground floor's ceiling.
    parts.append(obj("Techos", children=[
        block("TechoPlantaBaja", [0.8, up - 0.25, 9], [10.4, 0.05, 10], PLASTER, layer=TECHO,
              collider=False),
        block("Tejado", [0, top + 0.15, 9], [12.4, 0.3, 10.4], ROOF, tag="wood", layer=TECHO),
    ]))
    # Outer walls: brick. Front door in the middle of the south wall, back door to the north.
    front = [(0 - HX0, DOOR_W, DOOR_H)]  # x = 0 on a wall that runs west to east
    parts.append(obj("Fachada", children=[
        wall("MuroSur", (HX0, HZ0), (HX1, HZ0), g, up, BRICK, front),
        wall("MuroSurAlto", (HX0, HZ0), (HX1, HZ0), up, top, BRICK, [(3.0, 1.0, 1.0)]),
        wall("MuroNorte", (HX0, HZ1), (HX1, HZ1), g, up, BRICK, [(9.0, DOOR_W - 0.2, DOOR_H)]),
        wall("MuroNorteAlto", (HX0, HZ1), (HX1, HZ1), up, top, BRICK),
        wall("MuroOeste", (HX0, HZ0), (HX0, HZ1), g, top, BRICK),
        wall("MuroEste", (HX1, HZ0), (HX1, HZ1), g, top, BRICK, [(2.5, 1.0, 1.2)]),
    ]))
    # Inner walls: plaster over wood. Doorways from the hall to the kitchen and the bathroom.
    parts.append(obj("Tabiques", children=[
        wall("TabiqueSalonCocina", (1.5, HZ0), (1.5, HZ1), g, up, PLASTER,
             [(2.5, DOOR_W, DOOR_H), (7.5, DOOR_W, DOOR_H)], tag="wood"),
        wall("TabiqueCocinaBano", (1.5, 9), (HX1, 9), g, up, PLASTER, [(2.2, DOOR_W, DOOR_H)],
             tag="wood"),
        wall("TabiqueEscalera", (-4.4, 6), (-4.4, 11), up, top, PLASTER, [], tag="wood"),
        wall("TabiqueDormitorios", (1.5, HZ0), (1.5, HZ1), up, top, PLASTER,
             [(2.5, DOOR_W, DOOR_H), (7.5, DOOR_W, DOOR_H)], tag="wood"),
        wall("TabiqueDormitorio23", (1.5, 9), (HX1, 9), up, top, PLASTER, [], tag="wood"),
        wall("TabiqueDormitorio1", (-4.4, HZ0), (-4.4, 6), up, top, PLASTER, [], tag="wood"),
        wall("TabiquePasillo", (-4.4, 11), (-4.4, HZ1), up, top, PLASTER,
             [(1.5, DOOR_W, DOOR_H)], tag="wood"),
    ]))
    # The stairs run north along the west wall from the hall to the upper corridor.
    parts.append(ramp("Escalera", -5.9, -4.5, 6.0, 11.0, g, up))
    return obj("Estructura", children=parts)


# Generated files, relative to the prefabs folder.
FILES = {
    os.path.join("arch", "Casa.json"): lambda: {"object": house()},
}


def write_all(prefabs):
    for rel, make in FILES.items():
        path = os.path.join(prefabs, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(scenejson.dumps(make()))
        yield path


def check():
    """Regenerates into a temporary folder and compares with the committed files."""
    with tempfile.TemporaryDirectory() as tmp:
        list(write_all(tmp))
        stale = [rel for rel in FILES
                 if not os.path.exists(os.path.join(PREFABS, rel))
                 or not filecmp.cmp(os.path.join(tmp, rel), os.path.join(PREFABS, rel),
                                    shallow=False)]
        generated = {os.path.normpath(rel) for rel in FILES}
        arch = os.path.join(PREFABS, "arch")
        strays = [os.path.join("arch", n) for n in sorted(os.listdir(arch))
                  if os.path.join("arch", n) not in generated] if os.path.isdir(arch) else []
    for rel in stale:
        print(f"assets/prefabs/{rel}: differs from what tools/scene/make_arquitectura.py "
              "writes; run the script and commit its output")
    for rel in strays:
        print(f"assets/prefabs/{rel}: not written by tools/scene/make_arquitectura.py "
              "(arch/ holds generated files only)")
    return 1 if stale or strays else 0


def main():
    if sys.argv[1:] == ["--check"]:
        sys.exit(check())
    for path in write_all(sys.argv[1] if len(sys.argv) > 1 else PREFABS):
        print(f"wrote {os.path.normpath(path)}")


if __name__ == "__main__":
    main()
