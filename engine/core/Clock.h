#pragma once
// Where real time comes from. The window build reads the system clock; headless runs
// and tests advance a manual clock by a fixed step so every run is repeatable.

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double NowSeconds() const = 0;
};

class SystemClock final : public Clock {
public:
    double NowSeconds() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public Clock {
public:
    double NowSeconds() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }
    void Set(double seconds) { _now = seconds; }

private:
    double _now = 0.0;
};

}  // namespace engine
