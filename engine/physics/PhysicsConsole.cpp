// `raycast` and `overlap`: the physics queries as console commands.
#include "engine/physics/PhysicsConsole.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <fmt/format.h>

namespace engine {

namespace {

using namespace console;

// Layer names separated by commas, or every layer when none are given.
std::optional<LayerMask> parseLayers(std::string_view text, std::string& error) {
    // The text is whatever follows the command's fixed arguments; blank text means no layer
    // filter.
    text = trim(text);
    if (text.empty()) return LayerMask::all();
    std::string_view rest = text;
    // Names are checked one by one so that the error can quote the first unknown one. "Default,
    // Water" is tested as "Default" and then "Water", with the blanks trimmed.
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = trim(rest.substr(0, comma));
        if (Layers::nameToLayer(name) < 0) {
            error = fmt::format("unknown layer '{}'", name);
            return std::nullopt;
        }
        // Without a comma this was the last name and the loop ends; a trailing comma also leaves
        // nothing behind and is accepted.
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return LayerMask::fromNames(text);
}

// The nextToken calls must keep this order, since they take the arguments off the front of `args`
// and parseLayers gets what is left.
ConsoleReply raycast(std::string_view args) {
    const char* usage =
        "raycast: give <origin [x,y,z]> <direction [x,y,z]> <max-distance> [<layers>]";
    const std::optional<glm::vec3> origin = parseVec3(nextToken(args));
    const std::optional<glm::vec3> direction = parseVec3(nextToken(args));
    const std::optional<float> distance = parseFloat(nextToken(args));
    if (!origin || !direction || !distance) return errorReply(usage);
    // Tested before normalising, which would divide by zero. The limit is on the squared length,
    // so directions shorter than 1e-6 are refused.
    if (glm::dot(*direction, *direction) < 1e-12f)
        return errorReply("raycast: the direction is zero");
    std::string error;
    const std::optional<LayerMask> layers = parseLayers(args, error);
    if (!layers) return errorReply("raycast: " + error);
    QueryFilter filter;
    filter.layers = *layers;
    // With a unit direction the maximum distance is in metres: [0,0,5] and [0,0,1] give the same
    // ray. The filter leaves triggers out.
    const std::optional<RaycastHit> hit =
        Physics::raycast(*origin, glm::normalize(*direction), *distance, filter);
    // A miss is a successful reply holding null, not an error.
    if (!hit) return okReply(nullptr);
    Json out = Json::object();
    out["object"] = hit->collider->gameObject().path();
    out["collider"] = hit->collider->type().name;
    out["point"] = vec3Json(hit->point);
    out["normal"] = vec3Json(hit->normal);
    out["distance"] = hit->distance;
    return okReply(std::move(out));
}

ConsoleReply overlap(std::string_view args) {
    const std::optional<glm::vec3> centre = parseVec3(nextToken(args));
    const std::optional<float> radius = parseFloat(nextToken(args));
    // A radius of zero passes; a negative one gets the usage text.
    if (!centre || !radius || *radius < 0)
        return errorReply("overlap: give <centre [x,y,z]> <radius> [<layers>]");
    std::string error;
    const std::optional<LayerMask> layers = parseLayers(args, error);
    if (!layers) return errorReply("overlap: " + error);
    QueryFilter filter;
    filter.layers = *layers;
    Json paths = Json::array();
    // One path per collider, so an object with two colliders inside the sphere is listed twice. No
    // hits give an empty array.
    for (Collider* c : Physics::overlapSphere(*centre, *radius, filter))
        paths.push_back(c->gameObject().path());
    return okReply(std::move(paths));
}

} // namespace

void registerPhysicsConsoleCommands(ConsoleCommands& commands) {
    commands.add("raycast",
                 "raycast <origin [x,y,z]> <direction [x,y,z]> <max-distance> [<layers>]", raycast);
    commands.add("overlap", "overlap <centre [x,y,z]> <radius> [<layers>]", overlap);
}

} // namespace engine
