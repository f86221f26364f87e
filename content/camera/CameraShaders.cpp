/*
 * Describes three shaders in code and registers them with the engine, so that materials and
 * effects can find them by name. Two are image effects that read the picture from _MainTex and
 * share one set of pass states; the third is a surface shader with a vertex stage of its own. The
 * property names given here must match the names used in the GLSL text. Registration has to run
 * before the first lookup by name.
 */
#include "content/camera/CameraShaders.h"

#include "engine/render/Shader.h"
#include "game/camera/CRT.h"
#include "game/camera/GrayscaleRenderer.h"

namespace content::camera {

namespace {

using engine::ShaderDesc;
using engine::ShaderKind;
using engine::ShaderPass;
using engine::ShaderProperty;
using engine::ShaderPropertyType;
using engine::Vector4;

ShaderProperty Float(const char* name, float value) {
    return ShaderProperty{name, ShaderPropertyType::Float, Vector4(value, 0.0f, 0.0f, 0.0f), "white"};
}

ShaderProperty MainTexture() { return ShaderProperty{"_MainTex", ShaderPropertyType::Texture, Vector4(0.0f), "white"}; }

// No depth test or write and no culling: a pass over the whole picture must cover every pixel,
// whatever the depth buffer holds and whichever way its triangles wind.
ShaderPass EffectPass(const char* fragment) {
    ShaderPass pass;
    pass.fragmentSource = fragment;
    pass.zWrite = false;
    pass.zTest = false;
    pass.cull = engine::CullMode::Off;
    return pass;
}

ShaderDesc ColorShaderDesc() {
    ShaderDesc desc;
    desc.name = kColorShaderName;
    desc.kind = ShaderKind::ImageEffect;
    desc.castShadows = false;
    // The weights default to the usual luminance weights of red, green and blue.
    desc.properties = {MainTexture(), Float("_enabled", 0.0f), Float("_red", 0.3f), Float("_green", 0.59f),
                       Float("_blue", 0.11f)};
    // The default weights sum to 1, so white stays white; (1.0, 0.5, 0.0) becomes 0.3 + 0.295 =
    // 0.595 in all three channels.
    desc.passes = {EffectPass(R"GLSL(
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float grey = dot(c.rgb, vec3(_red, _green, _blue));
    fragColor = _enabled > 0.5 ? vec4(vec3(grey), c.a) : c;
}
)GLSL")};
    return desc;
}

ShaderDesc GrayscaleDesc() {
    ShaderDesc desc;
    // The name comes from the renderer class, not from kGrayscaleShaderName, so the two must stay
    // equal for both to find this shader.
    desc.name = GrayscaleRenderer::ShaderName;
    desc.kind = ShaderKind::ImageEffect;
    desc.castShadows = false;
    desc.properties = {MainTexture(), Float("_Blend", 0.5f)};
    desc.passes = {EffectPass(R"GLSL(
void main() {
    vec4 c = texture(_MainTex, v_uv);
    // Rec. 709 luma: the grey a screen shows for the colour.
    float grey = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
    fragColor = vec4(mix(c.rgb, vec3(grey), clamp(_Blend, 0.0, 1.0)), c.a);
}
)GLSL")};
    return desc;
}

// A surface shader drawn in place of every object's own: its vertex stage bends the
// picture like the glass of an old tube, its fragment stage lights the object's own
// colour and adds scan lines and dark corners.
ShaderDesc CrtDesc() {
    ShaderDesc desc;
    desc.name = kCrtShaderName;
    desc.kind = ShaderKind::Surface;
    // CRT supplies two of the names, but the GLSL below spells out _Distortion and _Curvature, so
    // a change there must be made here too.
    desc.properties = {ShaderProperty{"_Color", ShaderPropertyType::Color, Vector4(1.0f), "white"}, MainTexture(),
                       Float(CRT::DistortionProperty.c_str(), 0.15f),
                       ShaderProperty{CRT::CurvatureProperty, ShaderPropertyType::Vector, Vector4(5.0f, 4.0f, 0, 0), "white"}};
    desc.tags = {{"RenderType", "Opaque"}};
    ShaderPass pass;
    // With the defaults the corner (1, 1) moves to about (1.09, 1.11), while an edge's midpoint
    // such as (1, 0) stays put. Multiplying by clip.w again undoes the division, so the GPU's own
    // divide lands on the bent point.
    pass.vertexSource = R"GLSL(
out vec3 v_clip;  // clip x, y, w before the bend: x/w, y/w run -1..1 across the picture
void main() {
    vec4 clip = u_viewProj * WriteSurfaceVaryings();
    // Bulge: points move out from the centre, more toward the edges (the corners most,
    // by the curvature of each axis), scaled back so the middle keeps its size.
    v_clip = vec3(clip.xy, clip.w);
    vec2 p = clip.xy / clip.w;
    vec2 bend = abs(p.yx) / max(_Curvature.xy, vec2(0.01));
    p += p * bend * bend;
    p *= 1.0 + _Distortion * dot(p, p) * 0.25;
    p /= 1.0 + _Distortion * 0.25;
    clip.xy = p * clip.w;
    gl_Position = clip;
}
)GLSL";
    // The division by w is done per pixel, after interpolation, to give the position before the
    // bend. At a corner the default vignette is 1 - 0.52 * 1.3 = 0.324.
    pass.fragmentSource = R"GLSL(
in vec3 v_clip;
void main() {
    vec2 screen = v_clip.xy / v_clip.z;
    vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
    vec3 colour = ApplyFog(albedo.rgb * SunLight(normalize(v_normal)));
    // Scan lines every other pair of pixel rows, and the tube's dim corners.
    float scan = mod(floor(gl_FragCoord.y * 0.5), 2.0) < 1.0 ? 1.0 : 0.72;
    float vignette = clamp(1.0 - dot(screen * screen, vec2(0.22, 0.3)) * (1.0 + _Distortion * 2.0), 0.0, 1.0);
    // A faint green cast of the phosphor.
    colour *= vec3(0.92, 1.04, 0.9);
    fragColor = vec4(colour * scan * vignette, albedo.a);
}
)GLSL";
    desc.passes = {pass};
    return desc;
}

}  // namespace

void RegisterCameraShaders() {
    // Registering again would bump each shader's version and recompile it: do it once.
    static const bool registered = [] {
        engine::Shader::Register(ColorShaderDesc());
        engine::Shader::Register(GrayscaleDesc());
        engine::Shader::Register(CrtDesc());
        return true;
    }();
    (void)registered;
}

}  // namespace content::camera
