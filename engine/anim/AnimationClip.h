// AnimationClip: keyframed local position, rotation and scale of bones named by their path below
// the animated object ("" is the object itself, "Hips/Spine" a descendant), a length, a loop flag
// and events: method names called on the object's components at given times.
//
// Clip files are JSON, under assets/animations/:
//   { "name": "walk", "length": 1.0, "loop": true,
//     "bones": { "Hips/LeftLeg": { "position": [[0, 0, -0.5, 0], [0.5, 0, -0.45, 0]],
//                                  "rotation": [[0, 30, 0, 0], [0.5, -30, 0, 0]],
//                                  "scale":    [[0, 1, 1, 1]] } },
//     "events": [ { "time": 0.25, "function": "OnStep", "int": 0 } ] }
// Keys are [time in seconds, x, y, z]; rotations are Euler degrees (the engine's convention).
// Between keys positions and scales are interpolated linearly and rotations spherically, or held
// until the next key for a stepped channel.
//
// Clips also come from models: "models/carnicero.glb#walk" names the animation "walk" of that
// model file, read by the model loader (which installs itself with setModelClipLoader).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Vec3Key {
    float time = 0.0f; // seconds
    glm::vec3 value{0.0f};
};

struct QuatKey {
    float time = 0.0f; // seconds
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BoneTrack {
    std::string path;              // below the animated object; "" for the object itself
    std::vector<Vec3Key> position; // local, metres; empty: not animated
    std::vector<QuatKey> rotation; // local
    std::vector<Vec3Key> scale;    // local
    // Stepped channels jump from key to key instead of blending between them.
    bool positionStep = false;
    bool rotationStep = false;
    bool scaleStep = false;
};

// A named call at a time of a clip. The receiving method takes no argument or one int, float
// or string; it gets the parameter of its kind.
struct AnimationEvent {
    float time = 0.0f; // seconds, in [0, length]
    std::string function;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

// A sampled local pose; a channel is set only when the clip animates it.
struct BonePose {
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;
};

class AnimationClip {
public:
    std::string name;
    float length = 0.0f; // seconds, > 0
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<AnimationEvent> events; // sorted by time

    // The pose of one track at `time` (seconds, clamped to the keys).
    static BonePose sample(const BoneTrack& track, float time);
    // A clip time for a play time: wrapped for a looping clip, held at the end otherwise.
    float clipTime(float playTime) const;
    const BoneTrack* track(std::string_view path) const;
};

// Reads a clip from JSON text; `where` names the source in messages (a file name). On bad input
// logs the first error with its place ("walk.json: bones.Hips.rotation[2]: ...") and gives null.
std::shared_ptr<const AnimationClip> parseAnimationClip(std::string_view text,
                                                        std::string_view where);
// Loads (once; later calls share the result) a clip file. A relative path is taken under the
// animation asset folder. A path with '#' is a model's clip ("models/cerdo.glb#eat_loop", the
// model path under the assets folder), given by the model clip loader. Null, logged, when the
// file is missing or bad.
std::shared_ptr<const AnimationClip> loadAnimationClip(const std::string& path);

// Gives the clip `clip` of the model file `model` ("models/cerdo.glb"), or null (logged).
using ModelClipLoader = std::function<std::shared_ptr<const AnimationClip>(
    const std::string& model, const std::string& clip)>;
// The model module installs its loader here; without one, model clips do not load (logged).
void setModelClipLoader(ModelClipLoader loader);
// True for a clip name that points into a model file ("models/cerdo.glb#eat_loop").
bool isModelClipPath(std::string_view path);

// The folder of animation assets: the one set here, else $VORHASK_SOURCE_DIR/assets/animations,
// else assets/animations below the working directory.
void setAnimationAssetRoot(std::string folder);
std::string animationAssetPath(const std::string& path);

} // namespace engine
