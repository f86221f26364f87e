/*
 * Draws CameraPass data, image effects and 2D quads through OpenGL, into the window or a
 * RenderTexture. CreateGlBackend loads the function table and runs Init, which builds the
 * programs, buffers and vertex arrays that later draws share. BeginFrame resets the cached GL
 * state and clears the window, the draw methods follow, and Present swaps. DrawCamera uploads the
 * pass's matrices once and its steps draw from offsets into that buffer. GlState remembers what
 * was last set, so the states it tracks have to be changed through it.
 */
#include "engine/render/GlBackend.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/render/BuiltinShaders.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlResources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/services/CrashReport.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Gives each backend in the process its own id, starting at 1; atomic, so two made on different
// threads cannot share one.
std::atomic<std::uint64_t> g_nextBackendId{1};

constexpr GLint kShadowUnit = 0;     // the shadow map always sits on unit 0
// Material textures count up from here: two textures take units 1 and 2, and the shadow map's unit
// is left alone.
constexpr GLint kFirstMaterialUnit = 1;
// Metres a renderer must lie behind the world's surface before its silhouette shows:
// parts touching the ground (tyres pressed into it, a body resting on a kerb) are in
// plain view, not hidden.
constexpr float kSilhouetteMargin = 0.2f;

// Render state set only when it changes.
class GlState {
public:
    // Forgets what was set, so the next call of each setter reaches GL whatever the context's real
    // state is. Needed after anything outside this class may have changed that state.
    void Reset() { *this = GlState(); }
    // Skips the GL call when the mode is already set. While _blendKnown is false the real state is
    // unknown, so the first call goes through even if the mode equals the stored default. The
    // depth and cull setters work the same way.
    void Blend(BlendMode mode) {
        if (_blendKnown && mode == _blend) return;
        _blendKnown = true;
        _blend = mode;
        if (mode == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        switch (mode) {
            // The alpha channel has its own factors so that coverage adds up: 0.5 drawn over 0.5
            // gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
            case BlendMode::AlphaBlend: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
            // Adds the colour, scaled by its alpha, and keeps the target's alpha as it was.
            case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
            // The colour already has its alpha multiplied in, so the source factor is one.
            case BlendMode::Premultiplied: glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
            case BlendMode::Opaque: break;
        }
    }
    void DepthWrite(bool on) {
        if (_zWriteKnown && on == _zWrite) return;
        _zWriteKnown = true;
        _zWrite = on;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    void DepthTest(bool on) {
        if (_zTestKnown && on == _zTest) return;
        _zTestKnown = true;
        _zTest = on;
        if (on) glEnable(GL_DEPTH_TEST); else glDisable(GL_DEPTH_TEST);
    }
    void Cull(CullMode mode) {
        if (_cullKnown && mode == _cull) return;
        _cullKnown = true;
        _cull = mode;
        if (mode == CullMode::Off) {
            glDisable(GL_CULL_FACE);
            return;
        }
        glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    void Program(GLuint id) {
        // No known flag is needed: after Reset the cached id is 0, and a real program's id is
        // never 0.
        if (id == _program) return;
        _program = id;
        glUseProgram(id);
    }
    void Apply(const ShaderPass& pass) {
        Blend(pass.blend);
        DepthWrite(pass.zWrite);
        DepthTest(pass.zTest);
        Cull(pass.cull);
    }

private:
    BlendMode _blend = BlendMode::Opaque;
    bool _blendKnown = false;
    bool _zWrite = true, _zWriteKnown = false;
    bool _zTest = true, _zTestKnown = false;
    CullMode _cull = CullMode::Back;
    bool _cullKnown = false;
    GLuint _program = 0;
};

// A location of -1 means the program has no such uniform, and the call is skipped. GL_FALSE takes
// the matrix column by column, as it lies in memory.
void SetMatrix(GLint location, const Matrix4x4& m) {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]);
}
void SetVec3(GLint location, const Vector3& v) {
    if (location >= 0) glUniform3f(location, v.x, v.y, v.z);
}
void SetVec4(GLint location, const Vector4& v) {
    if (location >= 0) glUniform4f(location, v.x, v.y, v.z, v.w);
}

// Keeps a reference to the window and uses it even in its destructor, so the window has to outlive
// it. Its GL calls need the window's context to be current.
class GlBackend final : public RenderBackend {
public:
    GlBackend(Window& window, bool gles)
        : _window(window),
          _id(g_nextBackendId++),
          _token(std::make_shared<int>(0)),
          _resources(_id, _token, gles) {}

    ~GlBackend() override {
        // GL deletes act on the current context, so this one's is made current first. The zero
        // tests below cover a backend whose Init stopped before everything was made. Members are
        // destroyed after this body, when the token is already reset.
        _window.MakeCurrent();
        if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
        if (_particleBuffer) glDeleteBuffers(1, &_particleBuffer);
        if (_quadBuffer) glDeleteBuffers(1, &_quadBuffer);
        if (_screenBuffer) glDeleteBuffers(1, &_screenBuffer);
        for (GLuint vao : {_emptyVao, _particleVao, _screenVao}) {
            if (vao) glDeleteVertexArrays(1, &vao);
        }
        if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
        if (_shadowMap) glDeleteTextures(1, &_shadowMap);
        if (_shadowProgram.id) glDeleteProgram(_shadowProgram.id);
        if (_silhouetteProgram.id) glDeleteProgram(_silhouetteProgram.id);
        _token.reset();  // resources still alive skip their GL deletes from here on
    }

