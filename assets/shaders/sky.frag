// The sky behind everything: a gradient from the horizon to the zenith, by view height.
#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform mat4 uInverseViewProj;
void main() {
    vec4 far = uInverseViewProj * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec4 near = uInverseViewProj * vec4(vUv * 2.0 - 1.0, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    vec3 horizon = vec3(0.62, 0.66, 0.70);
    vec3 zenith = vec3(0.20, 0.32, 0.52);
    vec3 ground = vec3(0.30, 0.29, 0.27);
    vec3 c = dir.y >= 0.0 ? mix(horizon, zenith, pow(dir.y, 0.6)) : mix(horizon, ground, pow(-dir.y, 0.4));
    fragColor = vec4(c, 1.0);
}
