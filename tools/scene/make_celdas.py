#!/usr/bin/env python3
"""Writes the farm's rooms and openings for the renderer's culling (assets/prefabs/rooms/
Celdas.json): one CullingCell per room, a box listed below, and one CullingPortal per doorway,
window or hole that joins two rooms or a room and the yard. The openings in walls are found in
the generated architecture (assets/prefabs/arch/*.json): a wall is a row of blocks, and a gap
between its full-height blocks, under a lintel and over a sill, is an opening. Each opening's
rooms are those on either side of it; a door of the room files that stands in it shuts it while
closed. The holes in floors and roofs (stairwells, the roof entrance) are listed here. Run it
again when the architecture or the doors change:

    python3 tools/scene/make_celdas.py            # rewrites assets/prefabs/rooms/Celdas.json
    python3 tools/scene/make_celdas.py --check    # fails when the committed file differs

Units are metres and degrees; +X is east, +Y up, +Z north (docs/LEVEL.md)."""

import glob
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
PREFABS = os.path.join(ASSETS, "prefabs")
OUTPUT = os.path.join(PREFABS, "rooms", "Celdas.json")
sys.path.insert(0, HERE)
import scenejson  # noqa: E402

WALL = 0.2  # thickness of the generated walls
# Storeys of the house, overlapping at each floor so that a floor (and a ceiling) belongs to
# the rooms above and below it.
CELLAR, GROUND, UPPER, ATTIC = (-3.3, 0.1), (-0.3, 3.1), (2.7, 6.4), (5.9, 9.3)

# (id, x0, x1, y range, z0, z1): the house's rooms storey by storey, then the outbuildings.
CELLS = [
    ("sala", -6.0, 1.5, GROUND, 4.0, 14.0),
    ("cocina", 1.5, 6.0, GROUND, 4.0, 9.0),
    ("bano", 1.5, 6.0, GROUND, 9.0, 14.0),
    ("pasillo_superior", -6.0, -4.4, UPPER, 4.0, 14.0),
    ("dormitorio", -4.4, 1.5, UPPER, 4.0, 14.0),
    ("dormitorio2", 1.5, 6.0, UPPER, 4.0, 9.0),
    ("habitacion_esposas", 1.5, 6.0, UPPER, 9.0, 14.0),
    ("guardilla", -6.0, 6.0, ATTIC, 4.0, 14.0),
    ("sotano", -6.0, 1.5, CELLAR, 4.0, 14.0),
    ("cautiva", 1.5, 6.0, CELLAR, 4.0, 9.0),
    ("interrogatorio", 1.5, 6.0, CELLAR, 9.0, 14.0),
    ("despensa", -12.0, -6.0, (-0.3, 3.0), 4.0, 8.5),
    ("lavadero", -12.0, -6.0, (-0.3, 3.0), 8.5, 14.0),
    ("garaje", 12.0, 20.0, (-0.3, 3.7), 4.0, 12.0),
    ("taller", 12.0, 18.0, (-0.3, 3.3), 15.0, 21.0),
    ("granero", -28.0, -16.0, (-0.3, 7.6), 2.0, 14.0),
    ("caseta", -12.0, -7.0, (-0.3, 2.9), -24.0, -19.0),
    ("bunker", 8.0, 16.0, (-0.3, 3.1), -30.0, -26.0),
    ("bunker_interior", 8.0, 16.0, (-0.3, 3.1), -34.0, -30.0),
    ("laboratorio", -6.0, 2.0, (-0.3, 3.5), 22.0, 32.0),
    ("revelado", 2.0, 6.0, (-0.3, 3.5), 22.0, 32.0),
]

# The house's roof: eaves at 6.9 over z 3.7, the ridge 2.2 higher over the middle (z 9).
ROOF_RISE, ROOF_RUN = 2.2, 5.3
ROOF_ANGLE = math.degrees(math.atan2(ROOF_RISE, ROOF_RUN))
ROOF_SLOPE = math.hypot(ROOF_RISE, ROOF_RUN)

# Holes that are not in walls: (name, centre, rotation, size, room, room or None outdoors).
# A hole in a floor lies flat (turned 90 degrees about x: width along x, depth along z).
HOLES = [
    ("escalera", [-5.2, 3.0, 8.5], [90, 0, 0], [1.6, 5.0], "sala", "pasillo_superior"),
    ("escalera_sotano", [-3.7, 0.0, 9.5], [90, 0, 0], [1.4, 5.0], "sala", "sotano"),
    ("escalera_guardilla", [-0.6, 6.3, 8.0], [90, 0, 0], [1.2, 4.0], "dormitorio", "guardilla"),
    # The gap in the lower half of the south slope of the roof, along the slope.
    ("entrada_tejado", [3.2, 6.9 + ROOF_RISE * 0.25, 3.7 + (ROOF_RUN + 0.3) * 0.25],
     [round(90.0 - ROOF_ANGLE, 4), 0, 0], [1.2, round(ROOF_SLOPE * 0.5, 4)], "guardilla",
     None),
]

