/*
 * Gives the audio manager two car clips and two boat clips, looked up by name in the sound
 * catalogue, replacing its earlier lists.
 */
#include "content/traffic/TrafficClips.h"

#include "content/sounds/SoundCatalogue.h"
#include "game/ui/AudioManager.h"

namespace content::traffic {

void SetTrafficClips(AudioManager& audio) {
    using content::sounds::SoundCatalogue;
    audio.AutomaticCarClips = {SoundCatalogue::Get("CarHorn"), SoundCatalogue::Get("TrafficCarPass")};
    audio.AutomaticBoatClips = {SoundCatalogue::Get("BoatHorn"), SoundCatalogue::Get("BoatMotor")};
}

}  // namespace content::traffic
