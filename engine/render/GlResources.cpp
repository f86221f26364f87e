/*
 * Builds the GL objects behind meshes, textures, render textures and shaders on first use and
 * refreshes them when the resource's version counter has moved on. Each lookup goes through Slot,
 * which finds or replaces the object kept in the resource's own GpuSlot, then compares versions
 * and returns early when nothing changed. Changed data is repacked on the CPU and uploaded, or for
 * shaders assembled into GLSL and compiled. A weak reference to the context token lets destructors
 * tell whether their GL names still exist. Uploads change the current GL bindings, while early
 * returns leave them alone, so callers cannot rely on what is bound afterwards.
 */
#include "engine/render/GlResources.h"

#include <algorithm>
#include <cstring>

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Interleaved vertex: position, normal, uv, colour (bytes).
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};
// Attribute stride and offsets come from this layout: 12 + 12 + 8 + 4 = 36 bytes, with no padding.
static_assert(sizeof(PackedVertex) == 36);

// Adding 0.5 before the cast rounds to nearest instead of truncating: 0.5 becomes 127.5 + 0.5 =
// 128. Values outside 0..1 are clamped first, so the cast cannot wrap.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Returns the slot's object if it has the wanted type and was made by this backend. An empty slot,
// another type or another backend's id leads to a fresh object with zero GL names, which the
// caller must fill. Assigning to the slot destroys the old object, whose destructor frees its GL
// names if its own context is still alive.
template <class T>
T* Slot(GpuSlot& slot, std::uint64_t backendId, const GlContextToken& token) {
    auto* existing = dynamic_cast<T*>(slot.get());
    if (existing && existing->backendId == backendId) return existing;
    auto fresh = std::make_unique<T>();
    fresh->backendId = backendId;
    fresh->context = token;
    T* raw = fresh.get();
    slot = std::move(fresh);
    return raw;
}

// A mipmap filter on a texture without mip levels makes it incomplete and it samples as black, so
// Trilinear falls back to GL_LINEAR when there are none.
GLenum MinFilter(FilterMode mode, bool mipmaps) {
    if (mode == FilterMode::Point) return mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    if (!mipmaps) return GL_LINEAR;
    return mode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

// Turns shader properties into GLSL uniform lines. A colour and a vector both become vec4. Names
// the common declarations already hold are skipped, since they would be declared twice.
std::string PropertyDeclarations(const std::vector<ShaderProperty>& properties) {
    std::string out;
    for (const auto& p : properties) {
        if (p.name == "_MainTex_ST" || p.name == "_MainTex_TexelSize") continue;  // always declared
        switch (p.type) {
            case ShaderPropertyType::Float: out += "uniform float " + p.name + ";\n"; break;
            case ShaderPropertyType::Color:
            case ShaderPropertyType::Vector: out += "uniform vec4 " + p.name + ";\n"; break;
            case ShaderPropertyType::Texture: out += "uniform sampler2D " + p.name + ";\n"; break;
        }
    }
    return out;
}

// Returns the shader object, or 0 with the compiler's message in `log`. The failed object is
// deleted here, so the caller has nothing to free.
GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
    GLuint id = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(id, 1, &text, nullptr);
    glCompileShader(id);
    GLint ok = 0;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[4096] = {};
        glGetShaderInfoLog(id, sizeof buffer, nullptr, buffer);
        log = buffer;
        glDeleteShader(id);
        return 0;
    }
    return id;
}

}  // namespace

// Once the token has expired the names died with their context, and deleting them could hit
// unrelated objects of a newer context that reuses the same numbers. The other destructors here
// follow the same rule.
GlMesh::~GlMesh() {
    if (!context.lock()) return;
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ebo) glDeleteBuffers(1, &ebo);
}

GlTexture::~GlTexture() {
    if (context.lock() && id) glDeleteTextures(1, &id);
}

GlRenderTarget::~GlRenderTarget() {
    if (!context.lock()) return;
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
}

// GlProgram has no destructor and is copied freely, so program ids are released here or when
// Program() rebuilds the list.
GlShaderPrograms::~GlShaderPrograms() {
    if (!context.lock()) return;
    for (auto& p : passes) {
        if (p.id) glDeleteProgram(p.id);
    }
}

// Looks a location up once and caches it, including -1 for a name the program does not use, so
// absent properties do not query GL again. The cache belongs to this link of the program; a
// rebuild starts with an empty one.
GLint GlProgram::Uniform(const std::string& name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    const GLint location = glGetUniformLocation(id, name.c_str());
    uniforms.emplace(name, location);
    return location;
}

