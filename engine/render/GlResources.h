#pragma once
// The OpenGL objects behind the engine's resources (meshes, textures, render textures,
// shader programs), kept in each resource's GpuSlot. They free their GL objects when
// the resource goes, unless the context that made them is already gone. Part of the
// OpenGL backend; include only from its sources.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Shader.h"

namespace engine {

class Mesh;
class RenderTexture;
class Texture;
class Texture2D;

// Shared by the backend and its resources; expires with the backend's context.
using GlContextToken = std::shared_ptr<int>;

struct GlMesh final : GpuResource {
    ~GlMesh() override;
    std::weak_ptr<int> context;
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::uint64_t version = 0;
    struct Range {
        std::size_t offsetBytes = 0;
        GLsizei count = 0;
    };
    std::vector<Range> submeshes;
};

struct GlTexture final : GpuResource {
    ~GlTexture() override;
    std::weak_ptr<int> context;
    GLuint id = 0;
    std::uint64_t version = 0;
    std::uint64_t samplerVersion = 0;
};

struct GlRenderTarget final : GpuResource {
    ~GlRenderTarget() override;
    std::weak_ptr<int> context;
    GLuint fbo = 0, color = 0, depth = 0;
    std::uint64_t sizeVersion = 0;
    std::uint64_t samplerVersion = 0;
    int width = 0, height = 0;
};

// Locations of the engine's uniforms in one program (-1 when unused).
struct GlCommonUniforms {
    GLint viewProj = -1, view = -1, shadowViewProj = -1, cameraPosition = -1, cameraForward = -1, cameraRight = -1;
    GLint cameraUp = -1;
    GLint sunDirection = -1, sunColor = -1, ambient = -1, shadowStrength = -1, shadowParams = -1, shadowMap = -1;
    GLint fogParams = -1, fogColor = -1, time = -1, screenSize = -1, mainTexST = -1, mainTexTexelSize = -1;
};

struct GlProgram {
    GLuint id = 0;
    bool failed = false;
    GlCommonUniforms common;
    std::unordered_map<std::string, GLint> uniforms;  // material properties by name
    std::uint64_t passSerial = 0;                     // last camera pass its common uniforms were set for
    GLint Uniform(const std::string& name);
};

struct GlShaderPrograms final : GpuResource {
    ~GlShaderPrograms() override;
    std::weak_ptr<int> context;
    std::uint64_t version = 0;
    std::vector<GlProgram> passes;
};

class GlResources {
public:
    GlResources(std::uint64_t backendId, GlContextToken token, bool gles);

    // Each brings the resource's GL side up to date, making it if needed.
    GlMesh* Mesh(const engine::Mesh& mesh);
    // A texture to sample; nullptr for a texture that cannot be used.
    GLuint TextureId(const Texture& texture);
    GlRenderTarget* Target(const RenderTexture& texture);
    // A compiled program of the shader's pass, or nullptr when it does not compile.
    GlProgram* Program(const Shader& shader, int pass);
    // A program from sources, for the backend's own passes.
    GlProgram MakeProgram(const std::string& name, ShaderKind kind, const std::vector<ShaderProperty>& properties,
                          const std::string& vertexBody, const std::string& fragmentBody, bool standardInterface);

    // Instance attributes 4..7 (a mat4 per instance) of a mesh's vertex array.
    static void BindInstanceMatrices(GLuint buffer, std::size_t offsetBytes);

    bool gles() const { return _gles; }

private:
    GLuint UploadTexture2D(const Texture2D& texture, GlTexture& gl);
    void ApplySampler(const Texture& texture, bool mipmaps);

    std::uint64_t _backendId;
    GlContextToken _token;
    bool _gles;
    std::vector<std::uint8_t> _vertexScratch;   // packed vertices of the mesh being uploaded
    std::vector<std::uint32_t> _indexScratch;   // its indices
};

}  // namespace engine
