#!/usr/bin/env python3
"""Prepares the item placements that the hints manager ships with (assets/prefabs/ui/Pistas.json).

The hints manager lives from the start-up scene on, so it cannot see the game scene's placements
when the menu first shows the hints window; it ships with a list of them instead. This tool walks
the game scene file and the prefabs it instantiates (with their overrides), collects every
ItemLocationBehaviour's item and place, and writes them into the "placements" field of the
prefab's HintsManager. A test compares the list with the game scene as loaded, so run this after
placing, moving or removing an item:

    tools/ui_scenes/hint_placements.py           rewrites the list
    tools/ui_scenes/hint_placements.py --check   exits 1 when the list differs from the scene
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
PREFABS = ROOT / "assets" / "prefabs"
GAME_SCENE = ROOT / "assets" / "scenes" / "EscenaJuego.json"
TARGET = PREFABS / "ui" / "Pistas.json"


def placement_of(components):
    for c in components or []:
        if c.get("type") == "ItemLocationBehaviour":
            return dict(c.get("fields", {}).get("data", {}))
    return None


def overridden(overrides, names, found):
    """Applies an instance's overrides of "<name>#ItemLocationBehaviour" to a placement, where
    `names` are the object's prefab-local id and its path below the instance root."""
    for key, fields in (overrides or {}).items():
        path, _, kind = key.partition("#")
        if kind == "ItemLocationBehaviour" and path in names and "data" in fields:
            found = dict(found or {})
            found.update(fields["data"])
    return found


def walk(o, out, overrides=None, path=""):
    """Collects the placements below an object; `overrides` are those of the innermost prefab
    instance around it and `path` its path below that instance's root ("" for the root)."""
    if "prefab" in o:
        root = json.loads((PREFABS / (o["prefab"] + ".json")).read_text())["object"]
        walk(root, out, o.get("overrides"), "")
        return
    found = placement_of(o.get("components"))
    names = {path, o.get("id", path)} if path else {""}
    found = overridden(overrides, names, found)
    if found is not None:
        out.append(found)
    for child in o.get("children", []):
        below = (path + "/" if path else "") + child.get("name", "")
        walk(child, out, overrides, below)


def game_placements():
    out = []
    for o in json.loads(GAME_SCENE.read_text())["objects"]:
        walk(o, out, None)
    # The same item at the same place counts once, as in the hints records.
    unique = []
    for p in out:
        entry = {"item": p.get("item", "LLAVE_VERDE"), "location": p.get("location", "NO_LOCATION")}
        if entry not in unique:
            unique.append(entry)
    return unique


def main():
    prefab = json.loads(TARGET.read_text())
    manager = next(c for c in prefab["object"]["components"] if c["type"] == "HintsManager")
    wanted = game_placements()
    if "--check" in sys.argv:
        if manager["fields"].get("placements") != wanted:
            print(f"{TARGET.relative_to(ROOT)}: the placements differ from the game scene; run "
                  "tools/ui_scenes/hint_placements.py")
            return 1
        return 0
    manager["fields"]["placements"] = wanted
    TARGET.write_text(json.dumps(prefab, indent=1) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
