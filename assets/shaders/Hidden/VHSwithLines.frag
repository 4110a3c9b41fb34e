// Video tape with scan lines: the tape look of Hidden/VHS plus tinted horizontal lines.
#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform sampler2D _SecondaryTex;
uniform vec2 _ScreenSize; // pixels
uniform float _Time;
uniform float _Intensity;
uniform float _OffsetPosY;
uniform float _OffsetColor;
uniform float _OffsetDistortion;
uniform float _OffsetNoiseX;
uniform float _OffsetNoiseY;
uniform vec4 _ScanLinesColor; // colour of the lines; alpha is their strength
uniform float _ScanLines;     // pixels per line pair, >= 1

void main() {
    vec2 uv = vUv;
    uv.y = fract(uv.y + _OffsetPosY);
    uv.x += sin(uv.y * _OffsetDistortion + _Time * 3.0) * 0.0015;
    float r = texture(_MainTex, uv + vec2(_OffsetColor, 0.0)).r;
    float g = texture(_MainTex, uv).g;
    float b = texture(_MainTex, uv - vec2(_OffsetColor, 0.0)).b;
    vec3 c = vec3(r, g, b);
    float grain = texture(_SecondaryTex, uv + vec2(_OffsetNoiseX, _OffsetNoiseY)).r;
    c = mix(c, c * (0.6 + 0.8 * grain), clamp(_Intensity, 0.0, 1.0));
    float period = max(_ScanLines, 1.0);
    float line = step(0.5, fract(vUv.y * _ScreenSize.y / period));
    c = mix(c, _ScanLinesColor.rgb, line * _ScanLinesColor.a);
    fragColor = vec4(c, 1.0);
}
