"""Helpers shared by the generators of the start-up, waiting and menu scenes: objects with
stable ids, rectangles, texts, images and buttons in the form of the scene files."""
import json

HUD = 12


def obj(name, oid, components=(), children=(), active=True):
    o = {"name": name, "id": oid, "layer": HUD, "components": list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None):
    f = {"anchorMin": list(amin), "anchorMax": list(amax), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot:
        f["pivot"] = list(pivot)
    return comp("RectTransform", **f)


def fill():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def image(color, shape="Rectangle", raycast=True, **extra):
    return comp("Image", color=list(color), shape=shape, raycastTarget=raycast, **extra)


def text(key, size=40, color=(0.92, 0.88, 0.8, 1), align="MiddleCenter", literal=None):
    t = comp("Text", text=literal or "", fontSize=size, color=list(color), alignment=align,
             raycastTarget=False)
    if literal is not None:
        return [t]
    return [t, comp("LocalizedText", key=key)]


def canvas(order=0):
    return comp("Canvas", referenceResolution=[1920, 1080], matchWidthOrHeight=0.5,
                sortingOrder=order)


def write(path, objects):
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1, ensure_ascii=False)
        f.write("\n")


def run_long_prefabs():
    """The hints window and the advert objects that the menu and the game share: prefab
    instances that the start-up scene brings first. The menu and the game scene carry the same
    lines so that each can be opened on its own; a copy a later scene brings removes itself."""
    return [{"prefab": "ui/SponsorCard", "id": "sponsor_card"},
            {"prefab": "ui/Anuncios", "id": "anuncios"},
            {"prefab": "ui/Pistas", "id": "pistas"},
            {"prefab": "ui/HintsWindow", "id": "hints_window"}]
