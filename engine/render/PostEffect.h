// Post effects: a shader material (a shader by name and named float, colour and texture
// properties) that a camera's finished image is drawn through. Effect components on a camera's
// object derive from ImageEffect and hand the renderer their material each frame.
#pragma once

#include "engine/core/Bitmap.h"
#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ShaderMaterial {
public:
    explicit ShaderMaterial(std::string shader = {}) : shader_(std::move(shader)) {}

    // A shader of assets/shaders by name, for example "Hidden/TV".
    const std::string& shader() const { return shader_; }
    void setShader(std::string name) { shader_ = std::move(name); }

    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const; // 0 when never set
    bool hasFloat(std::string_view name) const;
    void setColor(std::string_view name, Color value);
    Color getColor(std::string_view name) const; // clear when never set
    // A texture property; null clears it.
    void setTexture(std::string_view name, std::shared_ptr<const Bitmap> image);
    std::shared_ptr<const Bitmap> getTexture(std::string_view name) const;

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, std::shared_ptr<const Bitmap>, std::less<>>& textures() const {
        return textures_;
    }

private:
    std::string shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<const Bitmap>, std::less<>> textures_;
};

// Base of the components that process their camera's image. Enabled effects on the camera's
// object run in component order.
class ImageEffect : public Behaviour {
    ENGINE_COMPONENT(ImageEffect, Behaviour)
public:
    // Called once per rendered image; returns the material to draw it through, or null to
    // leave the image as it is.
    virtual const ShaderMaterial* renderImage() = 0;
    // Effects that are part of what a view shows (a video tape's look) rather than polish run
    // even where the quality level switches post effects off; they must stay one cheap pass.
    virtual bool keepsAtLowQuality() const { return false; }
};

// A property of a PostEffect as scene files write it.
struct ShaderProperty {
    std::string name;
    float value = 0.0f;
    Color color = Color::clear();
    bool isColor = false;
    using Self = ShaderProperty;
    static void describe(Describe<ShaderProperty>& d) {
        d.field(ENGINE_MEMBER(name)).doc("the shader uniform it sets");
        d.field(ENGINE_MEMBER(value)).doc("its number, when not a colour");
        d.field(ENGINE_MEMBER(color)).doc("its colour, when isColor");
        d.field(ENGINE_MEMBER(isColor)).doc("the property is a colour rather than a number");
    }
};

// A post effect set up by data: a shader and fixed properties.
class PostEffect : public ImageEffect {
    ENGINE_COMPONENT(PostEffect, ImageEffect)
public:
    std::string shader;
    std::vector<ShaderProperty> properties;

    ShaderMaterial& material() { return material_; }
    const ShaderMaterial* renderImage() override;
    static void describe(Describe<PostEffect>& d);
    std::vector<std::string> validate() const override;

private:
    ShaderMaterial material_;
};

// A small tileable noise picture for the video-tape effect's secondary texture.
std::shared_ptr<const Bitmap> makeNoiseTexture(int size = 128, std::uint32_t seed = 7);

} // namespace engine
