// The instant camera and its photograph in the hands, the picture button, and the photo
// camera's capture: one picture at a time, the display back afterwards.
#include "game/PlayerRig.h"

#include "effects/CamaraFotografica.h"
#include "effects/UI_TakeSnapshot.h"
#include "engine/ui/Widgets.h"
#include "player/Cartera.h"
#include "player/ObjetosEnMano.h"
#include "puzzles/PuzzleTriggerBehaviour.h"
#include "puzzles/PuzzlesManager.h"
#include "ui/CustomMessage.h"
#include "world/PolaroidItemBehaviour.h"
#include "world/PolaroidPicture.h"

namespace {

using game_test::GameTest;

// Fixture for both cameras. It builds the player's rig with a wallet, hand models, the picture
// button, a message box, one picture zone and the camera and photograph as items. The tests then
// call the items' methods directly and step the engine, reading the result from the wallet, the
// button's image, the puzzle list and the captured log.
class Photo : public GameTest {
protected:
    Photo() {
        buildRig();
        cartera_ = &player_->gameObject().addComponent<game::Cartera>();
        // One empty child for each entry of nombres serves as a hand model, created before
        // ObjetosEnMano is added. The tests later ask modelo() for "polaroid" and "picture" and
        // read whether they are active.
        engine::GameObject& hands = object("Manos", {}, &look_->transform());
        for (std::string_view name : game::ObjetosEnMano::nombres)
            object(std::string(name), {}, &hands.transform());
        hands.addComponent<game::ObjetosEnMano>();

        engine::GameObject& button = object("SnapshotButton", {}, &ui_->transform());
        buttonImage_ = &button.addComponent<engine::Image>();
        button.addComponent<engine::Button>();
        button.addComponent<game::UI_TakeSnapshot>();
        ui_->snapshotButton = &button;

        engine::GameObject& box = object("Mensajes", {}, &ui_->transform());
        message_ = &box.addComponent<engine::Text>();
        box.addComponent<game::CustomMessage>().texto = message_;

        puzzles_ = &object("Puzzles").addComponent<game::PuzzlesManager>();
        // The zone exists from the start but is not the current one, so a test begins outside it
        // until inThePictureZone() is called.
        zone_ = &object("ZonaFoto").addComponent<game::PuzzleTriggerBehaviour>();
        zone_->puzzle = game::PUZZLE_TYPE::TAKE_PICTURE;

        camera_ = &item<game::PolaroidItemBehaviour>("Polaroid");
        picture_ = &item<game::PolaroidPicture>("Foto");
        // This link decides which photograph ends up in the hands once the camera's sequence is
        // over.
        camera_->picture = picture_;
        run(1.2); // the photograph hides itself a second after the start
        puzzles_->puzzles = {{true, game::PUZZLE_TYPE::TAKE_PICTURE, false}};
    }
    // Makes an item with its collider and body already in place when T is added. The body is
    // kinematic, so gravity does not carry the item away during the seconds the tests run.
    template <typename T>
    T& item(const std::string& name) {
        engine::GameObject& g = object(name, {0, 1, 1});
        g.addComponent<engine::BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        g.addComponent<engine::Rigidbody>().setIsKinematic(true);
        return g.template addComponent<T>();
    }
    // Sets the zone by hand, so no test has to walk the player through a trigger.
    void inThePictureZone() { puzzles_->currentZone = zone_; }
    // Runs for `seconds`, counting the shutter's clicks (each a new "take_photo" voice).
    void runCountingClicks(double seconds) {
        // Sampled before the first frame, so a cue that is already playing does not count as a new
        // click.
        bool was = audio_->isCuePlaying("take_photo");
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            engine_.runFrame(1.0 / 60.0);
            const bool now = audio_->isCuePlaying("take_photo");
            // Adds one only on the change from silent to playing: the samples off, on, on, off, on
            // give 2. Two clicks without a silent frame between them would count as one.
            clicks_ += now && !was;
            was = now;
        }
    }
    // Adds up over several runCountingClicks() calls within one test. Each test gets a new fixture
    // and so starts at 0.
    int clicks_ = 0;

    game::Cartera* cartera_ = nullptr;
    engine::Image* buttonImage_ = nullptr;
    engine::Text* message_ = nullptr;
    game::PuzzlesManager* puzzles_ = nullptr;
    game::PuzzleTriggerBehaviour* zone_ = nullptr;
    game::PolaroidItemBehaviour* camera_ = nullptr;
    game::PolaroidPicture* picture_ = nullptr;
    // As a member it is made before the constructor's body runs, so the building of the rig is
    // captured too.
    engine::LogCapture log_{true};
};

