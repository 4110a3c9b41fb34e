// The cage's rope-and-pulley mechanism: the rope first, and only while the garage door is shut;
// then the pulley; the garage button then runs the cage cutscene, in which the garage door
// swings up and the rope pulls the cage door open.
#include "PropsRig.h"

#include "world/BotonPuertaGaraje.h"
#include "world/Cuerda.h"
#include "world/InteraccionCuerdaMecanismoJaula.h"
#include "world/Martillo.h"
#include "world/Polea.h"

#include "engine/core/Math.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {

using Accion = game::Elemento::Accion;
using State = game::ContainerBehaviour::containerState;

// The fixture wires the whole mechanism before each test: the garage door on its hinge, the loose
// rope and the pulley rope, the cage hinge carrying the knot, and a button that holds both the
// door and the mechanism. Cage and garage door meet only through those references, so a new part
// must be created here and handed to the component that moves it.
class CageMechanism : public game_test::PropsTest {
protected:
    CageMechanism() {
        engine::GameObject& garageObject = object("PuertaGaraje", {0, 0, 6});
        hingeGarage_ = &object("Bisagra", {0, 2.6f, 6}, &garageObject.transform()).transform();
        garage_ = &garageObject.addComponent<game::ContainerBehaviour>();
        // The hinge, not the door object, is what turns, so the tests read the door's angle from
        // the hinge.
        garage_->trans = hingeGarage_;
        garage_->rotationOpened = {-90, 0, 0};
        garage_->actionTime = 2.0f;
        garage_->soundClip = "door_open";
        engine::GameObject& m = object("Mecanismo", {1, 1.5f, 2});
        m.addComponent<engine::BoxCollider>();
        rope_ = &object("CuerdaSuelta", {1, 1, 2});
        pulleyRope_ = &object("CuerdaPolea", {1, 1, 2});
        hingeCage_ = &object("BisagraJaula", {2, 2, 2}).transform();
        knot_ = &object("Nudo", {2, 3.9f, 3.1f}, hingeCage_).transform();
        wheel_ = &object("Rueda", {1, 3.9f, 3.1f}, &pulleyRope_->transform()).transform();
        // No position is given because the mechanism places and stretches this piece between the
        // wheel and the knot; the cutscene test checks the result.
        doorRope_ = &object("TramoPuerta", {}, &pulleyRope_->transform()).transform();
        // The batch lives until the constructor returns, so it spans both the adding of the two
        // components and the filling of their fields. Keep new wiring inside that span.
        engine::LifecycleBatch batch;
        mechanism_ = &m.addComponent<game::InteraccionCuerdaMecanismoJaula>();
        mechanism_->door = garage_;
        mechanism_->cuerdaActivadaObjetos = {rope_};
        mechanism_->poleaActivadaObjetos = {pulleyRope_};
        mechanism_->puertaJaula = hingeCage_;
        mechanism_->rotacionAbierta = {0, -95, 0};
        mechanism_->rueda = wheel_;
        mechanism_->nudoPuerta = knot_;
        mechanism_->cuerdaPuerta = doorRope_;
        button_ = &object("Boton", {0, 1.2f, 5}).addComponent<game::BotonPuertaGaraje>();
        button_->door = garage_;
        button_->mecanismo = mechanism_;
    }
    // The angle between the hinge's rotation now and the given local angles, in degrees.
    static float off(const engine::Transform& t, const glm::vec3& euler) {
        // The inverse of the target times the present rotation is the turn still missing between
        // them. A hinge at rest gives 0 against {0, 0, 0} and 95 against {0, -95, 0}. Normalizing
        // first keeps rounding drift out of glm::angle, which expects a unit quaternion.
        const glm::quat target = engine::eulerToQuat(euler);
        return glm::degrees(glm::angle(glm::normalize(glm::inverse(target) * t.localRotation())));
    }
    game::ContainerBehaviour* garage_ = nullptr;
    engine::Transform* hingeGarage_ = nullptr;
    engine::Transform* hingeCage_ = nullptr;
    engine::Transform* knot_ = nullptr;
    engine::Transform* wheel_ = nullptr;
    engine::Transform* doorRope_ = nullptr;
    engine::GameObject* rope_ = nullptr;
    engine::GameObject* pulleyRope_ = nullptr;
    game::InteraccionCuerdaMecanismoJaula* mechanism_ = nullptr;
    game::BotonPuertaGaraje* button_ = nullptr;
};

