#pragma once
#include <string>

namespace engine {

// A bus of the mixer: its level in decibels applies to every source routed to it and to
// the groups under it.
class AudioMixerGroup {
public:
    std::string name;
    AudioMixerGroup* parent = nullptr;
    float volumeDb = 0;

    // The linear gain of this group and its parents.
    float Gain() const;
};

} // namespace engine
