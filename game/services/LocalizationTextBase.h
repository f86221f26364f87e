#pragma once
// Base of the markers the scene puts on localized text elements.

#include "engine/core/Behaviour.h"

namespace Tarnwick::Localization {

class LocalizationTextBase : public engine::Behaviour {};

}  // namespace Tarnwick::Localization
