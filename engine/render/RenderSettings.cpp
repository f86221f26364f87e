/*
 * Keeps the settings in a function-local static, built on the first call.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettingsData& RenderSettings::current() {
    static RenderSettingsData data;
    return data;
}

void RenderSettings::Reset() { current() = RenderSettingsData(); }

}  // namespace engine
