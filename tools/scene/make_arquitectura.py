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
DEFAULT = LAYERS["Default"]

# Colours of the surfaces (linear RGBA).
WOOD = {"color": [0.55, 0.38, 0.24, 1], "pattern": "WoodPlanks", "patternScale": 0.5}
DARK_WOOD = {"color": [0.35, 0.24, 0.15, 1], "pattern": "WoodPlanks", "patternScale": 0.5}
BRICK = {"color": [0.62, 0.3, 0.22, 1], "pattern": "Brick", "patternScale": 0.5}
PLASTER = {"color": [0.78, 0.74, 0.66, 1], "pattern": "Plaster", "patternScale": 0.5}
# Window glass: drawn see-through (alpha below 1 goes to the blended pass) with a faint sheen.
GLASS = {"color": [0.55, 0.65, 0.72, 0.22], "smoothness": 0.9}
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


def frame(name, cx, cz, along_x, y0, width, height, sill=0.0):
    """The wooden frame round an opening whose middle is at (cx, cz): two jambs and a head (and
    a sill under a window), a little thicker than the wall so that they stand out of it. Drawn
    only: the wall's own pieces are what the body and the navmesh meet."""
    t, d = 0.08, WALL + 0.08
    pieces = []
    for i, side in enumerate((-1, 1)):
        off = side * (width / 2 + t / 2)
        x, z = (cx + off, cz) if along_x else (cx, cz + off)
        size = [t, height - sill + t, d] if along_x else [d, height - sill + t, t]
        pieces.append(obj(f"{name}_Jamba{i}", [x, y0 + (sill + height + t) / 2, z], None, size,
                          [comp("MeshRenderer", mesh="Box", material=DARK_WOOD, isStatic=True)]))
    size = [width + 2 * t, t, d] if along_x else [d, t, width + 2 * t]
    pieces.append(obj(f"{name}_Dintel", [cx, y0 + height + t / 2, cz], None, size,
                      [comp("MeshRenderer", mesh="Box", material=DARK_WOOD, isStatic=True)]))
    if sill > 0:
        size = [width + 2 * t, t, d] if along_x else [d, t, width + 2 * t]
        pieces.append(obj(f"{name}_Alfeizar", [cx, y0 + sill - t / 2, cz], None, size,
                          [comp("MeshRenderer", mesh="Box", material=DARK_WOOD, isStatic=True)]))
    return pieces


def glass_pane(name, cx, cz, along_x, y0, width, sill, top):
    """The pane in a window: solid for bodies and thrown things, but on the Default layer, which
    neither the butcher's sight nor the sound occlusion tests, so he sees through it while the
    walls still hide the player."""
    size = [width, top - sill, 0.02] if along_x else [0.02, top - sill, width]
    return obj(name, [cx, y0 + (sill + top) / 2, cz], None, size,
               [comp("MeshRenderer", mesh="Box", material=GLASS, castShadows=False),
                comp("BoxCollider")], tag="glass", layer=DEFAULT)


def wall(name, a, b, y0, y1, material, doors=(), tag="brick", windows=(), frames=True):
    """A straight wall from a to b (x, z) between heights y0 and y1, with doorways given as
    (distance along the wall to the door's middle, width, height) and windows as (distance to
    the middle, width, sill height, top height[, glazed]). Doorways at least 1.9 m high and
    windows get a wooden frame; windows a pane of glass unless `glazed` is False (a prop closes
    them: the boarded window, the window the shotgun breaks)."""
    ax, az = a
    bx, bz = b
    length = math.hypot(bx - ax, bz - az)
    ux, uz = (bx - ax) / length, (bz - az) / length
    along_x = abs(ux) > 0.5
    openings = [(m, w, 0.0, h) for m, w, h in doors] + [(m, w, s, t) for m, w, s, t, *_ in windows]
    pieces = []
    start = 0.0
    spans = []  # (from, to, bottom, top) along the wall, heights above y0
    for mid, width, sill, top in sorted(openings):
        spans.append((start, mid - width / 2, 0.0, y1 - y0))
        if top < y1 - y0:
            spans.append((mid - width / 2, mid + width / 2, top, y1 - y0))  # lintel
        if sill > 0:
            spans.append((mid - width / 2, mid + width / 2, 0.0, sill))  # under a window
        start = mid + width / 2
    spans.append((start, length, 0.0, y1 - y0))
    for i, (s0, s1, bottom, top) in enumerate(spans):
        if s1 - s0 < 1e-3:
            continue
        mid = (s0 + s1) / 2
        cx, cz = ax + ux * mid, az + uz * mid
        cy, h = y0 + (bottom + top) / 2, top - bottom
        size = [s1 - s0, h, WALL] if along_x else [WALL, h, s1 - s0]
        pieces.append(block(f"{name}_{i}", [cx, cy, cz], size, material, tag=tag))
    if frames:
        for i, (mid, width, sill, top) in enumerate(sorted(openings)):
            if sill == 0 and top < 1.9:
                continue  # a low opening (a crawl hole, the kitchen's window entrance)
            cx, cz = ax + ux * mid, az + uz * mid
            pieces += frame(f"{name}_Marco{i}", cx, cz, along_x, y0, width, top, sill)
    for i, (mid, width, sill, top, *glazed) in enumerate(sorted(windows)):
        if glazed and not glazed[0]:
            continue
        cx, cz = ax + ux * mid, az + uz * mid
        pieces.append(glass_pane(f"{name}_Cristal{i}", cx, cz, along_x, y0, width, sill, top))
    return obj(name, children=pieces)


