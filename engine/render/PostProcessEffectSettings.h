#pragma once
// The settings of one effect of a post-processing stack (PostProcessLayer): what a scene
// editor tunes. An effect type derives from it and adds its own parameters; its
// renderer (PostProcessEffectRenderer) reads them when the stack draws.

namespace engine {

class PostProcessEffectSettings {
public:
    virtual ~PostProcessEffectSettings() = default;

    bool enabled = true;  // a disabled effect is skipped, the picture passes on unchanged
};

}  // namespace engine
