#!/usr/bin/env python3
"""Writes assets/scenes/EscenaJuego.json, the game scene: the yard, the house shell, the
wake-up rooms, the player rig and the heads-up display. The layout is described in
docs/LEVEL.md; change it here and run the script again (the JSON is what the game loads).

Units are metres and degrees; +X is east, +Y up, +Z north. The house stands north of the
yard with its front door in the middle of the south wall."""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "scenes", "EscenaJuego.json")

# Physics layers of the project (engine/physics/Layers.cpp).
ESTATICO, PISO_AGENTE, TECHO, PLAYER, RAGDOLL, HUD = 1, 3, 6, 8, 16, 12

# Colours of the surfaces (linear RGBA).
WOOD = {"color": [0.55, 0.38, 0.24, 1], "pattern": "WoodPlanks", "patternScale": 0.5}
DARK_WOOD = {"color": [0.35, 0.24, 0.15, 1], "pattern": "WoodPlanks", "patternScale": 0.5}
BRICK = {"color": [0.62, 0.3, 0.22, 1], "pattern": "Brick", "patternScale": 0.5}
PLASTER = {"color": [0.78, 0.74, 0.66, 1], "pattern": "Plaster", "patternScale": 0.5}
GRASS = {"color": [0.32, 0.45, 0.2, 1], "pattern": "Grass", "patternScale": 0.25}
WATER = {"color": [0.16, 0.3, 0.38, 1], "smoothness": 0.9, "noise": 0.05}
ROOF = {"color": [0.3, 0.2, 0.18, 1], "pattern": "WoodPlanks", "patternScale": 1.0}

# The house: ground floor 0..3 m, upper floor 3..6 m.
HX0, HX1, HZ0, HZ1 = -6.0, 6.0, 4.0, 14.0
STOREY = 3.0
WALL = 0.2
DOOR_W, DOOR_H = 1.2, 2.2


