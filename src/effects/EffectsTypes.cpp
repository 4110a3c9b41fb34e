// The component types of the ambience, sound and screen effects (src/effects).
#include "effects/EffectsTypes.h"

#include "effects/AudioCorrector.h"
#include "effects/CamaraFotografica.h"
#include "effects/CaptureScreen.h"
#include "effects/CustomAmbientAudio.h"
#include "effects/CustomAmbientAudioZone.h"
#include "effects/Sonidos.h"
#include "effects/TVCanvasControl.h"
#include "effects/TV_Effect.h"
#include "effects/TvSound.h"
#include "effects/UI_TakeSnapshot.h"
#include "effects/VHS_Effect.h"

namespace game {

// Adds the effects' component types to the registry it is given, one template call per type, so a
// new component needs both its header included above and a line here; declaring the class does not
// by itself put it in this registry.
void registerEffectsTypes(engine::ComponentRegistry& registry) {
    registry.add<CustomAmbientAudio>();
    registry.add<CustomAmbientAudioZone>();
    registry.add<AudioCorrector>();
    registry.add<Sonidos>();
    registry.add<TvSound>();
    registry.add<VHS_Effect>();
    registry.add<TV_Effect>();
    registry.add<TVCanvasControl>();
    registry.add<CaptureScreen>();
    registry.add<CamaraFotografica>();
    registry.add<UI_TakeSnapshot>();
}

} // namespace game
