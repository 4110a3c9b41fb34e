// FloorPlan: the farm seen from above, one panel per storey side by side, for level designers
// and for the test that the house stands where docs/LEVEL.md says: floors in their material's
// colour with the room's name, walls dark, doorways orange, windows light blue, stairs
// hatched, furniture brown, lamps yellow, position markers red with their facing, and the
// props placed from prefabs (doors, items, hiding spots, windows, zones) by their own marks; the
// centre of every place and every item placement are named.
#pragma once

#include "engine/core/Bitmap.h"
#include "engine/core/Scene.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace game {

struct FloorPlanView {
    float west = -31.0f, east = 37.0f, south = -37.0f, north = 35.0f; // metres: the whole farm
    float pixelsPerMetre = 12.0f;
    // Floor heights, metres: the ground floor, the upper floor, the cellar, the attic.
    std::vector<float> storeys{0.0f, 3.0f, -3.0f, 6.3f};
};

class FloorPlan {
public:
    explicit FloorPlan(FloorPlanView view = {});
    engine::Bitmap draw(const engine::Scene& scene) const;
    // The pixel of world (x, z) in the panel of storey `storey`.
    glm::ivec2 pixelOf(int storey, float x, float z) const;

private:
    FloorPlanView view_;
};

// Loads the scene `sceneName` of the build list (without running it) and writes its plan as a
// PNG; false (logged) when the scene does not load or the file cannot be written.
bool writeFloorPlan(const std::string& sceneName, const std::string& pngFile);

} // namespace game
