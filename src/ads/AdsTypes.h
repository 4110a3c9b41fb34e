// Registers the component types of the adverts and analytics (src/ads).
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerAdsTypes(engine::ComponentRegistry& registry);

} // namespace game
