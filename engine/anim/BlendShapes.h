// BlendShapes: the named shape weights of a mesh (a character's eyelid: 0 open, 100 closed),
// kept as data on the object so that game code and animation set them and the renderer reads
// them when it draws the mesh: weight i moves the object's mesh by its blend target i.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BlendShapes : public Component {
    ENGINE_COMPONENT(BlendShapes, Component)
public:
    int shapeCount() const { return static_cast<int>(names_.size()); }
    const std::string& shapeName(int index) const;
    // The index of a shape, or -1.
    int indexOf(std::string_view name) const;
    // Adds a shape (weight 0) and returns its index; an existing name gives its index.
    int addShape(std::string name);

    // Weights are percentages, 0..100 (clamped). An unknown shape is logged and skipped.
    void setWeight(int index, float weight);
    void setWeight(std::string_view name, float weight);
    // 0 for an unknown shape.
    float weight(int index) const;
    float weight(std::string_view name) const { return weight(indexOf(name)); }
    const std::vector<float>& weights() const { return weights_; }

    static void describe(Describe<BlendShapes>& d);
    void onFieldsChanged() override;

private:
    std::vector<std::string> names_;
    std::vector<float> weights_; // one per name, 0..100
};

} // namespace engine
