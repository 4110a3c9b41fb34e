// The layer table and the collision matrix.
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {

namespace {

// Keeps one shared table of layer names and collision bits, and turns names into masks. table()
// builds it on first use with a single named layer and every pair colliding. Masks are built from
// fromNames through getMask to nameToLayer, which searches the names. Matrix edits bump
// matrixVersion, which lives outside the table so that a reset can replace the table without
// turning the count back.
std::array<std::string, Layers::kCount> defaultNames() {
    std::array<std::string, Layers::kCount> n;
    n[Layers::kDefault] = "Default";
    return n;
}

struct LayerTable {
    std::array<std::string, Layers::kCount> names = defaultNames();
    std::array<std::uint32_t, Layers::kCount> collides{}; // row a: bit b set = a and b collide
    LayerTable() { collides.fill(0xFFFFFFFFu); }
};

std::uint32_t matrixVersion = 1;

LayerTable& table() {
    static LayerTable t;
    return t;
}

bool valid(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

LayerMask LayerMask::getMask(std::initializer_list<std::string_view> names) {
    LayerMask m = none();
    for (std::string_view name : names) {
        const int layer = Layers::nameToLayer(name);
        if (layer < 0)
            Log::warning("no physics layer is named '{}'; it is left out of the mask", name);
        else
            m.bits |= 1u << layer;
    }
    return m;
}

LayerMask LayerMask::fromNames(std::string_view commaSeparated) {
    LayerMask m = none();
    while (!commaSeparated.empty()) {
        const std::size_t comma = commaSeparated.find(',');
        const std::string_view name = trim(commaSeparated.substr(0, comma));
        if (!name.empty()) m.bits |= getMask({name}).bits;
        // Needed after the last name: npos + 1 wraps to 0, so remove_prefix would drop nothing and
        // the loop would not end.
        if (comma == std::string_view::npos) break;
        commaSeparated.remove_prefix(comma + 1);
    }
    return m;
}

int Layers::nameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = table().names;
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int layer) {
    static const std::string empty;
    return valid(layer) ? table().names[layer] : empty;
}

void Layers::setLayerName(int layer, std::string name) {
    SKIP_IF(!valid(layer), "layer index outside 0..31");
    table().names[layer] = std::move(name);
}

// Both rows are written to keep the matrix symmetric: ignoring 0 and 3 clears bit 3 of row 0
// (0xFFFFFFF7) and bit 0 of row 3 (0xFFFFFFFE).
void Layers::ignoreLayerCollision(int a, int b, bool ignore) {
    SKIP_IF(!valid(a) || !valid(b), "layer index outside 0..31");
    auto& c = table().collides;
    ++matrixVersion;
    if (ignore) {
        c[a] &= ~(1u << b);
        c[b] &= ~(1u << a);
    } else {
        c[a] |= 1u << b;
        c[b] |= 1u << a;
    }
}

bool Layers::getIgnoreLayerCollision(int a, int b) {
    // An index outside the table counts as ignored, in line with the empty mask collisionMask
    // gives for it.
    if (!valid(a) || !valid(b)) return true;
    return ((table().collides[a] >> b) & 1u) == 0;
}

LayerMask Layers::collisionMask(int layer) {
    return valid(layer) ? LayerMask{table().collides[layer]} : LayerMask::none();
}

std::uint32_t Layers::version() {
    return matrixVersion;
}

void Layers::resetToDefaults() {
    table() = LayerTable{};
    ++matrixVersion;
}

} // namespace engine
