/*
 * Looks a sheet up by shader name and builds it on the first request; the missing-shader check
 * runs while building, so later calls for that name log nothing.
 */
#include "engine/render/PropertySheetFactory.h"

#include "engine/services/CrashReport.h"

namespace engine {

PropertySheet& PropertySheetFactory::Get(const std::string& shaderName) {
    auto& slot = _sheets[shaderName];
    if (!slot) {
        slot = std::make_unique<PropertySheet>(shaderName);
        if (slot->shaderMissing()) {
            services::CrashReport::Log("post-processing: shader '" + shaderName +
                                       "' is missing; its effect copies the picture unchanged");
        }
    }
    return *slot;
}

}  // namespace engine
