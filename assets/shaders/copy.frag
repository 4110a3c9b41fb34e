// Copies an image (scaling it to the target), raised to the power 1 / _Brightness (1: as is).
#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform float _Brightness;
void main() {
    vec3 c = texture(_MainTex, vUv).rgb;
    fragColor = vec4(pow(clamp(c, 0.0, 1.0), vec3(1.0 / max(_Brightness, 0.25))), 1.0);
}
