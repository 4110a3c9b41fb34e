// AudioCorrector: lowers fixed sound sources (a radio, a television) while a wall or a solid
// object stands between them and the listener, to a fifth of their volume, smoothly.
#pragma once

#include "engine/audio/AudioComponents.h"
#include "engine/core/Component.h"

#include <vector>

namespace game {

class AudioCorrector : public engine::Behaviour {
    ENGINE_COMPONENT(AudioCorrector, engine::Behaviour)
public:
    static constexpr float VOL = 0.2f; // share of the volume left behind a wall
    static constexpr float VEL = 5.0f; // per second: how fast the volume follows its target

    std::vector<engine::Ref<engine::AudioSource>> fuentes;
    engine::Ref<engine::Transform> listener; // found in the scene at creation when not set
    std::vector<float> volumenInicial;       // each source's volume when first enabled
    float volumenFinal = 1.0f;               // the last target computed

    // Whether a wall, a solid element or the walkable floor lies between the two points.
    static bool blocked(const glm::vec3& from, const glm::vec3& to);

    static void describe(engine::Describe<AudioCorrector>& d);

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    bool recorded_ = false;
};

} // namespace game