def floor_piece(name, x0, x1, z0, z1, y, material, tag, thickness=0.2):
    """A floor slab; its tag is the surface the footsteps sound of: "wood", "brick" (tiles),
    "concrete", "metal", "dirt", "hay" or "grass"."""
    return block(name, [(x0 + x1) / 2, y - thickness / 2, (z0 + z1) / 2],
                 [x1 - x0, thickness, z1 - z0], material, tag=tag, layer=PISO_AGENTE)


def floor_with_hole(name, x0, x1, z0, z1, hole, y, material, tag):
    """A floor over x0..x1, z0..z1 leaving the rectangle `hole` (hx0, hx1, hz0, hz1) open: up
    to four pieces round it."""
    hx0, hx1, hz0, hz1 = hole
    rects = [(x0, x1, z0, hz0), (x0, x1, hz1, z1), (x0, hx0, hz0, hz1), (hx1, x1, hz0, hz1)]
    return obj(name, children=[
        floor_piece(f"{name}_{i}", a, b, c, d, y, material, tag)
        for i, (a, b, c, d) in enumerate(rects) if b - a > 1e-3 and d - c > 1e-3])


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


def rail(name, a, b, y, material=DARK_WOOD, height=1.0):
    """A banister from a to b (x, z) standing on the floor at y: solid, so that nobody walks
    off into a stairwell."""
    (ax, az), (bx, bz) = a, b
    along_x = abs(bx - ax) > abs(bz - az)
    size = [abs(bx - ax), height, 0.08] if along_x else [0.08, height, abs(bz - az)]
    return block(name, [(ax + bx) / 2, y + height / 2, (az + bz) / 2], size, material,
                 tag="wood")


def box_walls(prefix, x0, x1, z0, z1, y0, y1, material, doors=None, windows=None, tag="brick"):
    """The four walls of a rectangular building; `doors` and `windows` map a side ("S", "N",
    "W", "E") to its openings, measured from the west end (S, N) or the south end (W, E)."""
    doors, windows = doors or {}, windows or {}
    ends = {"S": ((x0, z0), (x1, z0)), "N": ((x0, z1), (x1, z1)),
            "W": ((x0, z0), (x0, z1)), "E": ((x1, z0), (x1, z1))}
    names = {"S": "Sur", "N": "Norte", "W": "Oeste", "E": "Este"}
    return [wall(f"{prefix}{names[k]}", a, b, y0, y1, material, doors.get(k, ()), tag,
                 windows.get(k, ())) for k, (a, b) in ends.items()]


def flat_roof(name, x0, x1, z0, z1, y, material=ROOF, thickness=0.25, hole=None):
    """A flat roof resting on the walls: a ceiling for the crouch test. `hole` (hx0, hx1, hz0,
    hz1) leaves an opening (a hatch's): the roof is then up to four slabs round it."""
    x0, x1, z0, z1 = x0 - 0.2, x1 + 0.2, z0 - 0.2, z1 + 0.2  # the eaves overhang the walls
    if hole is None:
        return block(name, [(x0 + x1) / 2, y + thickness / 2, (z0 + z1) / 2],
                     [x1 - x0, thickness, z1 - z0], material, tag="wood", layer=TECHO)
    hx0, hx1, hz0, hz1 = hole
    rects = [(x0, x1, z0, hz0), (x0, x1, hz1, z1), (x0, hx0, hz0, hz1), (hx1, x1, hz0, hz1)]
    return obj(name, children=[
        block(f"{name}_{i}", [(a + b) / 2, y + thickness / 2, (c + d) / 2],
              [b - a, thickness, d - c], material, tag="wood", layer=TECHO)
        for i, (a, b, c, d) in enumerate(rects) if b - a > 1e-3 and d - c > 1e-3])


