// The settings check boxes.
#include "ui/CustomCheckBoxBehaviour.h"

#include "engine/audio/AudioManager.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Widgets.h"
#include "game/VariablesGlobales.h"
#include "ui/DesktopSettings.h"
#include "ui/LanguageUIController.h"
#include "ui/QualityMenuManager.h"
#include "ui/SettingsController.h"

namespace game {

namespace {

// Links each settings box to the place where its setting lives. This helper maps the blood, sound
// and music types to their flags in VariablesGlobales and gives null for the rest, which are read
// from the preferences or DesktopSettings, or are left to other controllers. On start a box reads
// its setting and shows it; a click goes through OnSwitch, which changes the setting and, for most
// types, redraws the box through show. The state field mirrors what is shown, and its opposite is
// what a click asks for.
bool* globalOf(CustomCheckBoxBehaviour::CheckBoxType type) {
    using T = CustomCheckBoxBehaviour::CheckBoxType;
    switch (type) {
    case T::BLOOD:
        return &VariablesGlobales::blood;
    case T::SOUND:
        return &VariablesGlobales::sound;
    case T::MUSIC:
        return &VariablesGlobales::music;
    default:
        return nullptr;
    }
}

} // namespace

void CustomCheckBoxBehaviour::awake() {
    if (auto* button = getComponent<engine::Button>())
        button->onClick.addListener([this] { OnSwitch(); });
}

void CustomCheckBoxBehaviour::start() {
    OnInitialize();
}

void CustomCheckBoxBehaviour::OnInitialize() {
    // Must come before the flags are read, or the box could show their built-in values instead of
    // the stored ones.
    VariablesGlobales::LoadStoredOnce();
    if (const bool* global = globalOf(checkBoxType)) show(*global);
    switch (checkBoxType) {
    case CheckBoxType::FULLSCREEN:
        show(engine::prefs().getInt("fullscreen", 0) != 0);
        break;
    case CheckBoxType::SUBTITLES:
        show(DesktopSettings::subtitles());
        break;
    case CheckBoxType::INVERT_LOOK:
        show(DesktopSettings::invertLook());
        break;
    // VISUAL_EFFECTS also ends here and keeps the state it already has. BLOOD, SOUND and MUSIC do
    // too, but were shown above.
    default:
        break; // the language and quality boxes are set by their lists
    }
}

// The language, quality and visual effects cases pass on the wanted state and leave this box's own
// state alone; the other cases call show themselves.
void CustomCheckBoxBehaviour::OnSwitch() {
    if (engine::AudioManager* a = engine::AudioManager::current()) a->playCue("UI_click");
    switch (checkBoxType) {
    case CheckBoxType::LANGUAGE:
        if (LanguageUIController* list = LanguageUIController::instance.get())
            list->OnSwitchLanguage(this, !state);
        if (SettingsController* s = SettingsController::instance.get()) s->OnChangeLanguage();
        break;
    case CheckBoxType::QUALITY:
        if (QualityMenuManager* list = QualityMenuManager::instance.get())
            list->OnSwitchQuality(this, !state);
        break;
    case CheckBoxType::MUSIC:
        // The flag is flipped before the controller is told, so that OnUpdateMusicState finds the
        // new value. SOUND keeps the same order.
        VariablesGlobales::music = !VariablesGlobales::music;
        if (SettingsController* s = SettingsController::instance.get()) s->OnUpdateMusicState();
        show(VariablesGlobales::music);
        break;
    case CheckBoxType::SOUND:
        VariablesGlobales::sound = !VariablesGlobales::sound;
        if (SettingsController* s = SettingsController::instance.get()) s->OnUpdateSoundState();
        show(VariablesGlobales::sound);
        break;
    case CheckBoxType::BLOOD:
        VariablesGlobales::blood = !VariablesGlobales::blood;
        // Blood has no controller call, so it is written to the preferences here.
        engine::prefs().setInt("blood", VariablesGlobales::blood ? 1 : 0);
        show(VariablesGlobales::blood);
        break;
    case CheckBoxType::VISUAL_EFFECTS:
        if (QualityMenuManager* list = QualityMenuManager::instance.get())
            list->OnSwitchVisualEffects(!state);
        break;
    case CheckBoxType::FULLSCREEN:
        if (SettingsController* s = SettingsController::instance.get()) s->SetFullscreen(!state);
        // show overwrites state, so it has to come after the setter: called first, it would make
        // the setter's !state mean the old value again. The two cases below depend on the same
        // order.
        show(!state);
        break;
    case CheckBoxType::SUBTITLES:
        DesktopSettings::setSubtitles(!state);
        show(!state);
        break;
    case CheckBoxType::INVERT_LOOK:
        DesktopSettings::setInvertLook(!state);
        show(!state);
        break;
    }
}

// Changes only the box's look and state, not the setting behind it, so it can be used to mark a
// box without triggering a switch.
void CustomCheckBoxBehaviour::OnSelect() {
    show(true);
}

void CustomCheckBoxBehaviour::OnDeselect() {
    show(false);
}

// The state is recorded before the image is checked, so a box without a graphic still switches
// correctly.
void CustomCheckBoxBehaviour::show(bool selected) {
    state = selected;
    engine::Image* image = graphic.get();
    if (!image) return;
    switch (activationType) {
    case CheckBoxActivationType::CHECK:
        image->color = selected ? checkedColor : notCheckedColor;
        break;
    case CheckBoxActivationType::SWITCH: {
        glm::vec3 s = image->transform().localScale();
        // The switch is drawn by mirroring: x scale -1 when on, 1 when off, with the image faded
        // to 0.3 alpha when off. The x scale is overwritten, so any other width set through the
        // scale is lost.
        s.x = selected ? -1.0f : 1.0f;
        image->transform().setLocalScale(s);
        image->color.a = selected ? 1.0f : 0.3f;
        break;
    }
    }
}

void CustomCheckBoxBehaviour::describe(engine::Describe<CustomCheckBoxBehaviour>& d) {
    d.doc("a settings check box or switch");
    d.field(ENGINE_MEMBER(state)).state().doc("selected");
    d.field(ENGINE_MEMBER(graphic)).doc("the image that shows the state");
    d.field(ENGINE_MEMBER(checkBoxType)).doc("the setting it switches");
    d.field(ENGINE_MEMBER(activationType)).doc("a tick box or a sliding switch");
    d.field(ENGINE_MEMBER(text)).doc("its label");
    d.field(ENGINE_MEMBER(checkedColor)).doc("the tick's colour when selected");
    d.field(ENGINE_MEMBER(notCheckedColor)).doc("the tick's colour when not");
    d.method(ENGINE_MEMBER(OnInitialize)).doc("shows the state of its setting");
    d.method(ENGINE_MEMBER(OnSwitch)).doc("clicked: switches the setting");
    d.method(ENGINE_MEMBER(OnSelect));
    d.method(ENGINE_MEMBER(OnDeselect));
}

} // namespace game
