// The registry keeps the asset it found; replacing the content or the folder must still be seen.
#include "game/core/MasterManager.h"

#include "ContentFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Korvella::Core::MasterManager;
using Korvella::Core::NitroCharge;

std::string Registry(const std::string& chargers) {
    return R"({"GameData": "GameData", "AudioReferences": "audio/AudioReferences", "Levels": "Levels",
              "GameConfig": "GameConfig", "EventList": "EventList", "NitroChargers": ")" +
           chargers + R"("})";
}

std::string Chargers(float nudge) {
    return R"({"chargers": [{"chargeType": "Nudge", "chargeAmount": )" + std::to_string(nudge) + "}]}";
}

float Nudge() { return MasterManager::NitroChargers().GetNitroChargeAmount(NitroCharge::Nudge); }

TEST(MasterManager, SeesReplacedContentAndFolder) {
    const float authored = Nudge();   // the game's own content
    {
        ContentFolder content;
        content.Write("MasterManager", Registry("Chargers/A"));
        content.Write("Chargers/A", Chargers(0.5f));
        EXPECT_FLOAT_EQ(Nudge(), 0.5f);
        EXPECT_EQ(&MasterManager::Instance(), &MasterManager::Instance());   // kept between calls

        content.Write("Chargers/A", Chargers(0.75f));   // the asset it names replaced
        EXPECT_FLOAT_EQ(Nudge(), 0.75f);

        content.Write("Chargers/B", Chargers(0.25f));
        content.Write("MasterManager", Registry("Chargers/B"));   // the registry itself replaced
        EXPECT_FLOAT_EQ(Nudge(), 0.25f);
    }
    EXPECT_FLOAT_EQ(Nudge(), authored);   // back on the game's folder
}

TEST(MasterManager, MissingRegistryThrowsEveryTime) {
    ContentFolder content;   // empty: no "MasterManager"
    for (int call = 0; call < 2; ++call) EXPECT_THROW(MasterManager::Instance(), engine::AssetError);
    content.Write("MasterManager", Registry("Chargers/A"));
    content.Write("Chargers/A", Chargers(0.5f));
    EXPECT_FLOAT_EQ(Nudge(), 0.5f);   // found once it is there
}

} // namespace
