// Copies an image (scaling it to the target).
#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
void main() {
    fragColor = vec4(texture(_MainTex, vUv).rgb, 1.0);
}
