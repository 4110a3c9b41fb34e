// User interface quads: a colour times the atlas coverage, with rounded corners when asked.
#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in float vRadius;
out vec4 fragColor;
uniform sampler2D uAtlas;
uniform bool uTextured;
void main() {
    float alpha = vColor.a;
    if (uTextured) alpha *= texture(uAtlas, vUv).a;
    if (vRadius > 0.0) {
        vec2 q = abs(vShape.xy) - (vShape.zw - vec2(vRadius));
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        alpha *= clamp(0.5 - dist, 0.0, 1.0);
    }
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
