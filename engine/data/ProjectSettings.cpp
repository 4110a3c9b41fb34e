// Reading and checking the project settings file, then applying it to the layer table.
#include "engine/data/ProjectSettings.h"

#include "engine/core/BoundedInput.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

// What the file says, checked, before it touches the layer table.
struct Parsed {
    // Indexed by layer number. An empty string means the file gives that layer no name; a name
    // read from the file is never empty, so the two cases cannot be confused.
    std::array<std::string, Layers::kCount> names;
    // Layer numbers, already resolved from names and each within 0..31, so apply() can pass them
    // on without checks.
    std::vector<std::pair<int, int>> ignored;
};

class Reader {
public:
    explicit Reader(std::string_view label) : label_(label) {}

    std::optional<Parsed> read(const Json& doc) {
        if (!doc.is_object()) return fail("/", "expected an object with \"layers\"");
        // Unknown keys are refused rather than skipped, so a misspelt "layer" is reported instead
        // of quietly losing the table.
        for (const auto& [key, value] : doc.items())
            if (key != "layers" && key != "ignoreCollisions")
                return fail("/" + key, "unknown setting (expected \"layers\" or "
                                       "\"ignoreCollisions\")");
        const auto layers = doc.find("layers");
        if (layers == doc.end()) return fail("/layers", "missing: the table of layer names");
        if (!layers->is_object()) return fail("/layers", "expected {\"<number>\": \"<name>\"}");
        Parsed out;
        for (const auto& [key, value] : layers->items()) {
            const std::string path = "/layers/" + key;
            const int layer = layerNumber(key);
            if (layer < 0) return fail(path, "expected a layer number 0..31 as the key");
            if (!value.is_string() || value.get<std::string>().empty())
                return fail(path, "expected a layer name");
            const std::string name = value.get<std::string>();
            // Looks through the names stored so far, before this one is added. With "1": "Walls"
            // already read, "4": "Walls" fails with "the name 'Walls' is already layer 1".
            for (int other = 0; other < Layers::kCount; ++other)
                if (out.names[static_cast<std::size_t>(other)] == name)
                    return fail(path,
                                fmt::format("the name '{}' is already layer {}", name, other));
            out.names[static_cast<std::size_t>(layer)] = name;
        }
        // Must come after the whole "layers" table, because pairMember looks names up in
        // `out.names`.
        if (const auto ignores = doc.find("ignoreCollisions"); ignores != doc.end()) {
            if (!ignores->is_array())
                return fail("/ignoreCollisions", "expected a list of layer pairs");
            for (std::size_t i = 0; i < ignores->size(); ++i) {
                const Json& pair = (*ignores)[i];
                const std::string path = "/ignoreCollisions/" + std::to_string(i);
                if (!pair.is_array() || pair.size() != 2)
                    return fail(path, "expected a pair of layers [a, b]");
                const int a = pairMember(pair[0], out, path + "/0");
                // pairMember has already recorded the located error, so only the empty result is
                // passed up.
                if (a < 0) return std::nullopt;
                const int b = pairMember(pair[1], out, path + "/1");
                if (b < 0) return std::nullopt;
                out.ignored.emplace_back(a, b);
            }
        }
        return out;
    }

    const std::string& error() const { return error_; }

private:
    // Turns a key into a layer number, or -1. The number must use up the whole text: "8" gives 8,
    // while "8x" stops early, "" parses nothing and "32" is out of range, and these all give -1.
    static int layerNumber(std::string_view text) {
        int n = -1;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec != std::errc{} || end != text.data() + text.size()) return -1;
        return n >= 0 && n < Layers::kCount ? n : -1;
    }

    // A layer of a pair: a number, or a name of this file's table.
    int pairMember(const Json& j, const Parsed& parsed, const std::string& path) {
        if (j.is_number_integer()) {
            // Compared before narrowing, so that a huge number cannot wrap into a layer.
            const std::int64_t n = !j.is_number_unsigned() ? j.get<std::int64_t>()
                                   : j.get<std::uint64_t>() < Layers::kCount
                                       ? static_cast<std::int64_t>(j.get<std::uint64_t>())
                                       : Layers::kCount;
            // A value such as 4294967304 would become 8 if cast to a 32-bit int. It arrives here
            // as kCount instead and fails the range test.
            if (n >= 0 && n < Layers::kCount) return static_cast<int>(n);
            fail(path, "expected a layer number 0..31");
            return -1;
        }
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            for (int i = 0; i < Layers::kCount; ++i)
                if (parsed.names[static_cast<std::size_t>(i)] == name) return i;
            fail(path, fmt::format("unknown layer '{}'", name));
            return -1;
        }
        fail(path, "expected a layer name or number");
        return -1;
    }

    // Stores the message as "label: pointer: message" and returns nullopt, so read() can fail in
    // one statement. pairMember ignores the result and returns its own -1.
    std::nullopt_t fail(const std::string& path, std::string_view message) {
        error_ = fmt::format("{}: {}: {}", label_, path, message);
        return std::nullopt;
    }

    std::string label_;
    std::string error_;
};

// The shared way out for failures: logs, copies the message when the caller gave a string, and
// returns false so callers can return it directly.
bool reportFailure(const std::string& message, std::string* error) {
    Log::error("project settings not applied: {}", message);
    if (error) *error = message;
    return false;
}

} // namespace

bool ProjectSettings::apply(const Json& document, std::string_view fileLabel, std::string* error) {
    Reader reader(fileLabel);
    const std::optional<Parsed> parsed = reader.read(document);
    // Up to here the layer table is untouched, which is what keeps a bad file from changing it.
    // Everything that can be refused must be refused in Reader.
    if (!parsed) return reportFailure(reader.error(), error);
    // Clears what an earlier apply left. The loop below only adds ignored pairs, so without the
    // reset old pairs would add up.
    Layers::resetToDefaults();
    // Writes every layer, passing an empty name for those the file leaves out.
    for (int i = 0; i < Layers::kCount; ++i)
        Layers::setLayerName(i, parsed->names[static_cast<std::size_t>(i)]);
    // Layer 0 is "Default" unless the game renames it.
    if (parsed->names[Layers::kDefault].empty()) Layers::setLayerName(Layers::kDefault, "Default");
    for (const auto& [a, b] : parsed->ignored)
        Layers::ignoreLayerCollision(a, b);
    return true;
}

bool ProjectSettings::load(const std::filesystem::path& file, std::string* error) {
    std::string readError;
    const std::optional<std::string> text = readBoundedFile(file, readError);
    if (!text) return reportFailure(fmt::format("{}: {}", file.string(), readError), error);
    // An empty string means the nesting is acceptable. The raw text is tested before the parser
    // builds anything from it.
    if (std::string deep = jsonNestingError(*text); !deep.empty())
        return reportFailure(fmt::format("{}: {}", file.string(), deep), error);
    Json doc;
    try {
        doc = Json::parse(*text);
    } catch (const Json::exception& e) {
        // The parser's message names the line and column.
        return reportFailure(fmt::format("{}: not valid JSON: {}", file.string(), e.what()), error);
    }
    // The file path becomes the label, so errors in the content start with the same prefix as read
    // and parse errors.
    return apply(doc, file.string(), error);
}

bool ProjectSettings::loadFromAssets(std::string* error) {
    return load(Assets::path(fileName), error);
}

} // namespace engine
