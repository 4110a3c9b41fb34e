// EstadoMenu: the main menu. The title screen with its buttons, the folder in which the next
// game is chosen (difficulty, skip intro, extra locks, the extra night), the options, desktop
// settings, languages, credits and hints panels, the links, and the age question of the first
// start. Buttons reach it through ButtonEventsManager's command words.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/Widgets.h"

#include <string>
#include <vector>

namespace game {

class UI_Cuadro;
class ExtraLifeMenuWidget;

class EstadoMenu : public engine::Behaviour {
    ENGINE_COMPONENT(EstadoMenu, engine::Behaviour)
public:
    engine::Ref<engine::Toggle> bloqueosAdicionalesCheck;
    engine::Ref<engine::Toggle> skipIntroCheck;
    engine::Ref<engine::Text> versionText;
    engine::Ref<UI_Cuadro> difficulty_texts;
    engine::Ref<engine::GameObject> carpeta;  // the folder (new game) panel
    engine::Ref<engine::GameObject> opciones; // options panel
    engine::Ref<engine::GameObject> ajustes;  // desktop settings panel (window, look, keys)
    engine::Ref<engine::GameObject> brillo;   // brightness calibration panel
    engine::Ref<engine::GameObject> idiomas;  // languages panel
    engine::Ref<engine::GameObject> creditos; // credits panel
    engine::Ref<ExtraLifeMenuWidget> extra_life;
    engine::Ref<engine::Dropdown> difficultySelection; // option index = difficulty number
    std::vector<engine::Ref<engine::Text>> locks_texts;
    engine::Ref<engine::GameObject> iluminacion; // the title screen's lighting
    int lastDiff = -1;
    bool started = false; // the start sequence has run to its end (the age question answered)

    // Links opened by the link buttons (through the platform's URL opener).
    std::string privacyPolicyUrl = "https://vorhask-farm.example/privacy";
    std::string twitterUrl = "https://vorhask-farm.example/social/twitter";
    std::string facebookUrl = "https://vorhask-farm.example/social/facebook";
    std::string instagramUrl = "https://vorhask-farm.example/social/instagram";
    std::string tiktokUrl = "https://vorhask-farm.example/social/tiktok";
    std::string youtubeUrl = "https://vorhask-farm.example/social/youtube";
    std::string discordUrl = "https://vorhask-farm.example/social/discord";
    std::string shopUrl = "https://vorhask-farm.example/shop";
    std::string makerUrl = "https://vorhask-farm.example/games";

    void Jugar();
    void AbrirCarpeta();
    void CerrarCarpeta();
    void Opciones();
    void CerrarOpciones();
    void Ajustes();
    void CerrarAjustes();
    void Brillo();
    void CerrarBrillo();
    void ReiniciarTeclas(); // every action back on its first key
    void Idiomas();
    void CerrarIdiomas();
    void Creditos();
    void CerrarCreditos();
    void Pistas();
    void SalirDelJuego();
    void OnClickPrivacyPolicy();
    void OnClickTwitter();
    void OnClickFacebook();
    void OnClickInstagram();
    void OnClickTiktok();
    void OnClickYoutube();
    void OnClickDiscord();
    void OnClickOnlineShop();
    void OnClickMaker();

    void UpdateDropdownLanguage();
    void OnSelectDifficulty();
    void UpdateLocksTexts();
    int CalcularBloqueos() const;
    int BloqueosPorDificultad() const { return CalcularBloqueos(); }
    int Dificultad() const;
    // The panel open on top (the one Escape or the gamepad's B closes), or null on the title.
    engine::GameObject* TopPanel() const;
    // The name of the panel on top ("Carpeta"), or "" on the title screen.
    std::string PanelOnTop() const;
    // Closes the panel on top; false on the title screen.
    bool Back();

    // Where the lead wires the hints window (the hints team's prefab) at merge: the menu's
    // hints button calls this. Until then the button says the window is not there.
    static inline void (*showHintsWindow)() = nullptr;

    static void describe(engine::Describe<EstadoMenu>& d);
    std::vector<std::string> validate() const override;

protected:
    void start() override;

private:
    engine::Routine startSequence();
    engine::Routine loadGame();
    void openLink(const std::string& url);
    static void setShown(const engine::Ref<engine::GameObject>& panel, bool shown);
};

} // namespace game
