#pragma once
// Game time in milliseconds. Only the loop advances it; nothing in the game
// reads a wall clock, so a headless run is exactly repeatable.
namespace vz {

class Clock {
public:
    double now() const { return now_; }
    void set(double t) { now_ = t; }

private:
    double now_ = 0;
};

}  // namespace vz
