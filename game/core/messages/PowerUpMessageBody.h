#pragma once
// A power-up event: its kind and where the power-up stood. A body built from the kind
// alone (or empty) carries no transform; only BoostEnd is ever sent that way, and
// receivers that read the transform never get it.

#include <memory>
#include <utility>

#include "game/core/Common.h"
#include "game/core/TransformCopy.h"

namespace Tarnwick::Messages {

class PowerUpMessageBody {
public:
    PowerUpMessageBody() = default;
    explicit PowerUpMessageBody(Common::PowerUpType type) : Type(type) {}
    PowerUpMessageBody(Common::PowerUpType type, std::shared_ptr<::TransformCopy> transformCopy)
        : Type(type), TransformCopy(std::move(transformCopy)) {}

    Common::PowerUpType Type = Common::PowerUpType::None;
    std::shared_ptr<::TransformCopy> TransformCopy;  // where the power-up was; may be null
};

}  // namespace Tarnwick::Messages
