/*
 * Replaces the hosted combo display with a new one from the template, once at Start and again at
 * each SceneLoaded event.
 */
#include "game/race/xp/XPMenu.h"

#include "game/core/SceneTransition.h"

namespace Korvella::Core {

void XPMenu::Start() {
    if (auto* transition = SceneTransition::instance.lock())
        sceneLoaded_ = transition->SceneLoaded.Add([this] { Rebuild(); });
    Rebuild();
}

void XPMenu::Rebuild() {
    // The old display goes even when there is no template to build another from.
    if (auto* display = XPChainUI.lock()) engine::GameObject::Destroy(&display->gameObject());
    XPChainUI.reset();
    if (!XPChainUITemplate) return;
    auto& object = engine::GameObject::Instantiate(XPChainUITemplate, container.lock(), "XP Chain UI");
    XPChainUI = object.GetComponent<Korvella::Core::XPChainUI>();
}

} // namespace Korvella::Core