def gable_roof(name, x0, x1, z0, z1, y, rise, material=ROOF, gap=None):
    """A pitched roof over x0..x1, z0..z1 from eaves at y to a ridge `rise` higher, the ridge
    running east-west; the gable ends are stepped walls. `gap` (x0, x1) leaves a hole in the
    lower half of the south slope (the roof entrance)."""
    half = (z1 - z0) / 2 + 0.3
    angle = math.degrees(math.atan2(rise, half))
    slope = math.hypot(half, rise)
    zm = (z0 + z1) / 2
    pieces = []

    def slab(label, xa, xb, f0, f1, south):
        # f0..f1: the part of the slope covered, 0 at the eaves and 1 at the ridge.
        f = (f0 + f1) / 2
        z = (z0 - 0.3 + half * f) if south else (z1 + 0.3 - half * f)
        pieces.append(obj(label, [(xa + xb) / 2, y + rise * f, z],
                          [-angle if south else angle, 0, 0],
                          [xb - xa, 0.15, slope * (f1 - f0)],
                          [comp("MeshRenderer", mesh="Box", material=material, isStatic=True),
                           comp("BoxCollider")], tag="wood", layer=TECHO))

    ex0, ex1 = x0 - 0.3, x1 + 0.3
    if gap:
        slab(f"{name}_Sur0", ex0, gap[0], 0, 1, True)
        slab(f"{name}_Sur1", gap[0], gap[1], 0.5, 1, True)
        slab(f"{name}_Sur2", gap[1], ex1, 0, 1, True)
    else:
        slab(f"{name}_Sur", ex0, ex1, 0, 1, True)
    slab(f"{name}_Norte", ex0, ex1, 0, 1, False)
    for side, x in (("Oeste", x0), ("Este", x1)):
        for i in range(3):
            f0, f1 = i / 3, (i + 1) / 3
            width = (z1 - z0) * (1 - f0)
            pieces.append(block(f"{name}_Hastial{side}{i}",
                                [x, y + rise * (f0 + f1) / 2, zm],
                                [WALL, rise / 3, width], BRICK, tag="brick"))
    return obj(name, children=pieces)


