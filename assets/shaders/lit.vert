// Lit surfaces: world position, normal and shadow-map position for the fragment shader.
#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
invariant gl_Position; // matches the depth pass exactly
out vec3 vWorld;
out vec3 vNormal;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
