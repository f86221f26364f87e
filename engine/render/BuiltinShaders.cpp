/*
 * Keeps the GLSL source of the engine's own shaders as text and hands it out in pieces, one stage
 * at a time. A stage is put together in order: the common uniforms, then the interface of its
 * shader kind, then a body with main(), which relies on the names declared before it.
 * Descriptions() supplies the fragment bodies with their properties and draw state, while the
 * shadow and silhouette programs bring their own inputs and need just the common uniforms in
 * front. The vertex and fragment interfaces of a kind form a pair: a varying renamed or retyped in
 * one must change in the other, or the program fails to link.
 */
#include "engine/render/BuiltinShaders.h"

#include <string>

namespace engine {

namespace {

// Must come before every other piece, since the helpers below read these uniforms. _MainTex_ST is
// applied in WriteSurfaceVaryings() alone; the particle, screen and effect vertex stages pass
// their texture coordinates on without tiling or offset.
const char* kCommon = R"GLSL(
uniform mat4 u_viewProj;
uniform mat4 u_view;
uniform mat4 u_shadowViewProj;   // world to shadow-map texture space (0..1)
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraForward;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
uniform vec3 u_sunDirection;     // toward the sun
uniform vec3 u_sunColor;
uniform vec3 u_ambient;
uniform float u_shadowStrength;  // 0: no shadows on this draw
uniform vec4 u_shadowParams;     // x: normal offset (m), y: texel (uv), z: depth bias, w: 1 soft
uniform vec4 u_fogParams;        // x: mode (0 off, 1 linear, 2 exp, 3 exp2), y: density, z: start, w: end
uniform vec3 u_fogColor;
uniform vec4 u_time;             // x: seconds
uniform vec2 u_screenSize;       // pixels
uniform vec4 _MainTex_ST;        // tiling xy, offset zw
uniform vec4 _MainTex_TexelSize; // 1/w, 1/h, w, h
)GLSL";

// A mesh vertex's position and its instance's model matrix: what every mesh program reads.
const char* kMeshInputs = R"GLSL(
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
mat4 ModelMatrix() { return mat4(a_model0, a_model1, a_model2, a_model3); }
)GLSL";

// Locations 1 to 3 fill the gap kMeshInputs leaves between the position (0) and the matrix columns
// (4 to 7). The normal trick, traced for a scale of (2, 1, 1): normal (1, 1, 0) is divided by (4,
// 1, 1) to (0.25, 1, 0), and the matrix turns that into (0.5, 1, 0), as the inverse-transpose
// would. The 1e-12 floor avoids dividing by zero on an axis scaled to nothing. v_viewDepth is
// measured along the camera's forward axis, not as distance to the eye.
const std::string kSurfaceVertexInterface = std::string(kMeshInputs) + R"GLSL(
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shadowCoord;
out float v_viewDepth;
// Writes every varying of the vertex; returns its world position (a custom vertex
// shader then only decides where it lands on the screen).
vec4 WriteSurfaceVaryings() {
    mat4 model = ModelMatrix();
    vec4 world = model * vec4(a_position, 1.0);
    // Inverse-transpose of a scale-rotate matrix without inverting: divide by scale squared.
    vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    vec3 n = normalize(mat3(model) * (a_normal / max(scale2, vec3(1e-12))));
    v_worldPos = world.xyz;
    v_normal = n;
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = a_color;
    v_shadowCoord = u_shadowViewProj * vec4(world.xyz + n * u_shadowParams.x, 1.0);
    v_viewDepth = dot(world.xyz - u_cameraPosition, u_cameraForward);
    return world;
}
)GLSL";

// The call does two jobs: it fills the varyings and returns the position to project. A vertex body
// that leaves it out gives the fragment stage undefined lighting, fog and texture inputs.
const char* kSurfaceVertex = R"GLSL(
void main() { gl_Position = u_viewProj * WriteSurfaceVaryings(); }
)GLSL";