TEST_F(Photo, TheButtonShowsWithTheCameraInHandAndOutsideThePictureZoneOnlyGivesATip) {
    EXPECT_FALSE(picture_->gameObject().activeSelf()) << "the photograph waits hidden";
    EXPECT_FALSE(buttonImage_->enabled()) << "no button before the camera is taken";
    camera_->accion_general();
    ASSERT_EQ(cartera_->objeto_en_mano.get(), camera_);
    EXPECT_TRUE(game::ObjetosEnMano::modelo("polaroid")->activeSelf());
    EXPECT_TRUE(buttonImage_->enabled());

    // A try outside the zone must cost nothing: the camera stays unused, the button stays up and
    // the puzzle stays open.
    camera_->OnTakePicture(); // no zone
    EXPECT_FALSE(message_->text.empty());
    EXPECT_FALSE(camera_->isUsed);
    EXPECT_TRUE(buttonImage_->enabled());
    EXPECT_FALSE(puzzles_->IsCompleted(game::PUZZLE_TYPE::TAKE_PICTURE));

    // Dropped, the button goes with it.
    camera_->accion_secundaria(false);
    EXPECT_EQ(cartera_->objeto_en_mano.get(), nullptr);
    EXPECT_FALSE(buttonImage_->enabled());
}

TEST_F(Photo, InTheZoneThePictureIsTakenOnceAndEndsWithThePhotographInTheHands) {
    camera_->accion_general();
    inThePictureZone();
    game::UI_TakeSnapshot* button = ui_->snapshotButton->getComponent<game::UI_TakeSnapshot>();
    button->OnClick();
    // The puzzle counts as solved at the press itself, before any frame has run. The clicks and
    // the photograph follow over the next seconds, with the button hidden and the look locked.
    EXPECT_TRUE(puzzles_->IsCompleted(game::PUZZLE_TYPE::TAKE_PICTURE));
    EXPECT_TRUE(camera_->isUsing);
    EXPECT_FALSE(buttonImage_->enabled());
    EXPECT_FALSE(look_->canLook);

    // One second in, the sequence is still going, which makes the three calls below attempts to
    // disturb it.
    runCountingClicks(1.0);
    button->OnClick(); // a second press while the picture is being taken
    camera_->OnTakePicture();
    camera_->accion_secundaria(true); // and it cannot be dropped meanwhile
    EXPECT_EQ(cartera_->objeto_en_mano.get(), camera_);

    runCountingClicks(5.5);
    // The count covers both runs, 6.5 seconds in all. A sequence started again by the second press
    // would have added its own two clicks.
    EXPECT_EQ(clicks_, 2) << "one picture: the shutter twice, not four times";
    EXPECT_FALSE(camera_->isUsing);
    EXPECT_TRUE(camera_->isUsed);
    EXPECT_TRUE(camera_->gameObject().activeSelf()) << "the camera lies at the feet";
    EXPECT_EQ(cartera_->objeto_en_mano.get(), picture_);
    EXPECT_TRUE(game::ObjetosEnMano::modelo("picture")->activeSelf());
    EXPECT_TRUE(look_->canLook);

    // Taken again after its picture, the camera shows no button.
    camera_->accion_general();
    EXPECT_FALSE(buttonImage_->enabled());
}

TEST_F(Photo, ThePictureButtonDoesNothingWithEmptyHandsOrAnotherThing) {
    // With the zone set, a refusal can only come from what the hands hold: first nothing, then the
    // photograph.
    inThePictureZone();
    game::UI_TakeSnapshot* button = ui_->snapshotButton->getComponent<game::UI_TakeSnapshot>();
    button->OnClick();
    // The photograph hid itself during the fixture's run, so it is switched on before it can be
    // taken.
    picture_->gameObject().setActive(true);
    picture_->accion_general();
    button->OnClick();
    runCountingClicks(6.0);
    EXPECT_FALSE(camera_->isUsed);
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(puzzles_->IsCompleted(game::PUZZLE_TYPE::TAKE_PICTURE));
}

TEST_F(Photo, ASecondPhotographDuringACaptureDoesNothingAndTheDisplayComesBack) {
    auto& photoCamera = item<game::CamaraFotografica>("Camara");
    // The canvas is the display that has to be enabled again once the capture ends.
    auto& canvas = *ui_->getComponent<engine::Canvas>();
    ASSERT_TRUE(photoCamera.TomarFotografia());
    EXPECT_TRUE(photoCamera.fotografiando);
    EXPECT_FALSE(photoCamera.TomarFotografia());
    // Headless the capture is over at the end of its first frame: there is no picture to
    // save, and it says so.
    engine_.runFrame(1.0 / 60.0);
    EXPECT_FALSE(photoCamera.fotografiando);
    EXPECT_TRUE(canvas.enabled());
    // The failed save leaves the count at 0, yet fotografiando must still drop or no later
    // photograph could start.
    EXPECT_EQ(photoCamera.fotografias, 0);
    EXPECT_TRUE(log_.contains("photo not saved"));
    EXPECT_TRUE(photoCamera.TomarFotografia()) << "the next photograph may start";
}

TEST_F(Photo, ACaptureCutShortLetsTheNextOneStart) {
    auto& photoCamera = item<game::CamaraFotografica>("Camara");
    ASSERT_TRUE(photoCamera.TomarFotografia());
    ui_->stopAllRoutines(); // the display's routines end (its scene unloads, say)
    // No frame runs between the stop and this check: the flag has to fall when the routine is cut,
    // not only when it reaches its end.
    EXPECT_FALSE(photoCamera.fotografiando);
    EXPECT_TRUE(photoCamera.TomarFotografia());
}

} // namespace
