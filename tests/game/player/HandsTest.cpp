// The hands: the view ray's selection, the icon and label, taking, dropping and throwing with
// their landings and noise, water, and the shotgun's shots before and after the house.
#include "game/PlayerRig.h"
#include "player/Bambu.h"
#include "player/Cartera.h"
#include "player/Controlador.h"
#include "player/Dardo.h"
#include "player/Disparable.h"
#include "player/Escopeta.h"
#include "player/ObjetosEnMano.h"
#include "player/UI_Disparar.h"
#include "player/Vista.h"
#include "world/ElementsManager.h"
#include "world/LlaveAzul.h"
#include "world/LlaveVerde.h"

namespace {

using game::Elemento;
using game_test::GameTest;

// Something that counts the shots it takes.
class Blanco : public engine::Behaviour, public game::Disparable {
    ENGINE_COMPONENT(Blanco, engine::Behaviour)
public:
    int shots = 0;
    void OnShoot(engine::Transform&) override { ++shots; }
};

// Every test starts from a player whose camera carries the view ray, whose body carries the wallet
// and whose hands hold the models, with a controller wired to the HUD. The usual path is item(),
// lookAhead() to select, then a controller call such as OnClick() or disparar(), and the result is
// read back from the wallet, the item or the widgets.
class Hands : public GameTest {
protected:
    Hands() {
        buildRig();
        engine::GameObject& cam = look_->gameObject();
        cam.setTag("MainCamera");
        vista_ = &cam.addComponent<game::Vista>();
        vista_->distancia_minima = 3.0f;
        cartera_ = &player_->gameObject().addComponent<game::Cartera>();
        engine::GameObject& hands = object("Manos", {}, &cam.transform());
        // The models carry the names that ObjetosEnMano itself lists, so the tests can ask for
        // them with modelo("llaveAzul") and see which one is active.
        for (std::string_view name : game::ObjetosEnMano::nombres)
            object(std::string(name), {}, &hands.transform());
        hands.addComponent<game::ObjetosEnMano>();
        engine::GameObject& hud = ui_->gameObject();
        icon_ = &object("Icono", {}, &hud.transform()).addComponent<engine::Image>();
        carried_ = &object("Lleva", {}, &hud.transform()).addComponent<engine::Image>();
        label_ = &object("Puntero", {}, &hud.transform());
        controller_ = &object("Controlador").addComponent<game::Controlador>();
        // The widgets are handed over before the run below, so the controller has them in the
        // first frames it lives through.
        controller_->imagenPrincipal = icon_;
        controller_->imagenInferior = carried_;
        controller_->puntero = label_;
        controller_->texto_seleccion = &label_->addComponent<engine::Text>();
        object("Elementos").addComponent<game::ElementsManager>();
        run(0.2);
    }
    // A carriable thing with a body, straight ahead of the eyes at `z`.
    template <typename T = game::Objeto>
    T& item(const std::string& name, float z, Elemento::Accion accion = Elemento::Accion::Agarrar) {
        engine::GameObject& g = object(name, {0, 1.65f, z});
        g.setLayer(engine::Layers::nameToLayer("Elemento"));
        g.addComponent<engine::BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
        auto& body = g.addComponent<engine::Rigidbody>();
        // A kinematic body does not fall, so the item hangs at eye height, in the path of the view
        // ray, until something takes it.
        body.setIsKinematic(true);
        // T comes last so that the collider and the body are already on the object when it is
        // added.
        T& t = g.template addComponent<T>();
        t.accion = accion;
        return t;
    }
    glm::vec3 eye() const { return look_->transform().position(); }
    void lookAhead() {
        // A few frames pass first so that objects just placed or moved are settled in the scene;
        // Mirar() then refreshes the selection at once, and the caller can read elemento_en_vista
        // on the next line.
        run(0.05);
        vista_->Mirar();
    }
    game::Vista* vista_ = nullptr;
    game::Cartera* cartera_ = nullptr;
    game::Controlador* controller_ = nullptr;
    engine::Image* icon_ = nullptr;
    engine::Image* carried_ = nullptr;
    engine::GameObject* label_ = nullptr;
    // A member is built before the constructor's body runs, so the capture is in place before the
    // rig is built. The landing test counts its lines.
    engine::LogCapture log_{true};
};

// The steps build on each other: the key and later the part stay in the scene, so each check
// depends on the selection left by the step before.
TEST_F(Hands, TheViewRaySelectsElementsKeepsThemOverPlainChildrenAndAWallClearsThem) {
    auto& key = item<game::LlaveVerde>("Llave", 1.5f);
    key.traduccion = "green key";
    lookAhead();
    ASSERT_EQ(vista_->elemento_en_vista.get(), &key);
    // The value is 0 while the key can be taken and -1 once its action is SinAccion, although the
    // key stays selected in both cases.
    EXPECT_EQ(vista_->obtener_elemento(), 0);
    controller_->ActualizarIcono();
    EXPECT_TRUE(icon_->enabled());
    EXPECT_EQ(icon_->icon, engine::Icon::Take);
    EXPECT_TRUE(label_->activeSelf());
    EXPECT_EQ(controller_->texto_seleccion->text, "green key");
    // The lower image stands for what is carried, and the key has only been looked at so far.
    EXPECT_FALSE(carried_->enabled());

    // a plain part in front of it keeps the selection
    engine::GameObject& part = object("Asa", {0, 1.65f, 1.0f});
    // The part shares the elements' layer but has no Elemento component. Its near face is at z
    // 0.975 and the key's at 1.35, so the ray meets the part first.
    part.setLayer(engine::Layers::nameToLayer("Elemento"));
    part.addComponent<engine::BoxCollider>().setSize({0.2f, 0.2f, 0.05f});
    lookAhead();
    EXPECT_EQ(vista_->elemento_en_vista.get(), &key);

    // an element offering nothing keeps its selection but shows no icon
    key.accion = Elemento::Accion::SinAccion;
    controller_->ActualizarIcono();
    EXPECT_EQ(vista_->obtener_elemento(), -1);
    EXPECT_FALSE(icon_->enabled());
    EXPECT_FALSE(label_->activeSelf());

    // The wall's near face is at z 0.65, in front of both the part and the key, and its 2 m sides
    // cover the whole line of sight.
    box("Pared", {0, 1.65f, 0.7f}, {2, 2, 0.1f});
    lookAhead();
    EXPECT_FALSE(vista_->algun_objeto_en_vista());
}

TEST_F(Hands, TakingAKeyWhileHoldingAnotherDropsTheFirstSlowlyAtTheFeet) {
    auto& blue = item<game::LlaveAzul>("LlaveAzul", 1.5f);
    lookAhead();
    controller_->OnClick();
    ASSERT_EQ(cartera_->objeto_en_mano.get(), &blue);
    // The taken key itself goes inactive; the model under the hands takes its place.
    EXPECT_FALSE(blue.gameObject().activeSelf());
    EXPECT_TRUE(game::ObjetosEnMano::modelo("llaveAzul")->activeSelf());
    controller_->ActualizarIcono();
    EXPECT_TRUE(carried_->enabled());

    // The second key can stand where the first one stood because the first is inactive and no
    // longer in the ray's way.
    auto& green = item<game::LlaveVerde>("LlaveVerde", 1.5f);
    lookAhead();
    controller_->OnClick();
    EXPECT_EQ(cartera_->objeto_en_mano.get(), &green);
    EXPECT_TRUE(blue.gameObject().activeSelf());
    EXPECT_TRUE(blue.arrojado);
    // No frame is run between the click and these checks, so they read the drop as it is made: 0.3
    // m below the eyes, 1 m/s downwards and no push forward, before gravity has changed anything.
    EXPECT_NEAR(blue.transform().position().y, eye().y - 0.3f, 0.05f);
    EXPECT_NEAR(blue.rb->velocity().y, -1.0f, 0.05f);
    EXPECT_NEAR(blue.rb->velocity().z, 0.0f, 0.05f);
    EXPECT_FALSE(game::ObjetosEnMano::modelo("llaveAzul")->activeSelf());
    EXPECT_TRUE(game::ObjetosEnMano::modelo("llaveVerde")->activeSelf());
}

TEST_F(Hands, LandingsByFloorAndWeight) {
    struct Case {
        const char* floor;
        bool light;
        int noises;
        const char* cue;
    };
    // The first four rows are heavy things on sounding floors. The last two each change one
    // condition, a light thing on wood and a heavy one on an untagged floor, and either is enough
    // for silence.
    const Case cases[] = {{"wood", false, 1, "item_fall_solido"},
                          {"brick", false, 1, "item_fall_solido"},
                          {"grass", false, 1, "item_fall_solido"},
                          {"Escalera", false, 1, "item_fall_solido"},
                          {"wood", true, 0, nullptr},
                          {"Untagged", false, 0, nullptr}};
    float x = 0.0f;
    for (const Case& c : cases) {
        // The floors are 1.5 m wide and 3 m apart, which leaves a gap between them, so a thing
        // dropped in one round cannot land on the floor of another.
        x += 3.0f;
        box(std::string("Piso_") + c.floor, {x, 0.05f, 2.0f}, {1.5f, 0.1f, 1.5f}, c.floor);
        auto& thing = item("Caja", 2.0f);
        thing.transform().setPosition({x, 1.0f, 2.0f});
        thing.liviano = c.light;
        run(0.05);
        // Taken directly, without the view ray, because the thing has been moved away from the
        // spot in front of the eyes.
        thing.accion_general();
        // let go of it over that floor: the eye moves there for the drop
        look_->transform().setPosition({x, 1.2f, 2.0f});
        thing.soltar_objeto({0, 0, 0}, {0, -1, 0}, 1.0f);
        // The floor's top is at 0.1, so a fall from the eye at 1.2 is about 1.1 m. That takes
        // roughly half a second under Earth's gravity, which leaves time to land and settle.
        run(1.0);
        EXPECT_EQ(thing.ruidos, c.noises) << c.floor << (c.light ? " light" : "");
        // The landing that makes a noise clears arrojado; a silent one leaves it set.
        EXPECT_EQ(thing.arrojado, c.noises == 0) << c.floor;
        if (c.noises) {
            EXPECT_NEAR(thing.ultimoRuido.x, x, 0.3f) << c.floor;
        }
    }
    // Four rows expect a noise and the log holds four landings, so a bounce does not count as a
    // second one.
    EXPECT_EQ(log_.count("noise: Caja landed"), 4);
}

TEST_F(Hands, InWaterItSplashesSinksToTheSurfaceAndComesToRest) {
    engine::GameObject& pond = object("Estanque", {0, 0.5f, 3.0f});
    pond.setTag("agua");
    auto& volume = pond.addComponent<engine::BoxCollider>();
    // With its centre at y 0.5 and a height of 1, the water reaches from y 0 to y 1. Those are the
    // bounds checked at the end.
    volume.setSize({2, 1, 2});
    volume.setIsTrigger(true);
    auto& thing = item("Caja", 3.0f);
    thing.transform().setPosition({0, 2.0f, 3.0f});
    run(0.05);
    thing.accion_general();
    look_->transform().setPosition({0, 2.0f, 3.0f});
    thing.soltar_objeto({0, 0, 0}, {0, -1, 0}, 1.0f);
    run(0.4);
    // Still falling or sinking at this point; the body turns kinematic only when it comes to rest.
    EXPECT_FALSE(thing.rb->isKinematic());
    run(1.5);
    EXPECT_TRUE(thing.rb->isKinematic()) << "rests about half a second after entering";
    EXPECT_FALSE(thing.rb->useGravity());
    const float y = thing.transform().position().y;
    EXPECT_TRUE(y > 0.0f && y < 1.0f) << "it rests in the water, at " << y;
    // Ending in water is no landing: the noise count stays at zero.
    EXPECT_EQ(thing.ruidos, 0);
}

TEST_F(Hands, ShootingBeforeTheHouseOnlyFiresAtTheCharactersAndEntrances) {
    auto& gun = item<game::Escopeta>("Escopeta", 1.5f);
    lookAhead();
    controller_->OnClick();
    ASSERT_EQ(cartera_->arma_en_mano.get(), &gun);
    // A weapon goes to its own slot, so it does not take the place of a carried object.
    EXPECT_EQ(cartera_->objeto_en_mano.get(), nullptr);

    struct Case {
        const char* tag;
        bool inHouse;
        bool fires;
    };
    // Tag and progress decide together: Gancho is refused before the house and accepted in it,
    // while Untagged in the house fires at nothing in particular.
    for (const Case c :
         {Case{"Untagged", false, false}, Case{"Pig", false, true}, Case{"Entrada", false, true},
          Case{"Gancho", false, false}, Case{"Gancho", true, true}, Case{"Untagged", true, true}}) {
        engine::GameObject& target = box("Blanco", {0, 1.65f, 4.0f}, {1, 1, 0.2f}, c.tag);
        target.setLayer(engine::Layers::nameToLayer("Default"));
        auto& counter = target.addComponent<Blanco>();
        player_->entranceCompleted = c.inHouse;
        // A shot empties the gun, so it is loaded again for each row. A gun still loaded after
        // disparar() is how a refused shot is recognised below.
        gun.cargada = true;
        run(0.05);
        controller_->disparar();
        EXPECT_EQ(!gun.cargada, c.fires) << c.tag << (c.inHouse ? " in the house" : "");
        // Firing and hitting are separate: the Untagged target in the house costs the shell, yet
        // its OnShoot is not called.
        const bool routed = c.fires && std::string(c.tag) != "Untagged";
        EXPECT_EQ(counter.shots, routed ? 1 : 0) << c.tag;
        // The next target stands in the same place, so this one has to be gone before the next row
        // aims.
        engine::destroy(&target);
        run(0.05);
    }
    // One notice for each of the two refused rows, Untagged and Gancho before the house.
    EXPECT_EQ(gun.avisos, 2);
    // an empty shotgun does nothing
    controller_->disparar();
    // The last row fired, so the gun was empty for this call, and an empty gun adds no notice.
    EXPECT_EQ(gun.avisos, 2);
}

TEST_F(Hands, TheBlowgunNeedsTheGloveWhereItLiesAndIsLoadedWithADartOnlyWhenEmpty) {
    // The action passed here overrides the default Agarrar, so the first attempt to take the
    // blowgun is refused and the wallet stays empty.
    auto& blowgun = item<game::Bambu>("Bambu", 1.5f, Elemento::Accion::AgarrarConGuante);
    auto& dart = item<game::Dardo>("Dardo", 2.5f);
    run(0.4);
    // The dart was created with Agarrar; it has changed its own action while the frames ran.
    EXPECT_EQ(dart.accion, Elemento::Accion::SinAccion) << "no blowgun carried";
    blowgun.accion_general();
    EXPECT_EQ(cartera_->arma_en_mano.get(), nullptr) << "it lies where the glove is needed";
    blowgun.accion = Elemento::Accion::Agarrar;
    blowgun.accion_general();
    ASSERT_EQ(cartera_->arma_en_mano.get(), &blowgun);
    run(0.05);
    EXPECT_EQ(dart.accion, Elemento::Accion::Agarrar) << "the carried blowgun is empty";
    dart.accion_general();
    EXPECT_TRUE(blowgun.cargada);
    EXPECT_EQ(blowgun.dardo.get(), &dart);
    // A loaded dart is held still by its kinematic body, and the shot releases it.
    EXPECT_TRUE(dart.rb->isKinematic());
    controller_->disparar();
    EXPECT_FALSE(blowgun.cargada);
    EXPECT_FALSE(dart.rb->isKinematic()) << "the dart flies";
    EXPECT_TRUE(dart.disparado);
    controller_->disparar();
    EXPECT_FALSE(dart.arrojado) << "an empty blowgun shoots nothing";
}

TEST_F(Hands, TheShootButtonFollowsTheWeaponAndIsGreyedOutWhenEmpty) {
    engine::GameObject& b = object("Disparar", {}, &ui_->transform());
    auto& image = b.addComponent<engine::Image>();
    auto& button = b.addComponent<engine::Button>();
    auto& shoot = b.addComponent<game::UI_Disparar>();
    shoot.icono = &object("Icono", {}, &b.transform()).addComponent<engine::Image>();
    run(0.05);
    // The image is what gets switched here, so its enabled flag tells whether the button is seen.
    EXPECT_FALSE(image.enabled()) << "no weapon, no button";
    auto& gun = item<game::Escopeta>("Escopeta", 1.5f);
    lookAhead();
    controller_->OnClick();
    gun.cargada = true;
    run(0.05);
    EXPECT_TRUE(image.enabled());
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(shoot.icono->icon, engine::Icon::Shoot);
    // Without a shell the button stays visible but changes its icon and stops responding, unlike
    // the case with no weapon, where it disappears.
    gun.cargada = false;
    run(0.05);
    EXPECT_TRUE(image.enabled());
    EXPECT_FALSE(button.interactable) << "no advert is ready to reload it";
    EXPECT_EQ(shoot.icono->icon, engine::Icon::Video);
}

} // namespace
