#!/usr/bin/env python3
"""Writes the story's prefab (assets/prefabs/story/Historia.json: the intro, the four game-over
sequences, the ending after the final door and the tutorial notices; the door itself is
the cellar's, rooms/Sotano.json) and their clips under
assets/animations/story/. Run from the repository root: tools/ui_scenes/make_story.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import canvas, comp, obj, rect, text  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
CLIPS = os.path.join(ROOT, "animations", "story")
# What the story's cameras see beyond their sets: the night's sky, as the player's camera does.
NIGHT = [0.02, 0.025, 0.045, 1]
# Where the level (assets/scenes/EscenaJuego.json) places this prefab.
STORY_IN_LEVEL = (4.5, 0, 9.0)


def in_farm(x, y, z):
    """The prefab's own place of a point of the farm, for the pieces that stand in the farm."""
    return (x - STORY_IN_LEVEL[0], y - STORY_IN_LEVEL[1], z - STORY_IN_LEVEL[2])


def clip(name, length, keys, events, turns=()):
    """A camera clip: position keys [t, x, y, z] on the clip's own object, optional rotation
    keys [t, pitch, yaw, roll] in degrees, and events."""
    channels = {"position": [[t, x, y, z] for t, x, y, z in keys]}
    if turns:
        channels["rotation"] = [[t, x, y, z] for t, x, y, z in turns]
    data = {"name": name, "length": length, "loop": False, "bones": {"": channels},
            "events": [dict(time=t, function=f, **extra) for t, f, extra in events]}
    with open(os.path.join(CLIPS, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    return "story/" + name + ".json"


def node(name, oid, components=(), children=(), active=True, pos=(0, 0, 0), rot=(0, 0, 0)):
    o = {"name": name, "id": oid, "transform": {"position": list(pos), "rotation": list(rot)},
         "components": list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def box(size, color, pos=(0, 0, 0), name="Caja", oid=None):
    return node(name, oid or name.lower(), [comp("MeshRenderer", mesh="Box",
                                                  material={"color": list(color)})],
                pos=pos, rot=(0, 0, 0)) | {"transform": {"position": list(pos),
                                                         "scale": list(size)}}


def car(name, oid, model, pos):
    """A car of the ending on the ground at pos. It drives off along its own -z (towards the
    butcher), so its model, whose front looks along +z, is turned round to lead with its front."""
    return node(name, oid, [], [node("Modelo", oid + "_modelo",
                                     [comp("ModelRenderer", model=f"models/props/{model}.glb")],
                                     rot=(0, 180, 0))], pos=pos)


def butcher(oid, active=True, pos=(0, 0, 0), animator=True):
    """The butcher's model with the animator of his cinematic clips."""
    comps = [comp("ModelRenderer", model="models/carnicero.glb")]
    if animator:
        comps.append(comp("Animator", controller="vorhask_cinematics.controller.json"))
    return node("Vorhask", oid, comps, (), active, pos, (0, 180, 0))


def camera(oid, clip_path, far, receiver, pos=(0, 1.6, 0), active=True, extra=()):
    return node("Camara", oid,
                [comp("Camera", farClipPlane=far, fieldOfView=60, depth=10, clearFlags="SolidColor",
                      backgroundColor=NIGHT),
                 comp("Animation", clips=[clip_path], playAutomatically=False),
                 comp("GameOverAnimationEvents", **receiver)] + list(extra),
                pos=pos, active=active)


def set_dressing(oid):
    """A floor of dark boards and one hanging bulb: what each sequence's camera sees."""
    return [box((8, 0.1, 8), (0.22, 0.16, 0.12, 1), (0, -0.05, 1), "Suelo", oid + "_suelo"),
            node("Bombilla", oid + "_bombilla",
                 [comp("Light", type="Point", color=[1.0, 0.78, 0.5, 1], intensity=1.4,
                       range=7)], pos=(0, 2.6, 1.2))]


def gameovers():
    """Four inactive sequences, away from the farm (under the yard, 60 m down)."""
    c1 = clip("gameover_camera", 12.0,
              [(0, 0, 1.6, 0), (4, 0.2, 1.5, 0.4), (8, 0, 1.2, 0.6), (12, 0, 1.0, 0.8)],
              [(6.0, "PlayerSeeLeg", {}), (8.5, "Vuelta", {}), (12.0, "EndAnimation", {})])
    c2 = clip("gameover2_camera", 8.0, [(0, 0, 1.6, 0), (8, 0, 0.6, -0.3)],
              [(1.0, "StartVK", {}), (2.0, "PlayAttackSound", {"int": 0}),
               (3.5, "PlayAttackSound", {"int": 1}), (5.0, "PlayAttackSound", {"int": 2}),
               (6.5, "PlayAttackSound", {"int": 3}), (8.0, "EndAnimation2", {})])
    c3 = clip("gameover3_camera", 13.0, [(0, 0, 0.5, 0), (13, 0, 0.4, 0.1)],
              [(1.0, "StartVK_GameOver3", {}), (6.0, "AttackPig", {}),
               (7.0, "PigEatsPlayer", {}), (7.2, "PlayerScreamGameover3", {}),
               (9.0, "PlayPigSound", {"string": "pig_noise"}),
               (13.0, "OnEndAnimationGameOver3", {})])
    c4 = clip("gameover4_camera", 9.0, [(0, 0, 1.4, 0), (9, 0.3, 1.3, 0.5)],
              [(1.5, "OnStartVKGameOver4", {}), (9.0, "OnEndAnimationGameOver4_part1", {})])
    c4b = clip("gameover4_camerav2", 8.0, [(0, 2, 1.2, 0), (8, 2, 1.0, 0.6)],
               [(8.0, "OnEndAnimationGameOver4_part2", {})])
    kitchen = node("GameOver1", "gameover1", [comp("GameOverController",
                                                   cameraAnimation="gameover1_camara",
                                                   vorhask="gameover1_vorhask")],
                   [camera("gameover1_camara", c1, 22, {"vorhask": "gameover1_vorhask",
                                                        "gameover1": True}),
                    butcher("gameover1_vorhask", pos=(0, 0, 1.6))] + set_dressing("gameover1"),
                   active=False, pos=(0, -60, 0))
    blows = node("GameOver2", "gameover2", [comp("GameOverController2",
                                                 cameraAnimation="gameover2_camara",
                                                 vorhask="gameover2_vorhask")],
                 [camera("gameover2_camara", c2, 22, {}),
                  butcher("gameover2_vorhask", False, (0, 0, 1.2))] + set_dressing("gameover2"),
                 active=False, pos=(20, -60, 0))
    # The pig's model with its own run and eating clips; it faces the way it runs, at the player.
    pig = node("Cerdo", "gameover3_cerdo",
               [comp("ModelRenderer", model="models/cerdo.glb"),
                comp("Animation", clips=["models/cerdo.glb#" + c
                                         for c in ("idle_normal", "run", "start_eat", "eat_loop")],
                     playAutomatically=False)], (), False, rot=(0, 210, 0))
    pig_run = node("CerdoPadre", "gameover3_cerdo_padre", [], [pig], pos=(3, 0, 6))
    pigs = node("GameOver3", "gameover3", [comp("GameOverController3",
                                                cameraAnimation="gameover3_camara",
                                                vorhask="gameover3_vorhask",
                                                pig="gameover3_cerdo",
                                                pigParent="gameover3_cerdo_padre",
                                                attackPoint="gameover3_ataque")],
                [camera("gameover3_camara", c3, 40, {}, (0, 0.5, 0)),
                 butcher("gameover3_vorhask", False, (-1, 0, 4)), pig_run,
                 node("Ataque", "gameover3_ataque", pos=(0, 0, 0.8))] + set_dressing("gameover3"),
                active=False, pos=(40, -60, 0))
    lab = node("GameOver4", "gameover4", [comp("GameOverController4",
                                               cameraAnimation="gameover4_camara",
                                               ollaCam="gameover4_camara",
                                               camera_acariciar="gameover4_camara2",
                                               vorhask_olla="gameover4_vorhask",
                                               vorhask_acariciar="gameover4_vorhask2")],
               [camera("gameover4_camara", c4, 40, {}),
                camera("gameover4_camara2", c4b, 40, {}, (2, 1.2, 0), False),
                butcher("gameover4_vorhask", False, (0, 0, 1.5)),
                butcher("gameover4_vorhask2", False, (2, 0, 1.0))] + set_dressing("gameover4"),
               active=False, pos=(60, -60, 0))
    return [kitchen, blows, pigs, lab]


def intro():
    c = clip("animacion_inicio", 10.0,
             [(0, 0, 1.4, -30), (4, 0, 1.4, -14), (7, 0, 1.6, -8), (10, 0, 1.6, -6)],
             [(0.2, "CarEngine", {}), (4.2, "OpenCar", {}), (5.0, "CloseCar", {}),
              (6.0, "Step", {"int": 1}), (6.5, "Step", {"int": 2}), (7.2, "OpenFence", {}),
              (8.4, "CloseFence", {}), (10.0, "OnEndAnimation", {})])
    # The clip moves the intro camera (the bone path "Camara").
    with open(os.path.join(ROOT, "animations", "story", "animacion_inicio.json")) as f:
        data = json.load(f)
    data["bones"] = {"Camara": data["bones"][""]}
    with open(os.path.join(ROOT, "animations", "story", "animacion_inicio.json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    # The clip's keys are the farm's own places (the drive ends where the player stands, at
    # (0, 1.6, -6) facing the house); the intro cancels the place the level gives this prefab.
    farm = in_farm(0, 0, 0)
    return node("Intro", "intro",
                [comp("Animation", clips=[c], playAutomatically=False),
                 comp("StartAnimationBehaviour", mCamera="intro_camara", intro="intro",
                      avisoInicial="aviso_inicial")],
                [node("Camara", "intro_camara",
                      [comp("Camera", farClipPlane=60, depth=10, clearFlags="SolidColor",
                            backgroundColor=NIGHT)],
                      active=False, pos=(0, 1.4, -30))], pos=farm)


def notices():
    def notice(oid, kind, key, y, literal=None):
        return obj(oid, oid, [rect((0.5, 0.5), (0.5, 0.5), (0, y), (1400, 90))] +
                   text(key, 46, (1, 1, 1, 0), literal=literal), active=False) | \
            {"components": [rect((0.5, 0.5), (0.5, 0.5), (0, y), (1400, 90))] +
             text(key, 46, (1, 1, 1, 0), literal=literal) + [comp(kind, texto=oid)]}
    # Under the heads-up display's canvas: the pause and extra-night windows cover a tip.
    return obj("Avisos", "avisos", [canvas(-1)],
               [notice("aviso_inicial", "AvisoInicial", "tutorial_start", 300),
                notice("aviso_puerta", "AvisoAbrirPuertaPrincipal", "tutorial_main_door", 220),
                notice("aviso_disparo", "AvisoDisparoInicio", "tutorial_shoot", 140),
                notice("aviso_guantes", "AvisoGuantes", "tutorial_gloves", 60),
                notice("aviso_despertar", "AvisoPsicopataDespierte", "", -20, literal="")])


def ending():
    rate = obj("Valorar", "final_valorar", [rect(pos=(0, -260), size=(1100, 120))] +
               text("rate_message", 44, (0.92, 0.88, 0.8, 1)), active=False)

    def ending_button(oid, key, method, x):
        return obj(oid, oid, [rect(pos=(x, -390), size=(380, 96)),
                              comp("Image", color=[0.62, 0.07, 0.05, 1],
                                   shape="RoundedRectangle", cornerRadius=14),
                              comp("Button", onClick={"calls": [
                                  {"target": "final_cinematica",
                                   "method": "OnCompleteCameraAnimationEvents." + method}]})],
                   [obj("Texto", oid + "_texto", [rect((0, 0), (1, 1), (0, 0), (0, 0))] +
                        text(key, 40, (0.92, 0.88, 0.8, 1)))])
    buttons = obj("Botones", "final_botones", [rect((0, 0), (1, 1), (0, 0), (0, 0))],
                  [ending_button("final_valorar_boton", "rate_button", "OnClickRateButton", -220),
                   ending_button("final_menu_boton", "back_to_menu", "BackToMenu", 220)],
                  active=False)
    ui = obj("FinalUI", "final_ui", [canvas(30)], [rate, buttons])
    # The final camera plays in the farm's own space (its holder stands at the origin): in
    # through the cellar's final door (x 1.5, z 6.5) to the captive's bed against the east
    # wall, where she is lifted, then round and back out into the cellar as the screen goes
    # black.
    cam_clip = clip("final_camera", 6.0,
                    [(0, 0.7, -1.45, 6.5), (2.5, 4.1, -1.5, 6.5), (3.5, 4.0, -1.45, 6.5),
                     (5.0, 1.0, -1.45, 6.5), (6, 0.2, -1.45, 6.8)],
                    [(2.5, "CogerChica", {}), (5.0, "activar_pantalla_negra", {}),
                     (6.0, "cambiar_de_escena", {})],
                    turns=[(0, 8, 90, 0), (1.5, 15, 90, 0), (2.5, 35, 90, 0), (3.0, 10, 180, 0),
                           (3.5, 5, 270, 0), (6, 5, 270, 0)])
    # The clip moves the ending's camera (the bone path "Camara") back from the cars while the
    # escape car drives off towards the butcher; the set stays where it is.
    end_clip = clip("final_cinematica", 12.0, [(0, 0, 1.6, 4), (12, 0, 2.2, 8)],
                    [(1.0, "OnPlayCar", {}), (7.0, "VorhaskAppears", {}),
                     (8.5, "VorhaskScare", {}), (12.0, "OnEndAnimation", {})])
    with open(os.path.join(CLIPS, "final_cinematica.json")) as f:
        data = json.load(f)
    data["bones"] = {"Camara": data["bones"][""]}
    with open(os.path.join(CLIPS, "final_cinematica.json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    final_camera = node("CamaraFinal", "camara_final",
                        [comp("Camera", farClipPlane=40, depth=10, clearFlags="SolidColor",
                              backgroundColor=NIGHT),
                         comp("Animator", controller="story/final_camera.controller.json",
                              enabled=False),
                         comp("CamaraFinal", ending="final_cinematica", animator="camara_final")],
                        active=False, rot=(12, 90, 0))
    cinematic = node("Cinematica", "final_cinematica",
                     [comp("Animation", clips=[end_clip], clip="final_cinematica"),
                      comp("OnCompleteCameraAnimationEvents", oldCar="final_coche_viejo",
                           startCar="final_coche", rateMessage="final_valorar",
                           buttons="final_botones", vorhask="final_vorhask")],
                     [car("CocheViejo", "final_coche_viejo", "coche_viejo", (3, 0, -4)),
                      car("Coche", "final_coche", "coche_huida", (0, 0, -2)),
                      butcher("final_vorhask", False, (0, 0, -12)),
                      node("Camara", "final_cinematica_camara",
                           [comp("Camera", farClipPlane=80, depth=10, clearFlags="SolidColor",
                                 backgroundColor=NIGHT)], pos=(0, 1.6, 4), rot=(8, 180, 0)),
                      box((30, 0.1, 40), (0.12, 0.14, 0.1, 1), (0, -0.05, -6), "Camino",
                          "final_camino"),
                      node("Farola", "final_farola",
                           [comp("Light", type="Point", color=[1.0, 0.8, 0.55, 1],
                                 intensity=1.6, range=18)], pos=(2, 5, -3))],
                     active=False, pos=(0, -60, 40))
    return [final_camera, cinematic, ui]


def emergency_light():
    """The red emergency light over the laboratory door, outside: dark until the blowtorch cuts
    the laboratory's lock, then lit, its glow flickering, for the alarm's 30 s."""
    def bulb(name, oid, color, emission, active=True):
        o = node(name, oid, [comp("MeshRenderer", mesh="Sphere",
                                   material={"color": list(color), "emission": list(emission)})],
                 active=active, pos=(0, -0.07, 0.02))
        o["transform"]["scale"] = [0.14, 0.12, 0.14]
        return o
    lit = bulb("Encendida", "luz_emergencia_encendida", (0.9, 0.1, 0.08, 1), (1.0, 0.08, 0.05, 1),
               False)
    lit["children"] = [node("Luz", "luz_emergencia_luz",
                            [comp("Light", type="Point", color=[1.0, 0.12, 0.08, 1],
                                  intensity=1.2, range=6)])]
    return node("LuzEmergencia", "luz_emergencia",
                [comp("EmergencyLightBehaviour", enabledLight="luz_emergencia_encendida",
                      disabledLight="luz_emergencia_apagada", flare="luz_emergencia_destello",
                      flickRate=0.3)],
                [node("Modelo", "luz_emergencia_modelo",
                      [comp("ModelRenderer", model="models/props/luz_emergencia.glb")]),
                 bulb("Apagada", "luz_emergencia_apagada", (0.25, 0.05, 0.04, 1), (0, 0, 0, 1)),
                 lit,
                 node("Destello", "luz_emergencia_destello",
                      [comp("Light", type="Point", color=[1.0, 0.1, 0.05, 1], intensity=3.0,
                            range=11)], active=False, pos=(0, -0.1, 0.3))],
                pos=in_farm(0, 2.8, 21.8))


def write_controllers():
    # The butcher model's own clips of the cinematics.
    butcher_states = {"name": "butcher", "default": "idle1", "states": [
        {"name": n, "clip": "models/carnicero.glb#" + n}
        for n in ["idle1", "idle_cocinar", "vuelta_cocinar", "scare", "gameover_golpes",
                  "gameover_cerdo", "gameover_olla", "gameover_acariciar"]]}
    # Beside the puppet's clips, which a controller names from its own folder.
    with open(os.path.join(ROOT, "animations", "vorhask_cinematics.controller.json"), "w") as f:
        json.dump(butcher_states, f, indent=1)
        f.write("\n")
    final_states = {"name": "final_camera", "default": "Cinematica_1",
                    "states": [{"name": "Cinematica_1", "clip": "final_camera.json"}]}
    with open(os.path.join(CLIPS, "final_camera.controller.json"), "w") as f:
        json.dump(final_states, f, indent=1)
        f.write("\n")


def story():
    write_controllers()
    return {"object": node("Historia", "historia", [],
                           [intro(), notices(), emergency_light()] + gameovers()
                           + ending())}


if __name__ == "__main__":
    os.makedirs(CLIPS, exist_ok=True)
    data = story()
    with open(os.path.join(ROOT, "prefabs", "story", "Historia.json"), "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
