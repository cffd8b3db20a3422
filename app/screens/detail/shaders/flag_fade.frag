#version 440
// The waving flag's fade: the drawn strips at 0.65 at the hoist, 0.5 at 35 %
// of the width and nothing at the free end (the hoist is on the right when
// `mirrored` is 1).
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float mirrored;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    float x = mirrored > 0.5 ? 1.0 - qt_TexCoord0.x : qt_TexCoord0.x;
    float alpha = x < 0.35 ? mix(0.65, 0.5, x / 0.35) : mix(0.5, 0.0, (x - 0.35) / 0.65);
    fragColor = texture(source, qt_TexCoord0) * alpha * qt_Opacity;
}
