// Skinning, put in front of a vertex shader's code (after its version line) when it draws a
// skinned mesh: each vertex follows up to four joints by its weights. uJoints holds one matrix
// per joint, from the mesh's space to the world; 48 of them, as SkinnedMeshRenderer allows.
layout(location = 4) in uvec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uJoints[48];

mat4 skinMatrix() {
    return uJoints[aJoints.x] * aWeights.x + uJoints[aJoints.y] * aWeights.y +
           uJoints[aJoints.z] * aWeights.z + uJoints[aJoints.w] * aWeights.w;
}
