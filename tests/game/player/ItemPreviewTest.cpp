// The item preview: which markers show over the elements near the player, where, and how
// faded: under the crosshair, behind a wall, at the screen's edge, with their own draw
// distance, during a cinematic and after the game has finished.
#include "game/PlayerRig.h"

#include "game/GameSceneController.h"
#include "player/AddInteractableHUD.h"
#include "player/ItemsInteractorPreview.h"
#include "player/Vista.h"

namespace {

// The tests tell two states apart: an element can be current, meaning that the preview lists it,
// and still not be shown, because its widget is hidden. Most checks below read both, to show at
// which of the two stages a marker was held back.
class ItemPreview : public game_test::GameTest {
protected:
    ItemPreview() {
        buildRig();
        engine::GameObject& g = object("VistaPrevia", {0, 0.9f, 0}, &player_->transform());
        g.setLayer(engine::Layers::nameToLayer("Player"));
        auto& body = g.addComponent<engine::Rigidbody>();
        body.setIsKinematic(true);
        auto& sphere = g.addComponent<engine::SphereCollider>();
        sphere.setIsTrigger(true);
        // The batch stays open to the end of the constructor, so the distance and the sphere are
        // assigned within the same batch that creates the component.
        engine::LifecycleBatch batch;
        preview_ = &g.addComponent<game::ItemsInteractorPreview>();
        preview_->defaultPreviewDistance = 4.0f;
        preview_->detectionCollider = &sphere;
    }
    // An element with a small box at `at` and a marker.
    game::Elemento& element(const std::string& name, const glm::vec3& at, float drawDistance = 0) {
        engine::GameObject& g = object(name, at);
        g.setLayer(engine::Layers::nameToLayer("Elemento"));
        g.addComponent<engine::BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        engine::LifecycleBatch batch;
        auto& e = g.addComponent<game::Elemento>();
        // Zero means no distance of its own: the component is left out and the preview's default
        // decides. It is added before the marker, within the same batch.
        if (drawDistance > 0)
            g.addComponent<game::AddHudCustomDrawDistance>().customDrawDistance = drawDistance;
        g.addComponent<game::AddInteractableHUD>();
        return e;
    }
    // Needs an element made by element(), since neither the component nor its anchor is checked
    // before being dereferenced.
    game::InteractableHUD& anchor(const game::Elemento& e) {
        return *e.getComponent<game::AddInteractableHUD>()->interactableHUD;
    }
    bool current(const game::Elemento& e) {
        // Entries can be empty handles, so each one is tested before its element is compared.
        for (const auto& a : preview_->CurrentInteractableHuds)
            if (a && a->elemento.get() == &e) return true;
        return false;
    }
    bool shown(const game::Elemento& e) {
        const game::HUD* hud = anchor(e).Hud.get();
        // An anchor without a widget counts as not shown.
        return hud && hud->mostrado;
    }
    game::ItemsInteractorPreview* preview_ = nullptr;
};

TEST_F(ItemPreview, NearElementsShowFadedByDistanceOverTheirPlace) {
    auto& near = element("Cerca", {-0.6f, 1.6f, 1.2f});
    auto& far = element("Lejos", {0.6f, 1.6f, 3.5f});
    auto& away = element("Fuera", {0, 1.6f, 9.0f});
    run(0.6);
    // Markers are hidden while the player has no control, so the checks below would mean nothing
    // without this.
    ASSERT_TRUE(movement_->canControl);
    EXPECT_TRUE(current(near));
    EXPECT_TRUE(current(far));
    EXPECT_FALSE(current(away)) << "beyond the detection sphere";
    EXPECT_TRUE(shown(near));
    EXPECT_TRUE(shown(far));
    const game::HUD& n = *anchor(near).Hud;
    const game::HUD& f = *anchor(far).Hud;
    EXPECT_GT(n.opacidad, f.opacidad) << "nearer is more opaque";
    EXPECT_GT(f.opacidad, 0.0f);
    const auto& rect = *n.Transform;
    // Anchors run from 0 to 1 across the screen, with 0.5 at the centre. The near element stands
    // at x -0.6 and the far one at x 0.6, so they fall on opposite sides.
    EXPECT_LT(rect.anchorMin.x, 0.5f) << "the near one stands left of the centre";
    EXPECT_GT(f.Transform->anchorMin.x, 0.5f);
    EXPECT_GT(n.group->alpha, 0.0f) << "faded in";
}

TEST_F(ItemPreview, TheElementUnderTheCrosshairShowsNoMarkerUntilTheCrosshairLeaves) {
    auto& vista = player_->cam->gameObject().addComponent<game::Vista>();
    auto& ahead = element("Delante", {0, 1.65f, 1.5f});
    run(0.6);
    ASSERT_EQ(vista.elemento_en_vista.get(), &ahead);
    // Looking at the element hides its marker but does not take it off the list.
    EXPECT_TRUE(current(ahead));
    EXPECT_FALSE(shown(ahead));
    // The box is 0.2 m wide, so at x 0.6 it begins at 0.5 and the ray straight ahead passes it by.
    ahead.transform().setPosition({0.6f, 1.65f, 1.5f});
    run(0.2);
    EXPECT_EQ(vista.elemento_en_vista.get(), nullptr);
    EXPECT_TRUE(shown(ahead));
}

TEST_F(ItemPreview, AWallOrALineThatHitsNothingHidesTheMarker) {
    auto& hidden = element("DetrasDelMuro", {-0.5f, 1.6f, 2.5f});
    // The line from the eyes to the element crosses z 1.5 at x -0.3, well within the wall, which
    // spans x -1 to 0.
    box("Muro", {-0.5f, 1.6f, 1.5f}, {1, 1, 0.1f});
    auto& ghost = element("Fantasma", {0.5f, 1.6f, 2.0f});
    run(0.3);
    // The element is found during the first run with its collider on. Only then are the collider
    // and the anchor's layer changed, so that neither stops the line while the element is still
    // listed.
    ghost.getComponent<engine::BoxCollider>()->setEnabled(false);
    anchor(ghost).gameObject().setLayer(engine::Layers::nameToLayer("Fantasma"));
    run(0.3);
    EXPECT_TRUE(current(hidden));
    EXPECT_FALSE(shown(hidden)) << "behind the wall";
    EXPECT_TRUE(current(ghost));
    EXPECT_FALSE(shown(ghost)) << "the line from the camera reaches nothing";
}

TEST_F(ItemPreview, MarkersOutsideTheScreensInnerPartAreHidden) {
    struct Case {
        const char* name;
        glm::vec3 at;
        bool visible;
    };
    // 2 m ahead of the eyes: 1.6 m aside falls inside the margins, 1.95 m within 5 % of the
    // edge, and a point behind the camera never shows.
    const Case cases[] = {{"Dentro", {1.6f, 1.65f, 2.0f}, true},
                          {"Borde", {1.95f, 1.65f, 2.0f}, false},
                          {"BordeIzquierdo", {-1.95f, 1.65f, 2.0f}, false},
                          {"Arriba", {0.0f, 2.73f, 2.0f}, false},
                          {"Detras", {0.3f, 1.65f, -1.5f}, false}};
    std::vector<game::Elemento*> made;
    for (const Case& c : cases)
        made.push_back(&element(c.name, c.at));
    run(0.6);
    for (std::size_t i = 0; i < made.size(); ++i) {
        // All five are listed, even the one behind the camera, because the sphere surrounds the
        // player. The position on the screen decides the marker alone.
        EXPECT_TRUE(current(*made[i])) << cases[i].name;
        EXPECT_EQ(shown(*made[i]), cases[i].visible) << cases[i].name;
    }
}

TEST_F(ItemPreview, ACustomDrawDistanceDecidesOverTheSphere) {
    // Set before the first frames run, so the preview starts out with the small sphere.
    preview_->defaultPreviewDistance = 1.0f;
    auto& own = element("Propia", {0.3f, 1.6f, 1.7f}, 2.0f);
    run(0.6);
    // The element's own 2 m does not alter the distance shared by the others.
    EXPECT_EQ(preview_->PreviewDistance(), 1.0f);
    EXPECT_TRUE(current(own)) << "within 2 m though outside the sphere";
    EXPECT_TRUE(shown(own));
    // The two limits now swap roles: z 3 is well inside 6 m but past the element's own 2 m.
    preview_->SetPreviewDistance(6.0f);
    own.transform().setPosition({0.3f, 1.6f, 3.0f});
    run(0.2);
    EXPECT_FALSE(current(own)) << "beyond 2 m though inside the sphere";
    EXPECT_FALSE(shown(own));
}

TEST_F(ItemPreview, ACinematicHidesEveryMarkerAndTheGamesEndStopsThePreview) {
    auto& e = element("Objeto", {0.4f, 1.6f, 1.5f});
    run(0.6);
    ASSERT_TRUE(shown(e));
    movement_->canControl = false; // a cinematic holds the player
    run(0.1);
    // The list survives a cinematic, so the marker can return as soon as control does.
    EXPECT_TRUE(current(e));
    EXPECT_FALSE(shown(e));
    movement_->canControl = true;
    run(0.1);
    EXPECT_TRUE(shown(e));

    auto& controller = object("Controlador").addComponent<game::GameSceneController>();
    run(0.05);
    controller.gameFinished = true;
    run(0.1);
    EXPECT_FALSE(preview_->canPreview);
    // The end of the game goes further than a cinematic: it empties the list as well as hiding the
    // markers.
    EXPECT_TRUE(preview_->CurrentInteractableHuds.empty());
    EXPECT_FALSE(shown(e));
    // gameFinished is still set, so this restart does not last.
    preview_->Begin();
    run(0.1);
    EXPECT_FALSE(preview_->canPreview) << "a finished game stops it again";
    EXPECT_FALSE(shown(e));
}

TEST_F(ItemPreview, ChangingTheIconOfAMarkerWithoutAWidgetMakesOneWithTheNewIcon) {
    auto& e = element("Objeto", {0.4f, 1.6f, 1.5f});
    run(0.3);
    game::InteractableHUD& a = anchor(e);
    ASSERT_TRUE(a.Hud);
    EXPECT_EQ(a.Hud->icon->icon, engine::Icon::Hand);
    engine::destroy(&a.Hud->gameObject());
    // The destruction needs a frame to take effect; after it the anchor is still there but its
    // handle reads as empty.
    run(0.02);
    ASSERT_FALSE(a.Hud);
    // No frame runs before the next check, so the new widget has to be made inside this call.
    e.getComponent<game::AddInteractableHUD>()->SetSprite(engine::Icon::Break);
    ASSERT_TRUE(a.Hud);
    EXPECT_EQ(a.Hud->icon->icon, engine::Icon::Break);
    e.getComponent<game::AddInteractableHUD>()->SetSprite(engine::Icon::Cut);
    EXPECT_EQ(a.Hud->icon->icon, engine::Icon::Cut) << "an existing widget changes its image";
}

} // namespace
