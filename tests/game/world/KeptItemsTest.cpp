// Items kept behind a drawer or small-door handle: whatever the item's own per-frame reset
// offers, nothing inside can be taken until the handle has opened.
#include "PropsRig.h"

#include "world/BreakWindowBehaviour.h"
#include "world/CajaDeMadera.h"
#include "world/LlaveCerrojo.h"
#include "world/LlaveVerde.h"
#include "world/Soplete.h"
#include "world/Tirador.h"

#include <functional>

namespace {

using Accion = game::Elemento::Accion;

class KeptItems : public game_test::PropsTest {};

TEST_F(KeptItems, NoItemBehindAClosedHandleCanBeTakenUntilItOpens) {
    struct Case {
        const char* name;
        std::function<game::Elemento&(engine::GameObject&)> add;
    };
    const Case cases[] = {
        {"LlaveVerde",
         [](engine::GameObject& g) -> game::Elemento& {
             return g.addComponent<game::LlaveVerde>();
         }},
        {"LlaveCerrojo",
         [](engine::GameObject& g) -> game::Elemento& {
             return g.addComponent<game::LlaveCerrojo>();
         }},
        {"Estaca",
         [](engine::GameObject& g) -> game::Elemento& { return g.addComponent<game::Estaca>(); }},
        {"Soplete",
         [](engine::GameObject& g) -> game::Elemento& { return g.addComponent<game::Soplete>(); }},
        {"CajaDeMadera",
         [](engine::GameObject& g) -> game::Elemento& {
             return g.addComponent<game::CajaDeMadera>();
         }},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& handle = object(std::string("Tirador") + c.name, {x, 1, 2});
        x += 1.0f;
        handle.addComponent<engine::BoxCollider>();
        engine::GameObject& inside = object(c.name, {}, &handle.transform());
        game::Elemento& item = c.add(inside);
        auto& tirador = handle.addComponent<game::Tirador>();
        // The same item lying free: its own reset offers it again every frame.
        game::Elemento& free = c.add(object(std::string("Suelto") + c.name, {x, 1, -2}));
        run(0.1);
        free.accion = Accion::SinAccion;
        // Many frames: an item that resets its action every frame must still offer nothing.
        run(0.5);
        ASSERT_EQ(free.accion, Accion::Agarrar) << "the item has no per-frame reset to undo";
        ASSERT_EQ(tirador.objeto_guardado.get(), &item);
        EXPECT_EQ(item.accion, Accion::SinAccion) << "taken before the handle opened";
        tirador.accion_general();
        run(0.2);
        EXPECT_EQ(item.accion, Accion::Agarrar) << "the open drawer frees what it keeps";
    }
}

} // namespace
