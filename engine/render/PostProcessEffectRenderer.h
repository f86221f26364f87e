#pragma once
// What draws one effect of a post-processing stack: it reads the source picture of the
// context and writes its destination (usually one BlitFullscreenTriangle through a
// property sheet). PostProcessEffectRenderer<TSettings> is the base to derive from; it
// hands the renderer its effect's settings.

#include "engine/render/PostProcessEffectSettings.h"

namespace engine {

class PostProcessRenderContext;

class PostProcessEffectRendererBase {
public:
    virtual ~PostProcessEffectRendererBase() = default;
    virtual void Render(PostProcessRenderContext& context) = 0;

private:
    friend class PostProcessLayer;
    virtual void Bind(PostProcessEffectSettings& settings) = 0;
};

template <class TSettings>
class PostProcessEffectRenderer : public PostProcessEffectRendererBase {
public:
    TSettings& settings() const { return *_settings; }

private:
    void Bind(PostProcessEffectSettings& settings) override { _settings = static_cast<TSettings*>(&settings); }

    TSettings* _settings = nullptr;
};

}  // namespace engine
