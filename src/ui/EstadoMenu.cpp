// The main menu.
#include "ui/EstadoMenu.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "engine/data/Prefs.h"
#include "engine/platform/AppServices.h"
#include "engine/services/Adverts.h"
#include "game/EstadoJuego.h"
#include "game/LockCounts.h"
#include "ui/AgePopup.h"
#include "ui/DesktopSettings.h"
#include "ui/ExtraLifeMenuWidget.h"
#include "ui/KeyBindingButton.h"
#include "ui/LoadingBehaviour.h"
#include "ui/MessageFade.h"
#include "ui/UI_Cuadro.h"

namespace game {

namespace {

// Runs the title screen: start() hooks up the folder's widgets and starts a coroutine that sets up
// music, stored choices and the first-start questions, and Jugar hands the folder's choices to
// EstadoJuego before the game scene loads. The panels' active flags are the only record of what is
// open: TopPanel reads them and Back closes the one on top through its own close method.
// Difficulty is the dropdown's index, from 0 (ghost) to 4 (extreme), and -1 without a dropdown;
// the lock labels are worked out from it and the extra-locks toggle.
constexpr int kExtrema = 4;

engine::AudioManager* audio() {
    return engine::AudioManager::current();
}

// Looks the manager up at each click, so without one the menu simply stays silent.
void click() {
    if (engine::AudioManager* a = audio()) a->playCue("UI_click");
}

} // namespace

// A panel that is not set is skipped, so the open and close methods below need no checks of their
// own.
void EstadoMenu::setShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (panel) panel->setActive(shown);
}

// The difficulty listener drops the index it is given, because OnSelectDifficulty reads the
// dropdown itself through Dificultad().
void EstadoMenu::start() {
    if (difficultySelection)
        difficultySelection->onValueChanged.addListener([this](int) { OnSelectDifficulty(); });
    // The label follows the extra-locks toggle too, so it never shows a stale count.
    if (bloqueosAdicionalesCheck)
        bloqueosAdicionalesCheck->onValueChanged.addListener([this](bool) { UpdateLocksTexts(); });
    startRoutine(startSequence());
}

// Runs straight to its end unless the age question has to be asked; then everything after the wait
// is held back until the popup closes.
engine::Routine EstadoMenu::startSequence() {
    if (versionText) versionText->text = engine::AppServices::version();
    // The count is checked first because playlist 0 is asked for by index.
    if (engine::AudioManager* a = audio(); a && a->playlistControllerCount() > 0) {
        engine::PlaylistController& music = a->playlistController(0);
        music.start("Menu");
        music.fadeTo(0.6f, 1.0f);
    }
    // Set without notifying: putting back a stored choice is not a change by the player. With
    // nothing stored the toggle is off.
    if (skipIntroCheck)
        skipIntroCheck->setIsOnWithoutNotify(engine::prefs().getInt("skip_intro", 0) == 1);
    LoadingBehaviour::Disable(1.0f);
    // The time scale belongs to the shared game time, so a value left by an earlier scene would
    // otherwise carry over into the menu.
    engine::gameTime().setTimeScale(1.0f);
    // -1 stands for no stored age. Without a popup in the scene the question is skipped, and the
    // brightness step inside this block with it.
    if (engine::prefs().getInt("Age", -1) == -1 && AgePopup::instance) {
        AgePopup::instance->Show();
        // The instance is checked again at each poll, since the popup may go away during the wait;
        // a missing popup counts as closed.
        co_await engine::waitUntil(
            [] { return !AgePopup::instance || !AgePopup::instance->Open(); });
        // The first start also sets the picture's brightness before the first game.
        if (!engine::prefs().hasKey("brightness_set")) Brillo();
    }
    // Brillo() returns at once, so the brightness panel may still be open when this is set.
    started = true;
}

