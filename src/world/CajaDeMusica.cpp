// CajaDeMusica: placing the dancer and playing the box.
#include "world/CajaDeMusica.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "player/Cartera.h"
#include "world/Cerraduras.h"
#include "world/TrozoBailarina1.h"
#include "world/TrozoBailarina2.h"
#include "world/TrozoBailarina3.h"
#include "world/Utileria.h"

namespace game {

// Using the box either sets down the dancer pieces the player carries or, once three items show,
// starts the tune. Which pieces are in place is not stored apart: it is read from the active state
// of the items, which are hidden at the start. Playing takes two routines, one that turns the
// dancer and waits for the tune to end, and one it starts and stops that makes the noises. While
// activada is set, using the box does nothing; the end of the tune or the butcher taking the box
// clears it.
void CajaDeMusica::start() {
    Elemento::start();
    for (const auto& item : items)
        utileria::mostrar(item.get(), false);
}

// An empty slot counts as a piece not in place, so a box with one unset reference among three
// never becomes complete.
int CajaDeMusica::piezas() const {
    int shown = 0;
    for (const auto& item : items)
        if (item && item->activeSelf()) ++shown;
    return shown;
}

void CajaDeMusica::accion_general() {
    if (activada) return;
    // Placing the last piece does not start the tune: with two in place and the third carried,
    // this use only places it, and the next one plays.
    if (completa()) {
        activada = true;
        accion = Accion::SinAccion;
        tocando_ = startRoutine(tocar());
        return;
    }
    colocarPiezas();
}

void CajaDeMusica::colocarPiezas() {
    // Read before consumirLlave empties the hand. Entry i stands for items[i], so the order of the
    // three types must match the order of items.
    const bool carried[3] = {Cartera::lleva<TrozoBailarina1>(), Cartera::lleva<TrozoBailarina2>(),
                             Cartera::lleva<TrozoBailarina3>()};
    bool placed = false;
    for (std::size_t i = 0; i < 3 && i < items.size(); ++i) {
        if (!carried[i] || !items[i]) continue;
        items[i]->setActive(true);
        placed = true;
        // The store's review prompt is asked for here once the platform offers one.
        engine::Log::info("review prompt requested");
    }
    // With no matching piece nothing is used up and whatever is in the hand stays there.
    if (placed) {
        utileria::sonarEn("place_item", transform().position());
        cerraduras::consumirLlave();
    }
    // tocar rotates only items[0], so the second piece turns only as its child.
    if (completa() && items.size() >= 2 && items[0] && items[1])
        items[1]->transform().setParent(&items[0]->transform(), true); // they turn together
    cerraduras::mensaje("message_look_musicbox", 6.0f, piezas());
}

engine::Routine CajaDeMusica::tocar() {
    const engine::Ref<engine::GameObject> dancer = items.size() > 0 ? items[0] : nullptr;
    const engine::Ref<engine::GameObject> key = items.size() > 2 ? items[2] : nullptr;
    if (key)
        engine::tween::localRotate(key->transform(), {-360, 0, 0}, 0.35f,
                                   engine::RotateMode::Additive)
            .setEase(engine::Ease::Linear);
    // As long as the key's first turn, so that the second turn does not start on top of it.
    co_await engine::wait(0.35f);
    cerraduras::mensaje("message_use_musicbox", 6.0f);
    engine::AudioManager* audio = engine::AudioManager::current();
    const bool sounding = audio && audio->playCueAt("music_box", transform().position());
    ruido_ = startRoutine(ruido());
    if (key)
        engine::tween::localRotate(key->transform(), {360, 0, 0}, 30.0f,
                                   engine::RotateMode::Additive)
            .setEase(engine::Ease::Linear);
    // Without sound (no output, or the clip missing) the tune still lasts its length: the
    // butcher hears the box whether or not the player does.
    float left = tuneLength;
    // With sound, left stays at 13.5 and only the end of the cue breaks the loop. Without it,
    // frames of 0.1 s use up the 13.5 s in about 135 passes, and at 3 degrees per second the
    // dancer turns about 40 degrees.
    while (left > 0.0f) {
        audio = engine::AudioManager::current();
        if (sounding && (!audio || !audio->isCuePlaying("music_box"))) break;
        const float dt = engine::gameTime().deltaTime();
        left -= sounding ? 0.0f : dt;
        if (dancer) dancer->transform().rotate({0, rotateSpeed * dt, 0});
        co_await engine::nextFrame();
    }
    // ruido loops without end, so it has to be stopped from outside.
    stopRoutine(ruido_);
    activada = false;
    accion = Accion::Agarrar;
}

// The wait comes first: a silent tune of 13.5 s makes its noises at about 5 and 10 s.
engine::Routine CajaDeMusica::ruido() {
    while (true) {
        co_await engine::wait(noiseInterval);
        ++ruidos;
        // The butcher hears it: AddNoise(box position, 10, "").
        utileria::ruido(gameObject(), transform().position(), noiseDistance);
    }
}

// Stopping tocar midway skips its last lines, so the noise routine and activada are dealt with
// here. The key's tween is killed before its angles are reset, or it would go on turning the key.
void CajaDeMusica::OnTakeVorhask() {
    if (engine::AudioManager* audio = engine::AudioManager::current()) audio->stopCue("music_box");
    stopRoutine(tocando_);
    stopRoutine(ruido_);
    if (items.size() > 2 && items[2]) {
        engine::tween::kill(items[2]->transform());
        items[2]->transform().setLocalEulerAngles({0, 0, 0});
    }
    gameObject().setActive(false);
    activada = false;
}

void CajaDeMusica::describe(engine::Describe<CajaDeMusica>& d) {
    d.doc("the music box: three dancer pieces, then a tune the butcher comes to");
    d.field(ENGINE_MEMBER(items)).doc("the dancer's body, her second piece, the winding key");
    d.field(ENGINE_MEMBER(rotateSpeed)).unit("degrees/s").doc("how fast the dancer turns");
    d.field(ENGINE_MEMBER(activada)).state().doc("playing");
    d.field(ENGINE_MEMBER(ruidos)).state().doc("noises made while playing");
    d.method(ENGINE_MEMBER(piezas)).doc("dancer pieces in place");
    d.method(ENGINE_MEMBER(OnTakeVorhask)).doc("the butcher takes the box away");
}

} // namespace game