GlResources::GlResources(std::uint64_t backendId, GlContextToken token, bool gles)
    : _backendId(backendId), _token(std::move(token)), _gles(gles) {}

// Uploads when there is no vertex array yet or the version differs. Testing `vao` as well covers a
// fresh object whose version 0 might equal the mesh's.
GlMesh* GlResources::Mesh(const engine::Mesh& mesh) {
    GlMesh* gl = Slot<GlMesh>(mesh.gpuSlot(), _backendId, _token);
    if (gl->vao && gl->version == mesh.version()) return gl;
    if (!gl->vao) {
        glGenVertexArrays(1, &gl->vao);
        glGenBuffers(1, &gl->vbo);
        glGenBuffers(1, &gl->ebo);
        // The vertex array records the attribute setup and the element buffer binding that follow,
        // so it has to be bound first.
        glBindVertexArray(gl->vao);
        glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
        const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
        glEnableVertexAttribArray(3);
        // GL_TRUE normalises the bytes, so the shader reads 255 as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
        // Slots 4 to 7 advance once per instance instead of once per vertex. They are enabled
        // without a pointer here; BindInstanceMatrices must supply one before an instanced draw.
        for (GLuint i = 4; i < 8; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->ebo);
    } else {
        // The element buffer comes back with the vertex array, but the GL_ARRAY_BUFFER binding is
        // not part of it and must be set again for the upload below.
        glBindVertexArray(gl->vao);
        glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
    }

    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    // A stream is used if it has one entry per vertex. Otherwise the whole mesh gets the default:
    // an up normal, zero uv or white.
    const bool hasN = n.size() == v.size(), hasUv = uv.size() == v.size(), hasC = c.size() == v.size();
    // Scratch storage kept between uploads, so rewriting a dynamic mesh every frame
    // allocates nothing once it has been uploaded at its size.
    _vertexScratch.resize(v.size() * sizeof(PackedVertex));
    for (std::size_t i = 0; i < v.size(); ++i) {
        PackedVertex p;
        std::memcpy(p.position, &v[i], sizeof p.position);
        const Vector3 normal = hasN ? n[i] : Vector3(0, 1, 0);
        std::memcpy(p.normal, &normal, sizeof p.normal);
        const Vector2 t = hasUv ? uv[i] : Vector2(0.0f);
        std::memcpy(p.uv, &t, sizeof p.uv);
        const Color col = hasC ? c[i] : Color(1.0f);
        p.color[0] = ToByte(col.r);
        p.color[1] = ToByte(col.g);
        p.color[2] = ToByte(col.b);
        p.color[3] = ToByte(col.a);
        std::memcpy(&_vertexScratch[i * sizeof(PackedVertex)], &p, sizeof p);
    }
    const GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // Replaces the buffer's storage under the same name, so the vertex count may change while the
    // attribute pointers stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexScratch.size()), _vertexScratch.data(), usage);

    // Triangles with an index past the vertices are dropped here, once per upload.
    std::vector<std::uint32_t>& indices = _indexScratch;
    indices.clear();
    gl->submeshes.clear();
    const auto count = static_cast<std::uint32_t>(v.size());
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        GlMesh::Range range;
        // Submeshes share one index buffer, so each range starts where the indices kept so far
        // end.
        range.offsetBytes = indices.size() * sizeof(std::uint32_t);
        // Leftover indices that do not fill a triangle are ignored: with 7 indices, triangles
        // start at 0 and 3 and the last index is unused.
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            if (tris[i] >= count || tris[i + 1] >= count || tris[i + 2] >= count) continue;
            indices.insert(indices.end(), {tris[i], tris[i + 1], tris[i + 2]});
        }
        // Counts what was kept, not what the submesh listed. If the first submesh kept 6 indices,
        // the second starts at byte 24; with 9 indices in total its count is 9 - 24 / 4 = 3. A
        // submesh that keeps none still gets a range, so range numbers match submesh numbers.
        range.count = static_cast<GLsizei>(indices.size() - range.offsetBytes / sizeof(std::uint32_t));
        gl->submeshes.push_back(range);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), usage);
    gl->version = mesh.version();
    return gl;
}

// Acts on the vertex array bound at the time, so bind the mesh's first. A mat4 takes four vec4
// slots of 16 bytes, hence the stride of 64. The offset selects the first instance: at 128, the
// third matrix, attribute 6 reads from 128 + 2 * 16 = 160.
void GlResources::BindInstanceMatrices(GLuint buffer, std::size_t offsetBytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint i = 0; i < 4; ++i) {
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 64, reinterpret_cast<void*>(offsetBytes + i * 16));
    }
}