void EstadoMenu::AbrirCarpeta() {
    // An offer already earned stays as it is even when no advert is ready, so its tick remains
    // visible. Only an unearned offer that cannot be met is hidden.
    if (ExtraLifeMenuWidget* widget = extra_life.get()) {
        const bool ready = engine::adverts().isRewardedReady();
        if (ready)
            widget->gameObject().setActive(true);
        else if (!widget->extraLifeAdded)
            widget->gameObject().setActive(false);
    }
    setShown(iluminacion, false);
    setShown(carpeta, true);
    // 2 is "normal", the difficulty of a player who never changed it.
    const int stored = engine::prefs().getInt("lastgamemode", 2);
    // Without notifying, or OnSelectDifficulty would run on opening: it would play the click and
    // could change the extra-locks toggle.
    if (difficultySelection) difficultySelection->setValueWithoutNotify(stored);
    // Must match the value just shown, because OnSelectDifficulty compares against it. With 4
    // stored, a first change to 2 is then seen as leaving extreme and switches the extra locks
    // off.
    lastDiff = stored;
    if (difficulty_texts) difficulty_texts->ActivarCuadroSeleccionado();
    // The silent set above calls no listener, so the labels are brought up to date by hand.
    UpdateLocksTexts();
    // The option names are rebuilt a tenth of a second after the panel is shown; the index is
    // already chosen and the rebuild does not set it.
    invoke("UpdateDropdownLanguage", 0.1f, [this] { UpdateDropdownLanguage(); });
}

// Nothing is saved here: the difficulty was stored at each change, while the skip-intro choice is
// stored only by Jugar.
void EstadoMenu::CerrarCarpeta() {
    setShown(iluminacion, true);
    setShown(carpeta, false);
}

// Opening a panel hides none of the others, here and in the methods below; TopPanel's order
// decides which of several open ones counts as on top.
void EstadoMenu::Opciones() {
    setShown(opciones, true);
}
void EstadoMenu::CerrarOpciones() {
    setShown(opciones, false);
}
void EstadoMenu::Ajustes() {
    setShown(ajustes, true);
}
void EstadoMenu::CerrarAjustes() {
    setShown(ajustes, false);
}
void EstadoMenu::Brillo() {
    setShown(brillo, true);
}
// The mark is set however the panel is closed, by its button or by Back, and keeps startSequence
// from opening it again.
void EstadoMenu::CerrarBrillo() {
    setShown(brillo, false);
    engine::prefs().setInt("brightness_set", 1);
}
// The rows hold their own text, so each must read its key again. A row waiting for a key keeps its
// prompt, as its Refresh returns early.
void EstadoMenu::ReiniciarTeclas() {
    DesktopSettings::resetKeys();
    for (KeyBindingButton* b : engine::scenes().findAll<KeyBindingButton>())
        b->Refresh();
}
void EstadoMenu::Idiomas() {
    setShown(idiomas, true);
}
void EstadoMenu::CerrarIdiomas() {
    setShown(idiomas, false);
}
void EstadoMenu::Creditos() {
    setShown(creditos, true);
}
void EstadoMenu::CerrarCreditos() {
    setShown(creditos, false);
}

// showHintsWindow is a plain function pointer that starts null, so it is tested before the call.
void EstadoMenu::Pistas() {
    if (showHintsWindow)
        showHintsWindow();
    else
        engine::Log::warning("the hints window is not part of this build");
}

void EstadoMenu::SalirDelJuego() {
    engine::AppServices::quit();
}

void EstadoMenu::openLink(const std::string& url) {
    engine::AppServices::openUrl(url);
}
void EstadoMenu::OnClickPrivacyPolicy() {
    openLink(privacyPolicyUrl);
}
void EstadoMenu::OnClickTwitter() {
    openLink(twitterUrl);
}
void EstadoMenu::OnClickFacebook() {
    openLink(facebookUrl);
}
void EstadoMenu::OnClickInstagram() {
    openLink(instagramUrl);
}
void EstadoMenu::OnClickTiktok() {
    openLink(tiktokUrl);
}
void EstadoMenu::OnClickYoutube() {
    openLink(youtubeUrl);
}
void EstadoMenu::OnClickDiscord() {
    openLink(discordUrl);
}
void EstadoMenu::OnClickOnlineShop() {
    openLink(shopUrl);
}
void EstadoMenu::OnClickMaker() {
    // Records that the page was asked for, not that it opened: openLink reports nothing back.
    engine::prefs().setInt("maker_page", 1);
    openLink(makerUrl);
}

