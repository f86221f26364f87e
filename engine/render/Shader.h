#pragma once
// A named GPU program with its render state and the properties materials can set.
// Shaders live for the whole program in one registry: Shader::Find(name) returns the
// built-in ones ("Standard", "Unlit/Color", "Unlit/Texture", "Transparent",
// "Particles", "UI", and the blit effects "Hidden/BlitCopy" and "Hidden/Grayscale")
// and those registered by the game.
//
// Writing a shader: sources are GLSL 330 core bodies without a #version line (the
// backend adds the version header, GLSL ES 3.00 on phones). Every declared property is
// declared as a uniform for you (float, vec4 for colours and vectors, sampler2D for
// textures); do not declare them again. What each kind provides:
//  - Surface (meshes): leave vertexSource empty for the standard vertex stage, which
//    passes v_worldPos, v_normal (world, unit), v_uv (with _MainTex_ST applied),
//    v_color (vertex colour), v_shadowCoord and v_viewDepth (metres). Fragment helpers:
//    SunLight(normal) -> vec3 (sun diffuse with shadow plus ambient), SunShadow() -> 1 lit
//    .. 0 shadowed, ApplyFog(vec3) -> vec3; uniforms u_sunDirection (toward the sun),
//    u_sunColor, u_ambient, u_cameraPosition, u_time (x = seconds).
//  - Particles: v_uv (0..1 across the billboard), v_color, v_viewDepth, ApplyFog.
//  - Screen (the UI pass): v_uv, v_color.
//  - ImageEffect (Graphics::Blit): v_uv over the destination; _MainTex is the source
//    and _MainTex_TexelSize holds (1/width, 1/height, width, height).
// Fragments write `fragColor` (vec4), already declared.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CreationSerial.h"
#include "engine/math/Types.h"
#include "engine/render/GpuResource.h"

namespace engine {

enum class ShaderPropertyType { Float, Color, Vector, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue{0.0f};          // a float default in x
    std::string defaultTexture = "white";  // textures: "white", "black" or "gray"
};

enum class ShaderKind { Surface, Particles, Screen, ImageEffect };
enum class BlendMode { Opaque, AlphaBlend, Additive, Premultiplied };
enum class CullMode { Back, Front, Off };

// Where materials with a shader draw by default (lower first); above 2500 is
// transparent: drawn after opaque geometry, back to front, without depth writes.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int GeometryLast = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct ShaderPass {
    std::string vertexSource;  // empty: the kind's standard vertex stage
    std::string fragmentSource;
    BlendMode blend = BlendMode::Opaque;
    bool zWrite = true;
    bool zTest = true;
    CullMode cull = CullMode::Back;
};

struct ShaderDesc {
    std::string name;
    ShaderKind kind = ShaderKind::Surface;
    int renderQueue = RenderQueue::Geometry;
    bool castShadows = true;  // drawn into the sun's shadow map (opaque surfaces only)
    std::vector<ShaderProperty> properties;
    std::map<std::string, std::string> tags;  // e.g. "RenderType" -> "Opaque"
    std::vector<ShaderPass> passes;           // at least one
};

class Shader {
public:
    explicit Shader(ShaderDesc desc);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // The registered shader of that name, or nullptr.
    static Shader* Find(const std::string& name);
    // Adds a shader, or replaces the one of the same name in place (pointers to it stay
    // valid and see the new program). Returns the registered shader.
    static Shader* Register(ShaderDesc desc);
    static std::vector<std::string> RegisteredNames();

    // Values every shader reads for a property its material has not set (before the
    // shader's own default): how a replacement shader, which draws with each renderer's
    // own material, gets settings of its own. A float is stored in x.
    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalVector(const std::string& name, const Vector4& value);
    // The global value of that name, or nullptr when none was set.
    static const Vector4* FindGlobal(const std::string& name);
    static void ClearGlobals();

    const std::string& name() const { return _desc.name; }
    ShaderKind kind() const { return _desc.kind; }
    int renderQueue() const { return _desc.renderQueue; }
    bool castShadows() const { return _desc.castShadows; }
    const std::vector<ShaderProperty>& properties() const { return _desc.properties; }
    const ShaderProperty* FindProperty(const std::string& name) const;
    // The tag's value, or "" when the shader has no such tag.
    std::string GetTag(const std::string& key) const;
    int passCount() const { return static_cast<int>(_desc.passes.size()); }
    const ShaderPass& pass(int index) const;
    const ShaderDesc& desc() const { return _desc; }

    // Bumped when the shader is replaced, so the backend compiles it again.
    std::uint64_t version() const { return _version; }
    GpuSlot& gpuSlot() const { return _gpu; }

    // Rises in the order these were made: a repeatable sort key (see CreationSerial).
    std::uint64_t serial() const { return _serial.value(); }

private:
    CreationSerial _serial;
    ShaderDesc _desc;
    std::uint64_t _version = 1;
    mutable GpuSlot _gpu;
};

}  // namespace engine