// Sets parameters on whichever texture is bound to GL_TEXTURE_2D, so the caller binds it first.
void GlResources::ApplySampler(const Texture& texture, bool mipmaps) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(MinFilter(texture.filterMode(), mipmaps)));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Pixels and sampler settings have separate versions, so changing a filter or wrap mode does not
// upload the pixels again. The texture is left bound on the active unit.
GLuint GlResources::UploadTexture2D(const Texture2D& texture, GlTexture& gl) {
    if (!gl.id) glGenTextures(1, &gl.id);
    glBindTexture(GL_TEXTURE_2D, gl.id);
    if (gl.version != texture.version()) {
        // GL's first row is the bottom one; the texture's first row is its top.
        const int w = texture.width(), h = texture.height();
        const auto& src = texture.rawData();
        std::vector<std::uint8_t> flipped(src.size());
        const std::size_t row = static_cast<std::size_t>(w) * 4;
        for (int y = 0; y < h; ++y) {
            // Row y lands in row h - 1 - y: with a height of 4, row 0 goes to row 3.
            std::memcpy(&flipped[static_cast<std::size_t>(h - 1 - y) * row], &src[static_cast<std::size_t>(y) * row], row);
        }
        // Unpack alignment is context-wide state. Setting it to 1 makes GL read the rows as
        // tightly packed, whatever was set before.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        if (texture.mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
        gl.version = texture.version();
        // New pixels may come with a different mipmap choice, which affects the minifying filter.
        // Clearing this makes the check below apply the sampler again for a texture whose sampler
        // version is not 0.
        gl.samplerVersion = 0;
    }
    if (gl.samplerVersion != texture.samplerVersion()) {
        ApplySampler(texture, texture.mipmaps());
        gl.samplerVersion = texture.samplerVersion();
    }
    return gl.id;
}

// Returns 0, GL's name for no texture, when the texture is neither a Texture2D nor a
// RenderTexture.
GLuint GlResources::TextureId(const Texture& texture) {
    if (const auto* t2d = dynamic_cast<const Texture2D*>(&texture)) {
        GlTexture* gl = Slot<GlTexture>(texture.gpuSlot(), _backendId, _token);
        return UploadTexture2D(*t2d, *gl);
    }
    if (const auto* rt = dynamic_cast<const RenderTexture*>(&texture)) {
        GlRenderTarget* target = Target(*rt);
        if (!target) return 0;
        // Target() already applies the sampler when it rebuilds, so this catches filter or wrap
        // changes made without a resize. A render target has just level 0, hence no mipmaps.
        if (target->samplerVersion != rt->samplerVersion()) {
            glBindTexture(GL_TEXTURE_2D, target->color);
            ApplySampler(*rt, false);
            target->samplerVersion = rt->samplerVersion();
        }
        return target->color;
    }
    return 0;
}

// Makes the framebuffer once and reallocates its storage when the size version changes, keeping
// the same GL names. After a rebuild this framebuffer stays bound, so callers must bind the one
// they mean to draw into.
GlRenderTarget* GlResources::Target(const RenderTexture& texture) {
    GlRenderTarget* gl = Slot<GlRenderTarget>(texture.gpuSlot(), _backendId, _token);
    if (gl->fbo && gl->sizeVersion == texture.sizeVersion()) return gl;
    if (!gl->fbo) {
        glGenFramebuffers(1, &gl->fbo);
        glGenTextures(1, &gl->color);
        if (texture.depth() > 0) glGenRenderbuffers(1, &gl->depth);
    }
    gl->width = texture.width();
    gl->height = texture.height();
    glBindTexture(GL_TEXTURE_2D, gl->color);
    // Null data allocates storage without filling it; the contents are undefined until something
    // clears or draws the target.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gl->width, gl->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampler(texture, false);
    gl->samplerVersion = texture.samplerVersion();
    glBindFramebuffer(GL_FRAMEBUFFER, gl->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl->color, 0);
    if (gl->depth) {
        glBindRenderbuffer(GL_RENDERBUFFER, gl->depth);
        // Depth with stencil: the stencil marks the pixels silhouettes may not cover.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, gl->width, gl->height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gl->depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        services::Log::Error("render texture " + std::to_string(gl->width) + "x" + std::to_string(gl->height) +
                             " is incomplete (status " + std::to_string(status) + ")");
    }
    // Recorded even when the framebuffer is incomplete, so the error is logged once per size
    // change and not on each use.
    gl->sizeVersion = texture.sizeVersion();
    return gl;
}