void EstadoMenu::UpdateDropdownLanguage() {
    engine::Dropdown* dropdown = difficultySelection.get();
    if (!dropdown) return;
    // The order is the difficulty number that is stored in "lastgamemode" and compared in Jugar
    // and with kExtrema, so a new name in the middle would shift the meaning of the later ones.
    static const char* const keys[] = {"ghost", "easy", "normal", "hard", "extreme"};
    dropdown->options.clear();
    for (const char* key : keys)
        dropdown->options.push_back(engine::Localization::translate(key));
    // The options were replaced directly, so the dropdown is told to redraw the text of its
    // current choice.
    dropdown->refreshShownValue();
}

void EstadoMenu::OnSelectDifficulty() {
    click();
    if (difficulty_texts) difficulty_texts->ActivarCuadroSeleccionado();
    const int d = Dificultad();
    if (engine::Toggle* extra = bloqueosAdicionalesCheck.get()) {
        // Extreme includes the extra locks: the toggle is switched on and locked so that the
        // player cannot take them off.
        if (d == kExtrema) {
            extra->setIsOn(true);
            extra->interactable = false;
        } else {
            // The toggle is freed on every other difficulty, but switched off only when coming
            // from extreme. Going from 4 to 2 clears it; going from 2 to 3 keeps the player's
            // choice.
            extra->interactable = true;
            if (lastDiff == kExtrema) extra->setIsOn(false);
        }
    }
    // Called directly because the count also depends on the difficulty, which can change without
    // the toggle moving.
    UpdateLocksTexts();
    // Only after the comparison above, which needs the previous difficulty.
    lastDiff = d;
    engine::prefs().setInt("lastgamemode", d);
}

// The number is put into the translated sentence, so each language decides where it stands. The
// same text goes to every label that is set.
void EstadoMenu::UpdateLocksTexts() {
    const std::string count = std::to_string(CalcularBloqueos());
    const std::string label =
        replaceFirstArgument(engine::Localization::translate("door_locks"), count);
    for (const engine::Ref<engine::Text>& t : locks_texts)
        if (t) t->text = label;
}

// A missing toggle counts as off, and a missing dropdown passes -1 on to GetLockCounts.
int EstadoMenu::CalcularBloqueos() const {
    const bool extra = bloqueosAdicionalesCheck && bloqueosAdicionalesCheck->isOn;
    return GetLockCounts(Dificultad(), extra).shownInMenu;
}

int EstadoMenu::Dificultad() const {
    return difficultySelection ? difficultySelection->value() : -1;
}

void EstadoMenu::Jugar() {
    const int d = Dificultad();
    const bool skip = skipIntroCheck && skipIntroCheck->isOn;
    const bool extra = bloqueosAdicionalesCheck && bloqueosAdicionalesCheck->isOn;
    const bool night = extra_life && extra_life->extraLifeAdded;
    // The two comparisons turn the index into flags: 4 (extreme) gives true and false, 0 (ghost)
    // gives false and true, and 2 (normal) gives false for both.
    if (EstadoJuego* options = EstadoJuego::estadoJuego.get())
        options->EstablecerOpciones(d, skip, extra, d == 3 || d == 4, d == 0, night);
    else
        engine::Log::warning("no game options object: the game starts with its defaults");
    engine::prefs().setInt("skip_intro", skip ? 1 : 0);
    // The scene changes only after loadGame's six-second wait, so the rest of this method still
    // runs in the menu.
    startRoutine(loadGame());
    if (engine::AudioManager* a = audio(); a && a->playlistControllerCount() > 0) {
        a->playlistController(0).fadeTo(0.0f, 1.0f);
        a->playlistController(0).stop();
    }
}

