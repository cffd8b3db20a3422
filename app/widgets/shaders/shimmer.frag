#version 440
// A loading block: a lighter band sweeping across a rounded panel. `phase`
// runs from 0 to 1; the band is 60 % of the width, at least 40 pixels.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    float radius;
    float phase;
    vec4 baseColor;
    vec4 bandColor;
};

float roundedAlpha(vec2 p, vec2 size, float r)
{
    vec2 q = abs(p - size * 0.5) - (size * 0.5 - vec2(r));
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    return clamp(0.5 - distance, 0.0, 1.0);
}

void main()
{
    vec2 p = qt_TexCoord0 * itemSize;
    float bandWidth = max(40.0, 0.6 * itemSize.x);
    float centre = -0.5 * bandWidth + phase * (itemSize.x + bandWidth);
    float band = max(0.0, 1.0 - abs(p.x - centre) / (0.5 * bandWidth));
    vec4 color = mix(baseColor, bandColor, band);
    float r = min(radius, 0.5 * min(itemSize.x, itemSize.y));
    fragColor = color * (roundedAlpha(p, itemSize, r) * qt_Opacity);
}