# A door's leaf hangs 0.6 m from its hinge and its middle is 1.1 m up (props/Puerta.json).
DOOR_MIDDLE = (0.6, 1.1)


def cell_at(point):
    """The id of the smallest room holding the point, or None outdoors."""
    best, volume = None, float("inf")
    for cid, x0, x1, (y0, y1), z0, z1 in CELLS:
        if x0 <= point[0] <= x1 and y0 <= point[1] <= y1 and z0 <= point[2] <= z1:
            v = (x1 - x0) * (y1 - y0) * (z1 - z0)
            if v < volume:
                best, volume = cid, v
    return best


def blocks_of(obj):
    """The wall blocks directly under an object: children named <its name>_<number> with a
    box renderer, as (centre, size)."""
    out = []
    for child in obj.get("children", []):
        name = child.get("name", "")
        if not name.startswith(obj.get("name", "") + "_"):
            continue
        if not name[len(obj["name"]) + 1:].isdigit():
            continue
        t = child.get("transform", {})
        if "rotation" in t and any(abs(a) > 1e-6 for a in t["rotation"]):
            continue
        out.append((t.get("position", [0, 0, 0]), t.get("scale", [1, 1, 1])))
    return out


def wall_openings(obj):
    """Openings of a straight wall: (centre, along_x, width, height)."""
    blocks = blocks_of(obj)
    if not blocks:
        return []
    along_x = all(abs(s[2] - WALL) < 1e-6 for _, s in blocks)
    along_z = all(abs(s[0] - WALL) < 1e-6 for _, s in blocks)
    if along_x == along_z:
        return []
    axis, across = (0, 2) if along_x else (2, 0)
    line = blocks[0][0][across]
    if any(abs(p[across] - line) > 1e-6 for p, _ in blocks):
        return []
    spans = [(p[axis] - s[axis] / 2, p[axis] + s[axis] / 2, p[1] - s[1] / 2, p[1] + s[1] / 2)
             for p, s in blocks]
    bottom = min(s[2] for s in spans)
    top = max(s[3] for s in spans)
    full = sorted(s for s in spans if abs(s[2] - bottom) < 1e-4 and abs(s[3] - top) < 1e-4)
    openings = []
    for (a0, a1, _, _), (b0, b1, _, _) in zip(full, full[1:]):
        g0, g1 = a1, b0
        if g1 - g0 < 0.3:
            continue
        inside = [s for s in spans if s[0] >= g0 - 1e-4 and s[1] <= g1 + 1e-4]
        sill = max([s[3] for s in inside if abs(s[2] - bottom) < 1e-4], default=bottom)
        lintel = min([s[2] for s in inside if abs(s[3] - top) < 1e-4], default=top)
        if lintel - sill < 0.3:
            continue
        centre = [0.0, (sill + lintel) / 2, 0.0]
        centre[axis] = (g0 + g1) / 2
        centre[across] = line
        openings.append((centre, along_x, g1 - g0, lintel - sill))
    return openings


def walk(obj, fn):
    fn(obj)
    for child in obj.get("children", []):
        walk(child, fn)


def level_rooms():
    """(instance id, room prefab path) of the room files the level places."""
    with open(os.path.join(ASSETS, "scenes", "EscenaJuego.json"), encoding="utf-8") as f:
        level = json.load(f)
    return [(o["id"], o["prefab"]) for o in level["objects"]
            if o.get("prefab", "").startswith("rooms/") and "id" in o]


def rotate_y(v, degrees):
    a = math.radians(degrees)
    return [v[0] * math.cos(a) + v[2] * math.sin(a), v[1],
            -v[0] * math.sin(a) + v[2] * math.cos(a)]


