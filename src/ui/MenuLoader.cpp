// The waiting scene's loader.
#include "ui/MenuLoader.h"

#include "engine/core/Engine.h"

namespace game {

// Waits for delay seconds on a named invoke, then loads the scene by its build index, so the order
// of scenes in the build matters here.
void MenuLoader::start() {
    invoke("LoadMenu", delay, [this] { LoadMenu(); });
}

void MenuLoader::LoadMenu() {
    engine::scenes().loadScene(2);
}

void MenuLoader::describe(engine::Describe<MenuLoader>& d) {
    d.doc("loads the menu (build index 2) a few seconds after the waiting scene starts");
    d.field(ENGINE_MEMBER(delay)).unit("seconds").range(0, std::nullopt).doc("wait before it");
    d.method(ENGINE_MEMBER(LoadMenu)).doc("loads the menu now");
}

} // namespace game