// Distance fog shared by the lit, unlit and particle shaders (linear, exp, exp2).
const char* kFogFunction = R"GLSL(
vec3 ApplyFog(vec3 color) {
    if (u_fogParams.x < 0.5) return color;
    float d = v_viewDepth;
    float f;
    if (u_fogParams.x < 1.5) {
        f = clamp((u_fogParams.w - d) / max(u_fogParams.w - u_fogParams.z, 1e-4), 0.0, 1.0);
    } else if (u_fogParams.x < 2.5) {
        f = exp(-u_fogParams.y * d);
    } else {
        float e = u_fogParams.y * d;
        f = exp(-e * e);
    }
    return mix(u_fogColor, color, f);
}
)GLSL";

// SunShadow() treats whatever falls outside the shadow map as lit, so the sun does not vanish
// beyond its edge. The depth bias comes off after that range test and before the comparison.
// Strength fades the result: with s = 0.25 and strength 0.8 the sun keeps 0.2 + 0.2 = 0.4 of its
// light. SunLight() skips the lookup where the surface faces away, because ndl is 0 there and the
// product would be 0 anyway.
const char* kSurfaceFragmentInterfaceBase = R"GLSL(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shadowCoord;
in float v_viewDepth;
layout(location = 0) out vec4 fragColor;
uniform highp sampler2DShadow u_shadowMap;

// 1 where the sun reaches the fragment, 0 in full shadow.
float SunShadow() {
    if (u_shadowStrength <= 0.0) return 1.0;
    vec3 c = v_shadowCoord.xyz / v_shadowCoord.w;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    c.z -= u_shadowParams.z;
    float s;
    if (u_shadowParams.w > 0.5) {
        // Soft: four filtered taps half a texel apart.
        float t = u_shadowParams.y * 0.5;
        s = 0.25 * (texture(u_shadowMap, vec3(c.xy + vec2(-t, -t), c.z)) + texture(u_shadowMap, vec3(c.xy + vec2(t, -t), c.z)) +
                    texture(u_shadowMap, vec3(c.xy + vec2(-t, t), c.z)) + texture(u_shadowMap, vec3(c.xy + vec2(t, t), c.z)));
    } else {
        s = texture(u_shadowMap, c);  // hard: one filtered tap
    }
    return mix(1.0, s, u_shadowStrength);
}

// Ambient plus the sun's diffuse light (shadowed) on a surface facing `n`.
vec3 SunLight(vec3 n) {
    float ndl = max(dot(n, u_sunDirection), 0.0);
    float shadow = ndl > 0.0 ? SunShadow() : 1.0;
    return u_ambient + u_sunColor * (ndl * shadow);
}

)GLSL";

// Locations 4 and 5 mean something else here than in kMeshInputs, where they hold matrix columns,
// so the two inputs cannot be combined in one program. There is no normal or shadow coordinate,
// hence no SunLight() for particles.
const char* kParticleVertexInterface = R"GLSL(
layout(location = 0) in vec2 a_corner;        // -0.5 .. 0.5 across the billboard
layout(location = 4) in vec4 a_particle;      // world centre, size (m)
layout(location = 5) in vec4 a_particleColor;
out vec2 v_uv;
out vec4 v_color;
out float v_viewDepth;
)GLSL";

// Spans the quad along the camera's right and up axes so that it faces the view. With size 2,
// corner (0.5, 0.5) lands 1 m right of and 1 m above the centre, at texture coordinate (1, 1).
const char* kParticleVertex = R"GLSL(
void main() {
    vec3 world = a_particle.xyz + (u_cameraRight * a_corner.x + u_cameraUp * a_corner.y) * a_particle.w;
    v_uv = a_corner + 0.5;
    v_color = a_particleColor;
    v_viewDepth = dot(world - u_cameraPosition, u_cameraForward);
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)GLSL";

// v_viewDepth is here for ApplyFog(), which is appended below.
const char* kParticleFragmentInterfaceBase = R"GLSL(
in vec2 v_uv;
in vec4 v_color;
in float v_viewDepth;
layout(location = 0) out vec4 fragColor;
)GLSL";

