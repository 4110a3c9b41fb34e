// The settings controller.
#include "ui/SettingsController.h"

#include "ui/DesktopSettings.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "engine/data/Prefs.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Window.h"
#include "engine/services/Analytics.h"
#include "game/VariablesGlobales.h"
#include "ui/LanguageUIController.h"

namespace game {

// Carries the settings between three places: the stored preferences, the globals in
// VariablesGlobales, and the engine parts that obey them. At the start everything is loaded and
// applied; later, a caller changes a global and then calls the matching update method, which
// stores and applies it. One copy lives across scene loads, and a newer one hands instance to it
// and destroys itself.
void SettingsController::awake() {
    for (SettingsController* other : engine::scenes().findAll<SettingsController>(true)) {
        if (other == this || !other->hasAwoken() || other->destroyPending()) continue;
        instance = other;
        engine::destroy(&gameObject());
        return;
    }
    engine::dontDestroyOnLoad(gameObject());
}

void SettingsController::start() {
    OnInitialize();
}

void SettingsController::OnInitialize() {
    // Must come before the two updates below, since they write the globals back to the store and
    // would otherwise overwrite the saved switches with whatever the globals held.
    VariablesGlobales::LoadStored();
    OnUpdateMusicState();
    OnUpdateSoundState();
    const engine::Prefs& store = engine::prefs();
    // Without a stored language, neither the global nor the current localization is touched.
    if (store.hasKey("lang")) {
        VariablesGlobales::language = store.getString("lang");
        engine::Localization::setCurrentLanguage(VariablesGlobales::language);
    }
    // A missing key means windowed, and the call stores that 0.
    SetFullscreen(store.getInt("fullscreen", 0) != 0);
    DesktopSettings::applyBrightness();
}

void SettingsController::OnUpdateMusicState() {
    engine::prefs().setInt("music", VariablesGlobales::music ? 1 : 0);
    // The switch says whether music is on and the engine asks whether it is muted, hence the
    // negation. With no audio manager the choice is still stored.
    if (engine::AudioManager* a = engine::AudioManager::current())
        a->setPlaylistsMuted(!VariablesGlobales::music);
}

void SettingsController::OnUpdateSoundState() {
    engine::prefs().setInt("sound", VariablesGlobales::sound ? 1 : 0);
    if (engine::AudioManager* a = engine::AudioManager::current())
        for (engine::AudioBus bus :
             {engine::AudioBus::Sound3D, engine::AudioBus::Ambient3D, engine::AudioBus::Sound2D})
            a->setBusMuted(bus, !VariablesGlobales::sound);
}

bool SettingsController::SoundBusesMuted() const {
    const engine::AudioManager* a = engine::AudioManager::current();
    // True only when all three buses are muted, the same three that OnUpdateSoundState sets.
    return a && a->busMuted(engine::AudioBus::Sound3D) &&
           a->busMuted(engine::AudioBus::Ambient3D) && a->busMuted(engine::AudioBus::Sound2D);
}

bool SettingsController::PlaylistsMuted() const {
    engine::AudioManager* a = engine::AudioManager::current();
    // With no controllers the loop below would find nothing audible and report true, so that case
    // is answered first.
    if (!a || a->playlistControllerCount() == 0) return false;
    for (int i = 0; i < a->playlistControllerCount(); ++i)
        if (!a->playlistController(i).muted()) return false;
    return true;
}

void SettingsController::OnChangeLanguage() {
    // Without a language list, the language already in force is applied and stored again.
    if (LanguageUIController* list = LanguageUIController::instance.get())
        VariablesGlobales::language = list->selectedLanguage;
    engine::Localization::setCurrentLanguage(VariablesGlobales::language);
    engine::prefs().setString("lang", VariablesGlobales::language);
    // Comes last, so the new language is set before the menu scene is loaded again.
    engine::scenes().loadScene(2);
}

void SettingsController::OnClickRate() {
    engine::analytics().logEvent("Click_Rate_Desktop", {});
    // Counts requests, whether or not a page really opens.
    ++ratePagesOpened;
    engine::AppServices::openUrl(storePageUrl);
}

void SettingsController::DeleteAll() {
    // Clears only the store: the globals and what is already applied keep their values in this
    // run.
    engine::prefs().deleteAll();
}

void SettingsController::SetFullscreen(bool on) {
    engine::prefs().setInt("fullscreen", on ? 1 : 0);
    // With no window the choice is still stored, and OnInitialize applies it on a later start.
    if (engine::Window* window = engine::Window::current()) window->setFullscreen(on);
}

void SettingsController::describe(engine::Describe<SettingsController>& d) {
    d.doc("loads, applies and stores the settings; survives scene loads");
    d.field(ENGINE_MEMBER(storePageUrl)).doc("the game's page, for rating it");
    d.field(ENGINE_MEMBER(ratePagesOpened)).state().doc("rating pages opened in this run");
    d.method(ENGINE_MEMBER(OnInitialize)).doc("reads the stored settings and applies them");
    d.method(ENGINE_MEMBER(OnUpdateMusicState)).doc("stores and applies the music switch");
    d.method(ENGINE_MEMBER(OnUpdateSoundState)).doc("stores and applies the sound switch");
    d.method(ENGINE_MEMBER(OnChangeLanguage)).doc("takes the chosen language; reloads the menu");
    d.method(ENGINE_MEMBER(OnClickRate)).doc("opens the game's page to rate it");
    d.method(ENGINE_MEMBER(DeleteAll)).doc("erases every stored setting");
    d.method(ENGINE_MEMBER(SoundBusesMuted)).doc("the 2D, 3D and 3D AMBIENT buses are muted");
    d.method(ENGINE_MEMBER(PlaylistsMuted)).doc("every music playlist is muted");
    d.method(ENGINE_MEMBER(SetFullscreen)).doc("fullscreen (true) or a window (false)");
    d.singleton(&SettingsController::instance);
}

} // namespace game
