// What the locks share.
#include "world/Cerraduras.h"

#include "ads/AnalyticsManager.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "player/Cartera.h"
#include "player/ObjetosEnMano.h"
#include "puzzles/PuzzlesManager.h"
#include "story/AmeliaDoor.h"
#include "ui/CustomMessage.h"

namespace game::cerraduras {

// Small helpers without state of their own, each passing a request on to a shared object looked up
// at the moment of the call. When the wallet, the audio, the message box, the puzzle registry or
// the final door is absent, that step is skipped.
void consumirLlave() {
    Cartera* c = Cartera::cartera.get();
    if (!c) return;
    // Hidden, not destroyed, and done while the wallet still refers to it; the next line drops
    // that reference.
    if (Objeto* key = c->objeto_en_mano.get()) key->gameObject().setActive(false);
    c->objeto_en_mano = nullptr;
    ObjetosEnMano::vaciar_manos();
}

void sonar(const std::string& cue, engine::Transform& at, float delay) {
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCueAttached(cue, at, 1.0f, delay);
}

void mensaje(const std::string& key, float seconds) {
    if (CustomMessage* box = CustomMessage::find()) box->ShowMessage(key, seconds);
}

// The last two arguments change places on the way: mensaje(key, 6.0f, 2) becomes ShowMessage(key,
// 2, 6.0f).
void mensaje(const std::string& key, float seconds, int replace) {
    if (CustomMessage* box = CustomMessage::find()) box->ShowMessage(key, replace, seconds);
}

void completar(PUZZLE_TYPE puzzle) {
    if (PuzzlesManager* registry = PuzzlesManager::instance.get())
        registry->OnCompletePuzzle(puzzle);
}

void trabaAbierta(const char* lockName) {
    engine::Log::info("lock opened: {}", lockName);
    AnalyticsManager::OnProgressGameLocks(lockName);
}

// The report goes out first, so the lock is logged even when there is no final door to count it.
void trabaDePuertaFinalAbierta(const char* lockName) {
    trabaAbierta(lockName);
    if (AmeliaDoor* door = AmeliaDoor::puertaFinal.get()) door->TrabaAbierta();
}

} // namespace game::cerraduras
