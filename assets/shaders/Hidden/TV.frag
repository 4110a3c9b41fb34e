// Television: the picture at a reduced resolution, with dark scan lines and a curved, dimmed
// border.
#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec2 _ScreenSize; // pixels
uniform float hardScan;   // scan line sharpness, negative (-8 soft .. -16 hard); 0 turns lines off
uniform float resScale;   // divisor of the screen resolution, >= 1

void main() {
    vec2 centred = vUv * 2.0 - 1.0;
    vec2 warped = centred * (1.0 + 0.04 * dot(centred.yx, centred.yx));
    vec2 uv = warped * 0.5 + 0.5;
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) {
        fragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    vec2 lowRes = max(_ScreenSize / max(resScale, 1.0), vec2(1.0));
    vec2 cell = (floor(uv * lowRes) + 0.5) / lowRes;
    vec3 c = texture(_MainTex, cell).rgb;
    if (hardScan != 0.0) {
        float offset = fract(uv.y * lowRes.y) - 0.5;
        c *= mix(0.35, 1.0, exp2(hardScan * offset * offset));
    }
    float vignette = clamp(1.0 - 0.35 * dot(centred, centred), 0.0, 1.0);
    fragColor = vec4(c * vignette, 1.0);
}
