#pragma once
#include "engine/core/Component.h"

namespace engine {

// Where placed sounds are heard from; the most recently enabled one is used.
class AudioListener : public Behaviour {
public:
    AudioListener() { frameCallbacks_ = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
