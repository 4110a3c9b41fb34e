// DebugLines: coloured line segments in world space that the renderer draws over the meshes
// (unlit, depth-tested, before the user interface), for looking at what is otherwise invisible:
// the navmesh, paths, trigger volumes. Lines are either for one frame (gone after the next
// picture) or kept in named sets until they are replaced or removed.
// Runs without a renderer (headless) keep no frame lines: callers ask `active()` first and skip
// building lines nobody will see.
#pragma once

#include "engine/core/Color.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct DebugLine {
    glm::vec3 a{0.0f}; // metres, world space
    glm::vec3 b{0.0f}; // metres, world space
    Color color = Color::white();
};

class DebugLines {
public:
    // Whether a renderer draws the lines (false headless).
    static bool active();
    // Told by the renderer when it starts and stops (the lines live below the renderer).
    static void setActive(bool renderer);

    // A line for the next picture only; dropped at once when no renderer is running.
    static void add(const glm::vec3& a, const glm::vec3& b, Color color);
    static void add(const DebugLine& line);

    // A named set drawn every picture until replaced; an empty set removes the name.
    static void setPersistent(const std::string& name, std::vector<DebugLine> lines);
    static void removePersistent(const std::string& name);
    // Drops the frame lines and every persistent set.
    static void clear();

    // ---- for the renderer
    static const std::vector<DebugLine>& frameLines();
    static const std::map<std::string, std::vector<DebugLine>>& persistentSets();
    // Lines of every kind now waiting to be drawn.
    static std::size_t count();
    // Called once the picture is drawn: the frame lines are gone.
    static void endPicture();
};

} // namespace engine
