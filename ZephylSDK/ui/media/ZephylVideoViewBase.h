#pragma once
#include "ZephylSDK/core/cache/ZephylMediaContainer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>

namespace QuillfenZephylSDK {

// Plays one record's video.
class ZephylVideoViewBase : public engine::Behaviour {
public:
    virtual void Configure(const std::shared_ptr<ZephylMediaContainer>& data) = 0;
    virtual void Release() = 0;
    // Raised when the record's video cannot be played.
    engine::Event<> onVideoFailed;
};

} // namespace QuillfenZephylSDK
