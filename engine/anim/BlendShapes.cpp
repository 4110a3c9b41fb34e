// Blend-shape weights.
#include "engine/anim/BlendShapes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// Keeps two parallel lists, shape names and weights, in which one index means the same shape.
// Adding appends to both, access by name goes through a linear search to an index, and reading
// with a bad index falls back to an empty name or 0. When the lists are edited directly as fields,
// onFieldsChanged brings them back into step.
const std::string& BlendShapes::shapeName(int index) const {
    // Static because a reference to it is returned, so it must outlive the call.
    static const std::string none;
    return index >= 0 && index < shapeCount() ? names_[static_cast<std::size_t>(index)] : none;
}

int BlendShapes::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

int BlendShapes::addShape(std::string name) {
    if (int i = indexOf(name); i >= 0) return i;
    names_.push_back(std::move(name));
    weights_.push_back(0.0f);
    return shapeCount() - 1;
}

void BlendShapes::setWeight(int index, float weight) {
    SKIP_IF(index < 0 || index >= shapeCount(),
            fmt::format("'{}' has no blend shape {} (it has {})", gameObject().name(), index,
                        shapeCount()));
    weights_[static_cast<std::size_t>(index)] = std::clamp(weight, 0.0f, 100.0f);
}

void BlendShapes::setWeight(std::string_view name, float weight) {
    const int index = indexOf(name);
    SKIP_IF(index < 0,
            fmt::format("'{}' has no blend shape named '{}'", gameObject().name(), name));
    setWeight(index, weight);
}

float BlendShapes::weight(int index) const {
    return index >= 0 && index < shapeCount() ? weights_[static_cast<std::size_t>(index)] : 0.0f;
}

void BlendShapes::describe(Describe<BlendShapes>& d) {
    d.field("names", &Self::names_).doc("one per blend target of the mesh, in its order");
    d.field("weights", &Self::weights_).unit("%").doc("one per name, 0 to 100");
    d.method<void(int, float)>("SetBlendShapeWeight", &Self::setWeight)
        .doc("sets a shape's weight by index, 0 to 100");
}

void BlendShapes::onFieldsChanged() {
    // The names decide the length: with 3 names and 2 weights a third weight of 0 is added, with 3
    // names and 5 weights the last two are dropped.
    weights_.resize(names_.size(), 0.0f);
    for (float& w : weights_)
        w = std::clamp(w, 0.0f, 100.0f);
}

} // namespace engine
