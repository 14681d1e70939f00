#pragma once
// The stack of labels beside the nitro bar that names each action that earned nitro. A new
// label goes below the others; every `stayDuration` the top one floats off and the stack
// closes up.
#include "engine/core/GameObject.h"
#include "game/race/NitroCharge.h"
#include "game/race/hud/NitroLabel.h"

#include <vector>

namespace Korvella::Core {

class NitroLabels final : public engine::Behaviour {
public:
    engine::Template nitroLabelTemplate;       // builds one label (a NitroLabel on its root)
    engine::Ref<engine::Transform> container;  // the labels' parent
    std::vector<engine::Ref<NitroLabel>> spawnedLabels;   // top first
    float gap = 50;
    float stayDuration = 1, animateOutDuration = 0.5f;
    float checkTime = 0;   // time left until the top label leaves

    void AddCharge(NitroCharge nitroCharge);
    void Update() override;

private:
    void Check();
};

} // namespace Korvella::Core
