/*
 * Keeps the labels in a list with one countdown for the whole stack. AddCharge appends a label and
 * Update runs the countdown; at zero Check fades out the first entry, moves the rest up one place
 * and starts the countdown again.
 */
#include "game/race/hud/NitroLabels.h"

#include "engine/core/Time.h"

namespace Korvella::Core {

void NitroLabels::AddCharge(NitroCharge nitroCharge) {
    if (!nitroLabelTemplate) return;
    auto& object = engine::GameObject::Instantiate(nitroLabelTemplate, container.lock(), "Nitro Label");
    auto* label = object.GetComponent<NitroLabel>();
    if (!label) {
        engine::GameObject::Destroy(&object);
        return;
    }
    label->Init(nitroCharge);
    spawnedLabels.push_back(label);
    label->SetPos(0, -gap * float(spawnedLabels.size() - 1));
    // Only the first label starts the countdown; restarting it for later ones would hold the top
    // label back while charges keep coming in.
    if (spawnedLabels.size() == 1) checkTime = stayDuration;
}

void NitroLabels::Update() {
    if (checkTime <= 0) return;
    checkTime -= engine::Time::deltaTime;
    if (checkTime <= 0) Check();
}

void NitroLabels::Check() {
    std::erase_if(spawnedLabels, [](auto& label) { return !label.lock(); });   // gone with a scene change
    if (spawnedLabels.empty()) return;
    if (auto* top = spawnedLabels.front().lock()) top->FadeOut(animateOutDuration, gap);
    spawnedLabels.erase(spawnedLabels.begin());
    for (size_t i = 0; i < spawnedLabels.size(); ++i)
        if (auto* label = spawnedLabels[i].lock()) label->MoveTo(0, -gap * float(i), animateOutDuration);
    checkTime = stayDuration;
}

} // namespace Korvella::Core
