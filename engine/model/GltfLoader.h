// GltfLoader: reads glTF models (binary .glb, or .gltf text with its buffers and images embedded)
// into Models. Every index, accessor and buffer range the file names is checked before it is
// read, so a bad file gets one message naming the file and what is wrong ("models/cerdo.glb:
// accessor 4 (POSITION of mesh 'Body') reads past the end of its buffer view") and loads
// nothing; it never crashes the game. Files are read within the limits of BoundedInput, and
// files that point at other files are refused (the game ships single .glb files).
#pragma once

#include "engine/model/Model.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The largest texture side a model may have, in pixels. (A skin may have as many joints as
// SkinnedMeshRenderer::kMaxJoints.)
inline constexpr int kMaxModelTextureSide = 2048;

// Reads a model from the bytes of a file; `where` names it in messages. Null when the file is
// bad, with the reason in `error` ("where: what").
std::shared_ptr<const Model> parseModel(std::string_view bytes, std::string_view where,
                                        std::string& error);

// Loads (once; later calls share the result) a model file named under the assets folder
// ("models/carnicero.glb"), or by an absolute path (tests' fixtures). Null, logged, when the
// file is missing or bad.
std::shared_ptr<const Model> loadModel(const std::string& path);
// The same, quiet: on failure `error` says why (for content checks).
std::shared_ptr<const Model> loadModel(const std::string& path, std::string& error);

// The clip `clip` of the model file `path`, or null (logged, naming the clips it has).
std::shared_ptr<const AnimationClip> loadModelClip(const std::string& path,
                                                   const std::string& clip);

// Lets animator controllers name model clips ("models/carnicero.glb#walk").
void installModelClipLoader();

} // namespace engine
