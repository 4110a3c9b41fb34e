// SettingsController: loads the stored settings at start-up into the run's globals and applies
// them (sound and music mutes, the language, the desktop's window and look settings), and
// stores each change at once. It lives from the start-up scene on and survives every load.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class SettingsController : public engine::Behaviour {
    ENGINE_COMPONENT(SettingsController, engine::Behaviour)
public:
    static inline engine::Ref<SettingsController> instance;

    // The game's page, where the rating invitation sends the player.
    std::string storePageUrl = "https://vorhask-farm.example/rate";
    int ratePagesOpened = 0; // times the rating page was opened in this run

    void OnInitialize();
    void OnUpdateMusicState(); // stores "music" and mutes or unmutes the playlists
    void OnUpdateSoundState(); // stores "sound" and mutes or unmutes the sound buses
    // The language of the selected item of the language list: current, stored, and the menu
    // loaded again so that every text is rebuilt.
    void OnChangeLanguage();
    void OnClickRate();
    void DeleteAll(); // erases every stored setting

    // What the audio is doing now: the three sound buses muted, the playlists muted.
    bool SoundBusesMuted() const;
    bool PlaylistsMuted() const;

    // Desktop settings, stored and applied at once.
    void SetFullscreen(bool on);

    static void describe(engine::Describe<SettingsController>& d);

protected:
    void awake() override;
    void start() override;
};

} // namespace game
