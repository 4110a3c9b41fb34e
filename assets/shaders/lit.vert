// Lit surfaces: world position, normal, texture coordinates, vertex colour and shadow-map
// position for the fragment shader. Built once more with SKINNED for skinned meshes and with
// INSTANCED for copies of a mesh drawn together.
#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef INSTANCED
// Copies of one mesh in one draw: each copy's placement comes with the copy.
layout(location = 6) in mat4 aModel;
layout(location = 10) in mat3 aNormalMatrix;
#define MODEL aModel
#define NORMAL_MATRIX aNormalMatrix
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#define MODEL uModel
#define NORMAL_MATRIX uNormalMatrix
#endif
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
invariant gl_Position; // matches the depth pass exactly
out vec3 vWorld;
out vec3 vNormal;
out vec4 vShadow;
out vec2 vUv;
out vec4 vColor;
void main() {
#ifdef SKINNED
    mat4 skin = skinMatrix();
    vec4 world = skin * vec4(aPosition, 1.0);
    vNormal = normalize(mat3(skin) * aNormal);
#else
    vec4 world = MODEL * vec4(aPosition, 1.0);
    vNormal = normalize(NORMAL_MATRIX * aNormal);
#endif
    vWorld = world.xyz;
    vUv = aUv;
    vColor = aColor;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