def house():
    g, up, top = 0.0, STOREY, 2 * STOREY
    attic = top + 0.3
    parts = []
    # Floors. The ground floor is wood; the bathroom has a tiled (brick) floor. The hall leaves
    # the cellar's stairwell open east of the main stairs; the upper floor leaves the main
    # stairwell open (x -6..-4.4, z 6..11).
    parts.append(obj("PlantaBaja", children=[
        floor_with_hole("SueloSalon", HX0, 1.5, HZ0, HZ1, CELLAR_HOLE, g + 0.02, WOOD, "wood"),
        floor_piece("SueloCocina", 1.5, HX1, HZ0, 9, g + 0.02, WOOD, "wood"),
        floor_piece("SueloBano", 1.5, HX1, 9, HZ1, g + 0.02, BRICK, "brick"),
    ]))
    parts.append(obj("PlantaAlta", children=[
        floor_piece("SueloPasillo", HX0, -4.4, 11, HZ1, up, WOOD, "wood"),
        floor_piece("SueloDescansillo", HX0, -4.4, HZ0, 6, up, WOOD, "wood"),
        floor_piece("SueloDormitorio1", -4.4, 1.5, HZ0, HZ1, up, WOOD, "wood"),
        floor_piece("SueloDormitorio2", 1.5, HX1, HZ0, 9, up, WOOD, "wood"),
        floor_piece("SueloHabitacionEsposas", 1.5, HX1, 9, HZ1, up, WOOD, "wood"),
    ]))
    # The attic's floor rests on the upper walls and leaves the attic stairs' hole open, and the
    # hole under the loose boards that give way (rooms/Sensores) to the handcuffs room below.
    parts.append(obj("PlantaGuardilla", children=[
        floor_with_hole("SueloGuardilla", HX0, ATTIC_FLOOR_SPLIT, HZ0, HZ1, ATTIC_HOLE, attic,
                        DARK_WOOD, "wood"),
        floor_with_hole("SueloGuardillaEste", ATTIC_FLOOR_SPLIT, HX1, HZ0, HZ1, LOOSE_BOARDS_HOLE,
                        attic, DARK_WOOD, "wood"),
        rail("BarandillaGuardillaOeste", (ATTIC_HOLE[0], ATTIC_HOLE[2]),
             (ATTIC_HOLE[0], ATTIC_HOLE[3]), attic),
        rail("BarandillaGuardillaEste", (ATTIC_HOLE[1], ATTIC_HOLE[2]),
             (ATTIC_HOLE[1], ATTIC_HOLE[3]), attic),
        rail("BarandillaGuardillaSur", (ATTIC_HOLE[0], ATTIC_HOLE[2]),
             (ATTIC_HOLE[1], ATTIC_HOLE[2]), attic),
    ]))
    # The underside of each floor is the ceiling of the storey below.
    parts.append(obj("Techos", children=[
        block("TechoPlantaBaja", [0.8, up - 0.25, 9], [10.4, 0.05, 10], PLASTER, layer=TECHO,
              collider=False),
        block("TechoPlantaAlta", [0.8, top - 0.05, 9], [10.4, 0.05, 10], PLASTER, layer=TECHO,
              collider=False),
        block("TechoSotano", [-2.25, g - 0.25, 9], [7.5, 0.05, 10], PLASTER, layer=TECHO,
              collider=False),
        block("RodapieGuardillaSur", [0, attic + 0.3, HZ0], [12.2, 0.6, WALL], BRICK,
              tag="brick"),
        block("RodapieGuardillaNorte", [0, attic + 0.3, HZ1], [12.2, 0.6, WALL], BRICK,
              tag="brick"),
        block("RodapieGuardillaOeste", [HX0, attic + 0.3, 9], [WALL, 0.6, 10.2], BRICK,
              tag="brick"),
        block("RodapieGuardillaEste", [HX1, attic + 0.3, 9], [WALL, 0.6, 10.2], BRICK,
              tag="brick"),
        gable_roof("Tejado", HX0, HX1, HZ0, HZ1, attic + 0.6, 2.2, gap=ROOF_ENTRANCE),
    ]))
    # Outer walls: brick. Front door in the middle of the south wall, back door to the north,
    # the doors to the west wing (pantry, washing-machine room) in the west wall.
    front = [(0 - HX0, DOOR_W, DOOR_H)]  # x = 0 on a wall that runs west to east
    parts.append(obj("Fachada", children=[
        wall("MuroSur", (HX0, HZ0), (HX1, HZ0), g, up, BRICK, front,
             windows=[(1.6, 1.2, 0.9, 2.1), (9.5, 1.2, 0.9, 2.1, False)]),
        wall("MuroSurAlto", (HX0, HZ0), (HX1, HZ0), up, top, BRICK, [(3.0, 1.0, 1.0)],
             windows=[(9.5, 1.0, 0.9, 2.0)]),
        wall("MuroNorte", (HX0, HZ1), (HX1, HZ1), g, up, BRICK, [(9.0, DOOR_W - 0.2, DOOR_H)]),
        wall("MuroNorteAlto", (HX0, HZ1), (HX1, HZ1), up, top, BRICK,
             windows=[(3.0, 1.0, 0.9, 2.0), (10.0, 0.8, 1.2, 2.0)]),
        wall("MuroOeste", (HX0, HZ0), (HX0, HZ1), g, up, BRICK,
             [(1.0, DOOR_W, DOOR_H), (8.5, DOOR_W, DOOR_H)]),
        wall("MuroOesteAlto", (HX0, HZ0), (HX0, HZ1), up, top, BRICK),
        wall("MuroEste", (HX1, HZ0), (HX1, HZ1), g, top, BRICK, [(2.5, 1.0, 1.2)]),
    ]))
    # Inner walls: plaster over wood. Doorways from the hall to the kitchen and the bathroom.
    parts.append(obj("Tabiques", children=[
        wall("TabiqueSalonCocina", (1.5, HZ0), (1.5, HZ1), g, up, PLASTER,
             [(2.5, DOOR_W, DOOR_H), (7.5, DOOR_W, DOOR_H)], tag="wood"),
        wall("TabiqueCocinaBano", (1.5, 9), (HX1, 9), g, up, PLASTER, [(2.2, DOOR_W, DOOR_H)],
             tag="wood"),
        wall("TabiqueEscalera", (-4.4, 6), (-4.4, 11), up, top, PLASTER, [], tag="wood"),
        wall("TabiqueEscaleraBaja", (-4.4, 6), (-4.4, CELLAR_HOLE[3]), g, up, PLASTER, [],
             tag="wood"),
        wall("TabiqueDormitorios", (1.5, HZ0), (1.5, HZ1), up, top, PLASTER,
             [(2.5, DOOR_W, DOOR_H), (7.5, DOOR_W, DOOR_H)], tag="wood"),
        wall("TabiqueDormitorio23", (1.5, 9), (HX1, 9), up, top, PLASTER, [], tag="wood"),
        wall("TabiqueDormitorio1", (-4.4, HZ0), (-4.4, 6), up, top, PLASTER, [], tag="wood"),
        wall("TabiquePasillo", (-4.4, 11), (-4.4, HZ1), up, top, PLASTER,
             [(1.5, DOOR_W, DOOR_H)], tag="wood"),
    ]))
    # The main stairs run north along the west wall from the hall to the upper corridor; the
    # cellar stairs go down east of them (their top at the north end, by the bathroom door);
    # the attic stairs rise north through the first bedroom.
    hx0, hx1, hz0, hz1 = CELLAR_HOLE
    ax0, ax1, az0, az1 = ATTIC_HOLE
    parts.append(ramp("Escalera", -5.9, -4.5, 6.0, 11.0, g, up))
    parts.append(ramp("EscaleraSotano", hx0 + 0.05, hx1 - 0.05, hz0, hz1, SOTANO_Y, g))
    parts.append(obj("BarandillaSotano", children=[
        rail("BarandillaSotanoEste", (hx1, hz0), (hx1, hz1), g),
        rail("BarandillaSotanoSur", (hx0, hz0), (hx1, hz0), g),
    ]))
    parts.append(ramp("EscaleraGuardilla", ax0 + 0.05, ax1 - 0.05, ATTIC_STAIRS_Z0, az1, up,
                      attic))
    parts.append(cellar())
    parts.append(west_wing())
    return obj("Estructura", children=parts)


# The cellar under the hall: stairs from z 12 (hall) down to z 7; the final door's room under
# the kitchen and the interrogation room under the bathroom, both off the cellar's east wall.
SOTANO_Y = -3.0
CELLAR_HOLE = (-4.4, -3.0, 7.0, 12.0)
ATTIC_HOLE = (-1.2, 0.0, 6.0, 10.0)
# The attic floor is laid in two halves, one round each hole.
ATTIC_FLOOR_SPLIT = 1.5
LOOSE_BOARDS_HOLE = (3.06, 3.94, 10.4, 11.6)
ATTIC_STAIRS_Z0 = 5.0
ROOF_ENTRANCE = (2.6, 3.8)  # x of the hole in the south slope


