// Debug lines: the frame list and the named persistent sets the renderer draws.
#include "engine/core/DebugLines.h"

namespace engine {

namespace {

bool drawn = false;

std::vector<DebugLine>& frameList() {
    static std::vector<DebugLine> list;
    return list;
}

std::map<std::string, std::vector<DebugLine>>& persistentMap() {
    static std::map<std::string, std::vector<DebugLine>> sets;
    return sets;
}

} // namespace

bool DebugLines::active() {
    return drawn;
}

void DebugLines::setActive(bool renderer) {
    drawn = renderer;
    if (!renderer) frameList().clear();
}

void DebugLines::add(const glm::vec3& a, const glm::vec3& b, Color color) {
    add(DebugLine{a, b, color});
}

void DebugLines::add(const DebugLine& line) {
    // Nobody would ever draw and drop them: they would pile up for the whole run.
    if (!active()) return;
    frameList().push_back(line);
}

void DebugLines::setPersistent(const std::string& name, std::vector<DebugLine> lines) {
    if (lines.empty()) {
        persistentMap().erase(name);
        return;
    }
    persistentMap()[name] = std::move(lines);
}

void DebugLines::removePersistent(const std::string& name) {
    persistentMap().erase(name);
}

void DebugLines::clear() {
    frameList().clear();
    persistentMap().clear();
}

const std::vector<DebugLine>& DebugLines::frameLines() {
    return frameList();
}

const std::map<std::string, std::vector<DebugLine>>& DebugLines::persistentSets() {
    return persistentMap();
}

std::size_t DebugLines::count() {
    std::size_t n = frameList().size();
    for (const auto& [name, lines] : persistentMap())
        n += lines.size();
    return n;
}

void DebugLines::endPicture() {
    frameList().clear();
}

} // namespace engine
