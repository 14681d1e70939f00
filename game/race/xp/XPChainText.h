#pragma once
// One floating text of the combo display ("AIR +100"): it scales in, fades out after a while
// and scales out when the next one comes. All on the game clock.
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Korvella::Core {

class XPChainText final : public engine::Behaviour {
public:
    engine::Ref<engine::Label> displayText;
    engine::Ref<engine::RectTransform> rect;
    glm::vec2 chainTextPos{0, 0};

    void Init(const std::string& text, glm::vec2 position);
    // Scales out, then destroys its object.
    void Remove();
    void OnDestroy() override { fadeOutRoutine_.Stop(); }

private:
    engine::Routine ScaleIn();
    engine::Routine FadeOut();
    engine::Routine ScaleOut();
    void Place(float heightScale, glm::vec2 offset);

    engine::RoutineHandle fadeOutRoutine_, scale_;
};

} // namespace Korvella::Core
