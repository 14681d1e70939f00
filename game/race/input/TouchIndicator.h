#pragma once
// The touch marker: follows the primary touch and grows while it is held, shrinking to nothing
// when it lifts. It hears the tracker that registers after it.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace engine { class Image; class RectTransform; }

namespace Korvella::Core {

class TouchIndicator final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> myImages;
    engine::Ref<engine::RectTransform> recTransform;
    bool touchOn = false;

    void Awake() override;
    void Update() override;

private:
    void TrackerRegistered();
    engine::Subscription awake_, started_, ended_;
};

} // namespace Korvella::Core
