#!/usr/bin/env python3
"""Writes the hints window's and the sponsor card's prefabs (assets/prefabs/ui/HintsWindow.json,
assets/prefabs/ui/SponsorCard.json). The layout lives here, as code, because the entries repeat
the same rows; edit this file and run it again rather than editing the JSON by hand.

    tools/ui/make_hints_prefabs.py           writes both files
    tools/ui/make_hints_prefabs.py --check   exits 1 when a file differs from what it would write
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
UI_LAYER = 12

PANEL = [0.08, 0.07, 0.07, 0.96]
ENTRY_TEXT = [0.1, 0.08, 0.06, 1]
LIGHT = [1, 1, 1, 0.95]


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=None):
    fields = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
              "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def image(color, shape="Rectangle", icon=None, raycast=True):
    fields = {"shape": shape, "color": color}
    if icon:
        fields["icon"] = icon
    if not raycast:
        fields["raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def text(value, size, align="MiddleLeft", color=LIGHT, key=None, wrap=True):
    comps = [{"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align,
                                         "color": color, "raycastTarget": False, "wrap": wrap}}]
    if key:
        comps.append({"type": "LocalizedText", "fields": {"key": key}})
    return comps


def node(name, oid, components, children=(), active=True):
    o = {"name": name, "id": oid, "layer": UI_LAYER, "components": components}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def call(target, method, **argument):
    c = {"target": target, "method": method, "passValue": False}
    c.update(argument)
    return {"type": "Button", "fields": {"onClick": {"calls": [c]}}}


def header_icon(oid):
    # The fold's arrow, at the left of the header; it turns when the entry folds.
    return node("Icono", oid, [rect((0, 1), (0, 1), (40, -32), (40, 40)),
                               image(ENTRY_TEXT, "Icon", "ArrowRight", raycast=False)])


def video_button(oid, pos, size=(90, 50)):
    return node("Video", oid, [rect((1, 1), (1, 1), pos, size),
                               image([0.75, 0.12, 0.1, 1], "RoundedRectangle"), {"type": "Button"}],
                [node("Icono", oid + "_icono", [rect((0, 0), (1, 1), (0, 0), (-16, -12)),
                                                image(LIGHT, "Icon", "Video", raycast=False)])])


def puzzle_entry():
    fields = {
        "openCloseIcon": "ep_icono", "dataContainer": "ep_datos", "title": "ep_titulo#Text",
        "itemLocationsContainer": "ep_objetos", "description": "ep_descripcion#Text",
        "videoButtonForUnlock": "ep_video", "background": "entrada_puzzle#Image",
        "newIcon": "ep_nuevo", "completedIcon": "ep_completado",
        "openedEulerZ": 0, "closedEulerZ": 90, "openedSize": 200, "closedSize": 65, "itemSize": 40,
    }
    return node("EntradaPuzzle", "entrada_puzzle", [
        rect((0, 1), (1, 1), (0, 0), (0, 65), pivot=(0.5, 1)),
        image([0.55, 0.55, 0.58, 1], "RoundedRectangle"), {"type": "Button"},
        {"type": "Hint_PuzzleWidgetBehaviour", "fields": fields},
    ], [
        header_icon("ep_icono"),
        node("Titulo", "ep_titulo", [rect((0, 1), (1, 1), (-190, -32), (-540, 56))]
             + text("", 34, color=ENTRY_TEXT, wrap=False)),
        node("Nuevo", "ep_nuevo", [rect((1, 1), (1, 1), (-250, -32), (44, 44)),
                                   image([0.95, 0.75, 0.1, 1], "Icon", "Hint", raycast=False)],
             active=False),
        node("Completado", "ep_completado", [rect((1, 1), (1, 1), (-180, -32), (44, 44)),
                                             image([0.15, 0.55, 0.2, 1], "Icon", "Check",
                                                   raycast=False)], active=False),
        video_button("ep_video", (-70, -32)),
        node("Datos", "ep_datos", [rect((0, 0), (1, 1), (0, -32.5), (0, -65))], [
            node("Descripcion", "ep_descripcion",
                 [rect((0, 1), (1, 1), (0, -62), (-80, 120))] + text("", 28, "UpperLeft",
                                                                      ENTRY_TEXT)),
            node("Objetos", "ep_objetos", [
                rect((0, 1), (1, 1), (0, -125), (-80, 0), pivot=(0.5, 1)),
                {"type": "VerticalLayoutGroup", "fields": {"fitHeight": True}},
            ]),
        ], active=False),
    ], active=True)


def puzzle_item_row():
    return node("FilaObjeto", "fila_objeto_puzzle", [
        rect((0, 1), (1, 1), (0, 0), (0, 40), pivot=(0.5, 1)),
        image([0, 0, 0, 0.08]), {"type": "Button"},
        {"type": "Hint_PuzzleWidgetItemBehaviour", "fields": {"itemNameTxt": "fop_nombre#Text"}},
    ], [node("Nombre", "fop_nombre", [rect((0, 0), (1, 1), (20, 0), (-40, 0))]
             + text("", 26, color=[0.25, 0.15, 0.05, 1]))])


def item_entry():
    fields = {
        "openCloseIcon": "eo_icono", "dataContainer": "eo_datos", "title": "eo_titulo#Text",
        "itemLocationsContainer": "eo_lugares", "locationBoosterContent": "eo_potenciador",
        "videoForBoosterButton": "eo_video", "boosterSwitch": "eo_interruptor",
        "distanceWidget": "eo_distancia#Text",
        "openedEulerZ": 0, "closedEulerZ": 90, "openedSize": 80, "closedSize": 65, "itemSize": 48,
    }
    return node("EntradaObjeto", "entrada_objeto", [
        rect((0, 1), (1, 1), (0, 0), (0, 65), pivot=(0.5, 1)),
        image([0.82, 0.78, 0.7, 1], "RoundedRectangle"), {"type": "Button"},
        {"type": "Hint_ItemWidgetBehaviour", "fields": fields},
    ], [
        header_icon("eo_icono"),
        node("Titulo", "eo_titulo", [rect((0, 1), (1, 1), (-340, -32), (-840, 56))]
             + text("", 34, color=ENTRY_TEXT, wrap=False)),
        # The booster, in the header's right half: its name, its video button or its switch,
        # and the live distance.
        node("Potenciador", "eo_potenciador", [rect((1, 1), (1, 1), (-330, -32), (620, 60))], [
            node("Etiqueta", "eo_etiqueta", [rect((0, 0), (0, 1), (120, 0), (240, 0))]
                 + text("", 26, "MiddleRight", ENTRY_TEXT, key="hints_booster", wrap=False)),
            video_button("eo_video", (-320, -30)),
            node("Interruptor", "eo_interruptor", [rect((1, 1), (1, 1), (-320, -30), (56, 56)),
                                                  image([0.15, 0.45, 0.2, 1], "Icon", "Close"),
                                                  {"type": "Button"}], active=False),
            node("Distancia", "eo_distancia", [rect((1, 0), (1, 1), (-120, 0), (220, 0))]
                 + text("", 32, "MiddleRight", ENTRY_TEXT, wrap=False), active=False),
        ]),
        node("Datos", "eo_datos", [rect((0, 0), (1, 1), (0, -32.5), (0, -65))], [
            node("Lugares", "eo_lugares", [
                rect((0, 1), (1, 1), (0, -5), (-80, 0), pivot=(0.5, 1)),
                {"type": "VerticalLayoutGroup", "fields": {"fitHeight": True}},
            ]),
        ], active=False),
    ])


def location_row():
    return node("FilaLugar", "fila_lugar", [
        rect((0, 1), (1, 1), (0, 0), (0, 48), pivot=(0.5, 1)),
        image([0, 0, 0, 0.08]),
        {"type": "Hint_ItemWidgetLocationBehaviour",
         "fields": {"locationTxt": "fl_texto#Text", "videoButton": "fl_video",
                    "newIcon": "fl_nuevo"}},
    ], [
        node("Texto", "fl_texto", [rect((0, 0), (1, 1), (20, 0), (-200, 0))]
             + text("?????", 28, color=[0.25, 0.15, 0.05, 1])),
        node("Nuevo", "fl_nuevo", [rect((1, 0.5), (1, 0.5), (-150, 0), (36, 36)),
                                   image([0.95, 0.75, 0.1, 1], "Icon", "Hint", raycast=False)],
             active=False),
        video_button("fl_video", (-60, -24), (80, 42)),
    ])


def tab(oid, label_key, x, section):
    return node("Pestana", oid, [
        rect((0.5, 0.5), (0.5, 0.5), (x, 455), (320, 80)),
        image([0.35, 0.33, 0.3, 1], "RoundedRectangle"),
        {"type": "Button"},
        {"type": "HintsSectionButton", "fields": {"sectionType": section}},
    ], [node("Texto", oid + "_texto", [rect((0, 0), (1, 1))]
             + text("", 34, "MiddleCenter", [0.1, 0.08, 0.06, 1], key=label_key))])


def page(oid, list_id, active):
    return node("Pagina", oid, [
        rect((0, 0), (1, 1), (0, -40), (-60, -160)),
        image([0, 0, 0, 0.25]),
        {"type": "ScrollRect", "fields": {"content": list_id + "#RectTransform"}},
    ], [node("Lista", list_id, [
        rect((0, 1), (1, 1), (0, 0), (-20, 0), pivot=(0.5, 1)),
        {"type": "VerticalLayoutGroup",
         "fields": {"fitHeight": True, "spacing": 10, "padding": [10, 10, 10, 10]}},
    ])], active=active)


def hints_window():
    window = node("Ventana", "ventana_pistas", [rect((0, 0), (1, 1)), image([0, 0, 0, 0.7])], [
        tab("pestana_puzzles", "hints_tab_puzzles", -520, "PUZZLES"),
        tab("pestana_objetos", "hints_tab_items", -190, "ITEMS"),
        node("Panel", "panel_pistas", [
            rect((0.5, 0.5), (0.5, 0.5), (0, -20), (1500, 860)),
            image(PANEL, "RoundedRectangle"),
        ], [
            node("Titulo", "titulo_pistas", [rect((0, 1), (1, 1), (0, -50), (-120, 70))]
                 + text("", 44, "MiddleCenter", LIGHT, key="hints_title")),
            node("Cerrar", "cerrar_pistas", [
                rect((1, 1), (1, 1), (-60, -50), (80, 80)),
                image(LIGHT, "Icon", "Close"),
                call("hints_window", "HintsWindowController.CloseHintsWindow"),
            ]),
            page("pagina_puzzles", "lista_puzzles", True),
            page("pagina_objetos", "lista_objetos", False),
        ]),
    ], active=False)
    templates = node("Plantillas", "plantillas_pistas", [rect((0, 0), (1, 1))],
                     [puzzle_entry(), puzzle_item_row(), item_entry(), location_row()],
                     active=False)
    controller = {
        "window": "ventana_pistas", "mainWindow": "panel_pistas",
        "puzlesSection": {"sectionType": "PUZZLES", "section": "pagina_puzzles",
                          "button": "pestana_puzzles#Image"},
        "itemsSection": {"sectionType": "ITEMS", "section": "pagina_objetos",
                         "button": "pestana_objetos#Image"},
        "puzzleWidgetsParent": "lista_puzzles", "itemWidgetsParent": "lista_objetos",
        "puzzlesScroll": "pagina_puzzles#ScrollRect", "itemsScroll": "pagina_objetos#ScrollRect",
        "puzzleWidgetTemplate": "entrada_puzzle", "puzzleItemTemplate": "fila_objeto_puzzle",
        "itemWidgetTemplate": "entrada_objeto", "itemLocationTemplate": "fila_lugar",
    }
    return {"object": node("HintsWindow", "hints_window", [
        {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080],
                                      "matchWidthOrHeight": 0.5, "sortingOrder": 20}},
        {"type": "HintsWindowController", "fields": controller},
    ], [window, templates])}


def sponsor_card():
    card = node("Tarjeta", "tarjeta", [rect((0, 0), (1, 1)), image([0.05, 0.04, 0.04, 1])], [
        node("Marco", "tarjeta_marco", [rect((0.5, 0.5), (0.5, 0.5), (0, 40), (1100, 620)),
                                        image([0.45, 0.1, 0.08, 1], "RoundedRectangle")], [
            node("Icono", "tarjeta_icono", [rect((0.5, 1), (0.5, 1), (0, -150), (180, 180)),
                                            image([0.95, 0.85, 0.6, 1], "Icon", "Video",
                                                  raycast=False)]),
            node("Titulo", "tarjeta_titulo", [rect((0, 1), (1, 1), (0, -300), (-80, 90))]
                 + text("", 56, "MiddleCenter", LIGHT, key="sponsor_title")),
            node("Texto", "tarjeta_texto", [rect((0, 0), (1, 1), (0, -90), (-160, -420))]
                 + text("", 32, "MiddleCenter", [0.95, 0.9, 0.85, 1], key="sponsor_text")),
        ]),
        node("Cuenta", "tarjeta_cuenta", [rect((0.5, 0), (0.5, 0), (0, 130), (900, 80))]
             + text("5", 48, "MiddleCenter", LIGHT, wrap=False)),
        node("Cerrar", "tarjeta_cerrar", [rect((1, 1), (1, 1), (-110, -90), (160, 110)),
                                          image([0.15, 0.45, 0.2, 1], "RoundedRectangle"),
                                          {"type": "Button"}],
             [node("Icono", "tarjeta_cerrar_icono", [rect((0, 0), (1, 1), (0, 0), (-40, -30)),
                                                    image(LIGHT, "Icon", "Close",
                                                          raycast=False)])], active=False),
        node("Saltar", "tarjeta_saltar", [rect((1, 1), (1, 1), (-170, -90), (280, 90)),
                                          image([0.2, 0.2, 0.2, 0.9], "RoundedRectangle"),
                                          {"type": "Button"}],
             [node("Texto", "tarjeta_saltar_texto", [rect((0, 0), (1, 1))]
                   + text("", 30, "MiddleCenter", LIGHT, key="sponsor_skip"))]),
    ], active=False)
    app_open = node("Bienvenida", "tarjeta_bienvenida", [
        rect((1, 0), (1, 0), (-330, 120), (600, 150)),
        image([0.45, 0.1, 0.08, 0.92], "RoundedRectangle", raycast=False),
    ], [node("Texto", "tarjeta_bienvenida_texto", [rect((0, 0), (1, 1), (0, 0), (-40, -20))]
             + text("", 30, "MiddleCenter", LIGHT, key="sponsor_welcome"))], active=False)
    fields = {"card": "tarjeta", "countdownText": "tarjeta_cuenta#Text",
              "closeButton": "tarjeta_cerrar", "skipButton": "tarjeta_saltar",
              "appOpenCard": "tarjeta_bienvenida", "seconds": 5, "appOpenSeconds": 3}
    return {"object": node("SponsorCard", "sponsor_card", [
        {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080],
                                      "matchWidthOrHeight": 0.5, "sortingOrder": 50}},
        {"type": "SponsorCard", "fields": fields},
    ], [card, app_open])}


def main():
    outputs = {"assets/prefabs/ui/HintsWindow.json": hints_window(),
               "assets/prefabs/ui/SponsorCard.json": sponsor_card()}
    check = "--check" in sys.argv[1:]
    stale = []
    for name, data in outputs.items():
        path = ROOT / name
        textout = json.dumps(data, indent=2) + "\n"
        if check:
            if not path.exists() or path.read_text() != textout:
                stale.append(name)
        else:
            path.write_text(textout)
    for name in stale:
        print(f"{name} differs from what tools/ui/make_hints_prefabs.py writes")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
