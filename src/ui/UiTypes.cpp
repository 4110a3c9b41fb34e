// The component types of the game's display, messages and settings (src/ui).
#include "ui/UiTypes.h"

#include "ui/AgePopup.h"
#include "ui/View.h"
#include "ui/BotonMenu.h"
#include "ui/ButtonEventsManager.h"
#include "ui/CustomCheckBoxBehaviour.h"
#include "ui/CustomMessage.h"
#include "ui/CustomSlider.h"
#include "ui/DesktopSettingSlider.h"
#include "ui/EstadoMenu.h"
#include "ui/ExtraLifeMenuWidget.h"
#include "ui/KeyBindingButton.h"
#include "ui/LanguageUIController.h"
#include "ui/LoadingBehaviour.h"
#include "ui/LogoBehaviour.h"
#include "ui/MakerMenuBehaviour.h"
#include "ui/MenuLoader.h"
#include "ui/MenuNavigation.h"
#include "ui/QualityMenuManager.h"
#include "ui/SettingsController.h"
#include "ui/SimpleCamController.h"
#include "ui/SubtitleMessage.h"
#include "ui/Subtitles.h"
#include "ui/UITransparencySlider.h"
#include "ui/UI_Canvas.h"
#include "ui/UI_Configuracion.h"
#include "ui/UI_Cuadro.h"
#include "ui/UI_Hide.h"
#include "ui/UI_Hora.h"
#include "ui/UI_MenuButton.h"

namespace game {

// Adds the 29 component classes of src/ui to the registry that the caller passes in, one add call
// per class. The work is a single straight run: no branch, no early return and no state kept here,
// so what a call achieves lives wholly in that registry. Each class is handed over as a template
// argument and no component object is made at this point. The includes and the add lines form
// matching sets, and a class that has only its header included is not registered by this function.
void registerUiTypes(engine::ComponentRegistry& registry) {
    // A new type needs both its include above and a line in this list; no class is listed twice.
    registry.add<SimpleCamController>();
    registry.add<UI_Canvas>();
    registry.add<CustomMessage>();
    registry.add<SubtitleMessage>();
    registry.add<Subtitles>();
    registry.add<UI_Hora>();
    registry.add<UI_Configuracion>();
    registry.add<UI_Hide>();
    registry.add<BotonMenu>();
    registry.add<CustomSlider>();
    registry.add<UITransparencySlider>();
    registry.add<View>();
    registry.add<DesktopSettingSlider>();
    registry.add<KeyBindingButton>();
    registry.add<MenuNavigation>();
    registry.add<LoadingBehaviour>();
    registry.add<LogoBehaviour>();
    registry.add<MenuLoader>();
    registry.add<ButtonEventsManager>();
    registry.add<EstadoMenu>();
    registry.add<UI_Cuadro>();
    registry.add<ExtraLifeMenuWidget>();
    registry.add<AgePopup>();
    registry.add<UI_MenuButton>();
    registry.add<MakerMenuBehaviour>();
    registry.add<SettingsController>();
    registry.add<CustomCheckBoxBehaviour>();
    registry.add<QualityMenuManager>();
    registry.add<LanguageUIController>();
}

} // namespace game
