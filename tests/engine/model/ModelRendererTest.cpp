// The model renderer builds a model's node tree as objects; the animator plays the model's
// clips on them, bending the skin and calling the clip's events.
#include "engine/model/ModelFixtures.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/ConsoleCommands.h"
#include "engine/model/GltfLoader.h"
#include "engine/model/ModelConsole.h"
#include "engine/model/ModelPoseFollower.h"
#include "engine/model/ModelRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

class Steps : public Behaviour {
    ENGINE_COMPONENT(Steps, Behaviour)
public:
    // Holds the argument of each call in call order, so a test can check both how often the event
    // fired and what it passed.
    std::vector<int> feet;
    void OnStep(int foot) { feet.push_back(foot); }
    // The clip's event names its function as the text "OnStep". Registering the method here ties
    // that name to it, so renaming one without the other breaks the event test.
    static void describe(Describe<Steps>& d) { d.method(ENGINE_MEMBER(OnStep)); }
};

void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << "x";
    EXPECT_NEAR(a.y, b.y, 1e-4f) << "y";
    EXPECT_NEAR(a.z, b.z, 1e-4f) << "z";
}

// An assets folder of the test's own with the column at models/<name>.glb.
class ModelRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown deletes whole.
        folder = std::filesystem::temp_directory_path() /
                 ("vorhask-model-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "models");
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before anything loads it. Binary mode keeps newline bytes from being translated on
        // some platforms.
        std::ofstream(folder / "models" / "column_renderer.glb", std::ios::binary)
            << modeltest::toGlb(modeltest::twoBoneColumn());
        Assets::setDirectory(folder);
        installModelClipLoader();
    }
    void TearDown() override {
        // The assets directory is reset before the folder goes, so it never names a deleted
        // folder.
        Assets::setDirectory({});
        std::filesystem::remove_all(folder);
    }
    // Assigning the field alone builds nothing; onFieldsChanged does. It builds at once, as
    // callers look up Hips and Body straight after this returns, without running a frame.
    GameObject& showColumn() {
        GameObject& g = engine.scenes().activeScene().createObject("Column");
        auto& model = g.addComponent<ModelRenderer>();
        model.model = "models/column_renderer.glb";
        model.onFieldsChanged();
        return g;
    }

    Engine engine{1};
    std::filesystem::path folder;
};

TEST_F(ModelRendererTest, BuildsTheNodeTreeAsNamedObjectsWithTheSkinOnItsBones) {
    GameObject& g = showColumn();
    Transform* arm = g.transform().find("Hips/Arm");
    ASSERT_TRUE(arm);
    expectNear(arm->localPosition(), {0, 1, 0});
    Transform* body = g.transform().find("Body");
    ASSERT_TRUE(body);
    auto* skinned = body->gameObject().getComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(skinned);
    ASSERT_EQ(skinned->joints().size(), 2u);
    EXPECT_EQ(skinned->joints()[0].get(), g.transform().find("Hips"));
    EXPECT_EQ(skinned->joints()[1].get(), arm);
    EXPECT_TRUE(skinned->material.texture);
    // Three rings of four vertices: 0 to 3 at the bottom, 4 to 7 in the middle, 8 to 11 at the
    // top.
    EXPECT_EQ(skinned->meshData().vertices.size(), 12u);

    // A switch passes to the built renderers; the bones stay the same objects.
    auto* model = g.getComponent<ModelRenderer>();
    // The raw pointers skinned and arm are used again after this change, so it must update the
    // built objects rather than rebuild them.
    model->castShadows = false;
    model->onFieldsChanged();
    EXPECT_FALSE(skinned->castShadows);
    EXPECT_EQ(g.transform().find("Hips/Arm"), arm);

    // Another model (here none) takes the built objects away.
    model->model.clear();
    model->onFieldsChanged();
    // The children are counted only after a frame, which leaves room for removal that takes effect
    // during the frame.
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(g.transform().childCount(), 0);
}

// A character's box bones (here a hand-made Hips/Arm pair) carry the clips and the ragdoll; the
// model worn over them turns its bones as they turn and moves its top bone as far as theirs.
TEST_F(ModelRendererTest, AFollowerPosesTheModelAfterBonesOfTheSameNames) {
    Scene& scene = engine.scenes().activeScene();
    GameObject& boxes = scene.createObject("Boxes");
    GameObject& hips = scene.createObject("Hips");
    hips.transform().setParent(&boxes.transform(), false);
    hips.transform().setLocalPosition({0, 0.9f, 0});
    // This arm is given no offset, while the model's own Arm sits at (0, 1, 0). The difference
    // lets the position check below tell whether the follower copied the position along with the
    // rotation.
    GameObject& arm = scene.createObject("Arm");
    arm.transform().setParent(&hips.transform(), false);
    GameObject& column = showColumn();
    auto& follower = column.addComponent<ModelPoseFollower>();
    follower.source = &boxes.transform();
    follower.onFieldsChanged();
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(follower.followedBones(), 2) << "Hips and Arm; the body mesh has no namesake";

    const glm::quat bent = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
    arm.transform().setLocalRotation(bent);
    hips.transform().setLocalPosition({0.5f, 0.9f, 0});
    engine.runFrame(1.0 / 60.0);
    Transform* modelArm = column.transform().find("Hips/Arm");
    ASSERT_TRUE(modelArm);
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1; only
    // its size matters.
    EXPECT_NEAR(std::abs(glm::dot(modelArm->localRotation(), bent)), 1.0f, 1e-4f);
    expectNear(modelArm->localPosition(), {0, 1, 0}); // its own proportions
    // The top bone takes over the movement, not the position. The source hips went from (0, 0.9,
    // 0) to (0.5, 0.9, 0), so the model's hips move by (0.5, 0, 0) from their own start at the
    // origin. Copying the position would give a y of 0.9.
    expectNear(column.transform().find("Hips")->localPosition(), {0.5f, 0, 0});
}

