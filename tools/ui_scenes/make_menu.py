#!/usr/bin/env python3
"""Writes the menu scene (assets/scenes/EscenaMenu.json): the title screen with its buttons and
links, the folder of the next game, the options, desktop settings, brightness, languages and
credits panels, the age question, and the keyboard and gamepad navigation. Run from the
repository root: tools/ui_scenes/make_menu.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import canvas, comp, fill, image, obj, rect, run_long_prefabs, text, write  # noqa: E402

SCENES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes")
BONE = (0.92, 0.88, 0.8, 1)
DIM = (0.62, 0.6, 0.56, 1)
RED = (0.62, 0.07, 0.05, 1)
BUTTON = (0.16, 0.13, 0.12, 0.92)
PAPER = (0.78, 0.7, 0.55, 1)
INK = (0.16, 0.12, 0.1, 1)
NIGHT_SKY = (0.015, 0.02, 0.045, 1)


def label(oid, key, size=40, color=BONE, align="MiddleCenter", literal=None, area=None):
    r = area or fill()
    return obj("Texto", oid, [r] + text(key, size, color, align, literal))


def button(oid, key, action, pos, size=(460, 96), anchor=(0.5, 0.5), font=40, color=BUTTON,
           ink=BONE, literal=None):
    return obj(oid, oid,
               [rect(anchor, anchor, pos, size), image(color, "RoundedRectangle", cornerRadius=14),
                comp("Button"), comp("UI_MenuButton", action=action)],
               [label(oid + "_texto", key, font, ink, literal=literal)])


def check(oid, key, kind, pos, width=620, ink=BONE, anchor=(0.5, 0.5)):
    """A settings check box: the box on the left, its label beside it."""
    return obj(oid, oid,
               [rect(anchor, anchor, pos, (width, 76)), image((0, 0, 0, 0)), comp("Button"),
                comp("CustomCheckBoxBehaviour", checkBoxType=kind, graphic=oid + "_marca",
                     text=oid + "_texto")],
               [obj("Caja", oid + "_caja",
                    [rect((0, 0.5), (0, 0.5), (38, 0), (56, 56)),
                     image((0.1, 0.1, 0.1, 1), "RoundedRectangle", False, cornerRadius=8)],
                    [obj("Marca", oid + "_marca", [rect(size=(34, 34)),
                                                   image((0.3, 0.3, 0.3, 0.6), "RoundedRectangle",
                                                         False, cornerRadius=6)])]),
                label(oid + "_texto", key, 36, ink, "MiddleLeft",
                      area=rect((0, 0), (1, 1), (50, 0), (-100, 0)))])


def toggle(oid, key, pos, ink=INK, on=False):
    return obj(oid, oid,
               [rect(pos=pos, size=(640, 76)), image((0, 0, 0, 0)),
                comp("Toggle", isOn=on, graphic=oid + "_marca")],
               [obj("Caja", oid + "_caja",
                    [rect((0, 0.5), (0, 0.5), (38, 0), (56, 56)),
                     image((0.2, 0.17, 0.14, 1), "RoundedRectangle", False, cornerRadius=8)],
                    [obj("Marca", oid + "_marca",
                         [rect(size=(34, 34)), image(RED, "RoundedRectangle", False,
                                                     cornerRadius=6)])]),
                label(oid + "_texto", key, 36, ink, "MiddleLeft",
                      area=rect((0, 0), (1, 1), (50, 0), (-100, 0)))])


def slider(oid, key, pos, lo, hi, extra, value=1.0):
    return obj(oid, oid,
               [rect(pos=pos, size=(620, 110))],
               ([label(oid + "_texto", key, 32, BONE, "UpperLeft")] if key else []) +
               [obj("Barra", oid + "_barra",
                    [rect((0, 0), (1, 0), (0, 24), (-20, 24), pivot=(0.5, 0)),
                     image((0.1, 0.1, 0.1, 1), "RoundedRectangle", cornerRadius=10),
                     comp("Slider", minValue=lo, maxValue=hi, fillRect=oid + "_relleno",
                          handleRect=oid + "_tirador"), extra],
                    [obj("Relleno", oid + "_relleno",
                         [rect((0, 0), (0, 1), (0, 0), (0, 0), pivot=(0, 0.5)),
                          image(RED, "RoundedRectangle", False, cornerRadius=10)]),
                     obj("Tirador", oid + "_tirador",
                         [rect((0, 0.5), (0, 0.5), (0, 0), (40, 40)),
                          image(BONE, "Circle", False)])])])


def panel(name, oid, title_key, children, size=(1300, 900), color=(0.07, 0.06, 0.06, 0.97),
          ink=BONE, active=False, close=None):
    inner = [label(oid + "_titulo", title_key, 60, ink,
                   area=rect((0, 1), (1, 1), (0, -70), (0, 100)))] + children
    if close:
        inner.append(button(oid + "_cerrar", "close", close, (0, 70), (380, 90), (0.5, 0)))
    return obj(name, oid,
               [fill(), image((0, 0, 0, 0.7))],
               [obj("Hoja", oid + "_hoja",
                    [rect(size=size), image(color, "RoundedRectangle", cornerRadius=24)], inner)],
               active=active)


def title_screen():
    buttons = [("jugar_boton", "menu_play", "abrircarpeta"),
               ("opciones_boton", "menu_options", "opciones"),
               ("ajustes_boton", "menu_settings", "ajustes"),
               ("idiomas_boton", "menu_languages", "idiomas"),
               ("pistas_boton", "menu_hints", "pistas"),
               ("creditos_boton", "menu_credits", "creditos"),
               ("salir_boton", "menu_quit", "salir")]
    column = [button(oid, key, action, (560, 270 - 100 * i), (440, 84)) for i, (oid, key, action)
              in enumerate(buttons)]
    links = [("privacidad", "privacy"), ("twitter", "Twitter"), ("facebook", "Facebook"),
             ("instagram", "Instagram"), ("tiktok", "TikTok"), ("youtube", "YouTube"),
             ("discord", "Discord"), ("onlineshop", "shop"), ("maker", "more_games")]
    row = []
    for i, (action, key) in enumerate(links):
        literal = key if key[0].isupper() else None
        row.append(button("enlace_" + action, key, action, (-840 + 210 * i, 70), (196, 64),
                          (0.5, 0), 26, (0.12, 0.1, 0.1, 0.9), DIM, literal))
    maker = obj("Realce", "realce_maker",
                [rect((0.5, 0), (0.5, 0), (840, 122), (196, 24)),
                 image(RED, "RoundedRectangle", False, cornerRadius=8)],
                [label("realce_texto", "new", 20, BONE)], active=False)
    return [
        # See-through: the farm at night and the butcher stand behind the menu.
        obj("Fondo", "fondo", [fill(), image((0.025, 0.022, 0.02, 0))]),
        obj("Titulo", "titulo", [rect(pos=(-380, 250), size=(1200, 170))] +
            text("", 118, BONE, literal="VORHASK'S FARM")),
        obj("Raya", "raya", [rect(pos=(-380, 150), size=(900, 12)),
                             image(RED, "RoundedRectangle", False, cornerRadius=6)]),
        obj("Lema", "lema", [rect(pos=(-380, 90), size=(1200, 60))] +
            text("menu_tagline", 36, DIM)),
        obj("Version", "version", [rect((0, 0), (0, 0), (150, 30), (260, 40))] +
            text("", 26, DIM, "MiddleLeft", literal="")),
        obj("Botones", "botones_menu", [fill()], column + row),
        obj("Maker", "maker_realce", [fill(), comp("MakerMenuBehaviour", item="realce_maker")],
            [maker]),
    ]


def folder():
    names = ["ghost", "easy", "normal", "hard", "extreme"]
    tints = [(0.35, 0.45, 0.55, 1), (0.35, 0.5, 0.3, 1), (0.55, 0.5, 0.3, 1),
             (0.6, 0.3, 0.15, 1), (0.5, 0.06, 0.05, 1)]
    pictures = [obj("Cuadro" + str(i), "cuadro_" + n,
                    [rect(pos=(-330, 60), size=(440, 440)),
                     image(tints[i], "RoundedRectangle", False, cornerRadius=18)],
                    [label("cuadro_" + n + "_texto", n, 64, BONE),
                     label("cuadro_" + n + "_info", n + "_info", 28, BONE, "LowerCenter",
                           area=rect((0, 0), (1, 0), (0, 60), (-40, 120), pivot=(0.5, 0)))])
                for i, n in enumerate(names)]
    widget = obj("NocheExtra", "noche_extra",
                 [rect(pos=(330, -200), size=(620, 90)),
                  image((0.3, 0.24, 0.18, 1), "RoundedRectangle", cornerRadius=12),
                  comp("Button", onClick={"calls": [
                      {"target": "noche_extra",
                       "method": "ExtraLifeMenuWidget.OnClickGetExtraLife"}]}),
                  comp("ExtraLifeMenuWidget", videoIcon="noche_extra_video",
                       extraLifeCheck="noche_extra_marca")],
                 [label("noche_extra_texto", "extra_night_offer", 30, BONE),
                  obj("Video", "noche_extra_video",
                      [rect((1, 0.5), (1, 0.5), (-40, 0), (44, 44)),
                       image(RED, "Icon", False, icon="Video")]),
                  obj("Marca", "noche_extra_marca",
                      [rect((1, 0.5), (1, 0.5), (-40, 0), (44, 44)),
                       image((0.2, 0.6, 0.2, 1), "Circle", False)], active=False)])
    children = pictures + [
        obj("Dificultad", "dificultad",
            [rect(pos=(330, 220), size=(620, 90)),
             image((0.2, 0.17, 0.14, 1), "RoundedRectangle", cornerRadius=12),
             comp("Dropdown", options=["ghost", "easy", "normal", "hard", "extreme"],
                  captionText="dificultad_texto", itemHeight=70)],
            [label("dificultad_texto", "", 40, BONE, literal="")]),
        obj("Cuadros", "cuadros",
            [comp("UI_Cuadro", dropdown="dificultad",
                  cuadrosDificultad=["cuadro_" + n for n in names])]),
        toggle("saltar_intro", "skip_intro", (330, 100)),
        toggle("bloqueos", "extra_locks", (330, 10)),
        obj("Cerraduras", "cerraduras", [rect(pos=(330, -90), size=(620, 70))] +
            text("", 38, INK, literal="")),
        widget,
        button("carpeta_jugar", "play", "jugar", (330, -330), (420, 100), color=RED),
    ]
    p = panel("Carpeta", "carpeta", "new_game", children, (1400, 920), PAPER, INK,
              close="cerrarcarpeta")
    # The close button goes to the lower left, leaving room for play.
    hoja = p["children"][0]
    hoja["children"][-1]["components"][0] = rect((0.5, 0), (0.5, 0), (-330, 90), (380, 90))
    return p


def options():
    q = [check("calidad_" + k, k, "QUALITY", (-330, 230 - 90 * i)) for i, k in
         enumerate(["quality_low", "quality_medium", "quality_high"])]
    s = [check("opcion_" + k, k, t, (330, 230 - 90 * i)) for i, (k, t) in
         enumerate([("sound", "SOUND"), ("music", "MUSIC"), ("blood", "BLOOD"),
                    ("visual_effects", "VISUAL_EFFECTS")])]
    manager = obj("Calidades", "calidades",
                  [comp("QualityMenuManager", defaultQuality=1,
                        visualEffectsCheck="opcion_visual_effects",
                        qualities=[{"item": "calidad_quality_low", "id": 0},
                                   {"item": "calidad_quality_medium", "id": 1},
                                   {"item": "calidad_quality_high", "id": 2}])])
    # Over the quality boxes' own left edge, like the labels beside them.
    head = label("calidad_titulo", "quality", 40, DIM, "MiddleLeft",
                 area=rect(pos=(-320, 320), size=(600, 60)))
    return panel("Opciones", "panel_opciones", "menu_options", q + s + [manager, head],
                 close="cerraropciones")


def settings():
    left = [check("ajuste_fullscreen", "fullscreen", "FULLSCREEN", (-330, 280)),
            check("ajuste_subtitles", "subtitles", "SUBTITLES", (-330, 195)),
            slider("ajuste_tam_subtitulos", "subtitle_size", (-330, 90), 0.75, 1.75,
                   comp("DesktopSettingSlider", setting="SUBTITLE_SIZE")),
            check("ajuste_invert", "invert_look", "INVERT_LOOK", (-330, -10)),
            slider("ajuste_raton", "look_mouse", (-330, -110), 0.25, 3,
                   comp("DesktopSettingSlider", setting="LOOK_MOUSE")),
            slider("ajuste_mando", "look_pad", (-330, -225), 0.25, 3,
                   comp("DesktopSettingSlider", setting="LOOK_PAD")),
            button("ajuste_brillo", "brightness", "brillo", (-330, -320), (420, 80), font=34)]
    actions = ["forward", "back", "left", "right", "hand", "drop", "crouch", "hide", "shoot",
               "pause", "pointer", "picture"]
    keys = []
    for i, a in enumerate(actions):
        keys.append(obj("Tecla_" + a, "tecla_" + a,
                        [rect(pos=(330, 300 - 58 * i), size=(560, 54)), image((0, 0, 0, 0))],
                        [label("tecla_" + a + "_nombre", "key_" + a, 30, BONE, "MiddleLeft"),
                         obj("Boton", "tecla_" + a + "_boton",
                             [rect((1, 0.5), (1, 0.5), (-90, 0), (180, 50)),
                              image(BUTTON, "RoundedRectangle", cornerRadius=10), comp("Button"),
                              comp("KeyBindingButton", action=a, label="tecla_" + a + "_tecla")],
                             [label("tecla_" + a + "_tecla", "", 30, BONE, literal="")])]))
    keys.append(button("teclas_reiniciar", "keys_reset", "reiniciarteclas", (430, -410),
                       (360, 64), font=28))
    return panel("Ajustes", "panel_ajustes", "menu_settings", left + keys, (1400, 960),
                 close="cerrarajustes")


def brightness():
    squares = [obj("Muestra" + str(i), "brillo_muestra" + str(i),
                   [rect(pos=(-260 + 260 * i, 90), size=(200, 200)),
                    image((v, v, v, 1), "RoundedRectangle", False, cornerRadius=10)])
               for i, v in enumerate([0.03, 0.1, 0.5])]
    return panel("Brillo", "panel_brillo", "brightness",
                 squares + [label("brillo_ayuda", "brightness_help", 32, BONE,
                                  area=rect(pos=(0, -60), size=(1000, 100))),
                            slider("brillo_barra", "brightness", (0, -180), 0.6, 1.6,
                                   comp("DesktopSettingSlider", setting="BRIGHTNESS",
                                        previews=["brillo_muestra" + str(i)
                                                  for i in range(3)]))],
                 (1200, 800), close="cerrarbrillo")


def languages():
    boxes = [check("idioma_" + n.lower(), "", "LANGUAGE", (0, 150 - 100 * i)) for i, n in
             enumerate(["English", "Spanish"])]
    for b, n in zip(boxes, ["English", "Español"]):
        b["children"][1]["components"] = b["children"][1]["components"][:1] + \
            text("", 36, BONE, "MiddleLeft", literal=n)
    manager = obj("Lista", "idiomas_lista",
                  [comp("LanguageUIController", window="panel_idiomas",
                        languages=[{"item": "idioma_english", "language": "English"},
                                   {"item": "idioma_spanish", "language": "Spanish"}])])
    return panel("Idiomas", "panel_idiomas", "menu_languages", boxes + [manager], (900, 700),
                 close="cerraridiomas")


def credits():
    return panel("Creditos", "panel_creditos", "menu_credits",
                 [label("creditos_texto", "credits_text", 34, BONE,
                        area=rect(pos=(0, 20), size=(1100, 560)))],
                 (1300, 860), close="cerrarcreditos")


def age():
    kids = [label("edad_pregunta", "age_question", 40, BONE,
                  area=rect(pos=(0, 200), size=(1000, 80))),
            obj("Valor", "edad_valor", [rect(pos=(0, 100), size=(300, 100))] +
                text("", 80, BONE, literal="1")),
            slider("edad_barra", "", (0, -10), 1, 100, comp("CanvasGroup")),
            obj("Aviso", "edad_aviso", [rect(pos=(0, -110), size=(1000, 60))] +
                text("age_alert", 32, (0.9, 0.3, 0.25, 1)), active=False),
            obj("Aceptar", "edad_aceptar",
                [rect((0.5, 0), (0.5, 0), (0, 160), (380, 90)),
                 image(RED, "RoundedRectangle", cornerRadius=14), comp("Button", onClick={"calls": [
                    {"target": "pregunta_edad", "method": "AgePopup.ClickAgreeButton"}]})],
                [label("edad_aceptar_texto", "agree", 40, BONE)]),
            obj("Acuerdo", "edad_acuerdo",
                [rect((0.5, 0), (0.5, 0), (-300, 60), (380, 60)), image((0, 0, 0, 0)),
                 comp("Button", onClick={"calls": [
                    {"target": "pregunta_edad", "method": "AgePopup.ClickUserAgreement"}]})],
                [label("edad_acuerdo_texto", "user_agreement", 26, DIM)]),
            obj("Privacidad", "edad_privacidad",
                [rect((0.5, 0), (0.5, 0), (300, 60), (380, 60)), image((0, 0, 0, 0)),
                 comp("Button", onClick={"calls": [
                    {"target": "pregunta_edad", "method": "AgePopup.ClickPrivacy"}]})],
                [label("edad_privacidad_texto", "privacy", 26, DIM)])]
    p = panel("Edad", "panel_edad", "age_title", kids, (1200, 760))
    return obj("PreguntaEdad", "pregunta_edad",
               [fill(), comp("AgePopup", popup="panel_edad", ageSlider="edad_barra_barra",
                             ageText="edad_valor", alert="edad_aviso", startAge=1)], [p])


def menu():
    ui = obj("Menu", "menu_canvas", [canvas(0)],
             title_screen() + [folder(), options(), settings(), languages(), credits(),
                               brightness(), age(),
                               obj("Foco", "foco", [fill(), image((0.85, 0.2, 0.1, 0.28),
                                                                   "RoundedRectangle", False,
                                                                   cornerRadius=14)],
                                   active=False)])
    controller = {"name": "EstadoMenu", "id": "menu", "components": [
        comp("EstadoMenu", bloqueosAdicionalesCheck="bloqueos", skipIntroCheck="saltar_intro",
             versionText="version", difficulty_texts="cuadros", carpeta="carpeta",
             opciones="panel_opciones", ajustes="panel_ajustes", brillo="panel_brillo",
             idiomas="panel_idiomas", creditos="panel_creditos", extra_life="noche_extra",
             difficultySelection="dificultad", locks_texts=["cerraduras"],
             iluminacion="iluminacion"),
        comp("MenuNavigation", root="botones_menu", focus="foco")]}
    camera = {"name": "Camara", "id": "menu_camara",
              "components": [comp("Camera", clearFlags="SolidColor",
                                  backgroundColor=list(NIGHT_SKY), farClipPlane=100)]}
    options_object = {"name": "Opciones", "id": "menu_opciones", "components": [comp("EstadoJuego")]}
    return [camera, options_object] + run_long_prefabs() + [ui, controller]


def solid(name, oid, shape, pos, scale, color, rot=(0, 0, 0), pattern=None, pattern_scale=0.5,
          emission=None, unlit=False):
    """A piece of the backdrop: a plain shape, drawn only (the menu has nothing to collide)."""
    material = {"color": list(color)}
    if pattern:
        material |= {"pattern": pattern, "patternScale": pattern_scale}
    if emission:
        material["emission"] = list(emission)
    if unlit:
        material["unlit"] = True
    return {"name": name, "id": oid,
            "transform": {"position": list(pos), "rotation": list(rot), "scale": list(scale)},
            "components": [comp("MeshRenderer", mesh=shape, material=material, isStatic=True)]}


GROUND = -1.9  # the butcher's feet
LIT_WINDOW = (0.95, 0.62, 0.28, 1)


def building(name, oid, centre, size, wall, roof, pattern, windows, door):
    """A house or barn seen from the yard: walls, a pitched roof of two slopes, its windows (lit
    ones glow) and a door, all on the front wall that faces the menu's camera."""
    x, z = centre
    w, h, d = size
    pitch = h * 0.45
    parts = [solid("Muros", oid + "_muros", "Box", (x, GROUND + h / 2, z), (w, h, d), wall,
                   pattern=pattern),
             solid("TejadoDelante", oid + "_tejado1", "Wedge", (x, GROUND + h + pitch / 2,
                                                                 z - d / 4),
                   (w + 0.6, pitch, d / 2 + 0.3), roof),
             solid("TejadoDetras", oid + "_tejado2", "Wedge", (x, GROUND + h + pitch / 2,
                                                                z + d / 4),
                   (w + 0.6, pitch, d / 2 + 0.3), roof, rot=(0, 180, 0))]
    front = z - d / 2 - 0.05
    for i, (wx, wy, lit) in enumerate(windows):
        parts.append(solid("Ventana", f"{oid}_ventana{i + 1}", "Box", (x + wx, GROUND + wy, front),
                           (1.1, 1.2, 0.1), LIT_WINDOW if lit else (0.03, 0.03, 0.04, 1),
                           emission=LIT_WINDOW if lit else None))
    dx, dw, dh = door
    parts.append(solid("Puerta", oid + "_puerta", "Box", (x + dx, GROUND + dh / 2, front),
                       (dw, dh, 0.1), (0.08, 0.05, 0.04, 1)))
    return {"name": name, "id": oid, "children": parts}


