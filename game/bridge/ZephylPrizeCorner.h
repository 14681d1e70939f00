#pragma once
// The prize buttons of the home page: PRIZES opens the campaign showcase, OFFERS promotes the
// campaigns open to the player, CLAIM (shown once an offer has been looked at) claims a prize,
// and MY PRIZES opens the prize history.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine { class Button; class GameObject; }

class ZephylPrizeCorner final : public engine::Behaviour {
public:
    static ZephylPrizeCorner& Create(engine::GameObject& layer);

    engine::Ref<engine::Button> showcaseButton, offersButton, claimButton, historyButton;

    // The claim button shows while a promotion's campaigns wait to be claimed.
    void UpdateClaimButton();

protected:
    void Start() override;
    void OnEnable() override { UpdateClaimButton(); }

private:
    engine::Subscription showcase_, offers_, claim_, history_;
};
