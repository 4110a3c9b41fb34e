// Scanning engine/ for includes its module may not use.
#include "IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace include_check {
namespace {

// readGraph turns a text file into a map from each module to the modules it may use, and check
// walks the engine tree and tests every include line against that map. A file's module is the
// directory right below engine/. Faults are collected rather than thrown, so one run reports them
// all.
std::string joined(const std::set<std::string>& names) {
    if (names.empty()) return "no other module";
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

} // namespace

std::string Violation::text() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

// Entries are added to whatever graph already holds, and those read before a bad line stay in it
// after a failure. Pass an empty graph and ignore it when false is returned.
bool readGraph(const std::filesystem::path& file, ModuleGraph& graph, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        const std::size_t colon = line.find(':');
        // A colon in first place would mean a module without a name.
        if (colon == std::string::npos || colon == 0) {
            error = file.string() + ":" + std::to_string(number) + ": expected module:used;used";
            return false;
        }
        // The entry is created even when nothing follows the colon, so "core:" makes core a known
        // module that may use no other. A module listed twice gets both lists.
        std::set<std::string>& uses = graph[line.substr(0, colon)];
        std::stringstream list(line.substr(colon + 1));
        for (std::string used; std::getline(list, used, ';');)
            if (!used.empty()) uses.insert(used);
    }
    if (graph.empty()) {
        error = file.string() + ": names no module";
        return false;
    }
    return true;
}

std::vector<Violation> check(const std::filesystem::path& root, const ModuleGraph& graph,
                             int* scanned) {
    namespace fs = std::filesystem;
    // Group 1 is the opening quote or bracket, group 2 the path. The anchor at the line start
    // skips includes commented out with slashes.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Violation> out;
    std::vector<fs::path> files;
    const fs::path engine = root / "engine";
    // Without an engine directory the result is empty and scanned is 0, which looks like success
    // unless the caller checks the count.
    if (fs::is_directory(engine))
        for (const auto& entry : fs::recursive_directory_iterator(engine)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry);
        }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    if (scanned) *scanned = static_cast<int>(files.size());

    for (const fs::path& path : files) {
        const fs::path relative = fs::relative(path, root);
        const std::string name = relative.generic_string();
        auto part = relative.begin();
        ++part; // "engine"
        const std::string module = part == relative.end() ? "" : part->string();
        const auto node = graph.find(module);
        if (node == graph.end() || std::next(part) == relative.end()) {
            out.push_back({name, 1, "'" + module + "' is not an engine module of the build"});
            continue;
        }
        std::ifstream in(path);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch m;
            if (!std::regex_search(text, m, include)) continue;
            const std::string target = m[2].str();
            const bool quoted = m[1].str() == "\"";
            if (target.rfind("engine/", 0) == 0) {
                // For engine/render/Renderer.h the next slash is at 13, so 6 characters from 7
                // give "render". With no further slash the rest of the path is taken.
                const std::string used = target.substr(7, target.find('/', 7) - 7);
                // Only modules listed directly count: what a used module may itself use is not
                // passed on.
                if (used != module && !node->second.count(used))
                    out.push_back({name, line,
                                   "includes " + target + ", but module " + module +
                                       " may use only " + joined(node->second)});
            } else if (fs::exists(root / "src" / target)) {
                // Tested before the quotes, so a game header is reported in angle brackets too.
                // Other bracketed includes pass as system or library headers.
                out.push_back({name, line, "includes the game's " + target + " (src/)"});
            } else if (quoted) {
                out.push_back({name, line,
                               "includes \"" + target +
                                   "\": engine files include engine headers "
                                   "by their \"engine/<module>/\" path"});
            }
        }
    }
    return out;
}

} // namespace include_check
