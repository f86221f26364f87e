/*
 * Runs the camera's picture through the enabled effects as a chain: the first reads the source,
 * the last writes the destination, and temporary textures carry the picture between them. The
 * target's write count tells whether an effect drew anything; if not, its input is copied on.
 */
#include "engine/render/PostProcessLayer.h"

#include <exception>

#include "engine/render/Graphics.h"
#include "engine/render/PostProcessRenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/services/CrashReport.h"

namespace engine {

void PostProcessLayer::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    std::vector<Entry*> active;
    for (Entry& e : _effects) {
        if (e.settings->enabled) active.push_back(&e);
    }
    // Writing nothing lets the camera's picture pass on untouched, without a copy.
    if (active.empty()) return;

    const Texture* from = &source;
    RenderTexture* temporary = nullptr;  // the last effect's output when it is not `destination`
    for (std::size_t i = 0; i < active.size(); ++i) {
        const bool last = i + 1 == active.size();
        RenderTexture* to = last ? &destination : RenderTexture::GetTemporary(source.width(), source.height(), 0);
        RenderEffect(*active[i], *from, *to);
        // Released only now that the effect has read it. With three effects, the second reads one
        // temporary while writing another, so two are held at once.
        if (temporary) RenderTexture::ReleaseTemporary(temporary);
        temporary = last ? nullptr : to;
        from = to;
    }
}

void PostProcessLayer::RenderEffect(Entry& entry, const Texture& from, RenderTexture& to) {
    const auto before = to.writeCount();
    try {
        PostProcessRenderContext context(from, to, _sheets);
        entry.renderer->Render(context);
    } catch (const std::exception& error) {
        if (!entry.reported) services::CrashReport::LogException(error, "PostProcessLayer effect");
        entry.reported = true;
    }
    // Also covers an effect that threw before writing.
    if (to.writeCount() == before) Graphics::Blit(from, to);
}

void PostProcessLayer::OnDisable() { _sheets.Release(); }

}  // namespace engine
