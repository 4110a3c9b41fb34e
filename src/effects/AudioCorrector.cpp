// Occlusion of fixed sound sources by a line cast to the listener.
#include "effects/AudioCorrector.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "game/Layers.h"

#include <algorithm>

namespace game {

void AudioCorrector::awake() {
    if (listener) return;
    if (auto* ears = gameObject().scene().findFirst<engine::AudioListener>())
        listener = &ears->transform();
}

void AudioCorrector::onEnable() {
    if (recorded_) return;
    recorded_ = true;
    volumenInicial.clear();
    for (const engine::Ref<engine::AudioSource>& source : fuentes)
        volumenInicial.push_back(source ? source->volume : 0.0f);
}

bool AudioCorrector::blocked(const glm::vec3& from, const glm::vec3& to) {
    // Looked up each time: the layer names are project settings, set after start-up.
    const engine::LayerMask walls =
        engine::LayerMask::getMask({Layers::ESTATICO, Layers::OBJETO_SOLIDO, Layers::SUELO_IA});
    return engine::Physics::linecast(from, to, {walls, false}).has_value();
}

void AudioCorrector::update() {
    const engine::Transform* ears = listener.get();
    if (!ears) return;
    const glm::vec3 to = ears->position();
    // Sources given after the first enable are recorded at their first frame here.
    for (std::size_t i = volumenInicial.size(); i < fuentes.size(); ++i)
        volumenInicial.push_back(fuentes[i] ? fuentes[i]->volume : 0.0f);
    const float step = std::clamp(VEL * engine::gameTime().deltaTime(), 0.0f, 1.0f);
    const std::size_t count = fuentes.size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::AudioSource* source = fuentes[i].get();
        if (!source) continue;
        // The line runs from each source, so one corrector may look after sources that stand
        // apart (on its own object they all start where it is).
        volumenFinal = blocked(source->transform().position(), to) ? volumenInicial[i] * VOL
                                                                   : volumenInicial[i];
        const float now = source->volume;
        if (now == volumenFinal) continue;
        float next = now + (volumenFinal - now) * step;
        if (std::abs(next - volumenFinal) < 1e-4f) next = volumenFinal;
        source->setVolume(next);
    }
}

void AudioCorrector::describe(engine::Describe<AudioCorrector>& d) {
    d.doc("lowers fixed sound sources to a fifth while a wall stands between them and the "
          "listener");
    d.field(ENGINE_MEMBER(fuentes)).doc("the sound sources it corrects");
    d.field(ENGINE_MEMBER(listener)).doc("the listener's transform; found in the scene if unset");
    d.field(ENGINE_MEMBER(volumenInicial)).state().doc("each source's volume when first enabled");
    d.field(ENGINE_MEMBER(volumenFinal)).state().range(0, 1).doc("the last target volume");
}

} // namespace game
