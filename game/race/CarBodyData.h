/*
 * Holds one car model's identity, price, roles, sprites, wheel layout and collider, and loads them
 * from an asset. Read fills the fields and checks the sprite names, the sound reference and the
 * class. GetPage and IsBike then derive the selection page and the vehicle kind from the class.
 * CarBody::SetBody consumes the drawing and collider values.
 */
#pragma once
// The authored description of one car model (assets under "Cars").
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/race/BuyOption.h"
#include "game/race/CarClass.h"
#include "game/race/CarSelectPage.h"

#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <string>

namespace Korvella::Core {

struct CarSounds;   // the model's engine clips (car audio)

struct CarBodyData {
    int carID = -1;
    BuyOption buyOption = BuyOption::Coins;
    int price = 0;
    std::string displayName = "Car name";
    std::string teamName = "Team Name";
    std::string foo = "bar";
    engine::AssetRef<CarSounds> carSounds;
    CarClass carClass = CarClass::CarBalanced;
    // When set, carSelectPage decides the page; otherwise that field is ignored and the class
    // decides.
    bool overrideCarPage = false;
    CarSelectPage carSelectPage = CarSelectPage::Balanced;
    bool canBeOwned = true;
    bool canBeRival = false, canBeOpponent = false, canBeDrone = false;
    std::string bodySprite, windowSprite;   // sprite names
    // Distance from the centre line to a wheel, not between wheels: 0.33 puts the pair 0.66 apart.
    float axleWidth = 0.33f;
    float frontAxlePos = 0.616f;
    float rearAxlePos = -0.412f;
    bool frontLeft = true, frontRight = true, rearLeft = true, rearRight = true;
    // The window's resting offset; the lean is added on top of it each frame.
    glm::vec2 windowPos{0, 0};
    glm::vec2 colliderOffset{0, 0.39f};
    glm::vec2 colliderSize{0.94f, 1.66f};

    // Cars and bikes of the same kind share a page. Both balanced classes, and any unknown value,
    // fall through to Balanced.
    CarSelectPage GetPage() const {
        if (overrideCarPage) return carSelectPage;
        switch (carClass) {
            case CarClass::CarQuick: case CarClass::BikeQuick: return CarSelectPage::Quick;
            case CarClass::CarFast: case CarClass::BikeFast: return CarSelectPage::Fast;
            case CarClass::CarGrippy: case CarClass::BikeGrippy: return CarSelectPage::Grippy;
            default: return CarSelectPage::Balanced;
        }
    }
    // Has no default case, so a value outside the eight classes reaches the throw, whereas GetPage
    // answers Balanced for it.
    bool IsBike() const {
        switch (carClass) {
            case CarClass::CarBalanced: case CarClass::CarQuick: case CarClass::CarFast: case CarClass::CarGrippy: return false;
            case CarClass::BikeBalanced: case CarClass::BikeQuick: case CarClass::BikeFast: case CarClass::BikeGrippy: return true;
        }
        throw ArgumentOutOfRangeError("carClass");
    }

    // The initialisers above serve as defaults for the optional fields; carID is the one field
    // read without Optional.
    void Read(engine::AssetReader& r) {
        r("carID", carID);
        r.Optional("buyOption", buyOption);
        r.Optional("price", price);
        r.Optional("displayName", displayName);
        r.Optional("teamName", teamName);
        r.Optional("foo", foo);
        r.Optional("carSounds", carSounds);
        // An empty reference is accepted as a model without sounds, but a named one must exist, so
        // a mistyped path is reported on loading.
        if (!carSounds.empty() && !engine::Assets::Exists(carSounds.path())) r.Fail("carSounds", "no such asset");
        r.Optional("carClass", carClass);
        r.Optional("overrideCarPage", overrideCarPage);
        r.Optional("carSelectPage", carSelectPage);
        r.Optional("canBeOwned", canBeOwned);
        r.Optional("canBeRival", canBeRival);
        r.Optional("canBeOpponent", canBeOpponent);
        r.Optional("canBeDrone", canBeDrone);
        r.Optional("bodySprite", bodySprite);
        r.Optional("windowSprite", windowSprite);
        // Checked after both names are read, since the check works on the values now in the
        // fields.
        engine::Sprite::Require(r, "bodySprite", bodySprite);
        engine::Sprite::Require(r, "windowSprite", windowSprite);
        r.Optional("axleWidth", axleWidth);
        r.Optional("frontAxlePos", frontAxlePos);
        r.Optional("rearAxlePos", rearAxlePos);
        r.Optional("frontLeft", frontLeft);
        r.Optional("frontRight", frontRight);
        r.Optional("rearLeft", rearLeft);
        r.Optional("rearRight", rearRight);
        r.Optional("windowPos", windowPos);
        r.Optional("colliderOffset", colliderOffset);
        r.Optional("colliderSize", colliderSize);
        // The class may come from data as any number; this range check reports a bad one here,
        // before IsBike could throw on it.
        if (int(carClass) < 0 || int(carClass) > 7) r.Fail("carClass", "unknown class");
    }
};

} // namespace Korvella::Core
