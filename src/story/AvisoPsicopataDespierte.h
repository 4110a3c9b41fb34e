// AvisoPsicopataDespierte: the warning that the butcher wakes up soon (an Aviso).
#pragma once

#include "story/Aviso.h"

namespace game {

// The warning that the butcher wakes up soon: invisible for 2 s, then opaque at once for 4 s,
// then a fade out; a second call starts a second routine on the same text.
class AvisoPsicopataDespierte : public Aviso {
    ENGINE_COMPONENT(AvisoPsicopataDespierte, Aviso)
public:
    float sleepTime = 0.0f; // the butcher's sleep time, seconds (read from him when shown)
    void Activar() override;
    static void describe(engine::Describe<AvisoPsicopataDespierte>& d);

private:
    static engine::Routine warn(engine::Ref<engine::Text> text);
};

} // namespace game
