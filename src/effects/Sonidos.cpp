// The one-shot clip registry.
#include "effects/Sonidos.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace game {

// Plays one-shot clips by cue name at a point of the world, and checks the names a scene was
// given. PlayAnyAt picks one entry of a list and hands it to PlayAt, which leaves the playing to
// the current audio manager; both are static and get the clip from the caller, so they need no
// instance. validate and describe list the same fields by hand, one to look the names up among the
// cues, the other to expose them with a description, so a new clip field needs a line in both.
void Sonidos::PlayAt(const std::string& clip, const glm::vec3& position, float volume) {
    if (clip.empty()) return;
    // With no current audio manager the request is dropped, so callers need not check whether the
    // run has sound.
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCueAt(clip, position, volume);
}

void Sonidos::PlayAnyAt(const std::vector<std::string>& clips, const glm::vec3& position,
                        float volume) {
    // This has to come before the draw: an empty list would ask for range(0, 0) and then index a
    // list with no entries. It also means that an empty list takes no number from the shared
    // generator.
    if (clips.empty()) return;
    // The index relies on the upper bound being excluded: three clips give range(0, 3), and pick
    // must be 0, 1 or 2. An entry that is itself empty can be picked, and PlayAt then plays
    // nothing.
    const int pick = engine::random().range(0, static_cast<int>(clips.size()));
    PlayAt(clips[static_cast<std::size_t>(pick)], position, volume);
}

std::vector<std::string> Sonidos::validate() const {
    // A clip that names no cue would be silent where the game expects a sound.
    std::vector<std::string> problems;
    const engine::AudioManager* audio = engine::AudioManager::current();
    // Without an audio manager there are no cues to compare with, so an empty result then means
    // that nothing was checked, not that the names are right.
    if (!audio) return problems;
    // An empty name passes, in line with PlayAt, which takes it as nothing to play. With
    // cerrar_puerta set to 'golpe' and no such cue, the message reads: cerrar_puerta: 'golpe' is
    // no sound cue.
    auto check = [&](const char* field, const std::string& clip) {
        if (!clip.empty() && !audio->cues().find(clip))
            problems.push_back(std::string(field) + ": '" + clip + "' is no sound cue");
    };
    // Entries are reported under the list's name without an index, so two unknown names in one
    // list give two messages with the same start, told apart by the quoted clip.
    auto checkAll = [&](const char* field, const std::vector<std::string>& clips) {
        for (const std::string& clip : clips)
            check(field, clip);
    };
    // The labels are typed text, not derived from the members, so renaming a field means changing
    // its label too, or the messages keep the old name.
    check("agarrar_objeto", agarrar_objeto);
    checkAll("abrir_puerta", abrir_puerta);
    check("cerrar_puerta", cerrar_puerta);
    checkAll("caida_objeto", caida_objeto);
    check("caida_botella", caida_botella);
    check("caida_al_agua", caida_al_agua);
    check("suelo_derrumbe", suelo_derrumbe);
    check("abrir_cajon", abrir_cajon);
    // The label follows the reflected name, with its ñ, so that a message names the field as
    // describe registers it.
    checkAll("abrir_puerta_pequeña", abrir_puerta_pequena);
    check("escopeta_disparo", escopeta_disparo);
    check("escopeta_recarga", escopeta_recarga);
    check("baul_abrir", baul_abrir);
    check("caja_rompiendose", caja_rompiendose);
    check("madera_rompiendose", madera_rompiendose);
    check("cortar", cortar);
    check("soplete", soplete);
    check("abrir_puerta_de_metal", abrir_puerta_de_metal);
    check("desbloquear_candado", desbloquear_candado);
    check("romper_vidrio", romper_vidrio);
    check("lanzar_dardo", lanzar_dardo);
    check("arrastrando_cuerpo", arrastrando_cuerpo);
    check("atravesar_agujero", atravesar_agujero);
    check("camara_beep_beep", camara_beep_beep);
    check("destruir_camara", destruir_camara);
    check("romper_pintura", romper_pintura);
    check("arrastrar_mueble", arrastrar_mueble);
    check("cambio_de_hora", cambio_de_hora);
    check("psicopata_grito", psicopata_grito);
    check("suspenso_3", suspenso_3);
    check("abrir_puerta_2", abrir_puerta_2);
    checkAll("piso_cruje", piso_cruje);
    check("quitando_clavo", quitando_clavo);
    check("seleccionar", seleccionar);
    check("seleccionar_2", seleccionar_2);
    check("fallBody", fallBody);
    check("angrySound", angrySound);
    return problems;
}

