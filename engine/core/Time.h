#pragma once
// The frame's clocks, read by game code like a game engine's Time class.
// Inside FixedUpdate and physics callbacks deltaTime() is the fixed step.

namespace engine {

class Time {
public:
    static float deltaTime();            // seconds, scaled, of this frame (or fixed step)
    static float unscaledDeltaTime();    // seconds, unscaled
    static float fixedDeltaTime();       // seconds per physics step (0.02)
    static void SetFixedDeltaTime(float seconds);
    static float time();                 // seconds of scaled game time since start-up
    static float fixedTime();            // game time of the last physics step
    static float unscaledTime();         // seconds of unscaled frame time since start-up
    static float realtimeSinceStartup(); // seconds of real time since start-up, read at frame start
    static int frameCount();             // frames begun since start-up
    static float timeScale();            // 1 = normal, 0 = paused
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();     // cap of one frame's game time, seconds
    static bool inFixedTimeStep();

    // Exact values for the scheduler (double precision).
    static double GameTimeExact();
    static double RealTimeExact();
};

}  // namespace engine