def cellar():
    y0, y1 = SOTANO_Y, -0.2
    return obj("Sotano", children=[
        floor_piece("SueloSotano", HX0, 1.5, HZ0, HZ1, y0, CONCRETE, "concrete"),
        floor_piece("SueloCautiva", 1.5, HX1, HZ0, 9, y0, CONCRETE, "concrete"),
        floor_piece("SueloInterrogatorio", 1.5, HX1, 9, HZ1, y0, CONCRETE, "concrete"),
        block("TechoCautiva", [3.75, y1 - 0.03, 6.5], [4.5, 0.05, 5], PLASTER, layer=TECHO,
              collider=False),
        block("TechoInterrogatorio", [3.75, y1 - 0.03, 11.5], [4.5, 0.05, 5], PLASTER,
              layer=TECHO, collider=False),
        *box_walls("MuroSotano", HX0, HX1, HZ0, HZ1, y0, y1, CONCRETE, tag="brick"),
        wall("TabiqueSotano", (1.5, HZ0), (1.5, HZ1), y0, y1, CONCRETE,
             [(2.5, DOOR_W, DOOR_H), (7.5, DOOR_W, DOOR_H)], tag="brick"),
        wall("TabiqueCautiva", (1.5, 9), (HX1, 9), y0, y1, CONCRETE, tag="brick"),
    ])


# The west wing: one storey against the house's west wall, the pantry to the south and the
# washing-machine room to the north, each with its door from the hall.
WX0 = -12.0


def west_wing():
    g, h = 0.0, 2.8
    return obj("Ala", children=[
        floor_piece("SueloDespensa", WX0, HX0, HZ0, 8.5, g + 0.02, WOOD, "wood"),
        floor_piece("SueloLavadero", WX0, HX0, 8.5, HZ1, g + 0.02, BRICK, "brick"),
        wall("MuroAlaSur", (WX0, HZ0), (HX0, HZ0), g, h, BRICK,
             windows=[(3.0, 1.0, 1.0, 2.0, False)]),
        wall("MuroAlaNorte", (WX0, HZ1), (HX0, HZ1), g, h, BRICK, windows=[(3.0, 1.0, 1.0, 2.0)]),
        wall("MuroAlaOeste", (WX0, HZ0), (WX0, HZ1), g, h, BRICK),
        wall("TabiqueAla", (WX0, 8.5), (HX0, 8.5), g, h, PLASTER, tag="wood"),
        flat_roof("TejadoAla", WX0, HX0 - 0.1, HZ0, HZ1, h),
        block("TechoAla", [(WX0 + HX0) / 2, h - 0.03, 9], [6, 0.05, 10], PLASTER, layer=TECHO,
              collider=False),
    ])


CONCRETE = {"color": [0.42, 0.42, 0.4, 1], "pattern": "Plaster", "patternScale": 1.0}
METAL = {"color": [0.3, 0.32, 0.34, 1], "smoothness": 0.6}
PLANKS = {"color": [0.52, 0.38, 0.25, 1], "pattern": "WoodPlanks", "patternScale": 1.0}
BARN_RED = {"color": [0.55, 0.2, 0.12, 1], "pattern": "WoodPlanks", "patternScale": 1.0}
STRAW_PLANKS = {"color": [0.62, 0.5, 0.3, 1], "pattern": "WoodPlanks", "patternScale": 1.0,
                "noise": 0.35}
STEEL_PLATE = {"color": [0.34, 0.35, 0.36, 1], "pattern": "Metal", "patternScale": 0.5,
               "smoothness": 0.5}


def simple_building(name, x0, x1, z0, z1, height, wall_mat, floor_mat, floor_tag, doors=None,
                    windows=None, roof="flat", rise=1.5, inner=(), roof_hole=None):
    parts = [floor_piece(f"Suelo{name}", x0, x1, z0, z1, 0.02, floor_mat, floor_tag)]
    parts += box_walls(f"Muro{name}", x0, x1, z0, z1, 0.0, height, wall_mat, doors, windows,
                       tag="wood" if wall_mat in (PLANKS, BARN_RED) else "brick")
    parts += list(inner)
    if roof == "flat":
        parts.append(flat_roof(f"Tejado{name}", x0, x1, z0, z1, height, hole=roof_hole))
    else:
        parts.append(gable_roof(f"Tejado{name}", x0, x1, z0, z1, height, rise))
    return obj("Estructura", children=parts)


# The outbuildings (metres, see docs/LEVEL.md).
def garage():
    # The big door to the south (the button-driven door of the garage goes into it), a side
    # door to the west facing the house.
    return simple_building("Garaje", 12, 20, 4, 12, 3.4, BRICK, CONCRETE, "concrete",
                           doors={"S": [(4.0, 3.0, 2.6)], "W": [(6.0, DOOR_W, DOOR_H)]},
                           windows={"E": [(6.0, 1.2, 1.2, 2.2)]})


