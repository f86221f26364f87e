#pragma once
// Every sound the game has, by name. The first request for a clip makes it and keeps
// it for the rest of the program (scene reloads reuse it), so the game's components
// may hold plain pointers to catalogue clips.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace content::sounds {

class SoundCatalogue {
public:
    struct Entry {
        const char* name;
        std::unique_ptr<engine::AudioClip> (*make)();
        bool loop;  // meant to be played looping
    };

    // In a fixed order: interface, vehicle, world, music.
    static const std::vector<Entry>& Entries();
    static std::vector<std::string> Names();
    // The kept clip, made now if it is the first request; nullptr (and a log line) for
    // a name the catalogue does not have.
    static engine::AudioClip* Get(const std::string& name);
    // Makes every clip that is not made yet (start-up), so no request later pays for it.
    static void BuildAll();
    // A fresh clip that the caller owns (tests); nullptr for an unknown name.
    static std::unique_ptr<engine::AudioClip> Make(const std::string& name);
};

}  // namespace content::sounds
