/*
 * Keeps a shader's property values in one list searched by name. Setters go through Slot, which
 * finds or appends the entry; the number and colour getters look in that list first, then take the
 * shader's declared default, then zero. Those getters read _shader directly, so both constructors
 * set it through SetShader and its "Standard" fallback.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace engine {

Material::Material(Shader* shader) { SetShader(shader); }

Material::Material(const std::string& shaderName) {
    SetShader(Shader::Find(shaderName));
    name = shaderName;
}

std::shared_ptr<Material> Material::Solid(const Color& color) {
    auto material = std::make_shared<Material>("Standard");
    material->SetColor(color);
    return material;
}

void Material::SetShader(Shader* shader) {
    _shaderMissing = shader == nullptr;
    _shader = shader ? shader : Shader::Find("Standard");
}

Material::Value* Material::Find(const std::string& name) {
    for (auto& v : _values) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

const Material::Value* Material::Find(const std::string& name) const {
    for (const auto& v : _values) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

// Each name has one entry, so setting it again overwrites the value and its type. The returned
// reference lasts only until the next new name, because push_back may move the list.
Material::Value& Material::Slot(const std::string& name, ShaderPropertyType type) {
    Value* v = Find(name);
    if (!v) {
        _values.push_back(Value{name, type, Vector4(0.0f), nullptr, nullptr});
        v = &_values.back();
    }
    v->type = type;
    return *v;
}

void Material::SetFloat(const std::string& name, float value) {
    Slot(name, ShaderPropertyType::Float).vector = Vector4(value, 0.0f, 0.0f, 0.0f);
}

float Material::GetFloat(const std::string& name) const {
    if (const Value* v = Find(name)) return v->vector.x;
    if (const ShaderProperty* p = _shader->FindProperty(name)) return p->defaultValue.x;
    return 0.0f;
}

void Material::SetColor(const std::string& name, const Color& value) { Slot(name, ShaderPropertyType::Color).vector = value; }

Color Material::GetColor(const std::string& name) const {
    if (const Value* v = Find(name)) return v->vector;
    if (const ShaderProperty* p = _shader->FindProperty(name)) return p->defaultValue;
    return Color(0.0f);
}

void Material::SetVector(const std::string& name, const Vector4& value) {
    Slot(name, ShaderPropertyType::Vector).vector = value;
}

Vector4 Material::GetVector(const std::string& name) const { return GetColor(name); }

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    Value& v = Slot(name, ShaderPropertyType::Texture);
    // The raw pointer has to be read before the move, which leaves the parameter empty.
    v.texture = texture.get();
    v.keepAlive = std::move(texture);
}

void Material::SetTexture(const std::string& name, Texture* texture) {
    Value& v = Slot(name, ShaderPropertyType::Texture);
    v.texture = texture;
    // Drops ownership of a texture set earlier through the shared overload.
    v.keepAlive.reset();
}

// Unlike the number getters this has no shader fallback, so HasProperty can be true while this
// returns null.
Texture* Material::GetTexture(const std::string& name) const {
    const Value* v = Find(name);
    return v ? v->texture : nullptr;
}

bool Material::HasProperty(const std::string& name) const {
    return Find(name) != nullptr || _shader->FindProperty(name) != nullptr;
}

void Material::SetMainTextureScale(const Vector2& scale) {
    Vector4 st = HasProperty("_MainTex_ST") ? GetVector("_MainTex_ST") : Vector4(1, 1, 0, 0);
    SetVector("_MainTex_ST", Vector4(scale, st.z, st.w));
}

void Material::SetMainTextureOffset(const Vector2& offset) {
    // Without the (1, 1, 0, 0) fallback an unknown name would read as zeros and the scale would be
    // lost. An offset of (0.5, 0) then gives (1, 1, 0.5, 0).
    Vector4 st = HasProperty("_MainTex_ST") ? GetVector("_MainTex_ST") : Vector4(1, 1, 0, 0);
    SetVector("_MainTex_ST", Vector4(st.x, st.y, offset));
}

}  // namespace engine
