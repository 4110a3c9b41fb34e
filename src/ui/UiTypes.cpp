// The component types of the game's display, messages and settings (src/ui).
#include "ui/UiTypes.h"

#include "ui/BotonMenu.h"
#include "ui/CustomMessage.h"
#include "ui/CustomSlider.h"
#include "ui/SimpleCamController.h"
#include "ui/SubtitleMessage.h"
#include "ui/Subtitles.h"
#include "ui/UITransparencySlider.h"
#include "ui/UI_Canvas.h"
#include "ui/UI_Configuracion.h"
#include "ui/UI_Hide.h"
#include "ui/UI_Hora.h"

namespace game {

void registerUiTypes(engine::ComponentRegistry& registry) {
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
}

} // namespace game