def fence():
    """The yard's fence between the butcher and the buildings, with a gap and a leaning post."""
    wood = (0.2, 0.14, 0.09, 1)
    posts, rails = [], []
    for i, x in enumerate(range(-14, 17, 2)):
        if x in (4, 6):
            continue  # the gap the farm's track runs through
        lean = (0, 0, 12) if x == 10 else (0, 0, 0)
        posts.append(solid("Poste", f"valla_poste{i + 1}", "Box", (x, GROUND + 0.6, 14),
                           (0.14, 1.2, 0.14), wood, rot=lean, pattern="WoodPlanks"))
    for j, y in enumerate((0.45, 0.95)):
        rails.append(solid("Tabla", f"valla_tabla_oeste{j + 1}", "Box", (-5, GROUND + y, 14),
                           (18, 0.12, 0.06), wood, pattern="WoodPlanks"))
        rails.append(solid("Tabla", f"valla_tabla_este{j + 1}", "Box", (12, GROUND + y, 14),
                           (8, 0.12, 0.06), wood, pattern="WoodPlanks"))
    return {"name": "Valla", "id": "valla", "children": posts + rails}


def tree(oid, x, z, height):
    bark = (0.12, 0.08, 0.05, 1)
    leaves = (0.05, 0.09, 0.05, 1)
    return {"name": "Arbol", "id": oid, "children": [
        solid("Tronco", oid + "_tronco", "Box", (x, GROUND + height / 2, z), (0.5, height, 0.5),
              bark),
        solid("Rama", oid + "_rama", "Box", (x + 1.2, GROUND + height * 0.75, z), (2.6, 0.25, 0.25),
              bark, rot=(0, 0, 18)),
        solid("Copa", oid + "_copa", "Sphere", (x, GROUND + height + 1.2, z), (4.2, 3.4, 4.2),
              leaves, pattern="Grass")]}


