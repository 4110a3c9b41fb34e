// Sonidos: the scene's registry of one-shot sound clips (cue names), one field per clip, so that
// the world's elements play "the door's sound" without naming a cue of their own. Fields that
// are lists hold variations; one is chosen at random.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace game {

class Sonidos : public engine::Behaviour {
    ENGINE_COMPONENT(Sonidos, engine::Behaviour)
public:
    static inline engine::Ref<Sonidos> sonidos;

    std::string agarrar_objeto;
    std::vector<std::string> abrir_puerta;
    std::string cerrar_puerta;
    std::vector<std::string> caida_objeto;
    std::string caida_botella;
    std::string caida_al_agua;
    std::string suelo_derrumbe;
    std::string abrir_cajon;
    std::vector<std::string> abrir_puerta_pequena; // reflected as "abrir_puerta_pequeña"
    std::string escopeta_disparo;
    std::string escopeta_recarga;
    std::string baul_abrir;
    std::string caja_rompiendose;
    std::string madera_rompiendose;
    std::string cortar;
    std::string soplete;
    std::string abrir_puerta_de_metal;
    std::string desbloquear_candado;
    std::string romper_vidrio;
    std::string lanzar_dardo;
    std::string arrastrando_cuerpo;
    std::string atravesar_agujero;
    std::string camara_beep_beep;
    std::string destruir_camara;
    std::string romper_pintura;
    std::string arrastrar_mueble;
    std::string cambio_de_hora;
    std::string psicopata_grito;
    std::string suspenso_3;
    std::string abrir_puerta_2;
    std::vector<std::string> piso_cruje;
    std::string quitando_clavo;
    std::string seleccionar;
    std::string seleccionar_2;
    std::string fallBody;
    std::string angrySound;

    // Plays a clip at a place of the world (an empty name plays nothing).
    static void PlayAt(const std::string& clip, const glm::vec3& position, float volume = 1.0f);
    // One of the variations, chosen with the run's generator.
    static void PlayAnyAt(const std::vector<std::string>& clips, const glm::vec3& position,
                          float volume = 1.0f);

    std::vector<std::string> validate() const override;
    static void describe(engine::Describe<Sonidos>& d);
};

} // namespace game
