// The menu's command dispatcher.
#include "ui/ButtonEventsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "ui/EstadoMenu.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace game {

namespace {

using Operation = void (EstadoMenu::*)();

// The command words and what they run.
constexpr std::pair<std::string_view, Operation> kCommands[] = {
    {"jugar", &EstadoMenu::Jugar},
    {"abrircarpeta", &EstadoMenu::AbrirCarpeta},
    {"cerrarcarpeta", &EstadoMenu::CerrarCarpeta},
    {"opciones", &EstadoMenu::Opciones},
    {"cerraropciones", &EstadoMenu::CerrarOpciones},
    {"idiomas", &EstadoMenu::Idiomas},
    {"cerraridiomas", &EstadoMenu::CerrarIdiomas},
    {"creditos", &EstadoMenu::Creditos},
    {"cerrarcreditos", &EstadoMenu::CerrarCreditos},
    {"pistas", &EstadoMenu::Pistas},
    {"salir", &EstadoMenu::SalirDelJuego},
    {"privacidad", &EstadoMenu::OnClickPrivacyPolicy},
    {"twitter", &EstadoMenu::OnClickTwitter},
    {"facebook", &EstadoMenu::OnClickFacebook},
    {"instagram", &EstadoMenu::OnClickInstagram},
    {"tiktok", &EstadoMenu::OnClickTiktok},
    {"youtube", &EstadoMenu::OnClickYoutube},
    {"discord", &EstadoMenu::OnClickDiscord},
    {"onlineshop", &EstadoMenu::OnClickOnlineShop},
    {"maker", &EstadoMenu::OnClickMaker},
    {"ajustes", &EstadoMenu::Ajustes},
    {"cerrarajustes", &EstadoMenu::CerrarAjustes},
    {"brillo", &EstadoMenu::Brillo},
    {"cerrarbrillo", &EstadoMenu::CerrarBrillo},
    {"reiniciarteclas", &EstadoMenu::ReiniciarTeclas},
};

} // namespace

// Keeps a single dispatcher alive across scene loads. If another one has already awoken and is not
// being destroyed, this copy points instance at it and destroys its own object; otherwise this one
// stays and is marked to survive loads. Copies that have not awoken yet are passed over, so the
// first to awake wins.
void ButtonEventsManager::awake() {
    for (ButtonEventsManager* other : engine::scenes().findAll<ButtonEventsManager>(true)) {
        if (other == this || !other->hasAwoken() || other->destroyPending()) continue;
        instance = other;
        engine::destroy(&gameObject());
        return;
    }
    engine::dontDestroyOnLoad(gameObject());
}

// Lowers the word, looks it up in kCommands and calls the matching member function on the menu:
// "Jugar" becomes "jugar" and runs EstadoMenu::Jugar. The table's words must therefore be written
// in lower case, or they can never match.
bool ButtonEventsManager::Dispatch(const std::string& key) {
    std::string word = key;
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word == "default") {
        engine::Log::info("No se ha encontrado el caso...");
        return false;
    }
    const auto* found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                     [&](const auto& c) { return c.first == word; });
    // An unknown word ends here without a log line, unlike "default" and a missing menu.
    if (found == std::end(kCommands)) return false;
    // Looked up at each command, because the dispatcher outlives the scenes and a kept pointer
    // would go stale with the next load.
    EstadoMenu* menu = engine::scenes().findFirst<EstadoMenu>();
    if (!menu) {
        engine::Log::warning("menu command \"{}\": no menu in this scene", word);
        return false;
    }
    (menu->*(found->second))();
    return true;
}

bool ButtonEventsManager::OnClickedMenuButton(const std::string& key) {
    return Dispatch(key);
}

// Both ways end in Dispatch, which is static and needs no dispatcher object.
bool ButtonEventsManager::Send(const std::string& key) {
    if (instance) return instance->OnClickedMenuButton(key);
    return Dispatch(key);
}

void ButtonEventsManager::describe(engine::Describe<ButtonEventsManager>& d) {
    d.doc("the menu's command dispatcher: a command word runs a menu operation");
    d.method(ENGINE_MEMBER(OnClickedMenuButton))
        .doc("runs a command word (any case) on the menu; false when it is none");
    d.singleton(&ButtonEventsManager::instance);
}

} // namespace game
