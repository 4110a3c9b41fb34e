// Lit surfaces, lit at the corners (litVertex.vert): base colour times the vertex colour, a
// model's texture and the world-mapped pattern, times the smoothed light, plus emission, into
// the smoothed fog. Built once for each mix of PATTERN and TEXTURED (0 or 1), like lit.frag.
#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLight;
in vec3 vSpecular;
in float vFog;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;

uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uPattern;
uniform float uPatternScale;
uniform float uNoise;
uniform sampler2D uTexture;
uniform vec3 uFogColor;

vec3 patternColour() {
#if !PATTERN
    return vec3(1.0);
#else
    vec3 a = abs(vNormal);
    vec2 uv = a.x > a.y && a.x > a.z ? vWorld.zy : (a.y > a.z ? vWorld.xz : vWorld.xy);
    vec3 t = texture(uPattern, uv * uPatternScale).rgb;
    // Noise sets how strongly the grain of the pattern shows.
    float contrast = clamp(0.4 + uNoise * 4.0, 0.0, 1.5);
    vec3 mean = vec3(0.6);
    return clamp(mean + (t - mean) * contrast, 0.0, 1.0) / 0.8;
#endif
}

void main() {
    vec3 albedo = uColor.rgb * vColor.rgb * patternColour();
#if TEXTURED
    albedo *= texture(uTexture, vUv).rgb;
#endif
    vec3 colour = albedo * vLight + vSpecular + uEmission;
    fragColor = vec4(mix(colour, uFogColor, vFog), uColor.a);
}