void Sonidos::describe(engine::Describe<Sonidos>& d) {
    d.doc("the scene's one-shot sound clips, by what they sound for");
    d.singleton(&Sonidos::sonidos);
    d.field(ENGINE_MEMBER(agarrar_objeto)).doc("clothing taken");
    d.field(ENGINE_MEMBER(abrir_puerta)).doc("a door opening (variations)");
    d.field(ENGINE_MEMBER(cerrar_puerta)).doc("a door closing");
    d.field(ENGINE_MEMBER(caida_objeto)).doc("an unstable object falling (variations)");
    d.field(ENGINE_MEMBER(caida_botella)).doc("a bottle falling");
    d.field(ENGINE_MEMBER(caida_al_agua)).doc("something falling into water");
    d.field(ENGINE_MEMBER(suelo_derrumbe)).doc("a floor giving way");
    d.field(ENGINE_MEMBER(abrir_cajon)).doc("a drawer opening");
    // The name is given as text because the C++ member is spelled without the ñ; the member
    // pointer still leads to the plain spelling.
    d.field("abrir_puerta_pequeña", &Self::abrir_puerta_pequena)
        .doc("a small door opening (variations)");
    d.field(ENGINE_MEMBER(escopeta_disparo)).doc("the shotgun's shot");
    d.field(ENGINE_MEMBER(escopeta_recarga)).doc("the shotgun's reload");
    d.field(ENGINE_MEMBER(baul_abrir)).doc("a chest opening");
    d.field(ENGINE_MEMBER(caja_rompiendose)).doc("a box breaking");
    d.field(ENGINE_MEMBER(madera_rompiendose)).doc("wood breaking");
    d.field(ENGINE_MEMBER(cortar)).doc("cutting");
    d.field(ENGINE_MEMBER(soplete)).doc("the blowtorch");
    d.field(ENGINE_MEMBER(abrir_puerta_de_metal)).doc("a metal door opening");
    d.field(ENGINE_MEMBER(desbloquear_candado)).doc("a padlock opened");
    d.field(ENGINE_MEMBER(romper_vidrio)).doc("glass breaking");
    d.field(ENGINE_MEMBER(lanzar_dardo)).doc("a dart blown");
    d.field(ENGINE_MEMBER(arrastrando_cuerpo)).doc("a body dragged");
    d.field(ENGINE_MEMBER(atravesar_agujero)).doc("crawling through a hole");
    d.field(ENGINE_MEMBER(camara_beep_beep)).doc("the security camera's beeps");
    d.field(ENGINE_MEMBER(destruir_camara)).doc("the security camera destroyed");
    d.field(ENGINE_MEMBER(romper_pintura)).doc("a painting torn");
    d.field(ENGINE_MEMBER(arrastrar_mueble)).doc("furniture dragged");
    d.field(ENGINE_MEMBER(cambio_de_hora)).doc("the hour changing");
    d.field(ENGINE_MEMBER(psicopata_grito)).doc("the butcher's shout");
    d.field(ENGINE_MEMBER(suspenso_3)).doc("a suspense sting");
    d.field(ENGINE_MEMBER(abrir_puerta_2)).doc("another door opening");
    d.field(ENGINE_MEMBER(piso_cruje)).doc("the floor creaking (variations)");
    d.field(ENGINE_MEMBER(quitando_clavo)).doc("a nail pulled out");
    d.field(ENGINE_MEMBER(seleccionar)).doc("a selection");
    d.field(ENGINE_MEMBER(seleccionar_2)).doc("another selection");
    d.field(ENGINE_MEMBER(fallBody)).doc("a body falling");
    d.field(ENGINE_MEMBER(angrySound)).doc("an angry sound");
}

} // namespace game
