// `nav path`: a path of the scene's navigation graph as a console command.
#include "engine/nav/NavConsole.h"

#include "engine/nav/NavGraph.h"

namespace engine {

namespace {

using namespace console;

// Replies with an error at the first check that fails: the subcommand, the two points, the graph,
// then the result. The path goes out as pathJson's text parsed back into a Json value. When the
// graph finds no path the reply is still ok, with an empty corner list.
ConsoleReply nav(std::string_view args) {
    const std::string_view sub = nextToken(args);
    if (sub != "path") return errorReply("nav: give 'path <from [x,y,z]> <to [x,y,z]>'");
    const std::optional<glm::vec3> from = parseVec3(nextToken(args));
    const std::optional<glm::vec3> to = parseVec3(nextToken(args));
    if (!from || !to) return errorReply("nav path: give <from [x,y,z]> <to [x,y,z]>");
    NavGraph* graph = NavGraph::active();
    if (!graph) return errorReply("nav path: the scene has no navigation graph");
    std::optional<Json> path = parseJson(graph->pathJson(*from, *to));
    if (!path) return errorReply("nav path: the path could not be written");
    return okReply(std::move(*path));
}

} // namespace

void registerNavConsoleCommands(ConsoleCommands& commands) {
    commands.add("nav", "nav path <from [x,y,z]> <to [x,y,z]>", nav);
}

} // namespace engine
