/*
 * Keeps shaders and global values in two name-keyed maps that are created, with the built-in
 * shaders, on first use. Registering a known name rewrites the existing object, while a new name
 * adds one. The version number and the emptied GPU slot then show that the old program is out of
 * date.
 */
#include "engine/render/Shader.h"

#include <mutex>

#include "engine/render/BuiltinShaders.h"

namespace engine {

namespace {

struct Registry {
    // Held by pointer and not erased by any function here, so a Shader* from Find or Register
    // stays good.
    std::map<std::string, std::unique_ptr<Shader>> shaders;
    std::map<std::string, Vector4> globals;
};

Registry& TheRegistry() {
    static Registry registry;
    static std::once_flag builtins;
    // Callers arriving together on first use wait until the built-ins are in, so none sees a
    // half-filled map.
    std::call_once(builtins, [] {
        for (auto& desc : BuiltinShaders::Descriptions()) {
            // Copied first, because the description, name included, is moved from in the next
            // statement.
            auto name = desc.name;
            registry.shaders[name] = std::make_unique<Shader>(std::move(desc));
        }
    });
    return registry;
}

}  // namespace

Shader::Shader(ShaderDesc desc) : _desc(std::move(desc)) {
    // At least one pass must exist, since pass() falls back to the first.
    if (_desc.passes.empty()) _desc.passes.emplace_back();
}

Shader* Shader::Find(const std::string& name) {
    auto& r = TheRegistry();
    auto it = r.shaders.find(name);
    return it == r.shaders.end() ? nullptr : it->second.get();
}

Shader* Shader::Register(ShaderDesc desc) {
    auto& r = TheRegistry();
    auto it = r.shaders.find(desc.name);
    if (it != r.shaders.end()) {
        Shader& existing = *it->second;
        // Replacing the description bypasses the constructor, so the rule of at least one pass is
        // applied again below.
        existing._desc = std::move(desc);
        if (existing._desc.passes.empty()) existing._desc.passes.emplace_back();
        ++existing._version;
        // Drops the GPU data made for the old program; the shader object and its serial stay the
        // same.
        existing._gpu.reset();
        return &existing;
    }
    auto name = desc.name;
    auto& slot = r.shaders[name];
    slot = std::make_unique<Shader>(std::move(desc));
    return slot.get();
}

std::vector<std::string> Shader::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, shader] : TheRegistry().shaders) names.push_back(name);
    return names;
}

void Shader::SetGlobalFloat(const std::string& name, float value) {
    TheRegistry().globals[name] = Vector4(value, 0.0f, 0.0f, 0.0f);
}

void Shader::SetGlobalVector(const std::string& name, const Vector4& value) { TheRegistry().globals[name] = value; }

// The pointer survives the adding of other globals and sees later changes to this one, but dangles
// after ClearGlobals().
const Vector4* Shader::FindGlobal(const std::string& name) {
    auto& globals = TheRegistry().globals;
    auto it = globals.find(name);
    return it == globals.end() ? nullptr : &it->second;
}

void Shader::ClearGlobals() { TheRegistry().globals.clear(); }

const ShaderProperty* Shader::FindProperty(const std::string& name) const {
    for (const auto& p : _desc.properties) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

std::string Shader::GetTag(const std::string& key) const {
    auto it = _desc.tags.find(key);
    return it == _desc.tags.end() ? std::string() : it->second;
}

const ShaderPass& Shader::pass(int index) const {
    // With two passes, both pass(-1) and pass(2) return the first.
    if (index < 0 || index >= passCount()) return _desc.passes.front();
    return _desc.passes[static_cast<std::size_t>(index)];
}

}  // namespace engine
