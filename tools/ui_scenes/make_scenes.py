#!/usr/bin/env python3
"""Writes the start-up scene (Inicio.json: the logo clip and the objects that live for the whole
run) and the waiting scene (LoadScene.json) into assets/scenes/. Run from the repository root:
tools/ui_scenes/make_scenes.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import canvas, comp, fill, image, obj, rect, run_long_prefabs, text, write  # noqa: E402

SCENES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes")


def camera(oid):
    return {"name": "Camara", "id": oid,
            "components": [comp("Camera", clearFlags="SolidColor",
                                backgroundColor=[0, 0, 0, 1], farClipPlane=10)]}


def loading_overlay():
    panel = obj("Panel", "carga_panel",
                [fill(), image((0.02, 0.02, 0.02, 1)), comp("CanvasGroup", alpha=0)],
                [obj("Texto", "carga_texto",
                     [rect((1, 0), (1, 0), (-260, 90), (420, 80))] +
                     text("loading", 44, (0.75, 0.72, 0.66, 1), "MiddleRight")),
                 obj("Icono", "carga_icono",
                     [rect((1, 0), (1, 0), (-70, 90), (56, 56)),
                      image((0.55, 0.05, 0.04, 1), "Circle", False)])],
                active=False)
    return obj("Carga", "carga", [canvas(100), comp("LoadingBehaviour", loading="carga_panel",
                                                labels=["carga_texto", "carga_icono"])],
               [panel])


def persistent():
    """What lives from the start-up scene on and survives every scene load."""
    return [
        loading_overlay(),
        {"name": "Opciones", "id": "opciones", "components": [comp("EstadoJuego")]},
        {"name": "Ajustes", "id": "ajustes", "components": [comp("SettingsController")]},
        {"name": "Botones", "id": "botones", "components": [comp("ButtonEventsManager")]},
    ] + run_long_prefabs()


def inicio(clip="video/logo.mp4"):
    logo = obj("Logo", "logo", [canvas(0)],
               [obj("Video", "logo_video",
                    [fill(), image((0, 0, 0, 1)), ],
                    [obj("Imagen", "logo_imagen", [fill(), comp("RawImage")])]),
                obj("Reproductor", "logo_reproductor",
                    [comp("VideoPlayer", clip=clip),
                     comp("LogoBehaviour", vp="logo_reproductor")])])
    return [camera("inicio_camara"), logo] + persistent()


def load_scene():
    return [camera("espera_camara"),
            {"name": "Cargador", "id": "cargador", "components": [comp("MenuLoader")]}]


if __name__ == "__main__":
    write(os.path.join(SCENES, "Inicio.json"), inicio())
    write(os.path.join(SCENES, "LoadScene.json"), load_scene())
    # A start-up whose clip is a file that is no video: the start must go on all the same.
    write(os.path.join(SCENES, "fixtures", "logo_roto.json"), inicio("lang/en.json"))