TEST_F(CageMechanism, TheRopeIsTiedOnlyWithTheRopeInHandAndTheGarageDoorShut) {
    run(0.3);
    EXPECT_FALSE(rope_->activeSelf()) << "the rope's pieces show only once it is tied";
    EXPECT_FALSE(pulleyRope_->activeSelf());
    EXPECT_EQ(mechanism_->accion, Accion::Agarrar);

    mechanism_->accion_general();
    EXPECT_EQ(message_->texto->text, "message_cage_tip") << "empty hands";

    // With the pulley in hand and no rope tied, the use is refused with its own message and
    // neither flag changes, which fixes the order of the two parts.
    carry<game::Polea>("Polea");
    mechanism_->accion_general();
    EXPECT_EQ(message_->texto->text, "message_cage_useitem_error") << "the pulley before the rope";
    EXPECT_FALSE(mechanism_->cuerdaColocada);
    EXPECT_FALSE(mechanism_->poleaColocada);

    auto& rope = carry<game::Cuerda>("Cuerda");
    // The state is written directly, without a swing, so the door is the one thing that stands
    // between the rope in hand and its place. The refused rope has to stay in hand.
    garage_->state = State::OPENED;
    mechanism_->accion_general();
    EXPECT_EQ(message_->texto->text, "message_cage_dooropened_error");
    EXPECT_FALSE(mechanism_->cuerdaColocada) << "nothing is placed with the garage door open";
    EXPECT_EQ(cartera_->objeto_en_mano.get(), &rope);

    garage_->state = State::CLOSED;
    // The same call as before with only the door's state changed, so the success can be put down
    // to the shut door alone.
    mechanism_->accion_general();
    EXPECT_TRUE(mechanism_->cuerdaColocada);
    EXPECT_TRUE(rope_->activeSelf());
    EXPECT_EQ(cartera_->objeto_en_mano.get(), nullptr) << "the rope is used up";
    EXPECT_FALSE(rope.gameObject().activeSelf());
    EXPECT_EQ(message_->texto->text, "message_cage_useitem");
    EXPECT_EQ(mechanism_->accion, Accion::Agarrar) << "the pulley is still to come";
}

TEST_F(CageMechanism, WithThePulleyTheButtonsCutscenePullsTheCageOpen) {
    run(0.3);
    carry<game::Cuerda>("Cuerda");
    mechanism_->accion_general();
    // A half-built mechanism holds the garage door back: with the rope tied and no pulley, the
    // button answers with a message instead of starting the cutscene.
    button_->accion_general();
    EXPECT_EQ(message_->texto->text, "message_garagedoor_blocked") << "the rope alone blocks";
    carry<game::Martillo>("Martillo");
    mechanism_->accion_general();
    EXPECT_FALSE(mechanism_->poleaColocada) << "anything but the pulley does nothing";

    carry<game::Polea>("Polea");
    mechanism_->accion_general();
    EXPECT_TRUE(mechanism_->poleaColocada);
    EXPECT_FALSE(rope_->activeSelf()) << "the loose rope gives way to the one over the pulley";
    EXPECT_TRUE(pulleyRope_->activeSelf());
    // With both parts in place the mechanism withdraws from use: no action, no collider, component
    // disabled. The button still opens the cage through it afterwards, so that opening must not
    // depend on the component being enabled.
    EXPECT_EQ(mechanism_->accion, Accion::SinAccion);
    EXPECT_FALSE(mechanism_->getComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(mechanism_->enabled());
    EXPECT_FALSE(mechanism_->jaulaAbierta) << "the cage waits for the button";

    run(0.1);
    button_->accion_general();
    EXPECT_EQ(garage_->state, State::OPENING) << "nothing else moves the door meanwhile";
    // The puzzle and jaulaAbierta are checked 0.4 s after the press, while the door's actionTime
    // is 2 s, so neither may wait for the full swing.
    run(0.4);
    EXPECT_TRUE(registry_->IsCompleted(game::PUZZLE_TYPE::ABRIR_JAULA));
    EXPECT_TRUE(mechanism_->jaulaAbierta);
    run(3.0);
    EXPECT_LT(off(*hingeGarage_, garage_->rotationOpened), 1.0f) << "the garage door is up";
    EXPECT_LT(off(*hingeCage_, mechanism_->rotacionAbierta), 1.0f) << "the cage door is open";
    // The rope from the pulley still reaches the knot on the swung door.
    const glm::vec3 wheel = wheel_->position(), knot = knot_->position();
    // The knot sits 1.1 from the hinge's axis (z 3.1 against 2). A swing of 95 degrees moves it 2
    // * 1.1 * sin(47.5), about 1.62, so a limit of 1.0 tells a swung knot from one left behind.
    EXPECT_GT(glm::distance(knot, glm::vec3{2, 3.9f, 3.1f}), 1.0f) << "the knot swung with it";
    // The rope piece is centred halfway between its two ends and its z scale is their distance, so
    // both values must be worked out again as the knot moves.
    EXPECT_LT(glm::distance(doorRope_->position(), (wheel + knot) * 0.5f), 0.01f);
    EXPECT_NEAR(doorRope_->localScale().z, glm::distance(wheel, knot), 0.01f);
    EXPECT_EQ(garage_->state, State::OPENED) << "the cutscene's end leaves the door open";
    button_->accion_general();
    EXPECT_EQ(message_->texto->text, "message_garagedoor_used");
}

TEST_F(CageMechanism, TheCageStaysShutWithoutThePulley) {
    run(0.3);
    carry<game::Cuerda>("Cuerda");
    mechanism_->accion_general();
    // The call goes past the button, so the refusal has to come from AbrirJaula itself: the rope
    // alone must not be enough, whoever calls it.
    mechanism_->AbrirJaula();
    run(3.0);
    EXPECT_FALSE(mechanism_->jaulaAbierta);
    EXPECT_LT(off(*hingeCage_, {0, 0, 0}), 0.5f);
}

} // namespace
