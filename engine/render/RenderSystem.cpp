/*
 * Runs a frame in three steps: BeginFrame clears the drawn flag, Render draws the cameras and the
 * screen list and then sets it, and EndFrame saves pictures if it is set and presents. Cameras
 * with effects or a reduced scale go through pooled textures that RenderCamera takes and gives
 * back; the others draw straight to their target. Quads must be in the screen list before Render,
 * which empties it. Capture requests wait for a drawn frame, or are answered with a log line when
 * frames are off.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPassBuilder.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/services/CrashReport.h"
#include "engine/services/Log.h"

namespace engine {

// The base version looks only at the shader's kind, so a backend that compiles shaders has to
// override it to report a failed build.
bool RenderBackend::CanDrawMeshes(const Shader& shader) { return shader.kind() == ShaderKind::Surface; }

namespace {
constexpr int kPoolIdleFrames = 4;      // pooled textures unused this long are freed
constexpr int kRecordCompression = 1;   // recorded frames: speed over size
}  // namespace

// The window comes before the backend because the OpenGL backend is created on it; if either
// fails, nothing has been added to the runtime. A recording folder that cannot be made is only
// logged: the system is still returned while `error` holds the message, so callers must test the
// pointer and not the string.
RenderSystem* RenderSystem::Install(Runtime& runtime, const RenderOptions& options, std::string& error) {
    if (runtime.GetSubsystem<RenderSystem>()) {
        error = "the runtime already has a render system";
        return nullptr;
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderBackend> backend;
    if (options.backend == RenderBackendKind::OpenGL) {
        window = Window::Create(options.window, error);
        if (!window) return nullptr;
        backend = CreateGlBackend(*window, error);
        if (!backend) return nullptr;
    } else {
        backend = std::make_unique<NullBackend>(Vector2Int(options.window.width, options.window.height));
    }
    auto* system = runtime.AddSubsystem(std::make_unique<RenderSystem>(std::move(backend), std::move(window), options));
    if (!options.recordDirectory.empty() && !system->StartRecording(options.recordDirectory, error)) {
        services::Log::Error("render: " + error);
    }
    return system;
}

RenderSystem* RenderSystem::Current() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->GetSubsystem<RenderSystem>() : nullptr;
}

// Default options ask for the null backend, which has no window or context to fail on, and
// Current() has just found no system in place, so the result of Install can be dereferenced.
RenderSystem& RenderSystem::Ensure() {
    if (RenderSystem* system = Current()) return *system;
    std::string error;
    return *Install(Runtime::Current(), RenderOptions{}, error);
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, std::unique_ptr<Window> window,
                           const RenderOptions& options)
    : _window(std::move(window)),
      _backend(std::move(backend)),
      _keepLastFrame(options.keepLastFrame),
      _drawFrames(options.drawFrames) {}

RenderSystem::~RenderSystem() {
    // Backend resources go while the context still exists.
    _pool.clear();
    _backend.reset();
    _window.reset();
}

bool RenderSystem::isNull() const { return _backend->isNull(); }

std::string RenderSystem::rendererName() const { return _backend->rendererName(); }

Vector2Int RenderSystem::screenSize() const { return _backend->drawableSize(); }

void RenderSystem::SetScreenSize(int width, int height) { _backend->SetWindowSize(width, height); }

void RenderSystem::RequestCapture(const std::string& path) { _captureRequests.push_back(path); }

// Render sets the flag only after drawing, so an effect that calls this from OnRenderImage still
// gets the kept frame. With no frame kept yet that is a default Image.
Image RenderSystem::ReadScreenPixels() { return _drawnThisFrame ? _backend->ReadScreen() : _lastFrame; }

bool RenderSystem::StartRecording(const std::string& directory, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        error = "cannot create the recording folder '" + directory + "': " + ec.message();
        return false;
    }
    // Changed only once the folder exists, so a failed call leaves a running recording as it was.
    // The count restarts, so names begin again at frame_00001.png.
    _recordDirectory = directory;
    _recordedFrames = 0;
    return true;
}

void RenderSystem::Finish() { _backend->Finish(); }

// Hands out a free texture of exactly this size and depth, or adds one to the pool. A reused
// texture is not cleared here and may hold an old picture. The pointer stays valid while the
// vector grows, because each texture is held by its own unique_ptr.
RenderTexture* RenderSystem::GetTemporary(int width, int height, int depthBits) {
    width = std::max(1, width);
    height = std::max(1, height);
    for (auto& entry : _pool) {
        if (!entry.inUse && entry.texture->width() == width && entry.texture->height() == height &&
            entry.texture->depth() == depthBits) {
            entry.inUse = true;
            entry.idleFrames = 0;
            return entry.texture.get();
        }
    }
    _pool.push_back({std::make_unique<RenderTexture>(width, height, depthBits), true, 0});
    _pool.back().texture->name = "temporary";
    return _pool.back().texture.get();
}

// Only the flag changes; the texture stays pooled for a later request. A pointer the pool does not
// hold matches nothing.
void RenderSystem::ReleaseTemporary(RenderTexture* texture) {
    for (auto& entry : _pool) {
        if (entry.texture.get() == texture) entry.inUse = false;
    }
}

void RenderSystem::BeginFrame() { _drawnThisFrame = false; }

void RenderSystem::Render() {
    _stats = RenderStats();
    // The drawn flag stays false on this path, so EndFrame never reaches WriteCaptures; requests
    // must be answered and dropped here or they would pile up.
    if (!_drawFrames) {
        _screenList.Clear();
        for (const std::string& request : _captureRequests) {
            services::Log::Error("screen capture: no picture of '" + request + "': this run draws no frames");
        }
        _captureRequests.clear();
        return;
    }
    // Starts every enabled renderer as unseen, so the count after drawing takes in only those set
    // visible this frame, once each however many cameras see them.
    for (Renderer* r : Renderer::enabledRenderers()) r->SetVisibleForFrame(false);

    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras()) {
        if (c->gameObject()->activeInHierarchy()) cameras.push_back(c);
    }
    // Cameras with a target texture go first so that screen cameras can show their pictures in the
    // same frame. Screen depth 0, texture depth 5 and screen depth -1 are drawn as texture 5,
    // screen -1, screen 0; equal depths keep their order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool aScreen = !a->targetTexture(), bScreen = !b->targetTexture();
        if (aScreen != bScreen) return !aScreen;
        return a->depth() < b->depth();
    });

    _backend->BeginFrame();
    for (Camera* camera : cameras) RenderCamera(*camera);

    _stats.screenQuads = static_cast<int>(_screenList.size());
    _backend->DrawScreenList(_screenList);
    // The swap brings back the list of the frame before, which must be cleared or it would be
    // drawn again.
    std::swap(_lastScreenList, _screenList);
    _screenList.Clear();

    for (Renderer* r : Renderer::enabledRenderers()) _stats.visibleRenderers += r->isVisible() ? 1 : 0;
    _stats.cameras = static_cast<int>(cameras.size());
    _stats.drawCalls = _backend->drawCalls();
    _drawnThisFrame = true;

    // A texture released during this Render already counts one idle frame here. Left unused, it
    // reaches 5, over the limit of 4, and is freed at the end of the fourth Render after this one.
    for (auto& entry : _pool) {
        if (!entry.inUse) ++entry.idleFrames;
    }
    _pool.erase(std::remove_if(_pool.begin(), _pool.end(),
                               [](const PooledTexture& e) { return !e.inUse && e.idleFrames > kPoolIdleFrames; }),
                _pool.end());
}

void RenderSystem::RenderCamera(Camera& camera) {
    const RenderQualityData& quality = RenderQuality::current();
    // Behaviours that may take the picture; the engine's own render components never do.
    std::vector<Behaviour*> effects;
    for (const auto& component : camera.gameObject()->components()) {
        // With effects switched off the list stays empty, so a camera at full scale takes the
        // direct path below.
        if (!quality.screenEffects) break;
        auto* b = dynamic_cast<Behaviour*>(component.get());
        if (!b || b == &camera || b->IsDestroyed() || !b->enabled() || !b->started()) continue;
        if (dynamic_cast<Renderer*>(b) || dynamic_cast<Light*>(b) || dynamic_cast<ParticleSystem*>(b) ||
            dynamic_cast<Camera*>(b)) {
            continue;
        }
        effects.push_back(b);
    }
    RenderTexture* target = camera.targetTexture().get();
    const Vector4 viewport = camera.pixelRect();
    // A replacement shader that does not build leaves the objects their own shaders
    // rather than a blank picture.
    bool withReplacement = true;
    if (const Shader* replacement = camera.replacementShader(); replacement && !_backend->CanDrawMeshes(*replacement)) {
        withReplacement = false;
        const std::string& name = replacement->name();
        // Looked up by shader name, so two cameras sharing a broken shader cause one log line, not
        // one per camera and frame.
        if (std::find(_brokenReplacements.begin(), _brokenReplacements.end(), name) == _brokenReplacements.end()) {
            _brokenReplacements.push_back(name);
            services::CrashReport::Log("replacement shader '" + name +
                                       "' does not compile; objects are drawn with their own shaders");
        }
    }
    // Sums over the passes, so a particle system in two cameras' passes is counted twice, unlike
    // visible renderers.
    auto account = [this](const CameraPass& pass) {
        _stats.shadowCasters += pass.shadow.casterDraws;
        for (const ParticleSystem* ps : pass.particles) _stats.particles += ps->particleCount();
    };
    // A backend that draws nothing gets the pass without its draw lists.
    const PassContents contents = _backend->isNull() ? PassContents::Counts : PassContents::Draws;
    // A camera drawing to the screen at a reduced scale draws into a smaller picture
    // that the final copy stretches over its viewport.
    const bool scaled = !target && quality.resolutionScale < 1.0f;
    if (effects.empty() && !scaled) {
        const CameraPass pass = CameraPassBuilder::Build(camera, target, viewport, withReplacement, contents);
        account(pass);
        _backend->DrawCamera(pass);
        return;
    }

    const float scale = scaled ? quality.resolutionScale : 1.0f;
    // A viewport 1281 pixels wide at scale 0.5 gives 640.5, rounded to 641. The lower bound of 1
    // keeps a tiny viewport from asking for an empty texture.
    const int width = std::max(1, static_cast<int>(std::lround(camera.pixelWidth() * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(camera.pixelHeight() * scale)));
    RenderTexture* source = GetTemporary(width, height, 24);
    {
        // The texture covers just the camera's own rectangle, so drawing starts at 0, 0; the place
        // on the screen is applied by the final Blit.
        const CameraPass pass =
            CameraPassBuilder::Build(camera, source, Vector4(0, 0, width, height), withReplacement, contents);
        account(pass);
        _backend->DrawCamera(pass);
    }
    // Each written destination becomes the next source and the old source returns to the pool, so
    // two textures serve a chain of any length unless the effects take more themselves.
    for (Behaviour* effect : effects) {
        // Checked again because an earlier effect in this loop may have destroyed or disabled a
        // later one.
        if (effect->IsDestroyed() || !effect->enabled()) continue;
        RenderTexture* destination = GetTemporary(width, height, 24);
        const auto before = destination->writeCount();
        Scene::GuardCall(*effect, "OnRenderImage", [&] { effect->OnRenderImage(*source, *destination); });
        // An unchanged count means the destination may still hold an old pooled picture, so it is
        // given back and the source goes on to the next effect.
        if (destination->writeCount() != before) {
            ReleaseTemporary(source);
            source = destination;
        } else {
            ReleaseTemporary(destination);
        }
    }
    // By now `source` is the last texture an effect wrote, or the camera's own picture if none
    // did.
    _backend->Blit(*source, target, nullptr, 0, viewport);
    ReleaseTemporary(source);
}

// One read-back serves the captures, the recording and the kept frame, and is skipped when none of
// them wants it.
void RenderSystem::WriteCaptures() {
    const bool recording = !_recordDirectory.empty();
    if (!_keepLastFrame && !recording && _captureRequests.empty()) return;
    Image frame = _backend->ReadScreen();
    for (const std::string& request : _captureRequests) {
        std::filesystem::path path(request);
        if (path.is_relative()) path = std::filesystem::path(Application::persistentDataPath()) / path;
        std::error_code ec;
        // The error code is not looked at: a folder that could not be made shows up as a failed
        // write, which is logged.
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        std::string error;
        if (!PngFile::Write(path.string(), frame, error)) services::Log::Error("screen capture: " + error);
    }
    // Failed requests are dropped too, not tried again next frame.
    _captureRequests.clear();
    if (recording) {
        char name[32];
        // With 11 frames recorded the next is frame_00012.png. The count rises only after a
        // successful write, so a failed frame leaves its number to the next one and the sequence
        // has no gaps.
        std::snprintf(name, sizeof name, "frame_%05d.png", _recordedFrames + 1);
        std::string error;
        if (PngFile::Write((std::filesystem::path(_recordDirectory) / name).string(), frame, error, kRecordCompression)) {
            ++_recordedFrames;
        } else {
            services::Log::Error("recording: " + error);
        }
    }
    // Moving the picture out has to come after the last write that uses it.
    if (_keepLastFrame || recording) _lastFrame = std::move(frame);
}

// Captures are read before Present, while the drawn picture can still be read back. Clearing the
// flag then turns ReadScreenPixels to the kept frame.
void RenderSystem::EndFrame() {
    if (_drawnThisFrame) WriteCaptures();
    _backend->Present();
    _drawnThisFrame = false;
}

}  // namespace engine
