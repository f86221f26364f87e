/*
 * Drives one looping engine sound from the car's motion: Awake sets up the source at its idle
 * values, and Update then derives pitch from speed and throttle, and volume from throttle alone.
 */
#include "content/playground/EngineSound.h"

#include <cmath>

#include "content/playground/PlaygroundDriver.h"
#include "content/sounds/SoundCatalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace playground {

using namespace engine;

void EngineSound::Awake() {
    _driver = GetComponent<PlaygroundDriver>();
    AudioSource* source = gameObject()->AddComponent<AudioSource>();
    source->SetLoop(true);
    source->SetSpatialBlend(0.0f);  // the car is always in the middle of the picture
    source->SetClip(content::sounds::SoundCatalogue::Get("EngineLoop"));
    source->SetVolume(idleVolume);
    source->SetPitch(idlePitch);
    _source = source;
}

void EngineSound::Update() {
    AudioSource* source = _source.Get();
    PlaygroundDriver* driver = _driver.Get();
    if (!source || !driver) return;
    // The absolute value makes reversing raise the pitch too, and the clamp holds it level beyond
    // topSpeed.
    const float speedFraction = Mathf::Clamp01(std::fabs(driver->forwardSpeed()) / driver->topSpeed);
    const float throttle = std::fabs(driver->throttle());
    source->SetPitch(Mathf::Lerp(idlePitch, topPitch, speedFraction) + throttlePitch * throttle);
    source->SetVolume(idleVolume + (throttleVolume - idleVolume) * throttle);
    // Playback first starts here, after pitch and volume are set, and resumes if it has stopped.
    if (!source->isPlaying()) source->Play();
}

}  // namespace playground