// The fog function goes last because it reads v_viewDepth, which the base text declares. In linear
// mode with start 10 and end 50, a fragment at depth 20 gets f = 30 / 40 = 0.75: three quarters
// its own colour, one quarter fog.
const std::string kSurfaceFragmentInterface = std::string(kSurfaceFragmentInterfaceBase) + kFogFunction;
const std::string kParticleFragmentInterface = std::string(kParticleFragmentInterfaceBase) + kFogFunction;

// No view depth is passed on, so this kind has no fog function either.
const char* kScreenVertexInterface = R"GLSL(
layout(location = 0) in vec2 a_position;  // pixels from the top-left
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
)GLSL";

// Maps pixels to clip space and flips y, since pixels count downward and clip space upward. On an
// 800 x 600 target, (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1).
const char* kScreenVertex = R"GLSL(
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x / u_screenSize.x * 2.0 - 1.0, 1.0 - a_position.y / u_screenSize.y * 2.0, 0.0, 1.0);
}
)GLSL";

const char* kScreenFragmentInterface = R"GLSL(
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 fragColor;
)GLSL";

// Declares no vertex attributes: kEffectVertex derives everything from gl_VertexID, so three
// vertices must be drawn but no vertex data is read.
const char* kEffectVertexInterface = R"GLSL(
out vec2 v_uv;
)GLSL";

// One triangle covering the whole target, from the vertex index alone.
const char* kEffectVertex = R"GLSL(
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)GLSL";

const char* kEffectFragmentInterface = R"GLSL(
in vec2 v_uv;
layout(location = 0) out vec4 fragColor;
)GLSL";

// Transforms by u_viewProj like the ordinary surface stage, so that uniform has to hold the
// light's matrix while the shadow map is drawn. Texture coordinates are not read, so transparent
// texels still cast a shadow.
const std::string kShadowVertex = std::string(kMeshInputs) + R"GLSL(
void main() { gl_Position = u_viewProj * (ModelMatrix() * vec4(a_position, 1.0)); }
)GLSL";

// Empty on purpose: depth is written by the rasteriser without any fragment output.
const char* kShadowFragment = R"GLSL(
void main() {}
)GLSL";

// Placed like any mesh, then lifted toward the eye along its view ray (the pixel stays
// the same) by u_silhouetteLift.x metres, so a surface only just behind another (a tyre
// pressed into the ground) does not count as hidden. y: 1 for an orthographic camera,
// whose rays all run along its forward axis.
const std::string kSilhouetteVertex = std::string(kMeshInputs) + R"GLSL(
uniform vec2 u_silhouetteLift;
void main() {
    vec3 world = (ModelMatrix() * vec4(a_position, 1.0)).xyz;
    vec3 towardEye = u_silhouetteLift.y > 0.5 ? -u_cameraForward : normalize(u_cameraPosition - world);
    gl_Position = u_viewProj * vec4(world + towardEye * u_silhouetteLift.x, 1.0);
}
)GLSL";

// Flat, unlit: the silhouette is one colour whatever the light.
const char* kSilhouetteFragment = R"GLSL(
uniform vec4 u_silhouetteColor;  // rgb 0..1, a: opacity
layout(location = 0) out vec4 fragColor;
void main() { fragColor = u_silhouetteColor; }
)GLSL";

// The arguments fill ShaderProperty by position. A Float property carries its number in the first
// component of the vector, as _Soft and _Blend do below.
ShaderProperty Prop(const char* name, ShaderPropertyType type, Vector4 value = Vector4(0.0f), const char* texture = "white") {
    return ShaderProperty{name, type, value, texture};
}

