// Video tape: the image shifted by a vertical jitter, colour channels pulled apart, a wavy
// distortion and a grain texture laid over it.
#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform sampler2D _SecondaryTex; // grain
uniform float _Time;             // seconds
uniform float _Intensity;        // 0..1: how strongly the grain shows
uniform float _OffsetPosY;       // vertical shift of the picture (0..1 of its height)
uniform float _OffsetColor;      // horizontal split of the red and blue channels
uniform float _OffsetDistortion; // frequency of the horizontal wobble
uniform float _OffsetNoiseX;     // grain offset
uniform float _OffsetNoiseY;

vec3 tape(vec2 uv) {
    uv.y = fract(uv.y + _OffsetPosY);
    uv.x += sin(uv.y * _OffsetDistortion + _Time * 3.0) * 0.0015;
    float r = texture(_MainTex, uv + vec2(_OffsetColor, 0.0)).r;
    float g = texture(_MainTex, uv).g;
    float b = texture(_MainTex, uv - vec2(_OffsetColor, 0.0)).b;
    vec3 c = vec3(r, g, b);
    float grain = texture(_SecondaryTex, uv + vec2(_OffsetNoiseX, _OffsetNoiseY)).r;
    return mix(c, c * (0.6 + 0.8 * grain), clamp(_Intensity, 0.0, 1.0));
}

void main() {
    fragColor = vec4(tape(vUv), 1.0);
}