TEST_F(ModelRendererTest, ACopyBuildsItsOwnTreeInPlaceOfTheCopiedOne) {
    GameObject& original = showColumn();
    GameObject& copy = instantiate(original);
    // The original already has its built children when it is copied. Keeping the copied ones
    // beside newly built ones would give four.
    ASSERT_EQ(copy.transform().childCount(), 2) << "Hips and Body, once";
    Transform* arm = copy.transform().find("Hips/Arm");
    auto* skinned = copy.transform().find("Body")->gameObject().getComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(skinned && arm);
    ASSERT_TRUE(skinned->hasSkin());
    // The joint must be the copy's own arm; a joint still pointing at the original's would bend
    // this skin with the other object.
    EXPECT_EQ(skinned->joints()[1].get(), arm);
}

TEST_F(ModelRendererTest, TheModelsClipBendsTheSkinAndCallsItsEventAtItsTime) {
    GameObject& g = showColumn();
    Steps& steps = g.addComponent<Steps>();
    // The part after # picks the clip inside the model file. The loader installed in SetUp must be
    // there before this is parsed.
    auto controller = parseAnimatorController(
        R"({ "states": [ { "name": "bend", "clip": "models/column_renderer.glb#bend" } ] })",
        "column.controller.json");
    ASSERT_TRUE(controller);
    Animator& animator = g.addComponent<Animator>();
    animator.setController(controller);
    auto* skinned = g.transform().find("Body")->gameObject().getComponent<SkinnedMeshRenderer>();
    const MeshData& mesh = skinned->meshData();
    // The animator moves only the bone objects, so the matrices are recomputed on each call;
    // otherwise the position would come from an earlier pose.
    auto where = [&](std::size_t vertex) {
        skinned->updateSkinMatrices();
        return skinnedPosition(mesh, vertex, skinned->skinMatrices());
    };
    // Vertex 8 (top ring) follows the arm; vertex 4 (middle ring) half the arm, half the hips.
    expectNear(where(8), {-0.2f, 2.0f, 0.2f});

    // The event lies between 0.4 and 0.6 seconds, so the first step must not fire it and the
    // second must fire it once.
    animator.advance(0.4f);
    EXPECT_TRUE(steps.feet.empty());
    animator.advance(0.2f);
    EXPECT_EQ(steps.feet, (std::vector<int>{1}));

    animator.advance(0.4f); // the end: the arm has turned 90 degrees, the top leans over
    // The arm turns about (0, 1, 0). Vertex 8 lies (-0.2, 1, 0.2) from there; turning by -90
    // degrees about z makes that (1, 0.2, 0.2), which puts it at (1, 1.2, 0.2).
    expectNear(where(8), {1.0f, 1.2f, 0.2f});
    // The arm alone would carry vertex 4 to (0, 1.2, 0.2), and the hips leave it at (-0.2, 1,
    // 0.2). Equal weights give the midpoint.
    expectNear(where(4), {-0.1f, 1.1f, 0.2f});
    EXPECT_EQ(steps.feet.size(), 1u);
}

TEST_F(ModelRendererTest, AMissingClipOrModelIsNamedWithWhatThereIs) {
    LogCapture log(true);
    EXPECT_FALSE(parseAnimatorController(
        R"({ "states": [ { "name": "run", "clip": "models/column_renderer.glb#run" } ] })",
        "column.controller.json"));
    EXPECT_TRUE(log.contains("models/column_renderer.glb has no clip 'run' (it has: bend)"));
    EXPECT_FALSE(loadModel("models/missing.glb"));
    EXPECT_TRUE(log.contains("model not loaded: models/missing.glb"));

    // The content check hears of a model that does not load.
    GameObject& g = engine.scenes().activeScene().createObject("Broken");
    auto& model = g.addComponent<ModelRenderer>();
    model.model = "models/missing.glb";
    // onFieldsChanged is not called here: validate goes by the path now in the field, so the
    // corrected path below clears the problem at once.
    const std::vector<std::string> problems = model.validate();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("model does not load: models/missing.glb"), std::string::npos)
        << problems[0];
    model.model = "models/column_renderer.glb";
    EXPECT_TRUE(model.validate().empty());
}

TEST_F(ModelRendererTest, TheModelCommandTellsWhatAFileHoldsOrWhatIsWrongWithIt) {
    ConsoleCommands commands;
    registerModelConsoleCommands(commands);
    const ConsoleCommands::Command* model = commands.find("model");
    ASSERT_TRUE(model);
    const ConsoleReply good = model->run("models/column_renderer.glb");
    ASSERT_TRUE(good.ok) << good.error;
    EXPECT_EQ(good.value["joints"], Json::parse(R"(["Hips", "Hips/Arm"])"));
    EXPECT_EQ(good.value["triangles"], 20);
    EXPECT_EQ(good.value["clips"]["bend"]["events"][0]["function"], "OnStep");

    // The first 100 bytes keep the 12-byte GLB header but cut off the data whose length it
    // declares.
    std::ofstream(folder / "models" / "half.glb", std::ios::binary)
        << modeltest::toGlb(modeltest::twoBoneColumn()).substr(0, 100);
    const ConsoleReply bad = model->run("models/half.glb");
    EXPECT_FALSE(bad.ok);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(bad.error.rfind("model: models/half.glb: ", 0), 0u) << bad.error;
}

} // namespace
