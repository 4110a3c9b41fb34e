// `render stats` and `render quality`: what the frame-time overlay shows, and the quality level,
// as console commands. Headless runs have no renderer: their figures come from the frame time
// alone and they draw nothing.
#include "engine/render/RenderConsole.h"

#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

#include <fmt/format.h>

namespace engine {

namespace {

using namespace console;

// Answers the `render` console command with JSON. render() splits off the subcommand: `stats`
// takes measured figures from the current Renderer or derives them from the frame time, and
// `quality` optionally sets the level before reading it back. Both replies take the quality part
// from qualityJson(), so they describe the level in force when the reply is built.
Json qualityJson() {
    const QualityLevel& q = QualitySettings::current();
    return {{"level", QualitySettings::level()},
            {"name", q.name},
            {"shadows", q.shadows},
            {"perPixelLighting", q.perPixelLighting},
            {"resolutionScale", q.resolutionScale}};
}

ConsoleReply stats() {
    Json out;
    if (const Renderer* r = Renderer::current()) {
        const FrameFigures f = r->figures();
        out = {{"drawn", true},
               {"fps", f.fps},
               {"frameMs", f.frameMs},
               {"drawCalls", f.drawCalls},
               {"triangles", f.triangles}};
    } else {
        // Without a Time object, or with a step of 0, fps is 0 rather than a division by zero. A
        // step of 0.02 s reports 50 fps and 20 ms.
        const double dt = Time::current() ? Time::current()->unscaledDeltaTime() : 0.0;
        out = {{"drawn", false},
               {"fps", dt > 0.0 ? 1.0 / dt : 0.0},
               {"frameMs", dt * 1000.0},
               {"drawCalls", 0},
               {"triangles", 0}};
    }
    out["quality"] = qualityJson();
    return okReply(std::move(out));
}

ConsoleReply render(std::string_view args) {
    const char* usage = "render: give 'stats' or 'quality [<level>]'";
    const std::string_view sub = nextToken(args);
    if (sub == "stats") return stats();
    if (sub != "quality") return errorReply(usage);
    const std::string_view level = trim(args);
    if (!level.empty()) {
        const std::optional<double> n = parseNumber(level);
        const int last = static_cast<int>(QualitySettings::levels().size()) - 1;
        // Refuses text that is no number, fractions such as 1.5 and levels outside the list;
        // setLevel() would clamp a wrong index silently. With three levels, last is 2.
        if (!n || *n != static_cast<int>(*n) || *n < 0 || *n > last)
            return errorReply(fmt::format("render quality: give a level from 0 to {}", last));
        QualitySettings::setLevel(static_cast<int>(*n));
    }
    return okReply(qualityJson());
}

} // namespace

void registerRenderConsoleCommands(ConsoleCommands& commands) {
    commands.add("render", "render stats | render quality [<level>]", render);
}

} // namespace engine
