#!/usr/bin/env python3
"""Every element name the scenes and prefabs show (a `nameKey`) has a text in every language.

    tools/content/check_name_keys.py [ASSETS]   exits 1 and lists each key a language lacks
"""
import glob
import json
import os
import sys


def name_keys(node, where, found):
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "nameKey" and isinstance(value, str) and value:
                found.setdefault(value, where)
            else:
                name_keys(value, where, found)
    elif isinstance(node, list):
        for value in node:
            name_keys(value, where, found)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    found = {}
    files = sorted(glob.glob(os.path.join(assets, "prefabs", "**", "*.json"), recursive=True) +
                   glob.glob(os.path.join(assets, "scenes", "*.json")))
    for path in files:
        with open(path, encoding="utf-8") as f:
            name_keys(json.load(f), os.path.relpath(path, assets), found)
    missing = 0
    for lang in sorted(glob.glob(os.path.join(assets, "lang", "*.json"))):
        with open(lang, encoding="utf-8") as f:
            strings = json.load(f).get("strings", {})
        for key, where in sorted(found.items()):
            if key not in strings:
                print(f"{os.path.relpath(lang, assets)}: no text for '{key}' (named in {where})")
                missing += 1
    print(f"{len(found)} name keys, {missing} missing")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