def doors():
    """Every door the level's room files place: (hinge id, middle of the leaf, closed
    rotation). Only positions and turns about y are followed down the hierarchy."""
    found = []
    for room_id, prefab in level_rooms():
        path = os.path.join(PREFABS, prefab + ".json")
        if not os.path.exists(path) or prefab == "rooms/Celdas":
            continue
        with open(path, encoding="utf-8") as f:
            room = json.load(f)

        def visit(obj, origin, yaw, ids):
            t = obj.get("transform", {})
            p = t.get("position", [0, 0, 0])
            r = t.get("rotation", [0, 0, 0])
            offset = rotate_y(p, yaw)
            here = [origin[i] + offset[i] for i in range(3)]
            turn = yaw + r[1]
            own = ids + [obj["id"]] if "prefab" in obj and "id" in obj else ids
            if any(c.get("type") == "AmeliaDoor" for c in obj.get("components", [])):
                # The final door is its own hinge, shut at no turn, with the same leaf.
                m = rotate_y([DOOR_MIDDLE[0], DOOR_MIDDLE[1], 0], turn)
                middle = [here[i] + m[i] for i in range(3)]
                found.append(("/".join(own + [obj["id"]]), middle, [0, 0, 0]))
            if obj.get("prefab") == "props/Puerta":
                closed = [0, 0, 0]  # the prefab's, unless the instance changes it
                for key, fields in obj.get("overrides", {}).items():
                    if key.endswith("#ContainerBehaviour") and "rotationClosed" in fields:
                        closed = fields["rotationClosed"]
                m = rotate_y([DOOR_MIDDLE[0], DOOR_MIDDLE[1], 0], turn)
                middle = [here[i] + m[i] for i in range(3)]
                found.append(("/".join(own + ["bisagra"]), middle, closed))
            for child in obj.get("children", []):
                visit(child, here, turn, own)

        visit(room["object"], [0, 0, 0], 0.0, [room_id])
    return found


def cell_object(cid, x0, x1, ys, z0, z1):
    y0, y1 = ys
    return {"name": "Celda_" + cid, "id": "celda_" + cid,
            "transform": {"position": [round((x0 + x1) / 2, 4), round((y0 + y1) / 2, 4),
                                       round((z0 + z1) / 2, 4)]},
            "components": [{"type": "CullingCell", "fields": {
                "size": [round(x1 - x0, 4), round(y1 - y0, 4), round(z1 - z0, 4)]}}]}


def portal_object(name, centre, rotation, size, a, b, door=None):
    fields = {"size": [round(size[0], 4), round(size[1], 4)],
              "cellA": "celda_" + a if a else None, "cellB": "celda_" + b if b else None}
    if door:
        fields["door"] = door[0]
        if any(door[1]):
            fields["doorClosedRotation"] = door[1]
    transform = {"position": [round(c, 4) for c in centre]}
    if any(rotation):
        transform["rotation"] = rotation
    return {"name": "Portal_" + name, "id": "portal_" + name, "transform": transform,
            "components": [{"type": "CullingPortal", "fields": fields}]}


def build():
    openings = []
    for path in sorted(glob.glob(os.path.join(PREFABS, "arch", "*.json"))):
        with open(path, encoding="utf-8") as f:
            arch = json.load(f)
        walk(arch["object"], lambda o: openings.extend(wall_openings(o)))
    all_doors = doors()
    portals = []
    names = set()
    for centre, along_x, width, height in openings:
        normal = [0, 0, 1] if along_x else [1, 0, 0]
        side = [[centre[i] + s * 0.3 * normal[i] for i in range(3)] for s in (-1, 1)]
        a, b = cell_at(side[0]), cell_at(side[1])
        if a == b:
            continue
        door = None
        for hinge, middle, closed in all_doors:
            if (math.hypot(middle[0] - centre[0], middle[2] - centre[2]) < 0.4
                    and abs(middle[1] - (centre[1] - height / 2 + DOOR_MIDDLE[1])) < 0.5):
                door = (hinge, closed)
        base = f"{a or 'fuera'}_{b or 'fuera'}"
        name, n = base, 1
        while name in names:
            n += 1
            name = f"{base}{n}"
        names.add(name)
        portals.append(portal_object(name, centre, [0, 0, 0] if along_x else [0, 90, 0],
                                     (width, height), a, b, door))
    for name, centre, rotation, size, a, b in HOLES:
        portals.append(portal_object(name, centre, rotation, size, a, b))
    cells = [cell_object(*c) for c in CELLS]
    return {"object": {"name": "Celdas", "id": "celdas", "children": cells + portals}}


def main():
    text = scenejson.dumps(build())
    if sys.argv[1:] == ["--check"]:
        current = open(OUTPUT, encoding="utf-8").read() if os.path.exists(OUTPUT) else ""
        if current != text:
            print("assets/prefabs/rooms/Celdas.json: differs from what tools/scene/make_celdas.py "
                  "writes; run the script and commit its output")
            sys.exit(1)
        return
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"wrote {os.path.relpath(OUTPUT)}")


if __name__ == "__main__":
    main()
