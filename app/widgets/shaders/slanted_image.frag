#version 440
// A picture cut to the ranking's slanted-top shape (the top edge drops by
// `slant` pixels across the width, every corner rounded by `radius`), over that
// shape's soft shadow. The item is the poster grown by `margin` on each side so
// that the shadow has room; the picture fills the poster like PreserveAspectCrop.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    vec2 pictureSize;
    float margin;
    float slant;
    float radius;
    float leftHigh;     // 1: the left top corner is the high one
    float blur;
    vec2 shadowOffset;
    float shadowStrength;
    float pictureReady; // 0: draw the surface colour instead of the picture
    vec4 surfaceColor;
};
layout(binding = 1) uniform sampler2D source;

// Signed distance to the shape (negative inside) for a point in poster pixels:
// the rectangle and the half-plane under the slanted top, both shrunk by the
// radius, intersected, and grown back by the radius, which rounds every corner.
float shapeDistance(vec2 p, vec2 size)
{
    float r = min(radius, 0.5 * min(size.x, size.y));
    vec2 q = abs(p - size * 0.5) - (size * 0.5 - vec2(r));
    float box = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
    float k = slant / max(size.x, 1.0);
    float lineY = leftHigh > 0.5 ? k * p.x : slant - k * p.x;
    float top = (lineY - p.y) / sqrt(k * k + 1.0) + r;
    return length(max(vec2(box, top), 0.0)) + min(max(box, top), 0.0) - r;
}

void main()
{
    vec2 size = itemSize - vec2(2.0 * margin);
    vec2 p = qt_TexCoord0 * itemSize - vec2(margin);

    float inside = clamp(0.5 - shapeDistance(p, size), 0.0, 1.0);
    float shadow = shadowStrength * (1.0 - smoothstep(-blur * 0.5, blur, shapeDistance(p - shadowOffset, size)));

    vec2 scale = size / max(pictureSize, vec2(1.0));
    vec2 visible = scale / max(scale.x, scale.y);
    vec2 uv = vec2(0.5) + (clamp(p / max(size, vec2(1.0)), 0.0, 1.0) - vec2(0.5)) * visible;
    vec4 picture = pictureReady > 0.5 ? texture(source, uv) : surfaceColor;

    vec4 color = picture * inside + vec4(0.0, 0.0, 0.0, shadow) * (1.0 - inside * picture.a);
    fragColor = color * qt_Opacity;
}
