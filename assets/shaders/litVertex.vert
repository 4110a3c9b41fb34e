// Lit surfaces, lit at the corners: the light of the ambient, the directional light and up to
// eight point and spot lights is worked out per vertex and smoothed across the triangle, and so
// is the fog. The low quality levels use it; software GL pays per pixel, not per vertex. Built
// once more with SKINNED for skinned meshes and with INSTANCED for copies of a mesh drawn
// together.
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

uniform bool uUnlit;
uniform float uSmoothness;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uDirDirection; // direction the light travels
uniform vec3 uDirColor;     // colour times intensity; black when there is none
uniform int uLocalCount;
uniform vec4 uLocalPosRange[8]; // position, range
uniform vec4 uLocalColor[8];    // colour times intensity, 1 for a spot light
uniform vec4 uLocalSpot[8];     // direction, cosine of the half angle
uniform bool uFog;
uniform float uFogStart;
uniform float uFogEnd;

invariant gl_Position; // matches the depth pass exactly
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLight;    // what multiplies the surface colour
out vec3 vSpecular; // what is added to it
out float vFog;     // 0 clear, 1 all fog
out vec2 vUv;
out vec4 vColor;

void main() {
#ifdef SKINNED
    mat4 skin = skinMatrix();
    vec4 world = skin * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(skin) * aNormal);
#else
    vec4 world = MODEL * vec4(aPosition, 1.0);
    vec3 n = normalize(NORMAL_MATRIX * aNormal);
#endif
    vWorld = world.xyz;
    vUv = aUv;
    vColor = aColor;
    vNormal = n;
    gl_Position = uViewProj * world;
    vLight = vec3(1.0);
    vSpecular = vec3(0.0);
    vFog = 0.0;
    if (uUnlit) return;
    vec3 toEye = normalize(uCameraPos - vWorld);
    float shininess = mix(8.0, 96.0, uSmoothness);
    vec3 light = uAmbient;
    vec3 l = -uDirDirection;
    float d = max(dot(n, l), 0.0);
    light += uDirColor * d;
    if (d > 0.0)
        vSpecular += uDirColor * uSmoothness * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess);
    for (int i = 0; i < uLocalCount; ++i) {
        vec3 toLight = uLocalPosRange[i].xyz - vWorld;
        float dist = length(toLight);
        float range = uLocalPosRange[i].w;
        if (dist >= range) continue;
        vec3 dir = toLight / max(dist, 1e-4);
        float k = dist / range;
        float fade = (1.0 - k * k) * (1.0 - k * k) / (1.0 + 4.0 * k * k);
        if (uLocalColor[i].w > 0.5) {
            float c = dot(-dir, uLocalSpot[i].xyz);
            float edge = uLocalSpot[i].w;
            fade *= smoothstep(edge, mix(edge, 1.0, 0.2), c);
        }
        light += uLocalColor[i].rgb * max(dot(n, dir), 0.0) * fade;
        vSpecular += uLocalColor[i].rgb * fade * uSmoothness *
                     pow(max(dot(n, normalize(dir + toEye)), 0.0), shininess);
    }
    vLight = light;
    if (uFog) {
        float dist = length(uCameraPos - vWorld);
        vFog = uFogEnd > uFogStart ? clamp((dist - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0)
                                   : step(uFogEnd, dist);
    }
}
