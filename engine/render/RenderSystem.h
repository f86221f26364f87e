#pragma once
// The rendering subsystem of a Runtime. Each frame's Render() draws every enabled
// camera in order (target textures first, then by depth), hands each camera's picture
// through the OnRenderImage effects on its object, draws the screen draw list over
// everything, and keeps or records the result; EndFrame() writes requested screen
// captures and recorded frames and presents the picture.
//
// Backends: Null (no GPU calls at all: logic tests; cameras, culling, particles and
// effect chains still run) and OpenGL (a window, or offscreen for tests, benchmarks and
// --record). With drawFrames off (--headless: a run nobody watches) Render() builds no
// camera pass and draws nothing, and the UI builds no quads; only the frame's screen
// list is dropped, and the stats read zero.
//
// Install it with RenderSystem::Install(runtime, options, error) at start-up. Code that
// needs one without caring which (the UI filling the screen list, temporary textures)
// calls RenderSystem::Ensure(), which installs a null one into the current runtime
// when there is none.
//
// Effects: every enabled, started behaviour on a camera's object other than the camera
// is called with OnRenderImage(source, destination) in component order; the first gets
// the camera's picture, each next one the last destination that was written
// (Graphics::Blit or a camera draw into it). A behaviour that writes nothing is passed
// over. The last picture is copied to the camera's target. A camera whose object has
// no other behaviours draws straight to its target.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Types.h"
#include "engine/render/Image.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/Window.h"

namespace engine {

class Camera;
class RenderBackend;
class RenderTexture;
class Runtime;

enum class RenderBackendKind { Null, OpenGL };

struct RenderOptions {
    RenderBackendKind backend = RenderBackendKind::Null;
    WindowOptions window;  // OpenGL: the window (window.offscreen for no display)
    // Null backend: the screen size it reports, pixels (window.width x window.height).
    // Keep a copy of every finished frame for lastFrame() (costs a read-back per frame).
    bool keepLastFrame = false;
    // Non-empty: write every frame to DIR/frame_00001.png, ... (like --record DIR).
    std::string recordDirectory;
    // False: frames are not built at all (see above). Game state never depends on
    // drawing, so a headless run plays exactly as a drawn one.
    bool drawFrames = true;
};

struct RenderStats {
    int cameras = 0;
    int visibleRenderers = 0;
    int shadowCasters = 0;
    int particles = 0;
    int screenQuads = 0;
    int drawCalls = 0;
};

class RenderSystem final : public Subsystem {
public:
    // Adds a render system to `runtime`; nullptr and a message in `error` when the
    // backend cannot start (no display, no OpenGL 3.3).
    static RenderSystem* Install(Runtime& runtime, const RenderOptions& options, std::string& error);
    // The current runtime's render system, or nullptr.
    static RenderSystem* Current();
    // The current runtime's render system, adding a null one if it has none.
    static RenderSystem& Ensure();

    RenderSystem(std::unique_ptr<RenderBackend> backend, std::unique_ptr<Window> window, const RenderOptions& options);
    ~RenderSystem() override;

    bool isNull() const;
    // False when frames are not built (RenderOptions::drawFrames).
    bool drawsFrames() const { return _drawFrames; }
    std::string rendererName() const;
    RenderBackend& backend() { return *_backend; }
    Window* window() { return _window.get(); }  // nullptr for the null backend
    // The screen's drawable size in pixels.
    Vector2Int screenSize() const;
    // Null backend: sets the size it reports. OpenGL: resizes the window.
    void SetScreenSize(int width, int height);

    // This frame's 2D quads (see ScreenDrawList.h); cleared after each Render().
    ScreenDrawList& screenDrawList() { return _screenList; }
    // The list as it was drawn by the last Render().
    const ScreenDrawList& lastScreenDrawList() const { return _lastScreenList; }

    // Captures: the picture is written after this frame is drawn (or the next one when
    // asked after drawing), at the end of the frame. Relative paths are relative to
    // the persistent data folder. The null backend writes an opaque black picture of
    // the screen's size, so the files appear all the same.
    void RequestCapture(const std::string& path);
    // The screen's pixels: between Render and the end of the frame (end-of-frame
    // routines) the frame just drawn, otherwise the last kept frame.
    Image ReadScreenPixels();
    // The last finished frame, kept when keepLastFrame is on (or while recording).
    const Image& lastFrame() const { return _lastFrame; }
    void SetKeepLastFrame(bool keep) { _keepLastFrame = keep; }

    // Writes every following frame to DIR/frame_00001.png, ... False (and a message)
    // when the folder cannot be made.
    bool StartRecording(const std::string& directory, std::string& error);
    void StopRecording() { _recordDirectory.clear(); }
    int recordedFrames() const { return _recordedFrames; }

    // Waits for the GPU to finish the frame's work (benchmarks).
    void Finish();

    // Pool of temporary render textures (RenderTexture::GetTemporary).
    RenderTexture* GetTemporary(int width, int height, int depthBits);
    void ReleaseTemporary(RenderTexture* texture);

    const RenderStats& stats() const { return _stats; }

    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;

private:
    void RenderCamera(Camera& camera);
    void WriteCaptures();

    std::unique_ptr<Window> _window;
    std::unique_ptr<RenderBackend> _backend;
    ScreenDrawList _screenList;
    ScreenDrawList _lastScreenList;
    bool _keepLastFrame = false;
    bool _drawFrames = true;
    bool _drawnThisFrame = false;
    Image _lastFrame;
    std::vector<std::string> _captureRequests;
    std::string _recordDirectory;
    int _recordedFrames = 0;
    RenderStats _stats;
    std::vector<std::string> _brokenReplacements;  // reported to the crash-report log once each

    struct PooledTexture {
        std::unique_ptr<RenderTexture> texture;
        bool inUse = false;
        int idleFrames = 0;
    };
    std::vector<PooledTexture> _pool;
};

}  // namespace engine