engine::Routine EstadoMenu::loadGame() {
    LoadingBehaviour::Enable(1.0f);
    co_await engine::wait(6.0f);
    engine::scenes().loadScene("EscenaJuego");
}

engine::GameObject* EstadoMenu::TopPanel() const {
    // The order panels stack in: the later ones open over the earlier ones.
    const engine::Ref<engine::GameObject>* panels[] = {&brillo,   &ajustes,  &idiomas,
                                                       &creditos, &opciones, &carpeta};
    // The age popup comes before every panel, but only while it is open and has an object to
    // return.
    if (AgePopup::instance && AgePopup::instance->Open() && AgePopup::instance->popup)
        return AgePopup::instance->popup.get();
    // The first active panel in the list wins: with brightness open over the desktop settings,
    // brightness is returned.
    for (const engine::Ref<engine::GameObject>* p : panels)
        if (*p && (*p)->activeSelf()) return p->get();
    return nullptr;
}

std::string EstadoMenu::PanelOnTop() const {
    const engine::GameObject* top = TopPanel();
    return top ? top->name() : std::string();
}

// Goes through each panel's own close method rather than just hiding it, so closing the folder
// brings the lighting back and closing the brightness panel stores its mark. An open age popup
// matches no panel and gives false, as the bare title does.
bool EstadoMenu::Back() {
    engine::GameObject* top = TopPanel();
    if (!top) return false;
    if (top == brillo.get())
        CerrarBrillo();
    else if (top == ajustes.get())
        CerrarAjustes();
    else if (top == idiomas.get())
        CerrarIdiomas();
    else if (top == creditos.get())
        CerrarCreditos();
    else if (top == opciones.get())
        CerrarOpciones();
    else if (top == carpeta.get())
        CerrarCarpeta();
    else
        return false; // the age question must be answered
    return true;
}

