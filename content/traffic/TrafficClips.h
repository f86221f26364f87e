#pragma once
// The traffic's random sounds in the scene's audio catalogue: horns and engines going by.

class AudioManager;

namespace content::traffic {

// Fills AudioManager's AutomaticCarClips and AutomaticBoatClips from the sound catalogue.
void SetTrafficClips(AudioManager& audio);

}  // namespace content::traffic
