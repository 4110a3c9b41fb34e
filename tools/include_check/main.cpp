// include_check ROOT GRAPH: lists every include under ROOT/engine that its module may not use
// (file:line: why) and exits 1 when there is one; CTest runs it on the source tree.
#include "IncludeCheck.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: include_check <source root> <module graph file>\n";
        return 2;
    }
    include_check::ModuleGraph graph;
    std::string error;
    if (!include_check::readGraph(argv[2], graph, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    int scanned = 0;
    const auto violations = include_check::check(argv[1], graph, &scanned);
    if (scanned == 0) {
        std::cerr << argv[1] << "/engine: no source files found\n";
        return 2;
    }
    for (const auto& v : violations)
        std::cerr << v.text() << "\n";
    std::cout << scanned << " engine files checked, " << violations.size()
              << " forbidden includes\n";
    return violations.empty() ? 0 : 1;
}
