// Copies an image (scaling it to the target). Built with BRIGHTEN 1 it raises each colour to
// the power 1 / _Brightness, for a brightness of the player's own: software GL pays dearly
// for the power at every pixel of the window, so the plain copy goes without it.
#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform float _Brightness;
void main() {
    vec3 c = texture(_MainTex, vUv).rgb;
#if BRIGHTEN
    c = pow(clamp(c, 0.0, 1.0), vec3(1.0 / max(_Brightness, 0.25)));
#endif
    fragColor = vec4(c, 1.0);
}
