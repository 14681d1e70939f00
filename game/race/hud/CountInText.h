#pragma once
// The count-in label: "3", "2", "1" and a blinking "GO!!!" on the beats of the race music's
// intro count. Its handler stays attached to the persistent music manager across races.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Korvella::Core {

class MusicManager;

class CountInText final : public engine::Behaviour {
public:
    engine::Ref<engine::Label> text;
    engine::Ref<engine::RectTransform> rect;   // not read

    // Attaches the count handler to the music manager's intro count unless it is attached already.
    void Init();
    // Listens from the director's first frame on: the first race after launch sends its only
    // count before the director opens this layer.
    void Start() override { Init(); }
    void OnCount(int count);

private:
    engine::Routine Go();

    engine::Subscription count_;
    engine::Ref<MusicManager> attachedTo_;
    engine::RoutineHandle go_;
};

} // namespace Korvella::Core
