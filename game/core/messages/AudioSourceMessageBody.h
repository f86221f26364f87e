#pragma once
// What the interface audio player is asked to play once: a clip, and the kind of
// sound (every publisher sends AudioSourceMessageType::None).

#include "game/core/Common.h"

namespace engine {
class AudioClip;
}

namespace Tarnwick {

class AudioSourceMessageBody {
public:
    Common::AudioSourceMessageType type = Common::AudioSourceMessageType::None;
    engine::AudioClip* audioClip = nullptr;  // owned by the scene's audio catalogue
};

}  // namespace Tarnwick