// Assembles both stages as version header, declarations, optional standard interface, then body;
// GLSL requires #version to come first. On failure it logs, frees what it made and returns a
// program with `failed` set and id 0. On success the caller owns the id and must delete it.
GlProgram GlResources::MakeProgram(const std::string& name, ShaderKind kind, const std::vector<ShaderProperty>& properties,
                                   const std::string& vertexBody, const std::string& fragmentBody,
                                   bool standardInterface) {
    const std::string header = _gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                       "precision highp sampler2DShadow;\n"
                                     : "#version 330 core\n";
    const std::string declarations = std::string(BuiltinShaders::CommonDeclarations()) + PropertyDeclarations(properties);
    std::string vertex = header + declarations;
    std::string fragment = header + declarations;
    if (standardInterface) {
        vertex += BuiltinShaders::VertexInterface(kind);
        fragment += BuiltinShaders::FragmentInterface(kind);
    }
    vertex += vertexBody;
    fragment += fragmentBody;

    GlProgram program;
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
    if (!vs) {
        services::Log::Error("shader '" + name + "': vertex stage does not compile: " + log);
        program.failed = true;
        return program;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        services::Log::Error("shader '" + name + "': fragment stage does not compile: " + log);
        program.failed = true;
        return program;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glLinkProgram(program.id);
    // Attached shaders are only marked for deletion here; GL frees them together with the program,
    // so a failed link leaks nothing either.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[4096] = {};
        glGetProgramInfoLog(program.id, sizeof buffer, nullptr, buffer);
        services::Log::Error("shader '" + name + "' does not link: " + buffer);
        glDeleteProgram(program.id);
        program.id = 0;
        program.failed = true;
        return program;
    }
    auto& u = program.common;
    // Locations are valid only after a successful link. Uniforms the linker dropped give -1, which
    // glUniform calls silently ignore.
    const auto loc = [&](const char* uniform) { return glGetUniformLocation(program.id, uniform); };
    u.viewProj = loc("u_viewProj");
    u.view = loc("u_view");
    u.shadowViewProj = loc("u_shadowViewProj");
    u.cameraPosition = loc("u_cameraPosition");
    u.cameraForward = loc("u_cameraForward");
    u.cameraRight = loc("u_cameraRight");
    u.cameraUp = loc("u_cameraUp");
    u.sunDirection = loc("u_sunDirection");
    u.sunColor = loc("u_sunColor");
    u.ambient = loc("u_ambient");
    u.shadowStrength = loc("u_shadowStrength");
    u.shadowParams = loc("u_shadowParams");
    u.shadowMap = loc("u_shadowMap");
    u.fogParams = loc("u_fogParams");
    u.fogColor = loc("u_fogColor");
    u.time = loc("u_time");
    u.screenSize = loc("u_screenSize");
    u.mainTexST = loc("_MainTex_ST");
    u.mainTexTexelSize = loc("_MainTex_TexelSize");
    return program;
}

// Compiles all passes together when the shader's version or pass count changes. The returned
// pointer refers into `passes`, so a later rebuild of the same shader invalidates it.
GlProgram* GlResources::Program(const Shader& shader, int pass) {
    GlShaderPrograms* gl = Slot<GlShaderPrograms>(shader.gpuSlot(), _backendId, _token);
    if (gl->version != shader.version() || gl->passes.size() != static_cast<std::size_t>(shader.passCount())) {
        for (auto& p : gl->passes) {
            if (p.id) glDeleteProgram(p.id);
        }
        gl->passes.clear();
        for (int i = 0; i < shader.passCount(); ++i) {
            const ShaderPass& sp = shader.pass(i);
            const std::string vertexBody = sp.vertexSource.empty() ? BuiltinShaders::StandardVertex(shader.kind()) : sp.vertexSource;
            // A failed pass is stored too, which keeps indices equal to pass numbers and stops it
            // from being compiled again until the shader changes.
            gl->passes.push_back(MakeProgram(shader.name(), shader.kind(), shader.properties(), vertexBody,
                                             sp.fragmentSource, true));
        }
        gl->version = shader.version();
    }
    if (pass < 0 || pass >= static_cast<int>(gl->passes.size())) return nullptr;
    GlProgram& program = gl->passes[static_cast<std::size_t>(pass)];
    return program.failed ? nullptr : &program;
}

}  // namespace engine
