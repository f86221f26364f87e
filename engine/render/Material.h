#pragma once
// A shader with the values of its properties: floats, colours, vectors and textures by
// name (the names the shader's GLSL uses, such as "_Color" or "_MainTex"). Values not
// set on the material read as the shader's declared defaults. Materials are shared
// between renderers through std::shared_ptr; copy one (Material(const Material&)) to
// change it for one renderer only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CreationSerial.h"
#include "engine/math/Types.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

class Material {
public:
    // A null or unknown shader falls back to "Standard" (`shaderMissing()` tells).
    explicit Material(Shader* shader);
    explicit Material(const std::string& shaderName);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    // A new lit, opaque "Standard" material of one colour: what most solid props need.
    static std::shared_ptr<Material> Solid(const Color& color);

    std::string name;

    Shader* shader() const { return _shader; }
    void SetShader(Shader* shader);
    // True when the shader asked for at construction was not found.
    bool shaderMissing() const { return _shaderMissing; }

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(const std::string& name, const Color& value);
    Color GetColor(const std::string& name) const;
    void SetVector(const std::string& name, const Vector4& value);
    Vector4 GetVector(const std::string& name) const;
    // A shared texture is kept alive by the material; a raw pointer must outlive its use.
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    void SetTexture(const std::string& name, Texture* texture);
    Texture* GetTexture(const std::string& name) const;
    // True when the material has a value for the name or its shader declares it.
    bool HasProperty(const std::string& name) const;

    // "_Color" and "_MainTex" and its tiling (scale, offset in "_MainTex_ST").
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    void SetMainTextureScale(const Vector2& scale);
    void SetMainTextureOffset(const Vector2& offset);

    // The material's own queue, or the shader's when not set (-1).
    int renderQueue() const { return _renderQueue >= 0 ? _renderQueue : _shader->renderQueue(); }
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    bool isTransparent() const { return renderQueue() > RenderQueue::GeometryLast; }
    int passCount() const { return _shader->passCount(); }

    // The values set on this material, for the backend.
    struct Value {
        std::string name;
        ShaderPropertyType type = ShaderPropertyType::Float;
        Vector4 vector{0.0f};
        Texture* texture = nullptr;
        std::shared_ptr<Texture> keepAlive;
    };
    const std::vector<Value>& values() const { return _values; }

    // Rises in the order these were made: a repeatable sort key (see CreationSerial).
    std::uint64_t serial() const { return _serial.value(); }

private:
    CreationSerial _serial;
    Value* Find(const std::string& name);
    const Value* Find(const std::string& name) const;
    Value& Slot(const std::string& name, ShaderPropertyType type);

    Shader* _shader = nullptr;
    bool _shaderMissing = false;
    int _renderQueue = -1;
    std::vector<Value> _values;  // few per material: a flat list is fastest
};

}  // namespace engine
