#pragma once
// A post-processing stack on a camera: an ordered list of full-screen effects, each its
// settings (PostProcessEffectSettings) with a renderer (PostProcessEffectRenderer) that
// draws it. When the camera's picture is rendered the enabled effects run in the order
// they were added, each reading the last one's output; the last writes the picture on.
//
// An effect that throws is reported once to the crash-report log, and an effect that
// writes nothing is replaced by a copy, so one broken effect never blanks the picture.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/PostProcessEffectRenderer.h"
#include "engine/render/PostProcessEffectSettings.h"
#include "engine/render/PropertySheetFactory.h"

namespace engine {

class PostProcessLayer final : public Behaviour {
public:
    // Appends an effect and returns its settings to tune.
    template <class TSettings, class TRenderer>
    TSettings& AddEffect() {
        Entry entry;
        auto settings = std::make_unique<TSettings>();
        TSettings& result = *settings;
        entry.settings = std::move(settings);
        entry.renderer = std::make_unique<TRenderer>();
        entry.renderer->Bind(*entry.settings);
        _effects.push_back(std::move(entry));
        return result;
    }

    // The settings of the first effect of that type, or nullptr.
    template <class TSettings>
    TSettings* GetSettings() const {
        for (const Entry& e : _effects) {
            if (auto* s = dynamic_cast<TSettings*>(e.settings.get())) return s;
        }
        return nullptr;
    }

    int effectCount() const { return static_cast<int>(_effects.size()); }
    PropertySheetFactory& propertySheets() { return _sheets; }

    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;
    void OnDisable() override;

private:
    struct Entry {
        std::unique_ptr<PostProcessEffectSettings> settings;
        std::unique_ptr<PostProcessEffectRendererBase> renderer;
        bool reported = false;  // its failure is in the crash-report log already
    };

    void RenderEffect(Entry& entry, const Texture& from, RenderTexture& to);

    std::vector<Entry> _effects;
    PropertySheetFactory _sheets;
};

}  // namespace engine
