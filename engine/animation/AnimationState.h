#pragma once
// The play state of one clip inside an Animation: its name there, speed, wrap mode and
// play time. Reached through Animation::GetState(name) to change speed or jump in time.

#include <memory>
#include <string>

#include "engine/animation/ClipPlayer.h"

namespace engine {

class Animation;

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
        : _name(std::move(name)), _clip(std::move(clip)) {}

    const std::string& name() const { return _name; }
    AnimationClip* clip() const { return _clip.get(); }
    const std::shared_ptr<AnimationClip>& sharedClip() const { return _clip; }

    float speed = 1.0f;                     // play rate: 1 normal, 0 holds; negative counts as 0
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's, else the Animation's

    bool isPlaying() const { return _playing; }
    float length() const { return _clip ? _clip->length() : 0.0f; }
    // Seconds since the clip started (0 when not playing); keeps growing when looping.
    float time() const { return _playing ? static_cast<float>(_player.time()) : 0.0f; }
    void SetTime(float seconds) { _player.SetTime(seconds); }
    // time / length.
    float normalizedTime() const;
    void SetNormalizedTime(float value) { SetTime(value * length()); }

private:
    friend class Animation;
    std::string _name;
    std::shared_ptr<AnimationClip> _clip;
    ClipPlayer _player;
    bool _playing = false;
    WrapMode _resolvedWrap = WrapMode::Once;
    long long _startFrame = -1;  // frame Play was called in: that frame does not advance
};

}  // namespace engine
