// The bucket's chain: repaired with the torch or in the bathtub, hung on the well and cranked
// down and up; the bathtub that needs the glove and kills whoever steps in; the water heater.
#include "game/world/PropsRig.h"

#include "world/BanieraBehaviour.h"
#include "world/Calefon.h"
#include "world/Cubo.h"
#include "world/Guante.h"
#include "world/Martillo.h"
#include "world/PozoCuboInteraction.h"
#include "world/Soplete.h"

namespace {

using Accion = game::Elemento::Accion;

// The shared fixture for bucket, well and heater: bucket() and well() build the props and fill the
// pointers below, which stay null until then. A test that uses the crank or the hook calls well()
// first.
class Liquids : public game_test::PropsTest {
protected:
    game::Cubo& bucket(const glm::vec3& at) {
        engine::GameObject& g = object("Cubo", at);
        g.addComponent<engine::BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
        g.addComponent<engine::Rigidbody>().setIsKinematic(true);
        holed_ = &object("Agujereado", {}, &g.transform());
        fixed_ = &object("Arreglado", {}, &g.transform());
        liquid_ = &object("Liquido", {}, &g.transform());
        engine::LifecycleBatch batch;
        auto& c = g.addComponent<game::Cubo>();
        c.cuboAgujereado = holed_;
        c.cuboArreglado = fixed_;
        c.liquido = liquid_;
        return c;
    }
    // The well 2 m ahead: the hook, the crank and the rope.
    void well() {
        engine::GameObject& hookObject = object("Gancho", {0, 1, 2});
        hookObject.addComponent<engine::BoxCollider>();
        hook_ = &hookObject.addComponent<game::PozoCuboInteraction>();
        engine::GameObject& crankObject = object("Manivela", {0.5f, 1, 2});
        rope_ = &object("Cuerda", {0, 1, 2}).transform();
        engine::LifecycleBatch batch;
        crank_ = &crankObject.addComponent<game::ManivelaPozo>();
        // Hook and crank point at each other: the crank turns only with a bucket on the hook, and
        // the hook offers nothing while the crank is turning.
        crank_->interaccionPozo = hook_;
        crank_->cuerda = rope_;
        // The rope starts at y = 1, so a full turn takes it 6 m down to -5 and back again.
        crank_->minHeight = -5.0f;
        crank_->interactDistance = 3;
        hook_->manivela = crank_;
    }
    engine::GameObject* holed_ = nullptr;
    engine::GameObject* fixed_ = nullptr;
    engine::GameObject* liquid_ = nullptr;
    game::PozoCuboInteraction* hook_ = nullptr;
    game::ManivelaPozo* crank_ = nullptr;
    engine::Transform* rope_ = nullptr;
};

TEST_F(Liquids, CrankingAHoledBucketLowersAndRaisesItButLeavesItEmpty) {
    well();
    auto& cubo = bucket({1, 1, 1});
    run(0.4);
    hook_->accion_general();
    EXPECT_EQ(message_->texto->text, "message_waterwell_tip") << "nothing to hang";
    crank_->accion_general();
    EXPECT_FALSE(crank_->usando) << "the crank turns only with a bucket on the hook";

    cubo.accion_general();
    ASSERT_EQ(cartera_->objeto_en_mano.get(), &cubo);
    hook_->accion_general();
    EXPECT_TRUE(cubo.colocado);
    EXPECT_EQ(hook_->cubo.get(), &cubo);
    EXPECT_FALSE(cartera_->contiene_algo());

    crank_->accion_general();
    run(0.1);
    EXPECT_EQ(crank_->accion, Accion::SinAccion) << "busy while it turns";
    EXPECT_EQ(hook_->accion, Accion::SinAccion);
    EXPECT_FALSE(movement_->canControl);
    // By 4.4 s after the press the rope is at the bottom, where the missing repair has been
    // reported; 5.5 s more, 9.9 s in all, are enough to bring it back up to y = 1.
    run(4.3);
    EXPECT_NEAR(rope_->localPosition().y, -5.0f, 0.01f);
    EXPECT_EQ(message_->texto->text, "message_needrepair_cube");
    run(5.5);
    EXPECT_NEAR(rope_->localPosition().y, 1.0f, 0.01f) << "wound back up";
    EXPECT_FALSE(crank_->usando);
    EXPECT_FALSE(cubo.lleno);
    EXPECT_TRUE(movement_->canControl);
    EXPECT_EQ(crank_->accion, Accion::Agarrar);
}

TEST_F(Liquids, ACrankedRepairedBucketComesUpFullAndTakingItFreesTheHook) {
    well();
    auto& cubo = bucket({1, 1, 1});
    run(0.4);
    cubo.FixCube();
    cubo.accion_general();
    hook_->accion_general();
    crank_->accion_general();
    run(10.5);
    EXPECT_TRUE(cubo.lleno);
    EXPECT_TRUE(liquid_->activeSelf());
    // The call goes to the bucket, yet it has to clear the hook's side too: its cubo reference and
    // its collider, without which the hook could not take a bucket again.
    cubo.accion_general();
    EXPECT_FALSE(cubo.colocado);
    EXPECT_EQ(hook_->cubo.get(), nullptr);
    EXPECT_TRUE(hook_->getComponent<engine::Collider>()->enabled())
        << "the hook takes a bucket again";
}

TEST_F(Liquids, TheCrankIsOutOfReachBeyondItsDistance) {
    well();
    run(0.4);
    EXPECT_EQ(crank_->accion, Accion::Agarrar);
    EXPECT_TRUE(crank_->canBeSelected);
    // About 8 m from the crank at (0.5, 1, 2), against an interactDistance of 3, where the well
    // was built 2 m ahead of the player.
    player_->transform().setPosition({0, 0.9f, 10});
    run(0.1);
    EXPECT_EQ(crank_->accion, Accion::SinAccion);
    EXPECT_FALSE(crank_->canBeSelected);
}

// The crank keeps the player it found; once he is gone it is out of reach until another one
// stands by it.
TEST_F(Liquids, TheCrankLetsGoOfAPlayerWhoIsGoneAndFindsTheNextOne) {
    well();
    run(0.4);
    ASSERT_EQ(crank_->accion, Accion::Agarrar);
    engine::destroy(&player_->gameObject());
    run(0.1);
    EXPECT_EQ(crank_->accion, Accion::SinAccion);
    EXPECT_FALSE(crank_->canBeSelected);
    // About 1 m from the crank and created after the old player is gone, so the crank has to
    // search again and not just keep what it found at the start.
    object("OtroJugador", {0.5f, 0.9f, 1}).addComponent<game::Jugador>();
    run(0.1);
    EXPECT_EQ(crank_->accion, Accion::Agarrar);
}

TEST_F(Liquids, UsingTheBucketWithTheTorchInHandRepairsItWhereItLies) {
    auto& cubo = bucket({1, 1, 1});
    auto& torch = carry<game::Soplete>("Soplete");
    run(0.4);
    // With the torch in hand, the same press that would pick the bucket up starts a repair
    // instead. It takes time: nothing is fixed at once, the bucket is repaired by 1.2 s, and the
    // torch is free again by 2.2 s.
    cubo.accion_general();
    EXPECT_EQ(cartera_->objeto_en_mano.get(), &torch) << "the torch stays in hand";
    EXPECT_TRUE(torch.isUsing);
    EXPECT_FALSE(cubo.isFixed);
    run(1.2);
    EXPECT_TRUE(cubo.isFixed);
    EXPECT_TRUE(fixed_->activeSelf());
    EXPECT_FALSE(holed_->activeSelf());
    EXPECT_EQ(cubo.nameKey, "bucket_fixed");
    run(1.0);
    EXPECT_FALSE(torch.isUsing);
    EXPECT_TRUE(movement_->canControl);
}

TEST_F(Liquids, TheBathtubRepairsAHoledBucketWhichThenNeedsTheGlove) {
    engine::GameObject& tubObject = object("Baniera", {0, 0.3f, 3});
    auto& zone = tubObject.addComponent<engine::BoxCollider>();
    // The trigger reaches from the floor to y = 0.6, and the bucket waits at y = 1.5, clear of it,
    // so the tub cannot notice it before the drop.
    zone.setSize({1.5f, 0.6f, 0.8f});
    zone.setIsTrigger(true);
    auto& tub = tubObject.addComponent<game::BanieraBehaviour>();
    auto& cubo = bucket({0, 1.5f, 3});
    run(0.4);
    cubo.rb->setIsKinematic(false); // dropped over the tub
    run(1.0);
    ASSERT_EQ(tub.objetos.size(), 1u);
    EXPECT_TRUE(cubo.isFixed);
    EXPECT_NE(cubo.getComponent<game::InsideBaniera>(), nullptr);
    EXPECT_EQ(cubo.accion, Accion::AgarrarConGuante);
    cubo.accion_general();
    EXPECT_EQ(message_->texto->text, "use_gloves_message");
    EXPECT_FALSE(cubo.enMano());

    carry<game::Guante>("Guante");
    // With the glove the same call succeeds, and taking the bucket out also undoes the tub's hold:
    // it leaves the list and goes back to the plain Agarrar.
    cubo.accion_general();
    EXPECT_TRUE(cubo.enMano());
    EXPECT_TRUE(tub.objetos.empty());
    EXPECT_EQ(cubo.accion, Accion::Agarrar);
}

TEST_F(Liquids, SteppingIntoTheBathtubIsACaptureWhateverThePlayerCarries) {
    engine::GameObject& tubObject = object("Baniera", {0, 0.5f, 3});
    auto& zone = tubObject.addComponent<engine::BoxCollider>();
    // Taller than in the test above: this trigger reaches y = 1, so the point at y = 0.9 where the
    // player is put lies inside it.
    zone.setSize({1.5f, 1.0f, 0.8f});
    zone.setIsTrigger(true);
    tubObject.addComponent<game::BanieraBehaviour>();
    carry<game::Guante>("Guante");
    run(0.4);
    EXPECT_FALSE(player_->muerto);
    player_->transform().setPosition({0, 0.9f, 3});
    run(0.2);
    EXPECT_TRUE(log_.contains("El jugador se ha metido en la ba"));
    EXPECT_TRUE(player_->muerto);
}

TEST_F(Liquids, TheHammerStopsTheWaterHeatersSteam) {
    engine::GameObject& heater = object("Calefon", {0, 1, 2});
    engine::GameObject& steam = object("Vapor", {}, &heater.transform());
    engine::GameObject& deadly = object("ZonaMortal", {}, &heater.transform());
    auto& calefon = heater.addComponent<game::Calefon>();
    run(0.4);
    EXPECT_EQ(calefon.accion, Accion::SinAccion);
    calefon.accion_general();
    EXPECT_TRUE(steam.activeSelf());
    carry<game::Martillo>("Martillo");
    // Gives the heater a moment to notice the tool in the hand; its action then changes from
    // SinAccion to Romper.
    run(0.05);
    EXPECT_EQ(calefon.accion, Accion::Romper);
    calefon.accion_general();
    EXPECT_FALSE(steam.activeSelf());
    EXPECT_FALSE(deadly.activeSelf());
}

} // namespace
