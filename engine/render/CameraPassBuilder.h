#pragma once
// Works out one camera's CameraPass: culls the enabled renderers and particle systems
// against the camera's view volume and layers, marks what is seen as visible, applies
// the replacement shader, sorts opaque draws for batching and transparent ones back to
// front, and places the sun's shadow map with its casters.

#include "engine/render/CameraPass.h"

namespace engine {

// Draws: the pass as a backend draws it. Counts: for a backend that draws nothing; the
// same visibility, shadow placement and counts, without the draw lists.
enum class PassContents { Draws, Counts };

class CameraPassBuilder {
public:
    // `target` and `viewport` say where the pass draws (see CameraPass). Without
    // `withReplacement` the camera's replacement shader is passed over (one that cannot
    // draw on this GPU): every object keeps its own shader.
    static CameraPass Build(const Camera& camera, RenderTexture* target, const Vector4& viewport,
                            bool withReplacement = true, PassContents contents = PassContents::Draws);
};

}  // namespace engine