    // Builds what does not depend on a scene. It has to run after gl::Load; on false, error says
    // what failed and the backend is not usable.
    bool Init(std::string& error) {
        _renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        _renderer += std::string(" | ") + (version ? version : "?");
        _shadowProgram = _resources.MakeProgram("shadow caster", ShaderKind::Surface, {}, BuiltinShaders::ShadowVertex(),
                                                BuiltinShaders::ShadowFragment(), false);
        if (_shadowProgram.failed) {
            error = "the shadow-map shader does not compile on this driver (" + _renderer + ")";
            return false;
        }
        _silhouetteProgram = _resources.MakeProgram("silhouette", ShaderKind::Surface, {}, BuiltinShaders::SilhouetteVertex(),
                                                    BuiltinShaders::SilhouetteFragment(), false);
        if (_silhouetteProgram.failed) {
            error = "the silhouette shader does not compile on this driver (" + _renderer + ")";
            return false;
        }
        _silhouetteColor = _silhouetteProgram.Uniform("u_silhouetteColor");
        _silhouetteLift = _silhouetteProgram.Uniform("u_silhouetteLift");
        glGenBuffers(1, &_instanceBuffer);
        glGenBuffers(1, &_particleBuffer);
        glGenBuffers(1, &_quadBuffer);
        glGenBuffers(1, &_screenBuffer);
        glGenVertexArrays(1, &_emptyVao);

        // Billboard corners, drawn as a 4-vertex strip per particle.
        const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
        // The pointer calls record whichever buffer is bound at that moment, hence the order: the
        // corner buffer for attribute 0, then the particle buffer for attributes 4 and 5.
        glGenVertexArrays(1, &_particleVao);
        glBindVertexArray(_particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
        // 32 bytes per particle, as DrawParticles writes them: position and size at byte 0, colour
        // at byte 16. Divisor 1 holds them still over the four corners of one particle.
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 32, nullptr);
        glVertexAttribDivisor(4, 1);
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
        glVertexAttribDivisor(5, 1);

        glGenVertexArrays(1, &_screenVao);
        glBindVertexArray(_screenVao);
        glBindBuffer(GL_ARRAY_BUFFER, _screenBuffer);
        // Matches the 8 floats per vertex that DrawScreenList writes: position at byte 0, uv at
        // byte 8, colour at byte 16.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 32, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(8));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
        glBindVertexArray(0);

        // The map has to exist from the start, because DrawCamera binds it even for a pass without
        // shadows. 2048 is also SunShadow's default size, so a pass that keeps it needs no new
        // storage.
        EnsureShadowMap(2048);
        glFrontFace(GL_CW);  // the mirrored view turns outward faces clockwise on screen
        glDepthFunc(GL_LEQUAL);
        _state.Reset();
        // One check covers the whole set-up above, since a GL error waits until it is read.
        if (glGetError() != GL_NO_ERROR) {
            error = "OpenGL reported an error while setting up (" + _renderer + ")";
            return false;
        }
        return true;
    }

    bool isNull() const override { return false; }
    std::string rendererName() const override { return _renderer; }
    Vector2Int drawableSize() const override { return _window.drawableSize(); }
    Vector2Int windowSize() const override { return _window.windowSize(); }
    bool fullscreen() const override { return _window.fullscreen(); }
    void SetFullscreen(bool fullscreen) override { _window.SetFullscreen(fullscreen); }
    void SetWindowSize(int width, int height) override { _window.SetSize(width, height); }
    int drawCalls() const override { return _drawCalls; }