def sky():
    """The moon and a scatter of stars, unlit so that they shine through the dark."""
    moon = solid("Luna", "menu_luna", "Sphere", (19, 27, 70), (5, 5, 5), (0.86, 0.86, 0.78, 1),
                 unlit=True)
    stars = []
    seed = 7
    for i in range(28):
        seed = (seed * 1103515245 + 12345) % 2 ** 31
        sx = -60 + (seed % 1200) / 10
        seed = (seed * 1103515245 + 12345) % 2 ** 31
        sy = 12 + (seed % 300) / 10
        size = 0.18 + (i % 3) * 0.07
        stars.append(solid("Estrella", f"menu_estrella{i + 1}", "Box", (sx, sy, 80),
                           (size, size, size), (0.8, 0.82, 0.9, 1), unlit=True))
    return [moon, {"name": "Estrellas", "id": "menu_estrellas", "children": stars}]


def farm_at_night():
    """Behind the title: the farm's yard at night under the moon, the house with two lit
    windows, the barn, a tree and the fence; the butcher stands in front of it all, lit from
    below by a lantern on the ground (the title screen's lighting, off while the folder is
    open)."""
    ground = solid("Suelo", "menu_suelo", "Plane", (0, GROUND, 40), (14, 1, 10),
                   (0.1, 0.14, 0.08, 1), pattern="Grass", pattern_scale=0.4)
    track = solid("Camino", "menu_camino", "Box", (4, GROUND + 0.01, 12), (2.4, 0.02, 18),
                  (0.16, 0.14, 0.11, 1), rot=(0, -6, 0))
    house = building("Casa", "menu_casa", (2.5, 24), (9, 5.6, 7), (0.28, 0.12, 0.09, 1),
                     (0.13, 0.1, 0.1, 1), "Brick",
                     [(-2.6, 4.1, True), (2.6, 4.1, False), (-2.6, 1.5, False), (2.6, 1.5, True)],
                     (0, 1.1, 2.1))
    barn = building("Granero", "menu_granero", (-13, 40), (13, 7, 11), (0.26, 0.07, 0.05, 1),
                    (0.08, 0.06, 0.06, 1), "WoodPlanks", [(4, 5.2, False)], (0, 4.2, 5))
    moonlight = {"name": "LuzLuna", "id": "menu_luz_luna",
                 "transform": {"rotation": [35, -30, 0]},
                 "components": [comp("Light", type="Directional", color=[0.5, 0.58, 0.85, 1],
                                     intensity=0.55)]}
    night = {"name": "Noche", "id": "menu_noche",
             "components": [comp("Noche", ambientLight=[0.05, 0.06, 0.1, 1],
                                 fogColor=list(NIGHT_SKY))]}
    figure = {"prefab": "characters/CarniceroMenu", "id": "carnicero_menu",
              "transform": {"position": [-2.0, GROUND, 4.4], "rotation": [0, 160, 0]}}
    # The lantern hangs from a post beside him; its light is what the folder switches off.
    post = solid("Poste", "menu_poste_farol", "Box", (-0.45, GROUND + 0.75, 3.9),
                 (0.12, 1.5, 0.12), (0.2, 0.14, 0.09, 1), pattern="WoodPlanks")
    lamp = {"name": "Iluminacion", "id": "iluminacion",
            "transform": {"position": [-0.45, GROUND + 1.5, 3.75]},
            "children": [
                {"name": "Farol", "id": "menu_farol",
                 "components": [comp("ModelRenderer", model="models/props/farol.glb")]},
                {"name": "Luz", "id": "luz_carnicero", "transform": {"position": [-0.3, 0.1, 0]},
                 "components": [comp("Light", type="Point", color=[1.0, 0.55, 0.3, 1],
                                     intensity=1.4, range=5)]}]}
    return ([ground, track, house, barn, fence(), tree("menu_arbol", -8, 20, 5.5),
             tree("menu_arbol2", 20, 36, 7)] + sky() + [moonlight, night, figure, post, lamp])


if __name__ == "__main__":
    write(os.path.join(SCENES, "EscenaMenu.json"), menu() + farm_at_night())
