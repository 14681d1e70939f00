#pragma once
#include "ZephylSDK/core/cache/ZephylMediaContainer.h"
#include "engine/core/Component.h"

#include <memory>

namespace QuillfenZephylSDK {

// Shows a record's video when it has one, else its picture.
class ZephylMediaViewBase : public engine::Behaviour {
public:
    virtual void Configure(const std::shared_ptr<ZephylMediaContainer>& data) = 0;
    virtual void Release() = 0;
};

} // namespace QuillfenZephylSDK
