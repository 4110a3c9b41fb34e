// Lit surfaces: base colour times the vertex colour, a model's texture and a world-mapped
// pattern, ambient light, one directional light (with an optional shadow map), up to eight point
// and spot lights, emission and linear fog. Built once for each mix of PATTERN and TEXTURED
// (0 or 1): software GL runs both sides of a branch, so a sample a material does not use is
// left out of its program rather than skipped at run time.
#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vShadow;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;

uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uUnlit;
uniform sampler2D uPattern;
uniform float uPatternScale;
uniform float uNoise;
uniform float uSmoothness;
uniform sampler2D uTexture;

uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uDirDirection; // direction the light travels
uniform vec3 uDirColor;     // colour times intensity; black when there is none
uniform int uLocalCount;
uniform vec4 uLocalPosRange[8]; // position, range
uniform vec4 uLocalColor[8];    // colour times intensity, 1 for a spot light
uniform vec4 uLocalSpot[8];     // direction, cosine of the half angle

uniform bool uShadows;
uniform bool uSoftShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;

uniform bool uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;

vec3 patternColour(vec3 n) {
#if !PATTERN
    return vec3(1.0);
#else
    vec3 a = abs(n);
    vec2 uv = a.x > a.y && a.x > a.z ? vWorld.zy : (a.y > a.z ? vWorld.xz : vWorld.xy);
    vec3 t = texture(uPattern, uv * uPatternScale).rgb;
    // Noise sets how strongly the grain of the pattern shows.
    float contrast = clamp(0.4 + uNoise * 4.0, 0.0, 1.5);
    vec3 mean = vec3(0.6);
    return clamp(mean + (t - mean) * contrast, 0.0, 1.0) / 0.8;
#endif
}

float shadowFactor(vec3 n) {
    if (!uShadows) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = max(0.004 * (1.0 - dot(n, -uDirDirection)), 0.0015);
    float ref = p.z - bias;
    if (!uSoftShadows) return texture(uShadowMap, vec3(p.xy, ref));
    float sum = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, ref));
    return sum * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 albedo = uColor.rgb * vColor.rgb * patternColour(n);
#if TEXTURED
    albedo *= texture(uTexture, vUv).rgb;
#endif
    vec3 colour;
    if (uUnlit) {
        colour = albedo;
    } else {
        vec3 toEye = normalize(uCameraPos - vWorld);
        float shininess = mix(8.0, 96.0, uSmoothness);
        vec3 light = uAmbient;
        vec3 specular = vec3(0.0);
        vec3 l = -uDirDirection;
        float d = max(dot(n, l), 0.0);
        if (d > 0.0) {
            float s = shadowFactor(n);
            light += uDirColor * d * s;
            specular += uDirColor * s * uSmoothness *
                        pow(max(dot(n, normalize(l + toEye)), 0.0), shininess);
        }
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
            float lambert = max(dot(n, dir), 0.0);
            light += uLocalColor[i].rgb * lambert * fade;
            specular += uLocalColor[i].rgb * fade * uSmoothness *
                        pow(max(dot(n, normalize(dir + toEye)), 0.0), shininess);
        }
        colour = albedo * light + specular;
    }
    colour += uEmission;
    if (uFog && !uUnlit) {
        float dist = length(uCameraPos - vWorld);
        float f = uFogEnd > uFogStart ? clamp((dist - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0)
                                      : step(uFogEnd, dist);
        colour = mix(colour, uFogColor, f);
    }
    fragColor = vec4(colour, uColor.a);
}