def workshop():
    return simple_building("Taller", 12, 18, 15, 21, 3.0, PLANKS, PLANKS, "wood",
                           doors={"S": [(3.0, DOOR_W, DOOR_H)]},
                           windows={"W": [(3.0, 1.2, 1.0, 2.1)], "E": [(3.0, 1.2, 1.0, 2.1)]})


def barn():
    # The pig's pen fills the barn's south-west corner behind a chest-high wall with its cell
    # door.
    pen = [
        wall("MuroPocilgaNorte", (-28, 8), (-22, 8), 0.0, 1.6, PLANKS, tag="wood", frames=False),
        wall("MuroPocilgaEste", (-22, 2), (-22, 8), 0.0, 1.6, PLANKS, [(3.0, DOOR_W, 1.6)],
             tag="wood", frames=False),
        floor_piece("SueloPocilga", -27.9, -22.1, 2.1, 7.9, 0.05, {"color": [0.3, 0.22, 0.12, 1],
                    "noise": 0.2}, "dirt"),
    ]
    # The barn's boards are strewn with straw: the steps rustle in it.
    return simple_building("Granero", -28, -16, 2, 14, 4.5, BARN_RED, STRAW_PLANKS, "hay",
                           doors={"E": [(6.0, 2.6, 2.6)], "N": [(6.0, DOOR_W, DOOR_H)]},
                           roof="gable", rise=3.0, inner=pen)


# The shed's roof hatch (the metal trapdoor, 0.9 m square, hinged on its south edge at z -21.95)
# lies over this opening, whose rim it rests on.
SHED_HATCH = (-10.9, -10.1, -21.9, -21.1)


def shed():
    # The shed's door faces the yard; its roof hatch is under the tree's branch.
    return simple_building("Caseta", -12, -7, -24, -19, 2.6, PLANKS, PLANKS, "wood",
                           doors={"N": [(2.5, DOOR_W, DOOR_H)]},
                           windows={"E": [(2.5, 0.8, 1.2, 2.0)]}, roof_hole=SHED_HATCH)


def bunker():
    # Thick concrete, a heavy door to the north and the bunker's inner room to the south.
    inner = [wall("TabiqueBunker", (8, -30), (16, -30), 0.0, 2.8, CONCRETE,
                  [(4.0, DOOR_W, DOOR_H)], tag="brick")]
    return simple_building("Bunker", 8, 16, -34, -26, 2.8, CONCRETE, STEEL_PLATE, "metal",
                           doors={"N": [(4.0, DOOR_W, DOOR_H)]}, inner=inner)


def laboratory():
    # North of the house; the developing room is its east end.
    inner = [wall("TabiqueLaboratorio", (2, 22), (2, 32), 0.0, 3.2, PLASTER,
                  [(5.0, DOOR_W, DOOR_H)], tag="wood")]
    return simple_building("Laboratorio", -6, 6, 22, 32, 3.2, CONCRETE, CONCRETE, "concrete",
                           doors={"S": [(6.0, DOOR_W, DOOR_H)]},
                           windows={"W": [(5.0, 1.2, 1.2, 2.2)]}, inner=inner)


def cage():
    """The girl's cage east of the garage, felt: its floor, solid panels on three sides and beside
    the doorway in the west side, and its roof. The bars are drawn by the cage's model and its
    door is a prop of the cage's room (rooms/Jaula.json)."""
    x0, x1, z0, z1, h = 21.6, 24.0, 5.0, 8.0, 2.2
    parts = [floor_piece("SueloJaula", x0, x1, z0, z1, 0.06, CONCRETE, "brick", 0.08)]
    for i, (c, s) in enumerate([([(x0 + x1) / 2, h / 2, z0], [x1 - x0, h, 0.05]),
                                ([(x0 + x1) / 2, h / 2, z1], [x1 - x0, h, 0.05]),
                                ([x1, h / 2, (z0 + z1) / 2], [0.05, h, z1 - z0]),
                                ([x0, h / 2, (z0 + 5.9) / 2], [0.05, h, 5.9 - z0]),
                                ([x0, h / 2, (7.1 + z1) / 2], [0.05, h, z1 - 7.1])]):
        parts.append(obj(f"Reja{i}", c, None, s, [comp("BoxCollider")], tag="brick",
                         layer=ESTATICO))
    parts.append(obj("TechoJaula", [(x0 + x1) / 2, h + 0.03, (z0 + z1) / 2], None,
                     [x1 - x0 + 0.1, 0.06, z1 - z0 + 0.1], [comp("BoxCollider")], tag="brick",
                     layer=TECHO))
    return obj("Estructura", children=parts)


def furniture_piece(name, boxes, material=DARK_WOOD, tag="wood", solid=True):
    """A piece of furniture: its root stands on the floor at the piece's middle (where a model
    that replaces it is placed), its boxes are (name, centre, size[, material])."""
    children = []
    for b in boxes:
        label, centre, size = b[0], b[1], b[2]
        mat = b[3] if len(b) > 3 else material
        comps = [comp("MeshRenderer", mesh="Box", material=mat, isStatic=True)]
        if solid:
            comps.append(comp("BoxCollider"))
        children.append(obj(label, centre, None, size, comps, tag=tag, layer=ESTATICO))
    return {"object": obj(name, children=children)}


