// Depth only: the shadow map (seen from the light) and the depth pass before lighting. Built
// once more with SKINNED for skinned meshes.
#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
invariant gl_Position; // matches the lit pass exactly
void main() {
#ifdef SKINNED
    vec4 world = skinMatrix() * vec4(aPosition, 1.0);
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
#endif
    gl_Position = uViewProj * world;
}
