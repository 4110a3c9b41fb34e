// The saw bench: without the plank it only gives its tip; with it, the plank is used up, the
// pulley (hidden until then) shows and drops onto the bench to be taken, and the butcher hears
// the sawing; the bench is used once.
#include "PropsRig.h"

#include "engine/physics/Rigidbody.h"
#include "world/CraftTable.h"
#include "world/Polea.h"
#include "world/Tablon.h"

namespace {

using Accion = game::Elemento::Accion;

class CraftTableTest : public game_test::PropsTest {};

TEST_F(CraftTableTest, ThePlankBecomesThePulleyOnce) {
    engine::GameObject& bench = object("MesaManualidades", {0, 1, 2});
    bench.addComponent<engine::BoxCollider>();
    engine::GameObject& pulleyObject = object("Polea", {0, 1.6f, 2}, &bench.transform());
    pulleyObject.addComponent<engine::BoxCollider>().setSize({0.1f, 0.1f, 0.1f});
    pulleyObject.addComponent<engine::Rigidbody>().setIsKinematic(true);
    auto& pulley = pulleyObject.addComponent<game::Polea>();
    auto& table = bench.addComponent<game::CraftTable>();
    table.polea = &pulleyObject;
    run(0.3);
    EXPECT_FALSE(pulleyObject.activeSelf()) << "the pulley shows only once it is made";
    table.accion_general();
    EXPECT_EQ(message_->texto->text, "message_craft_tip") << "nothing to saw without the plank";
    EXPECT_EQ(table.accion, Accion::Agarrar);

    auto& plank = carry<game::Tablon>("Tablon");
    table.accion_general();
    EXPECT_EQ(table.accion, Accion::SinAccion);
    EXPECT_EQ(cartera_->objeto_en_mano.get(), nullptr) << "the plank is used up";
    EXPECT_FALSE(plank.gameObject().activeSelf());
    run(2.0);
    // Revealed, the pulley stays shown (it hides itself only when the scene starts) and falls.
    EXPECT_TRUE(pulleyObject.activeSelf());
    EXPECT_TRUE(pulley.revelada);
    EXPECT_FALSE(pulleyObject.getComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_LT(pulleyObject.transform().position().y, 1.6f) << "the pulley does not drop";
    EXPECT_EQ(pulley.accion, Accion::Agarrar);
    EXPECT_EQ(noises("heard 20 m"), 1);
    table.accion_general();
    run(2.0);
    EXPECT_EQ(noises("heard 20 m"), 1) << "the bench saws once";
}

} // namespace
