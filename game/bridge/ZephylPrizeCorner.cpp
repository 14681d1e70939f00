/*
 * Builds a column of four prize buttons on a menu layer and connects their clicks to the bridge
 * and claimer held by ZephylGameSetup. Create fills the button refs, and Start later subscribes to
 * those that exist. Bridge and claimer are looked up at the moment of a click, so a click while
 * they are absent starts no flow. The claim button mirrors ZephylDataShunt::PromotedCampaigns, and
 * because nothing here listens for changes to it, UpdateClaimButton has to be called after steps
 * that may alter it.
 */
#include "game/bridge/ZephylPrizeCorner.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/bridge/ZephylBridge.h"
#include "game/bridge/ZephylDataShunt.h"
#include "game/bridge/ZephylGameSetup.h"
#include "game/bridge/ZephylPrizeClaimer.h"
#include "game/menus/MenuWidgets.h"

namespace W = Korvella::Core::MenuWidgets;

namespace {

const engine::Color PrizeViolet{0.42f, 0.24f, 0.88f, 1};

} // namespace

ZephylPrizeCorner& ZephylPrizeCorner::Create(engine::GameObject& layer) {
    auto& root = engine::GameObject::Create("Prize Corner", &layer.transform());
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.sizeDelta = {0, 0};
    auto& corner = root.AddComponent<ZephylPrizeCorner>();
    auto& t = root.transform();
    // The four buttons share x 360 and step down by 120, from -120 to -480.
    corner.showcaseButton = &W::TextButton("Prize Showcase", t, "PRIZES", {300, 100}, {360, -120}, PrizeViolet, {0.5f, 1});
    corner.offersButton = &W::TextButton("Prize Offers", t, "OFFERS", {300, 100}, {360, -240}, PrizeViolet, {0.5f, 1});
    corner.claimButton = &W::TextButton("Claim Prize", t, "CLAIM", {300, 100}, {360, -360}, PrizeViolet, {0.5f, 1});
    corner.historyButton = &W::TextButton("Prize History", t, "MY PRIZES", {300, 100}, {360, -480}, PrizeViolet, {0.5f, 1});
    return corner;
}

void ZephylPrizeCorner::Start() {
    if (auto* b = showcaseButton.lock())
        showcase_ = b->onClick.Add([] {
            if (auto* bridge = ZephylGameSetup::bridge.lock()) bridge->HandleCampaignShowcaseFlow();
        });
    if (auto* b = offersButton.lock())
        offers_ = b->onClick.Add([this] {
            auto* bridge = ZephylGameSetup::bridge.lock();
            if (!bridge) return;
            // The promotion may end after this corner is destroyed, so its callback carries a Ref
            // and not this.
            engine::Ref<ZephylPrizeCorner> self(this);
            bridge->HandleCampaignPromotionFlow([self] {
                if (auto* corner = self.lock()) corner->UpdateClaimButton();
            });
        });
    if (auto* b = claimButton.lock())
        claim_ = b->onClick.Add([this] {
            if (auto* claimer = ZephylGameSetup::claimer.lock()) claimer->HandleClaimFlow();
            // HandleClaimFlow clears the promotion before it returns, so this hides the button at
            // once, without waiting for the backend.
            UpdateClaimButton();
        });
    if (auto* b = historyButton.lock())
        history_ = b->onClick.Add([] {
            if (auto* bridge = ZephylGameSetup::bridge.lock()) bridge->HandleCampaignHistoryFlow();
        });
    UpdateClaimButton();
}

void ZephylPrizeCorner::UpdateClaimButton() {
    if (auto* b = claimButton.lock())
        b->gameObject().SetActive(ZephylDataShunt::PromotedCampaigns && !ZephylDataShunt::PromotedCampaigns->empty());
}
