// The element model: its registry's quarter-second joins and leaves, the per-frame pass, the
// offered action and the translated texts.
#include "game/PlayerRig.h"
#include "world/Elemento.h"
#include "world/ElementoTraducido.h"
#include "world/ElementsManager.h"

namespace {

using game_test::GameTest;

// An element that counts its per-frame steps.
class Counting : public game::Elemento {
    ENGINE_COMPONENT(Counting, game::Elemento)
public:
    // Only the registry's pass raises this count, so it shows both whether an element has joined
    // and how often it is stepped.
    int updates = 0;
    void MyUpdate() override { ++updates; }
};

// The registry is made before any element, since joining and leaving are requests to it. No player
// rig is needed here.
class Elements : public GameTest {
protected:
    Elements() { registry_ = &object("Elementos").addComponent<game::ElementsManager>(); }
    Counting& element(const std::string& name) { return object(name).addComponent<Counting>(); }
    game::ElementsManager* registry_ = nullptr;
    engine::LogCapture log_{true};
};

TEST_F(Elements, JoinAQuarterSecondAfterEnableAndAreUpdatedInOrderOfRegistration) {
    Counting& a = element("A");
    // A is enabled at 0 s and B at 0.1 s, so they join at 0.25 s and 0.35 s. The checks fall at
    // 0.2 s (neither), 0.3 s (A alone) and 0.5 s (both).
    run(0.1);
    Counting& b = element("B");
    run(0.1);
    EXPECT_FALSE(registry_->IsRegistered(a)) << "joins only after 0.25 s";
    EXPECT_EQ(a.updates, 0);
    run(0.1);
    ASSERT_TRUE(registry_->IsRegistered(a));
    EXPECT_FALSE(registry_->IsRegistered(b));
    run(0.2);
    ASSERT_EQ(registry_->elements.size(), 2u);
    EXPECT_EQ(registry_->elements[0].get(), &a);
    EXPECT_EQ(registry_->elements[1].get(), &b);
    const int before = a.updates;
    run(0.5);
    // Half a second at 60 frames a second makes 30 steps; a second pass in the same frame would
    // give 60.
    EXPECT_EQ(a.updates - before, 30) << "one MyUpdate a frame";
    EXPECT_GT(b.updates, 0);
}

TEST_F(Elements, EnabledAndDisabledWithinAQuarterSecondJoinsThenLeaves) {
    Counting& a = element("A");
    run(0.1);
    // Disabling at 0.1 s does not cancel the join due at 0.25 s; the leave follows at 0.35 s. The
    // checks at 0.3 s and 0.4 s fall on either side of it.
    a.setEnabled(false);
    run(0.2); // the join has happened, the leave is still pending
    EXPECT_TRUE(registry_->IsRegistered(a));
    run(0.1);
    EXPECT_FALSE(registry_->IsRegistered(a));
    EXPECT_FALSE(log_.contains("No existe el elemento")) << "joined before it left";
}

TEST_F(Elements, DuplicatesAndUnknownRemovalsOnlyWarn) {
    Counting& a = element("Llave");
    run(0.3);
    registry_->RegisterElement(a);
    EXPECT_EQ(registry_->elements.size(), 1u);
    EXPECT_TRUE(log_.contains("Ya existe el elemento + Llave en la lista de elementos"));
    // The direct calls take effect at once, without the quarter-second wait. The second removal
    // finds nothing and must leave the empty list as it is.
    registry_->UnregisterElement(a);
    registry_->UnregisterElement(a);
    EXPECT_TRUE(registry_->elements.empty());
    EXPECT_TRUE(log_.contains("No existe el elemento + Llave en la lista de elementos"));
}

TEST_F(Elements, ADestroyedElementLeavesTheRegistryWithoutDangling) {
    Counting& a = element("A");
    Counting& b = element("B");
    run(0.3);
    engine::destroy(&a.gameObject());
    // A destroyed element is gone within 0.1 s, sooner than the delay for a disabled one, because
    // the list must not step or hand out a dead object. B moves up to the first place.
    run(0.1);
    ASSERT_EQ(registry_->elements.size(), 1u);
    EXPECT_EQ(registry_->elements[0].get(), &b);
}

TEST_F(Elements, SinAccionIsNotEnabledEvenWhileTheComponentIs) {
    Counting& a = element("A");
    EXPECT_TRUE(a.Enabled());
    // Enabled() needs two things: the component switched on and an action other than SinAccion.
    // Each is taken away in turn here while the other still holds.
    a.asignar_accion(game::Elemento::Accion::SinAccion, true);
    EXPECT_TRUE(a.enabled());
    EXPECT_FALSE(a.Enabled());
    a.asignar_accion(game::Elemento::Accion::Romper, false);
    EXPECT_TRUE(a.Enabled());
    a.setEnabled(false);
    EXPECT_FALSE(a.Enabled());
}

TEST_F(Elements, InitializeGathersTheCollidersOfChildrenInactiveOnesToo) {
    Counting& a = element("Puerta");
    a.gameObject().addComponent<engine::BoxCollider>();
    engine::GameObject& child = object("Hoja", {}, &a.transform());
    child.addComponent<engine::SphereCollider>();
    // The child is switched off before the first frame, so the gathering meets it already
    // inactive. The two colliders are the door's own box and the child's sphere.
    child.setActive(false);
    run(0.05);
    EXPECT_EQ(a.colliders.size(), 2u);
}

TEST(ElementoTraducido, LanguageZeroIsEnglishAnyOtherSpanish) {
    const game::ElementoTraducido t{"door", "puerta", "door"};
    EXPECT_EQ(t.traduccion(0), "door");
    // There is no range check: 1 and 7 give the same Spanish text, so an unknown language number
    // still yields a word.
    EXPECT_EQ(t.traduccion(1), "puerta");
    EXPECT_EQ(t.traduccion(7), "puerta");
}

} // namespace
