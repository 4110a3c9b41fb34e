// Product: who the running program is, for the few places the engine shows or stores it: the
// window title and the names of the user data folder. The executable fills it in at start; the
// engine has no name of its own to put there.
#pragma once

#include <string>

namespace engine {

struct ProductInfo {
    std::string title = "Engine";        // window title
    std::string organisation = "Engine"; // user data folder: <prefs>/<organisation>/<application>/
    std::string application = "Game";
};

class Product {
public:
    static const ProductInfo& info();
    static void set(ProductInfo info);
};

} // namespace engine
