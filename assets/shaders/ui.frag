// User interface quads: a colour times the atlas coverage (or, for a video picture, times its
// colours), with rounded corners when asked.
#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in float vRadius;
out vec4 fragColor;
uniform sampler2D uAtlas;
uniform bool uTextured;
uniform bool uColourTexture;
void main() {
    float alpha = vColor.a;
    vec3 colour = vColor.rgb;
    if (uColourTexture) {
        vec4 picture = texture(uAtlas, vUv);
        colour *= picture.rgb;
        alpha *= picture.a;
    } else if (uTextured) {
        alpha *= texture(uAtlas, vUv).a;
    }
    if (vRadius > 0.0) {
        vec2 q = abs(vShape.xy) - (vShape.zw - vec2(vRadius));
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        alpha *= clamp(0.5 - dist, 0.0, 1.0);
    }
    if (alpha <= 0.0) discard;
    fragColor = vec4(colour, alpha);
}