SHEET = {"color": [0.62, 0.6, 0.55, 1], "noise": 0.1}
WHITE = {"color": [0.75, 0.75, 0.72, 1], "smoothness": 0.5}
RUST = {"color": [0.38, 0.2, 0.12, 1], "noise": 0.3}
STEEL = {"color": [0.55, 0.56, 0.58, 1], "smoothness": 0.8}
HAY = {"color": [0.6, 0.5, 0.22, 1], "pattern": "Grass", "patternScale": 0.5}
CLOTH = {"color": [0.3, 0.22, 0.2, 1], "noise": 0.2}


def furniture():
    """Every piece of furniture as its own prefab (prefabs/muebles/), chunky and low: a model
    can replace a piece's boxes without moving the piece."""
    legs = lambda w, d, h, t=0.07: [  # noqa: E731
        (f"Pata{i}", [sx * (w / 2 - t), h / 2, sz * (d / 2 - t)], [t, h, t])
        for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    return {
        "Cama": furniture_piece("Cama", [
            ("Armazon", [0, 0.25, 0], [1.0, 0.3, 2.0]),
            ("Colchon", [0, 0.47, 0], [0.95, 0.14, 1.9], SHEET),
            ("Almohada", [0, 0.58, -0.75], [0.6, 0.08, 0.3], WHITE),
            ("Cabecero", [0, 0.55, -1.0], [1.0, 1.1, 0.08]),
        ]),
        "Mesa": furniture_piece("Mesa", [("Tablero", [0, 0.76, 0], [1.4, 0.06, 0.8])]
                                + legs(1.4, 0.8, 0.73)),
        "Silla": furniture_piece("Silla", [
            ("Asiento", [0, 0.45, 0], [0.45, 0.05, 0.45]),
            ("Respaldo", [0, 0.75, -0.2], [0.45, 0.6, 0.05]),
        ] + legs(0.45, 0.45, 0.43, 0.05)),
        "Estanteria": furniture_piece("Estanteria", [
            ("Lateral0", [-0.48, 0.9, 0], [0.04, 1.8, 0.35]),
            ("Lateral1", [0.48, 0.9, 0], [0.04, 1.8, 0.35]),
            ("Fondo", [0, 0.9, -0.16], [1.0, 1.8, 0.02]),
        ] + [(f"Balda{i}", [0, 0.05 + i * 0.43, 0], [0.96, 0.03, 0.35]) for i in range(5)]),
        "Armario": furniture_piece("Armario", [("Cuerpo", [0, 1.0, 0], [1.0, 2.0, 0.6])]),
        "Sofa": furniture_piece("Sofa", [
            ("Asiento", [0, 0.22, 0], [1.9, 0.44, 0.85], CLOTH),
            ("Respaldo", [0, 0.6, -0.35], [1.9, 0.5, 0.2], CLOTH),
            ("Brazo0", [-0.9, 0.4, 0], [0.15, 0.35, 0.85], CLOTH),
            ("Brazo1", [0.9, 0.4, 0], [0.15, 0.35, 0.85], CLOTH),
        ]),
        "Banera": furniture_piece("Banera", [
            ("Fondo", [0, 0.08, 0], [0.75, 0.16, 1.7], WHITE),
            ("Borde0", [-0.35, 0.3, 0], [0.08, 0.6, 1.7], WHITE),
            ("Borde1", [0.35, 0.3, 0], [0.08, 0.6, 1.7], WHITE),
            ("Borde2", [0, 0.3, -0.82], [0.75, 0.6, 0.08], WHITE),
            ("Borde3", [0, 0.3, 0.82], [0.75, 0.6, 0.08], WHITE),
        ], tag="brick"),
        "Lavadora": furniture_piece("Lavadora", [
            ("Cuerpo", [0, 0.43, 0], [0.6, 0.85, 0.6], WHITE),
            ("Ojo", [0, 0.45, 0.31], [0.36, 0.36, 0.02], STEEL),
        ], tag="brick"),
        "BancoTrabajo": furniture_piece("BancoTrabajo", [
            ("Tablero", [0, 0.88, 0], [2.0, 0.08, 0.8], PLANKS),
            ("Balda", [0, 0.2, 0], [1.9, 0.04, 0.7], PLANKS),
        ] + legs(2.0, 0.8, 0.84, 0.09)),
        "Herramientas": furniture_piece("Herramientas", [
            ("Panel", [0, 1.5, 0], [1.6, 1.0, 0.04], PLANKS),
            ("Cuchillo0", [-0.55, 1.55, 0.04], [0.08, 0.45, 0.02], STEEL),
            ("Cuchillo1", [-0.3, 1.6, 0.04], [0.06, 0.35, 0.02], STEEL),
            ("Hacha", [0.0, 1.5, 0.04], [0.22, 0.6, 0.03], RUST),
            ("Sierra", [0.35, 1.55, 0.04], [0.45, 0.15, 0.02], STEEL),
            ("Gancho", [0.62, 1.45, 0.04], [0.05, 0.5, 0.05], RUST),
        ], solid=False),
        "MesaCarnicero": furniture_piece("MesaCarnicero", [
            ("Tablero", [0, 0.85, 0], [1.8, 0.12, 0.9], RUST),
        ] + legs(1.8, 0.9, 0.8, 0.1)),
        "Fogon": furniture_piece("Fogon", [
            ("Cuerpo", [0, 0.45, 0], [0.7, 0.9, 0.6], WHITE),
            ("Placa", [0, 0.91, 0], [0.6, 0.02, 0.5], METAL),
        ], tag="brick"),
        "Nevera": furniture_piece("Nevera", [("Cuerpo", [0, 0.9, 0], [0.7, 1.8, 0.65], WHITE)],
                                  tag="brick"),
        "Inodoro": furniture_piece("Inodoro", [
            ("Taza", [0, 0.2, 0.05], [0.4, 0.4, 0.5], WHITE),
            ("Cisterna", [0, 0.6, -0.22], [0.45, 0.4, 0.16], WHITE),
        ], tag="brick"),
        "Paja": furniture_piece("Paja", [("Fardo", [0, 0.3, 0], [1.1, 0.6, 0.6], HAY)],
                                tag="grass"),
        "Camilla": furniture_piece("Camilla", [
            ("Tablero", [0, 0.8, 0], [0.8, 0.08, 1.9], STEEL),
            ("Colchoneta", [0, 0.87, 0], [0.75, 0.06, 1.8], SHEET),
        ] + legs(0.8, 1.9, 0.76, 0.05), tag="brick"),
        "Coche": furniture_piece("Coche", [
            ("Carroceria", [0, 0.65, 0], [1.8, 0.7, 4.2], RUST),
            ("Cabina", [0, 1.25, -0.2], [1.6, 0.55, 2.2], {"color": [0.2, 0.22, 0.25, 1],
                                                          "smoothness": 0.8}),
        ] + [(f"Rueda{i}", [sx * 0.85, 0.32, sz * 1.35], [0.25, 0.64, 0.64],
              {"color": [0.05, 0.05, 0.05, 1]})
             for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))], tag="brick"),
        "Arbol": furniture_piece("Arbol", [
            ("Tronco", [0, 3.0, 0], [0.6, 6.0, 0.6], {"color": [0.25, 0.17, 0.1, 1],
                                                     "noise": 0.3}),
            ("Copa", [0, 6.2, 0], [3.5, 2.4, 3.5], {"color": [0.12, 0.2, 0.1, 1],
                                                   "pattern": "Grass", "patternScale": 0.5}),
        ]),
    }


