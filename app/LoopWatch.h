#pragma once
// Counts a run's attempts at the loop-the-loop, the way a spectator would: each time the
// car crosses the foot of a loop's entry, heading into it, is one attempt. Whether it
// went round is the game's own business (its loop-the-loop score); this only says how
// often it was tried, for the bot's figures.

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace app {

class LoopWatch {
public:
    // Half the width of the entry's gate across the track, metres; its height, metres.
    static constexpr float kGateHalfWidth = 3.0f;
    static constexpr float kGateHeight = 3.0f;

    // Forgets the loops and the car's last place: a new run in `world` (may be null).
    void Reset(engine::GameObject* world);
    // After each frame of play: the car's position now (its root, metres, world).
    void Observe(const glm::vec3& carPosition);
    int attempts() const { return _attempts; }

private:
    struct Entry {
        glm::vec3 at{};       // metres, world: the foot of the entry
        glm::vec3 forward{};  // into the loop, flat
        glm::vec3 right{};    // across the track, flat
    };
    std::vector<Entry> _entries;
    glm::vec3 _last{};
    bool _hasLast = false;
    int _attempts = 0;
};

}  // namespace app
