"""Writes scene and prefab JSON the way the hand-edited files are laid out: one member per line,
short arrays and small objects on one line, so that a diff shows the value that changed."""

import json

WIDTH = 100


def _inline(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def _format(value, indent, lead=0):
    """`lead` is the width of what stands before the value on its line (a member's key)."""
    pad = "  " * indent
    inner = "  " * (indent + 1)
    flat = _inline(value)
    # Objects of objects (a component with its fields) always open up.
    nested = isinstance(value, dict) and any(
        isinstance(v, dict) or isinstance(v, list) and any(isinstance(e, dict) for e in v)
        for v in value.values())
    if not isinstance(value, (dict, list)) or (
            len(pad) + lead + len(flat) <= WIDTH and not nested
            and not (isinstance(value, list) and any(isinstance(v, dict) for v in value))):
        return flat
    if isinstance(value, list):
        items = [inner + _format(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = []
    for k, v in value.items():
        key = json.dumps(k, ensure_ascii=False) + ": "
        items.append(inner + key + _format(v, indent + 1, len(key)))
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def dumps(document):
    return _format(document, 0) + "\n"