def obj(name, position=None, rotation=None, scale=None, components=None, children=None,
        tag=None, layer=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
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


def block(name, center, size, material, tag=None, layer=ESTATICO, rotation=None, mesh="Box",
          collider=True):
    """A static box of the level: drawn and solid."""
    comps = [comp("MeshRenderer", mesh=mesh, material=material, isStatic=True)]
    if collider:
        comps.append(comp("BoxCollider"))
    return obj(name, center, rotation, size, comps, tag=tag, layer=layer)


def wall(name, a, b, y0, y1, material, doors=(), tag="brick"):
    """A straight wall from a to b (x, z) between heights y0 and y1, with doorways given as
    (distance along the wall to the door's middle, width, height)."""
    ax, az = a
    bx, bz = b
    length = math.hypot(bx - ax, bz - az)
    ux, uz = (bx - ax) / length, (bz - az) / length
    along_x = abs(ux) > 0.5
    pieces = []
    cuts = sorted(doors)
    start = 0.0
    spans = []
    for mid, width, height in cuts:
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


def floor_piece(name, x0, x1, z0, z1, y, material, tag, thickness=0.2, layer=PISO_AGENTE):
    piece = block(name, [(x0 + x1) / 2, y - thickness / 2, (z0 + z1) / 2],
                  [x1 - x0, thickness, z1 - z0], material, tag=tag, layer=layer)
    if tag == "creak":
        piece["components"].append(comp("PisoCrujiente"))
    return piece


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
        # Creaking boards in the hall, just inside the front door and at the foot of the stairs.
        floor_piece("TablaCrujiente1", -1.0, 1.0, 4.6, 5.8, g + 0.04, DARK_WOOD, "creak", 0.04),
        floor_piece("TablaCrujiente2", -4.4, -2.8, 5.0, 6.0, g + 0.04, DARK_WOOD, "creak", 0.04),
    ]))
    parts.append(obj("PlantaAlta", children=[
        floor_piece("SueloPasillo", HX0, -4.4, 11, HZ1, up, WOOD, "wood"),
        floor_piece("SueloDescansillo", HX0, -4.4, HZ0, 6, up, WOOD, "wood"),
        floor_piece("SueloDormitorio1", -4.4, 1.5, HZ0, HZ1, up, WOOD, "wood"),
        floor_piece("SueloDormitorio2", 1.5, HX1, HZ0, 9, up, WOOD, "wood"),
        floor_piece("SueloDormitorio3", 1.5, HX1, 9, HZ1, up, WOOD, "wood"),
        floor_piece("TablaCrujiente3", -4.3, -3.2, 12.0, 13.0, up + 0.04, DARK_WOOD, "creak",
                    0.04),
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
    parts.append(obj("Barandilla", children=[
        block("BarandillaEscalera", [-4.45, up + 0.5, 8.5], [0.08, 1.0, 5.0], DARK_WOOD,
              tag="wood"),
    ]))
    # Furniture that matters to the player: the kitchen table is low enough that a crouching
    # player underneath cannot stand up.
    parts.append(obj("Muebles", children=[
        block("MesaCocina", [3.8, 0.95, 6.5], [1.8, 0.08, 1.2], DARK_WOOD, tag="wood", layer=TECHO),
        block("PataMesa1", [3.0, 0.45, 6.0], [0.08, 0.9, 0.08], DARK_WOOD, tag="wood"),
        block("PataMesa2", [4.6, 0.45, 7.0], [0.08, 0.9, 0.08], DARK_WOOD, tag="wood"),
        block("Banera", [4.5, 0.3, 12.5], [1.6, 0.6, 0.8], PLASTER, tag="wood"),
        block("Cama1", [-1.5, up + 0.3, 12.5], [1.6, 0.5, 2.0], PLASTER, tag="wood"),
        block("Cama2", [4.5, up + 0.3, 5.2], [2.0, 0.5, 1.6], PLASTER, tag="wood"),
        block("Cama3", [4.5, up + 0.3, 12.8], [2.0, 0.5, 1.6], PLASTER, tag="wood"),
    ]))
    return obj("Casa", children=parts)


def yard():
    parts = [
        # The farm's ground: 120 m a side around the house, room for the barn, shed, well and
        # garage that come later (docs/LEVEL.md).
        block("Suelo", [0, -0.5, 0], [120, 1.0, 120], GRASS, tag="grass", layer=PISO_AGENTE),
        # A brick path from the yard to the front door.
        floor_piece("Camino", -0.8, 0.8, -4.0, HZ0, 0.03, BRICK, "brick", 0.06),
        floor_piece("Porche", -2.0, 2.0, 2.6, HZ0, 0.06, WOOD, "wood", 0.12),
        # A shallow pond west of the path: the player wades through it.
        floor_piece("Estanque", -9.0, -5.0, -4.0, 0.0, 0.02, WATER, "agua", 0.04),
        block("Valla", [0, 0.5, -14], [30, 1.0, 0.1], DARK_WOOD, tag="wood"),
    ]
    lights = [
        obj("Luna", None, [50, -30, 0], None,
            [comp("Light", type="Directional", color=[0.55, 0.6, 0.8, 1], intensity=0.6,
                  shadows="Hard")]),
        obj("FarolPorche", [0, 2.6, 3.6], None, None,
            [comp("Light", type="Point", color=[1.0, 0.8, 0.55, 1], intensity=1.2, range=9)]),
        obj("LuzSalon", [-3, 2.6, 9], None, None,
            [comp("Light", type="Point", color=[1.0, 0.85, 0.6, 1], intensity=0.9, range=8)]),
        obj("LuzCocina", [3, 2.6, 6.5], None, None,
            [comp("Light", type="Point", color=[1.0, 0.85, 0.6, 1], intensity=0.8, range=7)]),
        obj("LuzArriba", [-2, 5.6, 9], None, None,
            [comp("Light", type="Point", color=[0.9, 0.8, 0.7, 1], intensity=0.7, range=9)]),
    ]
    return obj("Patio", children=parts + lights)


def spawn_points():
    """The start of a game and the three rooms where the player wakes up after a capture."""
    return obj("Posiciones", children=[
        obj("Inicio", [0, 1.0, -6.0], [0, 0, 0]),
        obj("HabitacionDespertar1", [-2.2, STOREY + 1.0, 10.5], [0, 180, 0]),
        obj("HabitacionDespertar2", [3.5, STOREY + 1.0, 6.5], [0, 90, 0]),
        obj("HabitacionDespertar3", [3.0, STOREY + 1.0, 11.5], [0, 0, 0]),
        # Where the window entrance ends (east wall, ground floor window of the kitchen).
        obj("VentanaFinal", [5.0, 1.0, 6.5], [0, 270, 0]),
        obj("VentanaCamaraFinal", [5.0, 1.75, 6.5], [0, 270, 0]),
        obj("VentanaCamaraInicio", [6.6, 1.6, 6.5], [0, 270, 0]),
    ])


def player_rig():
    rooms = [{"name": f"Habitacion{i}", "position": f"/Posiciones/HabitacionDespertar{i}",
              "used": False} for i in (1, 2, 3)]
    crouch = "/UI_Canvas/Controles/Agacharse"
    body = obj("Jugador", [0, 1.0, -6.0], None, None, [
        comp("CharacterController", radius=0.3, height=1.65, slopeLimit=50, stepOffset=0.3),
        comp("PlayerMovement", eyesTrans="/Jugador/Ojos", feetPosition="/Jugador/Pies",
             joystick="/UI_Canvas/Controles/Joystick/Mando", techo="Techo",
             standupIcons=[crouch + "/Icono", crouch + "/IconoAgachado"]),
        comp("Jugador", spawnRooms=rooms, startTransform="/Posiciones/Inicio",
             windowEndTransform="/Posiciones/VentanaCamaraFinal",
             windowStartTransform="/Posiciones/VentanaCamaraInicio",
             windowPlayerEndPosition="/Posiciones/VentanaFinal",
             cam="/CamaraRig/CamaraAnimator/Camara#Camera",
             camara_animator="/CamaraRig/CamaraAnimator#Animator", ragdoll="/CuerpoCaido",
             feetPosition="/Jugador/Pies", audioSource="/Jugador#AudioSource",
             playWithoutIntro=True),
        comp("AudioSource", playOnAwake=False),
    ], children=[
        obj("Ojos", [0, 0.75, 0]),
        obj("Pies", [0, -0.6, 0]),
    ], tag="Jugador", layer=PLAYER)
    camera = obj("Camara", None, None, None, [
        comp("Camera", fieldOfView=60, nearClipPlane=0.05, farClipPlane=80),
        comp("AudioListener"),
    ], tag="MainCamera")
    rig = obj("CamaraRig", [0, 1.75, -6.0], None, None, [
        comp("SimpleCamController", player="/Jugador", eyesPosition="/Jugador/Ojos",
             camTransform="/CamaraRig", camaraAnimator="/CamaraRig/CamaraAnimator#Animator"),
    ], children=[
        obj("CamaraAnimator", None, None, None,
            [comp("Animator", controller="camera.controller.json")], children=[camera]),
    ])
    # The falling body: a few loose parts that tumble when the player is caught. Hidden until
    # then; the player's camera rides on the head.
    def part(name, pos, size, mass):
        return obj(name, pos, None, size, [
            comp("MeshRenderer", mesh="Box", material={"color": [0.2, 0.2, 0.25, 1]},
                 castShadows=False),
            comp("BoxCollider"),
            comp("Rigidbody", mass=mass),
            comp("PlayerRagDollPart"),
        ], layer=RAGDOLL)
    bones = "/CuerpoCaido/Cuerpo/"
    ragdoll = obj("CuerpoCaido", [0, 1.0, -6.0], None, None, [
        comp("PlayerRagDoll", ragdoll="/CuerpoCaido/Cuerpo", eyes=bones + "Cabeza",
             ragdollJoints=[{"rb": bones + "Cabeza#Rigidbody", "head": True},
                            {"rb": bones + "Torso#Rigidbody", "head": False},
                            {"rb": bones + "PiernaIzquierda#Rigidbody", "head": False},
                            {"rb": bones + "PiernaDerecha#Rigidbody", "head": False}],
             legs=[bones + "PiernaIzquierda", bones + "PiernaDerecha"]),
    ], children=[obj("Cuerpo", children=[
        part("Torso", [0, 0.2, 0], [0.4, 0.6, 0.25], 30),
        part("Cabeza", [0, 0.65, 0], [0.22, 0.25, 0.22], 5),
        part("PiernaIzquierda", [-0.1, -0.45, 0], [0.15, 0.7, 0.15], 8),
        part("PiernaDerecha", [0.1, -0.45, 0], [0.15, 0.7, 0.15], 8),
    ], active=False)])
    return [body, rig, ragdoll]


def controllers():
    """The scene's own logic: the controller, the night counter, the message boxes, the eyelid
    and the desktop controls."""
    pause = "/UI_Canvas/VentanaPausa/Panel/"
    hud = "/UI_Canvas/Controles/"
    return [
        obj("Controlador", components=[
            comp("GameSceneController", pauseWindow="/UI_Canvas/VentanaPausa",
                 gameoverWindow="/UI_Canvas/VentanaGameOver",
                 extraLifeWindow="/UI_Canvas/VentanaVidaExtra",
                 sensibility=pause + "Sensibilidad", joystickUI=hud + "Joystick",
                 defaultJoystickSize=[300, 300], joystickConfig=pause + "TamanoJoystick",
                 transparencyConfig=pause + "Transparencia", uiCanvas="/UI_Canvas/Controles"),
            comp("DesktopControls", pauseButton=hud + "Configuracion",
                 resumeButton=pause + "Reanudar", handButton=hud + "Mano",
                 crouchButton=hud + "Agacharse", dropButton=hud + "DejarCaer",
                 hideButton=hud + "Esconderse", shootButton=hud + "Disparar"),
        ]),
        obj("Escena", components=[comp("EstadoEscena")]),
        # The characters' navigation graph over the floors, stairs and ground ("PisoAgente").
        obj("Navegacion", components=[
            comp("NavGraph", walkableLayers=1 << PISO_AGENTE, cellSize=0.1, cellHeight=0.05,
                 agentRadius=0.3)]),
        obj("Mensajes", components=[comp("CustomMessage", texto="/UI_Canvas/Mensaje#Text")]),
        obj("Subtitulos", components=[
            comp("SubtitleMessage", texto="/UI_Canvas/Subtitulo#Text"),
            comp("Subtitles", subtitles=["tip_house"])]),
        obj("Parpadeo", components=[
            comp("Parpadeo", jugador="/Jugador", animator="/UI_Canvas/Parpado#Animator")]),
    ]


# ---- heads-up display (reference canvas 1920 x 1080, y up) ---------------------------------

def rect(anchor, pos, size, pivot=None, anchor_max=None):
    f = {"anchorMin": anchor, "anchorMax": anchor_max or anchor, "anchoredPosition": pos,
         "sizeDelta": size}
    if pivot:
        f["pivot"] = pivot
    return comp("RectTransform", **f)


def full(name, color, active=False, raycast=False):
    return obj(name, components=[
        rect([0, 0], [0, 0], [0, 0], anchor_max=[1, 1]),
        comp("Image", color=color, raycastTarget=raycast),
    ], layer=HUD, active=active)


def text(name, anchor, pos, size, value, font=40, align="MiddleCenter", color=(1, 1, 1, 1),
         active=True, key=None):
    # A fixed label names a translation key; the text itself then comes from the language files.
    components = [
        rect(anchor, pos, size),
        comp("Text", text=value, fontSize=font, alignment=align, color=list(color)),
    ]
    if key:
        components.append(comp("LocalizedText", key=key))
    return obj(name, components=components, layer=HUD, active=active)


def call(target, method, argument=None):
    c = {"target": target, "method": method, "passValue": False}
    if isinstance(argument, bool):
        c.update(argument="Bool", boolArgument=argument)
    return c


def icon_button(name, anchor, pos, icon, size=150, active=True, extra=(), calls=(),
                second_icon=None):
    def glyph(child, shape_icon, shown=True):
        return obj(child, components=[
            rect([0, 0], [0, 0], [-size * 0.4, -size * 0.4], anchor_max=[1, 1]),
            comp("Image", shape="Icon", icon=shape_icon, color=[1, 1, 1, 0.9],
                 raycastTarget=False),
        ], layer=HUD, active=shown)
    button = comp("Button", onClick={"calls": list(calls)}) if calls else comp("Button")
    icons = [glyph("Icono", icon)]
    if second_icon:
        icons.append(glyph("IconoAgachado", second_icon, False))
    return obj(name, components=[
        rect(anchor, pos, [size, size]),
        comp("Image", shape="Circle", color=[0, 0, 0, 0.45]),
        button,
    ] + list(extra), children=icons, layer=HUD, active=active)


def text_button(name, anchor, pos, label, size=(420, 110), calls=(), extra=()):
    button = comp("Button", onClick={"calls": list(calls)}) if calls else comp("Button")
    return obj(name, components=[
        rect(anchor, pos, list(size)),
        comp("Image", shape="RoundedRectangle", color=[0.15, 0.15, 0.15, 0.9]),
        button,
    ] + list(extra), children=[
        text("Texto", [0.5, 0.5], [0, 0], list(size), "", 44, key=label),
    ], layer=HUD)


def slider(name, pos, label, lo, hi, value, setting):
    return obj(name, components=[
        rect([0.5, 0.5], pos, [700, 60]),
        comp("Image", shape="RoundedRectangle", color=[0.3, 0.3, 0.3, 1]),
        comp("Slider", minValue=lo, maxValue=hi, value=value,
             fillRect=f"/UI_Canvas/VentanaPausa/Panel/{name}/Relleno",
             handleRect=f"/UI_Canvas/VentanaPausa/Panel/{name}/Tirador"),
        setting,
    ], children=[
        obj("Relleno", components=[
            rect([0, 0], [0, 0], [0, 0], anchor_max=[1, 1]),
            comp("Image", shape="RoundedRectangle", color=[0.8, 0.7, 0.5, 1],
                 raycastTarget=False),
        ], layer=HUD),
        obj("Tirador", components=[
            rect([0, 0.5], [0, 0], [50, 80]),
            comp("Image", shape="Circle", color=[1, 1, 1, 1], raycastTarget=False),
        ], layer=HUD),
        text("Etiqueta", [0.5, 1], [0, 50], [700, 50], "", 34, key=label),
    ], layer=HUD)


def window(name, title, children):
    return obj(name, components=[
        rect([0, 0], [0, 0], [0, 0], anchor_max=[1, 1]),
        comp("Image", color=[0, 0, 0, 0.6]),
    ], children=[
        obj("Panel", components=[
            rect([0.5, 0.5], [0, 0], [1000, 820]),
            comp("Image", shape="RoundedRectangle", color=[0.08, 0.08, 0.08, 0.95]),
        ], children=[text("Titulo", [0.5, 1], [0, -70], [900, 90], "", 60, key=title)] + children,
            layer=HUD),
    ], layer=HUD, active=False)


def hud():
    hora = text("Hora", [0.5, 1], [0, -90], [900, 90], "", 56, active=False)
    hora["components"].append(comp("UI_Hora", texto="/UI_Canvas/Hora#Text"))
    controls = [
        # The look area fills the screen under the buttons; the buttons are drawn on top of it
        # and take their own presses.
        obj("ZonaArrastre", components=[
            rect([0.3, 0], [0, 0], [0, 0], anchor_max=[1, 1]),
            comp("Image", color=[0, 0, 0, 0]),
            comp("DraggingZone"),
        ], layer=HUD),
        obj("Joystick", components=[
            rect([0, 0], [300, 300], [300, 300]),
            comp("Image", shape="Circle", color=[1, 1, 1, 0.18]),
        ], children=[
            obj("Mando", components=[
                rect([0.5, 0.5], [0, 0], [130, 130]),
                comp("Image", shape="Circle", color=[1, 1, 1, 0.6]),
                comp("Joystick", MovementRange=100),
            ], layer=HUD),
        ], layer=HUD),
        icon_button("Agacharse", [1, 0], [-520, 160], "Crouch", second_icon="Stand",
                    calls=[call("/Jugador", "PlayerMovement.SwitchStandUp")]),
        icon_button("Disparar", [1, 0], [-340, 380], "Shoot", active=False),
        icon_button("Lanzar", [1, 0], [-520, 380], "ArrowUp", active=False),
        icon_button("Esconderse", [1, 0], [-700, 160], "Hide", active=False,
                    extra=[comp("UI_Hide", player="/Jugador")]),
        icon_button("DejarCaer", [1, 0], [-340, 160], "Drop"),
        icon_button("Mano", [1, 0], [-160, 300], "Hand", 190),
        icon_button("Configuracion", [1, 1], [-100, -100], "Pause", 120,
                    extra=[comp("UI_Configuracion")]),
        # Until the hints window exists the hints button gives the house's tip line.
        icon_button("Hints", [1, 1], [-250, -100], "Hint", 120,
                    calls=[call("/Subtitulos", "Subtitles.ShowSubtitle")]),
        icon_button("CustomHint", [1, 1], [-400, -100], "Hint", 120, active=False),
        icon_button("LocationBooster", [1, 1], [-550, -100], "ArrowUp", 120, active=False),
        icon_button("SnapshotButton", [1, 1], [-100, -260], "Camera", 120),
        obj("Punto", components=[
            rect([0.5, 0.5], [0, 0], [10, 10]),
            comp("Image", shape="Circle", color=[1, 1, 1, 0.8], raycastTarget=False),
        ], layer=HUD),
    ]
    overlays = [
        full("Sangre", [0.5, 0, 0, 0.45]),
        full("SangreEstatica", [0.35, 0, 0, 0.3]),
        obj("Parpado", components=[
            rect([0, 0], [0, 0], [0, 0], anchor_max=[1, 1]),
            comp("Animator", controller="eyelid.controller.json"),
        ], children=[
            obj("Arriba", components=[
                rect([0, 0.5], [0, 0], [0, 0], anchor_max=[1, 1]),
                comp("Image", color=[0, 0, 0, 1], raycastTarget=False)], layer=HUD),
            obj("Abajo", components=[
                rect([0, 0], [0, 0], [0, 0], anchor_max=[1, 0.5]),
                comp("Image", color=[0, 0, 0, 1], raycastTarget=False)], layer=HUD),
        ], layer=HUD, active=False),
        hora,
        text("CartelConfiguracion", [0.5, 1], [0, -200], [1200, 80], "", 36, active=False),
        text("CartelFin", [0.5, 0.5], [0, 200], [1400, 120], "", 70, active=False),
        text("CartelFin2", [0.5, 0.5], [0, 200], [1400, 120], "", 70, active=False),
        text("CartelFin3", [0.5, 0.5], [0, 200], [1400, 120], "", 70, active=False),
        text("CartelFin4", [0.5, 0.5], [0, 200], [1400, 120], "", 70, active=False),
        obj("EndButtons", components=[rect([0.5, 0.3], [0, 0], [900, 140])], children=[
            text_button("Menu", [0.5, 0.5], [0, 0], "pause_menu", extra=[comp("BotonMenu")]),
        ], layer=HUD, active=False),
        full("GameOver", [0, 0, 0, 0.85]),
        full("Desvanecer", [0, 0, 0, 1]),
        full("PantallaNegra", [0, 0, 0, 1]),
        full("FadeInOutPanel", [0, 0, 0, 1]),
    ]
    boxes = [
        # The message box and the subtitle box start hidden; the game shows them.
        text("Mensaje", [0.5, 0.5], [0, 260], [1500, 300], "", 48, color=(0, 0, 0, 0),
             active=False),
        text("Subtitulo", [0.5, 0], [0, 330], [1000, 160], "", 42, color=(0, 0, 0, 0),
             active=False),
    ]
    windows = [
        window("VentanaPausa", "pause_title", [
            slider("Sensibilidad", [0, 190], "settings_sensitivity", 5, 45, 25,
                   comp("Sensibilidad")),
            slider("TamanoJoystick", [0, 30], "settings_joystick_size", 0.5, 1.5, 1,
                   comp("JoystickSlider", pprefName="joystick_size")),
            slider("Transparencia", [0, -130], "settings_transparency", 0.2, 1, 1,
                   comp("UITransparencySlider", pprefName="controls_alpha")),
            text_button("Reanudar", [0.5, 0], [-230, 120], "pause_resume",
                        calls=[call("/Controlador", "GameSceneController.OnPause", False)],
                        extra=[comp("BotonResumir")]),
            text_button("VolverMenu", [0.5, 0], [230, 120], "pause_menu",
                        calls=[call("/Controlador", "GameSceneController.OnBackToMenu")]),
        ]),
        window("VentanaVidaExtra", "extra_life_title", [
            text("Pregunta", [0.5, 0.5], [0, 80], [900, 200], "", 40, key="extra_life_question"),
            text_button("Aceptar", [0.5, 0], [-230, 120], "extra_life_accept", calls=[
                call("/Controlador", "GameSceneController.AcceptExtraLifeWindow")]),
            text_button("Rechazar", [0.5, 0], [230, 120], "extra_life_refuse", calls=[
                call("/Controlador", "GameSceneController.DenieExtraLifeWindow")]),
        ]),
        window("VentanaGameOver", "", []),
    ]
    group = obj("Controles", components=[
        rect([0, 0], [0, 0], [0, 0], anchor_max=[1, 1]),
        comp("CanvasGroup"),
    ], children=controls, layer=HUD)
    u, c = "/UI_Canvas/", "/UI_Canvas/Controles/"
    registry = comp(
        "UI_Canvas", sangre=u + "Sangre", sangreEstatica=u + "SangreEstatica",
        parpado=u + "Parpado", joystick=c + "Joystick", agacharse=c + "Agacharse",
        disparar=c + "Disparar", esconderse=c + "Esconderse", hora=u + "Hora",
        game_over=u + "GameOver", desvanecer=u + "Desvanecer", pantalla_negra=u + "PantallaNegra",
        dejar_caer=c + "DejarCaer", mano=c + "Mano", configuracion=c + "Configuracion",
        hints=c + "Hints", customHint=c + "CustomHint", locationBooster=c + "LocationBooster",
        cartel_configuracion=u + "CartelConfiguracion", punto=c + "Punto",
        cartel_fin=u + "CartelFin", snapshotButton=c + "SnapshotButton",
        cartel_fin2=u + "CartelFin2", endButtons=u + "EndButtons", cartel_fin3=u + "CartelFin3",
        cartel_fin4=u + "CartelFin4", fadeInOutPanel=u + "FadeInOutPanel")
    return obj("UI_Canvas", components=[
        comp("Canvas", referenceResolution=[1920, 1080], matchWidthOrHeight=0.5),
        registry,
    ], children=[group] + overlays + boxes + windows, layer=HUD)


def scene():
    return {"objects": [yard(), house(), spawn_points()] + player_rig() + [hud()] +
            controllers()}


def main():
    text_out = json.dumps(scene(), indent=1, ensure_ascii=False) + "\n"
    path = sys.argv[1] if len(sys.argv) > 1 else OUT
    with open(path, "w", encoding="utf-8") as f:
        f.write(text_out)
    print(f"wrote {os.path.normpath(path)}")


if __name__ == "__main__":
    main()
