#pragma once
// The game's sounds, synthesized in code so the project ships no recorded audio.
// Every function makes a fresh mono clip, the same samples on every run; the
// SoundCatalogue keeps one of each for the whole program. Loops (engine, skid, music)
// run on from their last sample into their first without a click.

#include <memory>

namespace engine {
class AudioClip;
}

namespace content::sounds {

// Interface
std::unique_ptr<engine::AudioClip> ButtonClick();      // 0.06 s tick
std::unique_ptr<engine::AudioClip> CountdownBeep();    // 0.2 s beep, the first countdown steps
std::unique_ptr<engine::AudioClip> CountdownGo();      // 0.5 s beep an octave higher, the start
std::unique_ptr<engine::AudioClip> ScoreChime();       // 0.75 s two-note chime
std::unique_ptr<engine::AudioClip> WarningBeep();      // 0.25 s beep of the idle countdown
std::unique_ptr<engine::AudioClip> EndJingle();        // 2.2 s rising arpeggio for the end screen
std::unique_ptr<engine::AudioClip> PickupCollected();  // 0.3 s two-tone blip
std::unique_ptr<engine::AudioClip> RepairSpawn();      // 0.7 s sparkle
// Vehicle
std::unique_ptr<engine::AudioClip> EngineStart();      // 1.0 s starter and first revs
std::unique_ptr<engine::AudioClip> EngineLoop();       // 1.0 s loop, 60 Hz firing tone; the game pitches it
std::unique_ptr<engine::AudioClip> EngineStop();       // 0.8 s run-down
std::unique_ptr<engine::AudioClip> SkidLoop();         // 1.0 s loop of tyre screech
std::unique_ptr<engine::AudioClip> BoostWhoosh();      // 1.0 s rising rush of air
std::unique_ptr<engine::AudioClip> Jump();             // 0.35 s spring
// World
std::unique_ptr<engine::AudioClip> Explosion();        // 1.6 s blast
std::unique_ptr<engine::AudioClip> WaterSplash();      // 1.1 s splash and bubbles
std::unique_ptr<engine::AudioClip> CarHorn();          // 0.5 s traffic car horn
std::unique_ptr<engine::AudioClip> BoatHorn();         // 1.4 s traffic boat horn
std::unique_ptr<engine::AudioClip> TrafficCarPass();   // 2.0 s traffic car driving past
std::unique_ptr<engine::AudioClip> BoatMotor();        // 2.4 s traffic boat's outboard going by
// Music
std::unique_ptr<engine::AudioClip> MusicLoop();        // 8 s loop: four bars at 120 beats a minute, 22050 Hz

}  // namespace content::sounds
