#pragma once
// The keyboard smoothing of a named axis: a held key moves the value toward its
// direction at `sensitivity` units per second, with no key it falls back to 0 at
// `gravity` units per second, and with `snap` pressing the opposite direction first
// jumps to 0. Values inside the dead zone read as 0.

namespace engine {

class AxisSmoother {
public:
    struct Settings {
        float sensitivity = 3.0f;  // units per second toward the pressed direction
        float gravity = 3.0f;      // units per second back to 0 with no key held
        float dead = 0.001f;       // |value| below this reads as 0
        bool snap = true;          // the opposite direction starts from 0 at once
    };

    AxisSmoother() = default;
    explicit AxisSmoother(Settings settings) : _settings(settings) {}

    // One frame: `direction` is -1, 0 or +1 (the keys held), `seconds` the frame's length.
    void Step(int direction, float seconds);
    void Reset() { _value = 0.0f; }
    // The value as it stands, before the dead zone, and setting it (a replay that starts
    // mid-session takes up the smoothing where it was).
    float rawValue() const { return _value; }
    void SetRawValue(float value) { _value = value; }

    // The smoothed value in [-1, 1], 0 inside the dead zone.
    float value() const;
    const Settings& settings() const { return _settings; }

private:
    Settings _settings;
    float _value = 0.0f;
};

}  // namespace engine
