#version 440
// The soft black shadow of a rounded rectangle. The item is that rectangle grown
// by `blur` on every side; the shadow fades out across `blur` pixels each side
// of the rectangle's edge.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    float radius;
    float blur;
    float strength;
};

void main()
{
    vec2 p = qt_TexCoord0 * itemSize;
    vec2 halfSize = max(itemSize * 0.5 - vec2(blur), vec2(0.0));
    float r = min(radius, min(halfSize.x, halfSize.y));
    vec2 q = abs(p - itemSize * 0.5) - (halfSize - vec2(r));
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float alpha = strength * (1.0 - smoothstep(-blur, blur, distance));
    fragColor = vec4(0.0, 0.0, 0.0, alpha * qt_Opacity);
}
