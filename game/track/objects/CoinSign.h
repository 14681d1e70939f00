#pragma once
// A coin sign (with isNitroSign, a nitro sign): the player's car smashes it for a nitro charge
// and coins (a nitro sign also fills the tank); the sign then destroys itself.
#include "engine/core/Component.h"

#include <string>

namespace Korvella::Core {

class CoinSign : public engine::Behaviour {
public:
    std::string particleEffect;   // template made where the sign stood (none when empty)
    bool isNitroSign = false;

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool smashed_ = false;   // a second contact in the same step finds it gone
};

} // namespace Korvella::Core
