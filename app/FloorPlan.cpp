// The floor plan: boxes of the scene's renderers sorted into floors, walls, openings and
// furniture per storey by their heights, drawn with the engine's bitmap and font.
#include "FloorPlan.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/ui/Font.h"
#include "puzzles/ItemLocationBehaviour.h"
#include "story/AmeliaDoor.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace game {
namespace {

using engine::Bitmap;
using engine::Color;

constexpr int kMargin = 20;
constexpr int kTitle = 40;  // band above each panel
constexpr int kLegend = 44; // band under the panels

const Color kWall{0.12f, 0.11f, 0.1f, 1};
const Color kDoor{1.0f, 0.55f, 0.1f, 1};
const Color kWindow{0.35f, 0.8f, 1.0f, 1};
const Color kFurniture{0.45f, 0.3f, 0.2f, 1};
const Color kStairs{0.3f, 0.22f, 0.16f, 1};
const Color kLamp{1.0f, 0.9f, 0.2f, 1};
const Color kMarker{0.9f, 0.1f, 0.1f, 1};
const Color kItem{0.2f, 0.35f, 1.0f, 1};
const Color kHiding{0.6f, 0.2f, 0.8f, 1};
const Color kText{0.05f, 0.05f, 0.05f, 1};

struct Box {
    glm::vec3 min, max;
    glm::vec3 size() const { return max - min; }
    glm::vec3 centre() const { return (min + max) * 0.5f; }
};

enum class Kind { Floor, Wall, Door, Window, Stairs, Furniture };

struct Piece {
    Kind kind;
    Box box;
    Color color;
    std::string label;
};

// The world box of a unit cube under the object's transform.
Box worldBox(const engine::Transform& t) {
    const glm::mat4& m = t.localToWorldMatrix();
    Box b{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                               (i & 4) ? 0.5f : -0.5f, 1.0f);
        const glm::vec3 p(m * corner);
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// Material colours are linear; the picture shows them as the eye would.
Color display(Color c) {
    auto g = [](float v) { return std::pow(std::clamp(v, 0.0f, 1.0f), 1.0f / 2.2f); };
    return {g(c.r), g(c.g), g(c.b), 1.0f};
}

// What a renderer's box is on the storey whose floor is at y0 (and whether it shows there).
std::optional<Kind> classify(const Box& b, engine::MeshShape shape, bool solid, bool ceiling,
                             float y0) {
    const glm::vec3 s = b.size();
    if (b.max.y < y0 - 0.3f || b.min.y >= y0 + 2.7f) return std::nullopt; // other storeys, ceilings
    if (shape == engine::MeshShape::Stairs) return Kind::Stairs;
    // A floor is stood on: solid, its top at the storey's floor (a ceiling panel is not).
    // Roofs are ceilings (layer "Techo"), never floors of the storey above.
    if (solid && !ceiling && std::abs(b.max.y - y0) <= 0.3f && s.y < 1.5f) return Kind::Floor;
    const bool thin = std::min(s.x, s.z) <= 0.3f;
    if (s.y >= 1.5f && b.min.y <= y0 + 0.3f && b.max.y >= y0 + 1.5f) return Kind::Wall;
    if (thin && b.min.y > y0 + 0.5f && b.max.y >= y0 + 2.5f)
        return b.min.y - y0 >= 1.9f ? Kind::Door : Kind::Window; // the lintel over an opening
    // Furniture is what stands in a room (fences too); the roof of a building lower than a
    // storey is not.
    if (b.min.y >= y0 - 0.1f && b.min.y < y0 + 2.0f && !(ceiling && std::max(s.x, s.z) >= 5.0f))
        return Kind::Furniture;
    return std::nullopt;
}

// A floor's label: its name without "Suelo"; the bare ground is named after its room.
std::string floorLabel(const engine::GameObject& g) {
    std::string name = g.name();
    if (name.rfind("Suelo", 0) == 0) name = name.substr(5);
    // The pieces of a floor round a stairwell are named <floor>_<n>.
    if (const auto cut = name.find_last_of('_');
        cut != std::string::npos && cut + 1 < name.size() &&
        name.find_first_not_of("0123456789", cut + 1) == std::string::npos)
        name.erase(cut);
    if (!name.empty()) return name;
    const engine::Transform* t = &g.transform();
    while (t->parent())
        t = t->parent();
    return t->gameObject().name();
}

class Canvas {
public:
    explicit Canvas(Bitmap& image) : image_(image) {}

    void blend(int x, int y, Color c, float alpha = 1.0f) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
        const Color under = image_.pixel(x, y);
        const float a = std::clamp(c.a * alpha, 0.0f, 1.0f);
        image_.setPixel(x, y,
                        {under.r + (c.r - under.r) * a, under.g + (c.g - under.g) * a,
                         under.b + (c.b - under.b) * a, 1.0f});
    }
    void fill(int x0, int y0, int x1, int y1, Color c) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
                blend(x, y, c);
    }
    void disc(glm::vec2 p, float radius, Color c) {
        for (int y = int(p.y - radius) - 1; y <= int(p.y + radius) + 1; ++y)
            for (int x = int(p.x - radius) - 1; x <= int(p.x + radius) + 1; ++x) {
                const float d = glm::distance(glm::vec2(x, y), p);
                if (d <= radius) blend(x, y, c, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
            }
    }
    void line(glm::vec2 a, glm::vec2 b, float width, Color c) {
        const int steps = std::max(1, int(glm::distance(a, b) * 2.0f));
        for (int i = 0; i <= steps; ++i)
            disc(a + (b - a) * (float(i) / float(steps)), width * 0.5f, c);
    }
    // Text with its upper left corner at (x, y), `size` pixels high.
    void text(const std::string& s, float x, float y, float size, Color c) {
        const engine::Font& font = engine::Font::standard();
        if (!font.loaded()) return;
        const float h = font.lineHeight(size);
        const engine::TextLayout layout =
            font.layout(s, size, {0, 0}, {4000, h}, engine::TextAnchor::UpperLeft, false);
        const Bitmap& atlas = font.atlas();
        for (const engine::PlacedGlyph& g : layout.glyphs) {
            const int gx0 = int(std::floor(x + g.min.x)), gx1 = int(std::ceil(x + g.max.x));
            const int gy0 = int(std::floor(y + h - g.max.y)), gy1 = int(std::ceil(y + h - g.min.y));
            for (int py = gy0; py < gy1; ++py)
                for (int px = gx0; px < gx1; ++px) {
                    const float u = (float(px) + 0.5f - x - g.min.x) / (g.max.x - g.min.x);
                    const float v = (float(py) + 0.5f - y - h + g.max.y) / (g.max.y - g.min.y);
                    // The atlas is baked larger than labels are drawn: each pixel takes the
                    // average of the atlas pixels it covers.
                    const float du =
                        (g.uvMax.x - g.uvMin.x) * float(atlas.width) / (g.max.x - g.min.x);
                    const float dv =
                        (g.uvMax.y - g.uvMin.y) * float(atlas.height) / (g.max.y - g.min.y);
                    const float ax = (g.uvMin.x + (g.uvMax.x - g.uvMin.x) * u) * atlas.width;
                    const float ay = (g.uvMin.y + (g.uvMax.y - g.uvMin.y) * v) * atlas.height;
                    // Only this glyph's own cell: its neighbours in the atlas stay out.
                    const int cx0 = int(g.uvMin.x * atlas.width),
                              cx1 = int(g.uvMax.x * atlas.width);
                    const int cy0 = int(g.uvMin.y * atlas.height),
                              cy1 = int(g.uvMax.y * atlas.height);
                    const int x0 = std::clamp(int(ax - du * 0.5f), cx0, cx1 - 1);
                    const int y0 = std::clamp(int(ay - dv * 0.5f), cy0, cy1 - 1);
                    const int x1 = std::clamp(int(ax + du * 0.5f), x0 + 1, cx1);
                    const int y1 = std::clamp(int(ay + dv * 0.5f), y0 + 1, cy1);
                    blend(px, py, c, atlas.average(x0, y0, x1 - x0, y1 - y0).a);
                }
        }
    }
    float textWidth(const std::string& s, float size) const {
        const engine::Font& font = engine::Font::standard();
        if (!font.loaded()) return 0.0f;
        return font.layout(s, size, {0, 0}, {4000, 100}, engine::TextAnchor::UpperLeft, false)
            .size.x;
    }

private:
    Bitmap& image_;
};

// A storey's title: the ground floor is the first panel; the others are told by their height.
const char* storeyName(int index, float y0) {
    if (index == 0) return "Planta baja";
    if (y0 < 0.0f) return "Sotano";
    return y0 > 5.0f ? "Guardilla" : "Planta alta";
}

} // namespace