def tree_branch():
    """The tree's long branch that reaches over the shed's roof (the way into the shed)."""
    return obj("Estructura", children=[
        obj("Rama", [2.4, 3.4, 0], [0, 0, -8], [5.0, 0.25, 0.3],
            [comp("MeshRenderer", mesh="Box", material={"color": [0.25, 0.17, 0.1, 1],
                                                        "noise": 0.3}, isStatic=True),
             comp("BoxCollider")], tag="wood", layer=ESTATICO),
    ])


# Generated files, relative to the prefabs folder: the buildings (arch/) and the furniture
# (muebles/).
FILES = {
    os.path.join("arch", "Casa.json"): lambda: {"object": house()},
    os.path.join("arch", "Garaje.json"): lambda: {"object": garage()},
    os.path.join("arch", "Taller.json"): lambda: {"object": workshop()},
    os.path.join("arch", "Granero.json"): lambda: {"object": barn()},
    os.path.join("arch", "Caseta.json"): lambda: {"object": shed()},
    os.path.join("arch", "Bunker.json"): lambda: {"object": bunker()},
    os.path.join("arch", "Laboratorio.json"): lambda: {"object": laboratory()},
    os.path.join("arch", "Jaula.json"): lambda: {"object": cage()},
    os.path.join("arch", "RamaArbol.json"): lambda: {"object": tree_branch()},
}
for _name in furniture():
    FILES[os.path.join("muebles", _name + ".json")] = (lambda n: lambda: furniture()[n])(_name)
GENERATED_FOLDERS = ("arch", "muebles")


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
        strays = [os.path.join(folder, n) for folder in GENERATED_FOLDERS
                  if os.path.isdir(os.path.join(PREFABS, folder))
                  for n in sorted(os.listdir(os.path.join(PREFABS, folder)))
                  if os.path.join(folder, n) not in generated]
    for rel in stale:
        print(f"assets/prefabs/{rel}: differs from what tools/scene/make_arquitectura.py "
              "writes; run the script and commit its output")
    for rel in strays:
        print(f"assets/prefabs/{rel}: not written by tools/scene/make_arquitectura.py "
              "(arch/ and muebles/ hold generated files only)")
    return 1 if stale or strays else 0


def main():
    if sys.argv[1:] == ["--check"]:
        sys.exit(check())
    for path in write_all(sys.argv[1] if len(sys.argv) > 1 else PREFABS):
        print(f"wrote {os.path.normpath(path)}")


if __name__ == "__main__":
    main()