// lastDiff and started are marked as state because the menu writes them itself while it runs.
void EstadoMenu::describe(engine::Describe<EstadoMenu>& d) {
    d.doc("the main menu: title, folder of the next game, panels, links, age question");
    d.field(ENGINE_MEMBER(bloqueosAdicionalesCheck)).doc("the extra-locks toggle");
    d.field(ENGINE_MEMBER(skipIntroCheck)).doc("the skip-intro toggle");
    d.field(ENGINE_MEMBER(versionText)).doc("shows the game's version");
    d.field(ENGINE_MEMBER(difficulty_texts)).doc("the difficulty pictures");
    d.field(ENGINE_MEMBER(carpeta)).doc("the folder (new game) panel");
    d.field(ENGINE_MEMBER(opciones)).doc("the options panel");
    d.field(ENGINE_MEMBER(ajustes)).doc("the desktop settings panel");
    d.field(ENGINE_MEMBER(brillo)).doc("the brightness calibration panel");
    d.field(ENGINE_MEMBER(idiomas)).doc("the languages panel");
    d.field(ENGINE_MEMBER(creditos)).doc("the credits panel");
    d.field(ENGINE_MEMBER(extra_life)).doc("the extra-night widget of the folder");
    d.field(ENGINE_MEMBER(difficultySelection)).doc("the difficulty (index = difficulty)");
    d.field(ENGINE_MEMBER(locks_texts)).doc("labels showing the number of locks");
    d.field(ENGINE_MEMBER(iluminacion)).doc("the title's lighting, off while the folder is open");
    d.field(ENGINE_MEMBER(lastDiff)).state().doc("difficulty before the last change");
    d.field(ENGINE_MEMBER(started)).state().doc("the start sequence is over");
    d.field(ENGINE_MEMBER(privacyPolicyUrl)).doc("the privacy policy page");
    d.field(ENGINE_MEMBER(twitterUrl)).doc("the game's Twitter profile");
    d.field(ENGINE_MEMBER(facebookUrl)).doc("the game's Facebook page");
    d.field(ENGINE_MEMBER(instagramUrl)).doc("the game's Instagram profile");
    d.field(ENGINE_MEMBER(tiktokUrl)).doc("the studio's TikTok profile");
    d.field(ENGINE_MEMBER(youtubeUrl)).doc("the studio's YouTube channel");
    d.field(ENGINE_MEMBER(discordUrl)).doc("the studio's Discord invitation");
    d.field(ENGINE_MEMBER(shopUrl)).doc("the studio's online shop");
    d.field(ENGINE_MEMBER(makerUrl)).doc("the studio's page of games");
    d.method(ENGINE_MEMBER(Jugar)).doc("starts the chosen game");
    d.method(ENGINE_MEMBER(AbrirCarpeta)).doc("opens the folder on the last difficulty");
    d.method(ENGINE_MEMBER(CerrarCarpeta));
    d.method(ENGINE_MEMBER(Opciones));
    d.method(ENGINE_MEMBER(CerrarOpciones));
    d.method(ENGINE_MEMBER(Ajustes));
    d.method(ENGINE_MEMBER(CerrarAjustes));
    d.method(ENGINE_MEMBER(Brillo));
    d.method(ENGINE_MEMBER(CerrarBrillo)).doc("closes the calibration and remembers it was done");
    d.method(ENGINE_MEMBER(ReiniciarTeclas)).doc("every action back on its first key");
    d.method(ENGINE_MEMBER(Idiomas));
    d.method(ENGINE_MEMBER(CerrarIdiomas));
    d.method(ENGINE_MEMBER(Creditos));
    d.method(ENGINE_MEMBER(CerrarCreditos));
    d.method(ENGINE_MEMBER(Pistas)).doc("opens the hints window");
    d.method(ENGINE_MEMBER(SalirDelJuego)).doc("quits the game");
    d.method(ENGINE_MEMBER(OnClickPrivacyPolicy));
    d.method(ENGINE_MEMBER(OnClickTwitter));
    d.method(ENGINE_MEMBER(OnClickFacebook));
    d.method(ENGINE_MEMBER(OnClickInstagram));
    d.method(ENGINE_MEMBER(OnClickTiktok));
    d.method(ENGINE_MEMBER(OnClickYoutube));
    d.method(ENGINE_MEMBER(OnClickDiscord));
    d.method(ENGINE_MEMBER(OnClickOnlineShop));
    d.method(ENGINE_MEMBER(OnClickMaker));
    d.method(ENGINE_MEMBER(UpdateDropdownLanguage)).doc("translates the difficulty names");
    d.method(ENGINE_MEMBER(OnSelectDifficulty)).doc("the difficulty changed");
    d.method(ENGINE_MEMBER(UpdateLocksTexts)).doc("writes the lock count into its labels");
    d.method(ENGINE_MEMBER(CalcularBloqueos)).doc("locks of the chosen set-up (-1: none)");
    d.method(ENGINE_MEMBER(BloqueosPorDificultad)).doc("the same as CalcularBloqueos");
    d.method(ENGINE_MEMBER(Dificultad)).doc("the chosen difficulty");
    d.method(ENGINE_MEMBER(PanelOnTop)).doc("the name of the panel on top, \"\" on the title");
    d.method(ENGINE_MEMBER(Back)).doc("closes the panel on top; false on the title");
}

// Adds to the base class's warnings. Only these two are reported: without the dropdown the
// difficulty is -1, and without the folder there is no panel to choose a game in.
std::vector<std::string> EstadoMenu::validate() const {
    std::vector<std::string> warnings = Base::validate();
    if (!difficultySelection) warnings.push_back("difficultySelection is not set");
    if (!carpeta) warnings.push_back("carpeta is not set");
    return warnings;
}

} // namespace game
