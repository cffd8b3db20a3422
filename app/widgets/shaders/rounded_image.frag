#version 440
// A texture filled into the item like Image.PreserveAspectCrop, with rounded
// corners antialiased over one pixel.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    vec2 pictureSize;
    float radius;
};
layout(binding = 1) uniform sampler2D source;

float roundedAlpha(vec2 p, vec2 size, float r)
{
    vec2 q = abs(p - size * 0.5) - (size * 0.5 - vec2(r));
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    return clamp(0.5 - distance, 0.0, 1.0);
}

void main()
{
    vec2 scale = itemSize / max(pictureSize, vec2(1.0)); // 0 × 0 until the picture is known
    vec2 visible = scale / max(scale.x, scale.y);
    vec2 uv = vec2(0.5) + (qt_TexCoord0 - vec2(0.5)) * visible;
    float r = min(radius, 0.5 * min(itemSize.x, itemSize.y));
    fragColor = texture(source, uv) * (roundedAlpha(qt_TexCoord0 * itemSize, itemSize, r) * qt_Opacity);
}
