#pragma once
// Legacy animation: clips by name on one object, one playing at a time, evaluated in
// Update with scaled time (or unscaled time for menus shown while paused).
//
// Play(name) starts the clip from its beginning and stops the others; when the clip
// is already playing it goes on without rewinding. The pose at time 0 is written at
// once; the clip advances from the next frame on (or from this frame's Update when
// Play was called in an earlier frame). Each frame the curves are sampled first, then
// the events passed over are sent, each once per pass, an event exactly at the end
// included, to every behaviour of this object (enabled or not, like a message); an
// event that stops or replaces the clip ends that frame's events. A clip playing once
// holds its end pose and stops; Stop() keeps the pose of the last sample.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/animation/AnimatorUpdateMode.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animation : public Behaviour {
public:
    bool playAutomatically = true;   // play the default clip whenever the object is enabled
    WrapMode wrapMode = WrapMode::Default;  // for clips and states that leave it at Default (then Once)
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // The default clip, also added under its own name.
    AnimationClip* clip() const { return _defaultClip.get(); }
    void SetClip(std::shared_ptr<AnimationClip> clip);

    // Adds a clip under `name` (or its own name); an existing state of that name is
    // stopped and given the new clip.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    void AddClip(std::shared_ptr<AnimationClip> clip);
    void RemoveClip(const std::string& name);
    AnimationClip* GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(_states.size()); }
    AnimationState* GetState(const std::string& name) const;

    // Plays the default clip / the named clip; false (and nothing changes) when there is none.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    void Stop(const std::string& name);
    // Playing clips go back to time 0 (their events become due again).
    void Rewind();
    // Writes the playing clips' poses now, without advancing.
    void Sample();

    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    void OnEnable() override;
    void Update() override;

private:
    AnimationState* FindState(const std::string& name) const;
    void StartState(AnimationState& state);

    std::shared_ptr<AnimationClip> _defaultClip;
    std::vector<std::unique_ptr<AnimationState>> _states;
    unsigned _generation = 0;  // changes on every Play and Stop, so events stop after one
};

}  // namespace engine