// The neutral tint: multiplying by it leaves a colour unchanged.
const Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// Builds a fresh list on each call, so a caller may change its copy freely. The property names
// must match those used in the pass bodies, which use _MainTex, _Color and the like without
// declaring them.
std::vector<ShaderDesc> BuiltinShaders::Descriptions() {
    std::vector<ShaderDesc> list;

    ShaderDesc standard;
    standard.name = "Standard";
    standard.properties = {Prop("_Color", ShaderPropertyType::Color, kWhite), Prop("_MainTex", ShaderPropertyType::Texture)};
    standard.tags = {{"RenderType", "Opaque"}};
    // The normal is normalised again because interpolation across a triangle shortens it. Fog is
    // applied after lighting, so distant surfaces fade to the plain fog colour, and alpha bypasses
    // both.
    standard.passes = {ShaderPass{"", R"GLSL(
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
    fragColor = vec4(ApplyFog(albedo.rgb * SunLight(normalize(v_normal))), albedo.a);
}
)GLSL"}};
    list.push_back(standard);

    // Starts as a copy of Standard, so edits to Standard's properties or GLSL above carry over to
    // this shader, while the changes below do not touch the entry already in the list.
    ShaderDesc transparent = standard;
    transparent.name = "Transparent";
    transparent.renderQueue = RenderQueue::Transparent;
    transparent.castShadows = false;
    transparent.tags = {{"RenderType", "Transparent"}};
    transparent.passes.front().blend = BlendMode::AlphaBlend;
    // Without depth writes, a transparent surface does not block others behind it that are drawn
    // later.
    transparent.passes.front().zWrite = false;
    list.push_back(transparent);

    ShaderDesc unlitColor;
    unlitColor.name = "Unlit/Color";
    unlitColor.properties = {Prop("_Color", ShaderPropertyType::Color, kWhite)};
    unlitColor.tags = {{"RenderType", "Opaque"}};
    // Vertex colours have no effect here, unlike in Standard.
    unlitColor.passes = {ShaderPass{"", R"GLSL(
void main() {
    fragColor = vec4(ApplyFog(_Color.rgb), _Color.a);
}
)GLSL"}};
    list.push_back(unlitColor);

    ShaderDesc unlitTexture;
    unlitTexture.name = "Unlit/Texture";
    unlitTexture.properties = {Prop("_MainTex", ShaderPropertyType::Texture), Prop("_Color", ShaderPropertyType::Color, kWhite)};
    unlitTexture.tags = {{"RenderType", "Opaque"}};
    unlitTexture.passes = {ShaderPass{"", R"GLSL(
void main() {
    vec4 c = texture(_MainTex, v_uv) * _Color;
    fragColor = vec4(ApplyFog(c.rgb), c.a);
}
)GLSL"}};
    list.push_back(unlitTexture);

    ShaderDesc particles;
    particles.name = "Particles";
    particles.kind = ShaderKind::Particles;
    particles.renderQueue = RenderQueue::Transparent;
    particles.castShadows = false;
    particles.properties = {Prop("_MainTex", ShaderPropertyType::Texture), Prop("_Color", ShaderPropertyType::Color, kWhite),
                            Prop("_Soft", ShaderPropertyType::Float, Vector4(1.0f, 0, 0, 0))};
    particles.tags = {{"RenderType", "Transparent"}};
    // At v_uv (0.75, 0.5), halfway to the rim, r is 0.5 and alpha is scaled by 0.75. In the quad's
    // corners r is about 1.41, and the clamp keeps the factor at 0 instead of negative. With _Soft
    // 0 the whole quad shows.
    particles.passes = {ShaderPass{"", R"GLSL(
void main() {
    vec4 c = texture(_MainTex, v_uv) * _Color * v_color;
    // _Soft 1 makes each billboard a round puff fading to its rim.
    float r = length(v_uv - 0.5) * 2.0;
    c.a *= mix(1.0, clamp(1.0 - r * r, 0.0, 1.0), _Soft);
    fragColor = vec4(ApplyFog(c.rgb), c.a);
}
)GLSL", BlendMode::AlphaBlend, false, true, CullMode::Off}};
    list.push_back(particles);

    // Has no _Color property: the tint comes from the vertex colours.
    ShaderDesc ui;
    ui.name = "UI";
    ui.kind = ShaderKind::Screen;
    ui.renderQueue = RenderQueue::Overlay;
    ui.castShadows = false;
    ui.properties = {Prop("_MainTex", ShaderPropertyType::Texture)};
    ui.passes = {ShaderPass{"", R"GLSL(
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color;
}
)GLSL", BlendMode::AlphaBlend, false, false, CullMode::Off}};
    list.push_back(ui);

    ShaderDesc copy;
    copy.name = "Hidden/BlitCopy";
    copy.kind = ShaderKind::ImageEffect;
    copy.castShadows = false;
    copy.properties = {Prop("_MainTex", ShaderPropertyType::Texture)};
    // Opaque blending replaces what the target held, alpha included, rather than mixing with it.
    copy.passes = {ShaderPass{"", R"GLSL(
void main() {
    fragColor = texture(_MainTex, v_uv);
}
)GLSL", BlendMode::Opaque, false, false, CullMode::Off}};
    list.push_back(copy);

    ShaderDesc gray;
    gray.name = "Hidden/Grayscale";
    gray.kind = ShaderKind::ImageEffect;
    gray.castShadows = false;
    gray.properties = {Prop("_MainTex", ShaderPropertyType::Texture), Prop("_Blend", ShaderPropertyType::Float, Vector4(0.5f, 0, 0, 0))};
    // The weights sum to 1, so white and greys keep their brightness. At the default _Blend of
    // 0.5, pure red (1, 0, 0) has luminance 0.299 and becomes about (0.65, 0.15, 0.15).
    gray.passes = {ShaderPass{"", R"GLSL(
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float luminance = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(c.rgb, vec3(luminance), _Blend), c.a);
}
)GLSL", BlendMode::Opaque, false, false, CullMode::Off}};
    list.push_back(gray);
    return list;
}

const char* BuiltinShaders::CommonDeclarations() { return kCommon; }

// The pointer refers to a constant that lives as long as the program, so callers neither free nor
// copy it. A kind not listed in the switch falls through to the Surface text; a new kind needs a
// case here and in the two functions below.
const char* BuiltinShaders::VertexInterface(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Surface: return kSurfaceVertexInterface.c_str();
        case ShaderKind::Particles: return kParticleVertexInterface;
        case ShaderKind::Screen: return kScreenVertexInterface;
        case ShaderKind::ImageEffect: return kEffectVertexInterface;
    }
    return kSurfaceVertexInterface.c_str();
}

const char* BuiltinShaders::FragmentInterface(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Surface: return kSurfaceFragmentInterface.c_str();
        case ShaderKind::Particles: return kParticleFragmentInterface.c_str();
        case ShaderKind::Screen: return kScreenFragmentInterface;
        case ShaderKind::ImageEffect: return kEffectFragmentInterface;
    }
    return kSurfaceFragmentInterface.c_str();
}

// Returns a bare main() that uses names from VertexInterface() of the same kind, so the two must
// be requested with the same value.
const char* BuiltinShaders::StandardVertex(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Surface: return kSurfaceVertex;
        case ShaderKind::Particles: return kParticleVertex;
        case ShaderKind::Screen: return kScreenVertex;
        case ShaderKind::ImageEffect: return kEffectVertex;
    }
    return kSurfaceVertex;
}

// Already contains kMeshInputs. Putting the Surface vertex interface in front as well would define
// ModelMatrix() twice.
const char* BuiltinShaders::ShadowVertex() { return kShadowVertex.c_str(); }

const char* BuiltinShaders::ShadowFragment() { return kShadowFragment; }

const char* BuiltinShaders::SilhouetteVertex() { return kSilhouetteVertex.c_str(); }

// Declares its own colour uniform and output, so no fragment interface belongs in front of it.
const char* BuiltinShaders::SilhouetteFragment() { return kSilhouetteFragment; }

}  // namespace engine