    void BeginFrame() override {
        _window.MakeCurrent();
        _drawCalls = 0;
        _state.Reset();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const Vector2Int size = drawableSize();
        glViewport(0, 0, size.x, size.y);
        // A scissor rectangle or colour mask left from earlier would limit the clear below, so
        // both are opened up first.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Reaches GL because of the reset above; with depth writes off, the clear would leave the
        // last frame's depth in place.
        _state.DepthWrite(true);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Runs the steps in a fixed order. Silhouettes need the finished opaque depth and its stencil
    // marks, and the blended particles and transparent surfaces go over both. The pass is only
    // pointed to while this runs, so it need not outlive the call.
    void DrawCamera(const CameraPass& pass) override {
        // A new serial makes each program take the camera's uniforms again on its first use in
        // this pass.
        ++_passSerial;
        _pass = &pass;
        // Decided before the upload, which leaves the casters' matrices out when no shadow is
        // drawn.
        _shadowOn = pass.hasSun && pass.shadow.enabled && !pass.shadow.casters.empty();
        UploadInstances(pass);
        if (_shadowOn) DrawShadowMap(pass);

        BindTarget(pass.target);
        const Vector4 vp = pass.viewport;
        const auto x = static_cast<GLint>(vp.x), y = static_cast<GLint>(vp.y);
        const auto w = static_cast<GLsizei>(vp.z), h = static_cast<GLsizei>(vp.w);
        glViewport(x, y, w, h);
        // glClear ignores the viewport, so the scissor keeps it inside this camera's rectangle and
        // the rest of the target stays as it is.
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        GLbitfield clear = 0;
        // Both of these fill with the background colour. Other flags leave the colour alone, and
        // only Nothing keeps the depth too.
        if (pass.clearFlags == CameraClearFlags::Skybox || pass.clearFlags == CameraClearFlags::SolidColor) {
            glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        if (pass.clearFlags != CameraClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
        _marking = !pass.silhouettes.empty();
        // Marks left by an earlier camera would hide this one's silhouettes.
        if (_marking) clear |= GL_STENCIL_BUFFER_BIT;
        if (clear) {
            // The clear obeys the write masks, and an earlier draw may have left depth writes off.
            _state.DepthWrite(true);
            glStencilMask(0xFF);
            glClearStencil(0);
            glClear(clear);
        }
        // Left on, it would also cut off the next camera's shadow-map clear and any blit.
        glDisable(GL_SCISSOR_TEST);

        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, _shadowMap);
        if (_marking) {
            // Each opaque draw leaves in the stencil whether a silhouette renderer owns
            // the pixel now: 1 for those, 0 for the rest.
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xFF);
            // A fragment that loses the depth test keeps the old mark and one that wins replaces
            // it, so the mark ends up belonging to the last surface that won the pixel.
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            // Silhouettes of an earlier camera changed the stencil function, so the remembered
            // value no longer holds.
            _markRef = -1;
        }
        DrawItems(pass.opaque, _opaqueOffset);
        if (_marking) DrawSilhouettes(pass);
        // The transparent list goes through DrawItems as well and must not mark the stencil.
        _marking = false;
        DrawParticles(pass);
        DrawItems(pass.transparent, _transparentOffset);
        glBindVertexArray(0);
        if (pass.target) pass.target->MarkWritten();
        _pass = nullptr;
    }

    // Copies the source to the destination, or to the screen when that is null. With no material
    // and a RenderTexture source it is a framebuffer blit; otherwise one triangle is drawn per
    // shader pass. A material that is missing its shader, has the wrong kind or does not compile
    // falls back to the plain copy shader.
    void Blit(const Texture& source, RenderTexture* destination, const Material* material, int pass,
              const Vector4& screenViewport) override {
        // Reading and writing one texture in the same draw is undefined in GL.
        if (destination == &source) {
            services::Log::Warning("Graphics::Blit: source and destination are the same texture; nothing drawn");
            return;
        }
        const Vector2Int full = destination ? Vector2Int(destination->width(), destination->height()) : drawableSize();
        Vector4 vp = screenViewport;
        // A viewport without area stands for the whole destination.
        if (vp.z <= 0.0f || vp.w <= 0.0f) vp = Vector4(0, 0, full.x, full.y);
        const auto* sourceTarget = dynamic_cast<const RenderTexture*>(&source);
        if (!material && sourceTarget) {
            // A plain copy: the framebuffer blit is the cheapest path.
            GlRenderTarget* from = _resources.Target(*sourceTarget);
            BindTarget(destination);
            // BindTarget set both the read and the draw side; only the read side is moved to the
            // source.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, from->fbo);
            const auto x = static_cast<GLint>(vp.x), y = static_cast<GLint>(vp.y);
            // Equal sizes copy texel for texel, so nearest is exact; a scaled copy is smoothed.
            const bool sameSize = from->width == static_cast<int>(vp.z) && from->height == static_cast<int>(vp.w);
            glBlitFramebuffer(0, 0, from->width, from->height, x, y, x + static_cast<GLint>(vp.z),
                              y + static_cast<GLint>(vp.w), GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
            ++_drawCalls;
            if (destination) destination->MarkWritten();
            return;
        }
        // An effect that cannot draw copies the picture unchanged: a missing or broken
        // shader must never leave the player a black screen.
        const Material* used = material;
        // The fallbacks below set used to null together with the shader, so a failed effect's
        // values are not bound to the copy shader.
        const Shader* shader = used ? used->shader() : Shader::Find("Hidden/BlitCopy");
        if (used && used->shaderMissing()) {
            ReportOnce("Graphics::Blit: image effect shader '" + used->name + "' is missing; the picture is copied unchanged");
            shader = Shader::Find("Hidden/BlitCopy");
            used = nullptr;
        } else if (shader->kind() != ShaderKind::ImageEffect) {
            ReportOnce("Graphics::Blit: shader '" + shader->name() + "' is not an image effect; the picture is copied unchanged");
            shader = Shader::Find("Hidden/BlitCopy");
            used = nullptr;
        }
        // A negative pass runs all of them in order, and a number past the end takes the last:
        // pass 5 of a shader with 3 runs pass 2.
        int first = pass < 0 ? 0 : std::min(pass, shader->passCount() - 1);
        int last = pass < 0 ? shader->passCount() - 1 : first;
        // The passes are tested before the first one draws, so an effect with one broken pass does
        // not leave a half-finished picture.
        if (used && !Compiles(*shader, first, last)) {
            ReportOnce("Graphics::Blit: image effect shader '" + shader->name() + "' does not compile; the picture is copied unchanged");
            shader = Shader::Find("Hidden/BlitCopy");
            used = nullptr;
            first = last = 0;
        }
        BindTarget(destination);
        glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.z), static_cast<GLsizei>(vp.w));
        for (int p = first; p <= last; ++p) {
            GlProgram* program = _resources.Program(*shader, p);
            if (!program) continue;
            _state.Apply(shader->pass(p));
            // Comes after Apply, which may have turned the test on; depth already in the target
            // must not cut holes in the picture.
            _state.DepthTest(false);
            _state.Program(program->id);
            GLint unit = kFirstMaterialUnit;
            // Each pass gets the same source as _MainTex; the passes do not feed one another, they
            // draw over the same destination.
            BindMaterial(*program, *shader, used, unit, &source);
            // This array has no attributes, so the vertex shader has to make the three corners
            // itself. A core context still needs a vertex array bound to draw.
            glBindVertexArray(_emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++_drawCalls;
        }
        glBindVertexArray(0);
        if (destination) destination->MarkWritten();
    }

    // Asks about every pass, because DrawItems skips a pass that has no program and the object
    // would come out incomplete.
    bool CanDrawMeshes(const Shader& shader) override {
        return shader.kind() == ShaderKind::Surface && Compiles(shader, 0, shader.passCount() - 1);
    }

    // Draws 2D quads over the window in the order the list gives. All vertices are uploaded once,
    // and the loop below draws ranges of them, changing texture and scissor in between.
    void DrawScreenList(const ScreenDrawList& list) override {
        if (list.empty()) return;
        const Shader* shader = Shader::Find("UI");
        GlProgram* program = shader ? _resources.Program(*shader, 0) : nullptr;
        if (!program) return;
        const Vector2Int size = drawableSize();
        BindTarget(nullptr);
        glViewport(0, 0, size.x, size.y);
        _state.Apply(shader->pass(0));
        _state.Program(program->id);
        SetScreenSize(*program, size);

        struct Vertex {
            float x, y, u, v, r, g, b, a;
        };
        const auto order = list.DrawOrder();
        _screenVertices.clear();
        _screenVertices.reserve(order.size() * 6);
        for (const ScreenQuad* q : order) {
            // Two triangles that share the diagonal from corner 0 to corner 2.
            const int corner[6] = {0, 1, 2, 0, 2, 3};
            for (int i : corner) {
                _screenVertices.push_back(q->corners[i].x);
                _screenVertices.push_back(q->corners[i].y);
                _screenVertices.push_back(q->uvs[i].x);
                _screenVertices.push_back(q->uvs[i].y);
                _screenVertices.push_back(q->color.r);
                _screenVertices.push_back(q->color.g);
                _screenVertices.push_back(q->color.b);
                _screenVertices.push_back(q->color.a);
            }
        }
        // The struct only stands for the layout written above; 32 bytes is the stride _screenVao
        // was set up with.
        static_assert(sizeof(Vertex) == 32);
        glBindVertexArray(_screenVao);
        glBindBuffer(GL_ARRAY_BUFFER, _screenBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_screenVertices.size() * sizeof(float)),
                     _screenVertices.data(), GL_STREAM_DRAW);
        const GLint sampler = program->Uniform("_MainTex");
        if (sampler >= 0) glUniform1i(sampler, kFirstMaterialUnit);
        glActiveTexture(GL_TEXTURE0 + kFirstMaterialUnit);

        // Runs of quads with the same texture and clip rectangle draw together.
        std::size_t start = 0;
        // Only neighbours are joined, so overlapping quads keep their order: textures A, A, B, A
        // with one clip make three draws, not two.
        while (start < order.size()) {
            std::size_t end = start + 1;
            while (end < order.size() && order[end]->texture == order[start]->texture && order[end]->clip == order[start]->clip) {
                ++end;
            }
            const ScreenQuad& q = *order[start];
            // A quad without a texture samples white, so the same shader serves plain coloured
            // quads.
            const Texture& texture = q.texture ? static_cast<const Texture&>(*q.texture) : *Texture2D::whiteTexture();
            glBindTexture(GL_TEXTURE_2D, _resources.TextureId(texture));
            if (q.clip) {
                const ScreenRect& c = *q.clip;
                glEnable(GL_SCISSOR_TEST);
                // The clip rectangle counts y from the top and GL from the bottom: in a window 720
                // pixels high, y 100 and height 50 give 720 - 150 = 570.
                glScissor(static_cast<GLint>(c.x), static_cast<GLint>(static_cast<float>(size.y) - (c.y + c.height)),
                          static_cast<GLsizei>(std::max(0.0f, c.width)), static_cast<GLsizei>(std::max(0.0f, c.height)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // Six vertices per quad: a run of quads 3 and 4 starts at vertex 18 and takes 12.
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
            ++_drawCalls;
            start = end;
        }
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
    }

    Image ReadScreen() override {
        const Vector2Int size = drawableSize();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        Image image = ReadBound(size.x, size.y);
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // the screen is opaque
        return image;
    }

    Image ReadTexture(const RenderTexture& texture) override {
        GlRenderTarget* target = _resources.Target(texture);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target->fbo);
        return ReadBound(target->width, target->height);
    }

    void Present() override { _window.Swap(); }
    void Finish() override { glFinish(); }

private:
    void WarnOnce(const std::string& message) {
        if (std::find(_warned.begin(), _warned.end(), message) != _warned.end()) return;
        _warned.push_back(message);
        services::Log::Warning(message);
    }

    // A fault the player would see goes to the crash-report log, once per message.
    void ReportOnce(const std::string& message) {
        // Shares its list with WarnOnce, so a text already given to one is not sent by the other.
        // The whole text has to match, which is why names in a message make it count separately.
        if (std::find(_warned.begin(), _warned.end(), message) != _warned.end()) return;
        _warned.push_back(message);
        services::CrashReport::Log(message);
    }

    // True when the passes first..last of the shader all compiled and linked.
    bool Compiles(const Shader& shader, int first, int last) {
        for (int p = first; p <= last; ++p) {
            if (!_resources.Program(shader, p)) return false;
        }
        return true;
    }

    // Reads the framebuffer bound for reading and turns the picture over: GL's first row is the
    // bottom one, the image's is the top. With height 3, image row 0 takes raw row 2.
    Image ReadBound(int width, int height) {
        Image image;
        image.width = width;
        image.height = height;
        std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        image.rgba.resize(raw.size());
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height; ++y) {
            std::memcpy(&image.rgba[static_cast<std::size_t>(y) * row], &raw[static_cast<std::size_t>(height - 1 - y) * row], row);
        }
        return image;
    }

    void BindTarget(RenderTexture* target) {
        if (target) {
            GlRenderTarget* gl = _resources.Target(*target);
            glBindFramebuffer(GL_FRAMEBUFFER, gl->fbo);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }

    // Makes the depth texture and its framebuffer on first use, and gives the same texture new
    // storage when the size changes. It leaves framebuffer 0 bound when it did any work, so
    // callers bind their own target afterwards.
    void EnsureShadowMap(int resolution) {
        if (_shadowMap && _shadowResolution == resolution) return;
        if (!_shadowMap) {
            glGenTextures(1, &_shadowMap);
            glGenFramebuffers(1, &_shadowFbo);
        }
        _shadowResolution = resolution;
        glBindTexture(GL_TEXTURE_2D, _shadowMap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes a lookup return a comparison instead of a depth: lit where the tested depth is at
        // most the stored one. The shader needs a shadow sampler for this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Every model matrix of the pass in one buffer: shadow casters, opaque, transparent.
    void UploadInstances(const CameraPass& pass) {
        _instances.clear();
        const auto append = [this](const std::vector<DrawItem>& items) {
            const std::size_t offset = _instances.size() * sizeof(Matrix4x4);
            for (const DrawItem& item : items) _instances.push_back(item.model);
            return offset;
        };
        // With 2 casters, 3 opaque items and 1 transparent one at 64 bytes a matrix, the offsets
        // are 0, 128 and 320, and silhouettes start at 384. Item i of a list sits at the list's
        // offset plus i * 64, so the lists must not be reordered between this upload and their
        // draws.
        _casterOffset = _shadowOn ? append(pass.shadow.casters) : 0;
        _opaqueOffset = append(pass.opaque);
        _transparentOffset = append(pass.transparent);
        _silhouetteOffset = _instances.size() * sizeof(Matrix4x4);
        for (const SilhouetteItem& item : pass.silhouettes) _instances.push_back(item.model);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        // Room for one matrix stays even when the pass is empty, so the buffer is not left with
        // size zero.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<std::size_t>(1, _instances.size()) * sizeof(Matrix4x4)),
                     _instances.empty() ? nullptr : _instances.data(), GL_STREAM_DRAW);
    }

    // Renders the casters' depth from the sun's side. It leaves the shadow framebuffer and
    // viewport set, so DrawCamera binds its own target and viewport after it.
    void DrawShadowMap(const CameraPass& pass) {
        EnsureShadowMap(pass.shadow.resolution);
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
        glViewport(0, 0, _shadowResolution, _shadowResolution);
        _state.DepthWrite(true);
        _state.DepthTest(true);
        _state.Blend(BlendMode::Opaque);
        _state.Cull(CullMode::Back);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth back, more on steep slopes, so that lit surfaces do not shadow
        // themselves.
        glPolygonOffset(1.5f, 4.0f);
        _state.Program(_shadowProgram.id);
        SetMatrix(_shadowProgram.common.viewProj, pass.shadow.viewProjection);
        const auto& casters = pass.shadow.casters;
        std::size_t start = 0;
        while (start < casters.size()) {
            std::size_t end = start + 1;
            // Build sorted the casters by mesh and submesh, so equal ones are neighbours. The
            // material is not compared, because all casters draw with the one shadow program.
            while (end < casters.size() && casters[end].mesh == casters[start].mesh &&
                   casters[end].submesh == casters[start].submesh) {
                ++end;
            }
            DrawMesh(*casters[start].mesh, casters[start].submesh, _casterOffset + start * sizeof(Matrix4x4),
                     static_cast<GLsizei>(end - start));
            start = end;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindVertexArray(0);
    }

    void DrawMesh(const Mesh& mesh, int submesh, std::size_t instanceOffset, GLsizei instances) {
        DrawSubmeshes(mesh, submesh, submesh, instanceOffset, instances);
    }

    // Submeshes first..last in one draw: they lie one after another in the index buffer.
    void DrawSubmeshes(const Mesh& mesh, int first, int last, std::size_t instanceOffset, GLsizei instances) {
        GlMesh* gl = _resources.Mesh(mesh);
        const int count = static_cast<int>(gl->submeshes.size());
        // A range that does not lie within the mesh draws nothing.
        if (first < 0 || last >= count || first > last) return;
        const GlMesh::Range& from = gl->submeshes[static_cast<std::size_t>(first)];
        const GlMesh::Range& to = gl->submeshes[static_cast<std::size_t>(last)];
        // Counts from the start of the first submesh to the end of the last: submeshes at bytes 0
        // and 144, the last with 12 indices, give 144 / 4 + 12 = 48.
        const auto indices = static_cast<GLsizei>((to.offsetBytes - from.offsetBytes) / sizeof(std::uint32_t)) + to.count;
        if (indices == 0) return;
        glBindVertexArray(gl->vao);
        // Points the mesh's instance matrices at this run, since the draw below counts its
        // instances from 0 and has no way to name a first one.
        GlResources::BindInstanceMatrices(_instanceBuffer, instanceOffset);
        glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_INT, reinterpret_cast<void*>(from.offsetBytes),
                                instances);
        ++_drawCalls;
    }

    // The camera's uniforms, once per program per pass.
    void SetPassUniforms(GlProgram& program) {
        // Uniform values stay with their program, so a program needs these only on its first use
        // in a pass. Outside DrawCamera _pass is null and nothing is set.
        if (program.passSerial == _passSerial || !_pass) return;
        program.passSerial = _passSerial;
        const CameraPass& pass = *_pass;
        const auto& u = program.common;
        SetMatrix(u.viewProj, pass.viewProjection);
        SetMatrix(u.view, pass.view);
        // Clip space -1..1 to texture space 0..1.
        const Matrix4x4 bias = glm::translate(Matrix4x4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4x4(1.0f), Vector3(0.5f));
        // Halved first and moved second: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1, for depth as
        // well as x and y.
        SetMatrix(u.shadowViewProj, bias * pass.shadow.viewProjection);
        SetVec3(u.cameraPosition, pass.position);
        SetVec3(u.cameraForward, pass.forward);
        SetVec3(u.cameraRight, pass.right);
        SetVec3(u.cameraUp, pass.up);
        SetVec3(u.sunDirection, pass.hasSun ? pass.sunDirection : Vector3(0, 1, 0));
        // Without a sun its colour is black, and the direction above is just a valid unit vector.
        SetVec3(u.sunColor, pass.hasSun ? pass.sunColor : Vector3(0.0f));
        SetVec3(u.ambient, pass.ambient);
        const SunShadow& s = pass.shadow;
        // Keeps the division below away from zero.
        const float depthRange = std::max(1e-3f, s.depthRange);
        // Biases come in texels. The normal bias leaves in metres and the depth bias as a share of
        // the map's depth range: 1 texel of 0.05 m over 100 m is 0.0005. The second value is the
        // width of one texel in texture coordinates, and the last is 1 for soft shadows.
        SetVec4(u.shadowParams, Vector4(s.normalBias * s.texelSize, 1.0f / static_cast<float>(std::max(1, s.resolution)),
                                        s.depthBias * s.texelSize / depthRange, s.soft ? 1.0f : 0.0f));
        if (u.shadowMap >= 0) glUniform1i(u.shadowMap, kShadowUnit);
        const RenderSettingsData& f = pass.settings;
        // 0 is no fog, 1 linear, 2 exponential and 3 any other mode; the shaders have to read the
        // same numbers.
        const float mode = !f.fog ? 0.0f : f.fogMode == FogMode::Linear ? 1.0f : f.fogMode == FogMode::Exponential ? 2.0f : 3.0f;
        SetVec4(u.fogParams, Vector4(mode, f.fogDensity, f.fogStartDistance, f.fogEndDistance));
        SetVec3(u.fogColor, Vector3(f.fogColor));
        // The time at four rates: 40 s gives 40, 2, 80 and 120.
        SetVec4(u.time, Vector4(pass.time, pass.time / 20.0f, pass.time * 2.0f, pass.time * 3.0f));
    }

    void SetScreenSize(GlProgram& program, const Vector2Int& size) {
        if (program.common.screenSize >= 0) {
            glUniform2f(program.common.screenSize, static_cast<float>(size.x), static_cast<float>(size.y));
        }
    }

    // Material values onto the program: declared properties (defaults when unset), then
    // any other value the material carries, textures on consecutive units.
    void BindMaterial(GlProgram& program, const Shader& shader, const Material* material, GLint& unit,
                      const Texture* mainOverride) {
        // A texture takes a unit only when the program has its sampler, so the units stay
        // consecutive. A null texture is replaced by the fallback named.
        const auto bindTexture = [&](const std::string& name, const Texture* texture, const std::string& fallback) {
            const GLint location = program.Uniform(name);
            if (location < 0) return;
            if (!texture) texture = DefaultTexture(fallback);
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, _resources.TextureId(*texture));
            glUniform1i(location, unit);
            ++unit;
        };
        const auto setValue = [&](const std::string& name, ShaderPropertyType type, const Vector4& v) {
            const GLint location = program.Uniform(name);
            if (location < 0) return;
            if (type == ShaderPropertyType::Float) {
                glUniform1f(location, v.x);
            } else {
                glUniform4f(location, v.x, v.y, v.z, v.w);
            }
        };
        const Texture* mainTexture = nullptr;
        for (const ShaderProperty& p : shader.properties()) {
            if (p.type == ShaderPropertyType::Texture) {
                const Texture* t = material ? material->GetTexture(p.name) : nullptr;
                // The source of a Blit wins over a _MainTex set on the material.
                if (p.name == "_MainTex" && mainOverride) t = mainOverride;
                if (p.name == "_MainTex") mainTexture = t;
                bindTexture(p.name, t, p.defaultTexture);
            } else {
                // The material's own value, else a global one, else this shader's default
                // (under a replacement shader the material's shader has other defaults).
                const Vector4* value = OwnValue(material, p.name);
                if (!value) value = Shader::FindGlobal(p.name);
                setValue(p.name, p.type, value ? *value : p.defaultValue);
            }
        }
        if (material) {
            for (const Material::Value& v : material->values()) {
                // Declared properties were set above; binding a texture again would use up another
                // unit.
                if (shader.FindProperty(v.name)) continue;
                if (v.type == ShaderPropertyType::Texture) {
                    bindTexture(v.name, v.texture, "white");
                } else {
                    setValue(v.name, v.type, v.vector);
                }
            }
        }
        // An effect may sample _MainTex without declaring it as a property, and the source picture
        // still has to reach it.
        if (mainOverride && !shader.FindProperty("_MainTex")) {
            bindTexture("_MainTex", mainOverride, "white");
            mainTexture = mainOverride;
        }
        const auto& u = program.common;
        if (u.mainTexST >= 0) {
            const Vector4 st = material && material->HasProperty("_MainTex_ST") ? material->GetVector("_MainTex_ST")
                                                                                 : Vector4(1, 1, 0, 0);
            SetVec4(u.mainTexST, st);
        }
        if (u.mainTexTexelSize >= 0) {
            const float w = mainTexture ? static_cast<float>(mainTexture->width()) : 1.0f;
            const float h = mainTexture ? static_cast<float>(mainTexture->height()) : 1.0f;
            // A 256 by 128 texture gives 1/256, 1/128, 256 and 128. When no main texture is set
            // the size counts as 1 by 1.
            SetVec4(u.mainTexTexelSize, Vector4(1.0f / w, 1.0f / h, w, h));
        }
    }

    static const Vector4* OwnValue(const Material* material, const std::string& name) {
        if (!material) return nullptr;
        for (const Material::Value& v : material->values()) {
            // A texture under the same name does not count as a value.
            if (v.name == name && v.type != ShaderPropertyType::Texture) return &v.vector;
        }
        return nullptr;
    }

    const Texture* DefaultTexture(const std::string& name) {
        if (name == "black" || name == "gray") {
            // Made on first use and kept for later draws; a name other than these two gives white.
            auto& slot = name == "black" ? _black : _gray;
            if (!slot) {
                slot = std::make_shared<Texture2D>(1, 1);
                const std::uint8_t v = name == "black" ? 0 : 128;
                slot->Fill({v, v, v, 255});
                slot->Apply();
            }
            return slot.get();
        }
        return Texture2D::whiteTexture().get();
    }

    // Runs of equal shader, material, mesh and shadow flag become one instanced draw.
    void DrawItems(const std::vector<DrawItem>& items, std::size_t baseOffset) {
        std::size_t start = 0;
        while (start < items.size()) {
            const DrawItem& first = items[start];
            std::size_t end = start + 1;
            // One draw call can vary only the matrix, so everything else has to match. The
            // transparent list is sorted by depth, so there only draws that happen to be
            // neighbours are joined.
            while (end < items.size() && items[end].shader == first.shader && items[end].material == first.material &&
                   items[end].mesh == first.mesh && items[end].submesh == first.submesh &&
                   items[end].receiveShadows == first.receiveShadows &&
                   items[end].marksSilhouette == first.marksSilhouette) {
                ++end;
            }
            if (_marking) MarkStencil(first.marksSilhouette ? 1 : 0);
            const Shader& shader = *first.shader;
            if (shader.kind() != ShaderKind::Surface) {
                WarnOnce("shader '" + shader.name() + "' cannot draw meshes (it is not a surface shader)");
                start = end;
                continue;
            }
            // The whole run goes through one shader pass before the next begins. A pass without a
            // program is left out and the others still draw.
            for (int p = 0; p < shader.passCount(); ++p) {
                GlProgram* program = _resources.Program(shader, p);
                if (!program) continue;
                _state.Apply(shader.pass(p));
                _state.Program(program->id);
                SetPassUniforms(*program);
                GLint unit = kFirstMaterialUnit;
                BindMaterial(*program, shader, first.material, unit, nullptr);
                if (program->common.shadowStrength >= 0) {
                    // Set for each run and not with the pass uniforms, since it depends on the
                    // run's receiveShadows. Strength 0 switches the shadow off while the map stays
                    // bound.
                    glUniform1f(program->common.shadowStrength,
                                _shadowOn && first.receiveShadows ? _pass->shadow.strength : 0.0f);
                }
                DrawMesh(*first.mesh, first.submesh, baseOffset + start * sizeof(Matrix4x4),
                         static_cast<GLsizei>(end - start));
            }
            start = end;
        }
    }

    void MarkStencil(int ref) {
        // GL_ALWAYS lets each fragment through the stencil test; the reference is only there to be
        // written by GL_REPLACE.
        if (ref == _markRef) return;
        _markRef = ref;
        glStencilFunc(GL_ALWAYS, ref, 0xFF);
    }

    // Silhouettes where the opaque world lies in front (depth test inverted, no depth
    // write), only on pixels no silhouette renderer owns (stencil 0), each pixel blended
    // once: the first silhouette fragment raises its stencil so overlapping parts do not
    // darken it. The sky keeps the far depth, so nothing passes there.
    void DrawSilhouettes(const CameraPass& pass) {
        _state.Program(_silhouetteProgram.id);
        // This program does not go through SetPassUniforms, so it gets its camera values here.
        SetMatrix(_silhouetteProgram.common.viewProj, pass.viewProjection);
        SetVec3(_silhouetteProgram.common.cameraPosition, pass.position);
        SetVec3(_silhouetteProgram.common.cameraForward, pass.forward);
        if (_silhouetteLift >= 0) glUniform2f(_silhouetteLift, kSilhouetteMargin, pass.orthographic ? 1.0f : 0.0f);
        _state.Blend(BlendMode::AlphaBlend);
        _state.DepthTest(true);
        _state.DepthWrite(false);
        _state.Cull(CullMode::Back);
        glDepthFunc(GL_GREATER);
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        const auto& items = pass.silhouettes;
        std::size_t start = 0;
        while (start < items.size()) {
            const SilhouetteItem& first = items[start];
            std::size_t end = start + 1;
            // The list is sorted by mesh alone, so renderers of one mesh with alternating colours
            // break into separate draws.
            while (end < items.size() && items[end].mesh == first.mesh && items[end].color == first.color) {
                ++end;
            }
            if (_silhouetteColor >= 0) glUniform4f(_silhouetteColor, first.color.r, first.color.g, first.color.b, first.color.a);
            DrawSubmeshes(*first.mesh, 0, first.mesh->subMeshCount() - 1, _silhouetteOffset + start * sizeof(Matrix4x4),
                          static_cast<GLsizei>(end - start));
            start = end;
        }
        // GlState does not track the depth function, so it has to be put back here or later depth
        // tests would stay inverted.
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_STENCIL_TEST);
    }

    void DrawParticles(const CameraPass& pass) {
        for (const ParticleSystem* ps : pass.particles) {
            const Material* material = ps->material().get();
            // The material is not tested for null because Build leaves out systems without one.
            const Shader* shader = material->shader();
            if (shader->kind() != ShaderKind::Particles) {
                WarnOnce("particle material shader '" + shader->name() + "' is not a particle shader");
                continue;
            }
            _particleData.clear();
            const auto& main = ps->main();
            for (const Particle& p : ps->particles()) {
                const float t = std::clamp(p.normalizedAge(), 0.0f, 1.0f);
                const Vector3 w = ps->WorldPosition(p);
                // Size moves from startSize to startSize * endSize with age: start 2 and endSize
                // 0.5 at half the life give 2 * (1 - 0.25) = 1.5. The colour moves the same way in
                // each channel.
                const float size = p.startSize * (1.0f + (main.endSize - 1.0f) * t);
                const Color c = p.startColor * (Color(1.0f) + (main.endColor - Color(1.0f)) * t);
                _particleData.insert(_particleData.end(), {w.x, w.y, w.z, size, c.r, c.g, c.b, c.a});
            }
            if (_particleData.empty()) continue;
            glBindVertexArray(_particleVao);
            glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleData.size() * sizeof(float)),
                         _particleData.data(), GL_STREAM_DRAW);
            for (int p = 0; p < shader->passCount(); ++p) {
                GlProgram* program = _resources.Program(*shader, p);
                if (!program) continue;
                _state.Apply(shader->pass(p));
                _state.Program(program->id);
                SetPassUniforms(*program);
                GLint unit = kFirstMaterialUnit;
                BindMaterial(*program, *shader, material, unit, nullptr);
                glBindVertexArray(_particleVao);
                // Eight floats make one particle, so 80 floats are 10 instances of the 4-corner
                // strip.
                glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_particleData.size() / 8));
                ++_drawCalls;
            }
        }
    }

    Window& _window;
    // Members are built in the order declared here and _resources is given both _id and _token, so
    // these have to stay above it.
    std::uint64_t _id;
    GlContextToken _token;
    GlResources _resources;
    GlState _state;
    std::string _renderer;
    std::vector<std::string> _warned;
    int _drawCalls = 0;

    GlProgram _shadowProgram;
    GlProgram _silhouetteProgram;
    GLint _silhouetteColor = -1, _silhouetteLift = -1;
    bool _marking = false;  // this pass has silhouettes: opaque draws mark the stencil
    int _markRef = -1;      // the stencil value opaque draws write now (-1: not set yet)
    GLuint _shadowMap = 0, _shadowFbo = 0;
    int _shadowResolution = 0;
    bool _shadowOn = false;

    GLuint _instanceBuffer = 0, _particleBuffer = 0, _quadBuffer = 0, _screenBuffer = 0;
    GLuint _emptyVao = 0, _particleVao = 0, _screenVao = 0;
    std::vector<Matrix4x4> _instances;
    std::vector<float> _particleData;
    std::vector<float> _screenVertices;
    std::size_t _casterOffset = 0, _opaqueOffset = 0, _transparentOffset = 0, _silhouetteOffset = 0;
    // Raised at the start of each DrawCamera, so the first pass has serial 1.
    std::uint64_t _passSerial = 0;
    const CameraPass* _pass = nullptr;
    std::shared_ptr<Texture2D> _black, _gray;
};

// Has the shape gl::Load asks for; user is the Window that CreateGlBackend hands over.
void* LoadFromWindow(const char* name, void* user) { return static_cast<Window*>(user)->GetProcAddress(name); }

}  // namespace

// The order is needed: the context is current before the functions are loaded, and they are loaded
// before the backend makes a GL call. A failure returns nullptr with the reason in error, and a
// backend whose Init failed is destroyed on the way out.
std::unique_ptr<RenderBackend> CreateGlBackend(Window& window, std::string& error) {
    window.MakeCurrent();
    if (!gl::Load(LoadFromWindow, &window, error)) return nullptr;
    auto backend = std::make_unique<GlBackend>(window, window.isGLES());
    if (!backend->Init(error)) return nullptr;
    return backend;
}

}  // namespace engine