FloorPlan::FloorPlan(FloorPlanView view) : view_(std::move(view)) {}

glm::ivec2 FloorPlan::pixelOf(int storey, float x, float z) const {
    const float panelWidth = (view_.east - view_.west) * view_.pixelsPerMetre;
    const float left = kMargin + storey * (panelWidth + kMargin);
    return {int(std::floor(left + (x - view_.west) * view_.pixelsPerMetre)),
            int(std::floor(kMargin + kTitle + (view_.north - z) * view_.pixelsPerMetre))};
}

engine::Bitmap FloorPlan::draw(const engine::Scene& scene) const {
    const float ppm = view_.pixelsPerMetre;
    const int panelW = int((view_.east - view_.west) * ppm);
    const int panelH = int((view_.north - view_.south) * ppm);
    const int storeys = int(view_.storeys.size());
    Bitmap image(kMargin + storeys * (panelW + kMargin), kMargin + kTitle + panelH + kLegend,
                 Color{0.95f, 0.94f, 0.9f, 1});
    Canvas canvas(image);
    auto at = [&](int storey, float x, float z) {
        const glm::ivec2 p = pixelOf(storey, x, z);
        return glm::vec2(p);
    };

    for (int s = 0; s < storeys; ++s) {
        const float y0 = view_.storeys[std::size_t(s)];
        const glm::vec2 topLeft = at(s, view_.west, view_.north);
        // Everything is clipped to the panel.
        auto clip = [&](glm::vec2 p) {
            return glm::clamp(p, topLeft, topLeft + glm::vec2(panelW - 1, panelH - 1));
        };
        auto rect = [&](const Box& b, Color c) {
            const glm::vec2 a = clip(at(s, b.min.x, b.max.z)), d = clip(at(s, b.max.x, b.min.z));
            canvas.fill(int(a.x), int(a.y), std::max(int(a.x), int(d.x) - 1),
                        std::max(int(a.y), int(d.y) - 1), c);
        };
        canvas.fill(int(topLeft.x), int(topLeft.y), int(topLeft.x) + panelW - 1,
                    int(topLeft.y) + panelH - 1, Color{0.8f, 0.8f, 0.78f, 1});

        std::vector<Piece> pieces;
        scene.forEachObject([&](engine::GameObject& g) {
            const auto* r = g.getComponent<engine::MeshRenderer>();
            // A model's meshes are not shapes scaled by their transform: their boxes would be
            // made up (a music box's dancer drew as a wall two metres wide).
            if (!r || r->customMesh()) return true;
            const Box b = worldBox(g.transform());
            const bool solid = g.getComponent<engine::Collider>() != nullptr;
            const bool ceiling = engine::Layers::layerToName(g.layer()) == "Techo";
            const std::optional<Kind> kind = classify(b, r->mesh, solid, ceiling, y0);
            if (!kind) return true;
            Piece p{*kind, b, display(r->material.color), ""};
            if (*kind == Kind::Floor && !g.compareTag("creak")) p.label = floorLabel(g);
            pieces.push_back(std::move(p));
            return true;
        });
        // Big floors first, so that paths, ponds and boards show on top of the ground.
        std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
            auto rank = [](const Piece& p) { return p.kind == Kind::Floor ? 0 : 1; };
            if (rank(a) != rank(b)) return rank(a) < rank(b);
            if (rank(a) == 0)
                return a.box.size().x * a.box.size().z > b.box.size().x * b.box.size().z;
            return false;
        });
        for (const Piece& p : pieces) {
            switch (p.kind) {
            case Kind::Floor:
                rect(p.box, p.color);
                break;
            case Kind::Furniture:
                rect(p.box, kFurniture);
                break;
            case Kind::Wall:
                rect(p.box, kWall);
                break;
            case Kind::Door:
                rect(p.box, kDoor);
                break;
            case Kind::Window:
                rect(p.box, kWindow);
                break;
            case Kind::Stairs: {
                rect(p.box, Color{0.55f, 0.45f, 0.35f, 1});
                // One line per step across the run.
                const bool alongZ = p.box.size().z >= p.box.size().x;
                const float run = alongZ ? p.box.size().z : p.box.size().x;
                for (float d = 0.25f; d < run; d += 0.25f) {
                    const glm::vec2 a = alongZ ? at(s, p.box.min.x, p.box.min.z + d)
                                               : at(s, p.box.min.x + d, p.box.min.z);
                    const glm::vec2 b = alongZ ? at(s, p.box.max.x, p.box.min.z + d)
                                               : at(s, p.box.min.x + d, p.box.max.z);
                    canvas.line(clip(a), clip(b), 1.5f, kStairs);
                }
                break;
            }
            }
        }

        // Lamps, markers and props placed from prefabs.
        scene.forEachObject([&](engine::GameObject& g) {
            const glm::vec3 p = g.transform().position();
            if (p.y < y0 - 0.2f || p.y >= y0 + 2.8f) return true;
            const glm::vec2 px = at(s, p.x, p.z);
            if (px != clip(px)) return true;
            const std::string& prefab = g.prefab();
            auto is = [&](const char* name) {
                return prefab.size() >= std::strlen(name) &&
                       prefab.compare(prefab.size() - std::strlen(name), std::string::npos, name) ==
                           0;
            };
            if (const auto* light = g.getComponent<engine::Light>();
                light && light->lightType == engine::LightType::Point) {
                canvas.disc(px, 6.0f, kText);
                canvas.disc(px, 4.5f, kLamp);
            } else if (const auto* item = g.getComponent<ItemLocationBehaviour>()) {
                // An item placement: a blue square with the item's name.
                canvas.fill(int(px.x) - 4, int(px.y) - 4, int(px.x) + 4, int(px.y) + 4, kItem);
                const std::string* name = enumInfo(static_cast<PUZZLE_ITEM*>(nullptr))
                                              .nameOf(static_cast<std::int32_t>(item->data.item));
                canvas.text(name ? *name : "?", px.x + 6, px.y - 6, 11.0f, kItem);
            } else if (is("Marcador") || is("Posicion")) {
                const glm::vec3 f = g.transform().forward();
                canvas.line(px, px + glm::vec2(f.x, -f.z) * 14.0f, 3.0f, kMarker);
                canvas.disc(px, 5.0f, kMarker);
                // A place's centre is named after its group of markers.
                const std::string& name = g.name();
                const bool centre = name.size() > 6 && name.ends_with("Centro");
                const engine::Transform* group = g.transform().parent();
                if (centre && group)
                    canvas.text(group->gameObject().name(), px.x + 7, px.y - 7, 13.0f, kMarker);
            } else if (is("Puerta") || g.getComponent<AmeliaDoor>()) {
                // A door's hinge (the final door is its own hinge): the leaf drawn shut.
                const glm::vec3 r = g.transform().right();
                canvas.line(px, px + glm::vec2(r.x, -r.z) * 1.2f * ppm, 4.0f, kDoor);
            } else if (is("Objeto")) {
                canvas.fill(int(px.x) - 4, int(px.y) - 4, int(px.x) + 4, int(px.y) + 4, kItem);
            } else if (is("Escondite")) {
                canvas.fill(int(px.x) - 6, int(px.y) - 6, int(px.x) + 6, int(px.y) + 6, kHiding);
            } else if (is("Ventana")) {
                canvas.disc(px, 5.0f, kWindow);
            } else if (is("Zona")) {
                const Box b = worldBox(g.transform());
                const glm::vec2 a = clip(at(s, b.min.x, b.max.z)),
                                d = clip(at(s, b.max.x, b.min.z));
                canvas.line(a, {d.x, a.y}, 2.0f, kHiding);
                canvas.line({d.x, a.y}, d, 2.0f, kHiding);
                canvas.line(d, {a.x, d.y}, 2.0f, kHiding);
                canvas.line({a.x, d.y}, a, 2.0f, kHiding);
            }
            return true;
        });

        // Room names in the north-west corner of their floor where they fit (the lamps hang in
        // the middle); a floor larger than the panel is named in the panel's corner.
        for (const Piece& p : pieces) {
            if (p.kind != Kind::Floor || p.label.empty()) continue;
            const float size = 15.0f;
            const float w = canvas.textWidth(p.label, size);
            const glm::vec2 a = at(s, p.box.min.x, p.box.max.z),
                            d = at(s, p.box.max.x, p.box.min.z);
            if (a.x <= topLeft.x && d.x >= topLeft.x + float(panelW - 1)) {
                canvas.text(p.label, topLeft.x + 6, topLeft.y + float(panelH) - 26, size, kText);
                continue;
            }
            if (w + 12 > d.x - a.x || size * 2 > d.y - a.y) continue;
            canvas.text(p.label, a.x + 8, a.y + 6, size, kText);
        }
        const std::string title = fmt::format("{} (suelo a {:g} m)", storeyName(s, y0), y0);
        canvas.text(title, topLeft.x, float(kMargin) + 4, 22.0f, kText);
    }

    // The legend.
    struct Entry {
        const char* name;
        Color color;
    };
    const Entry legend[] = {{"muro", kWall},        {"puerta", kDoor},     {"ventana", kWindow},
                            {"mueble", kFurniture}, {"luz", kLamp},        {"marcador", kMarker},
                            {"objeto", kItem},      {"escondite", kHiding}};
    float x = kMargin;
    const float y = float(image.height - kLegend + 12);
    for (const Entry& e : legend) {
        canvas.fill(int(x), int(y) + 2, int(x) + 16, int(y) + 18, e.color);
        canvas.text(e.name, x + 22, y, 16.0f, kText);
        x += 40 + canvas.textWidth(e.name, 16.0f);
    }
    return image;
}

bool writeFloorPlan(const std::string& sceneName, const std::string& pngFile) {
    const std::filesystem::path list = engine::Assets::path("scenes/scenes.json");
    std::ifstream in(list);
    const engine::Json doc = engine::Json::parse(in, nullptr, false);
    std::filesystem::path file;
    if (doc.is_object() && doc.contains("scenes") && doc["scenes"].is_array())
        for (const engine::Json& e : doc["scenes"])
            if (e.is_object() && e.value("name", "") == sceneName && e.contains("file"))
                file = list.parent_path() / e["file"].get<std::string>();
    if (file.empty()) {
        engine::Log::error("floor plan: {} lists no scene '{}'", list.string(), sceneName);
        return false;
    }
    engine::Scene scene(sceneName, -1);
    engine::LifecycleBatch batch;
    batch.abandon(); // drawn, never run
    if (!engine::SceneFile::load(file, scene)) return false;
    const Bitmap image = FloorPlan().draw(scene);
    if (!engine::savePng(image, pngFile, false)) return false;
    engine::Log::info("floor plan of '{}' written to {}", sceneName, pngFile);
    return true;
}

} // namespace game
