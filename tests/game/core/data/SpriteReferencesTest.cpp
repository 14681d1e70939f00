// Assets name sprites as "Sheet/name"; a name the sheets do not have is refused when the asset
// is read, with the file, the field and the sprite in the message.
#include "game/core/ContentFixture.h"

#include "game/core/data/GameData.h"
#include "game/menus/MapData.h"
#include "game/race/CarBodyData.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Korvella::Core;

// Each case puts a sheet holding the single sprite "body" and one asset into a new content folder,
// reads the asset as its own type and looks for the expected text in the AssetError. The cases
// differ in what is wrong: the sheet lacks the name, the sheet itself is absent, or the reference
// has no slash. A final read shows that a good asset gets through.
TEST(SpriteReferences, AMissingSpriteIsAnErrorNamingFileFieldAndSprite) {
    const char* kSheet = R"({"texture": "Sprites/Parts.png", "sprites": [{"name": "body", "rect": [0, 0, 8, 8]}]})";
    // Left open after the last comma, so that the "Data" case can append its own nightIcon and the
    // closing brace.
    const char* kGameData = R"({"allCars": [], "tarmacMarks": [], "tarmacTransitions": [], "islands": [],
                                "islandMakers": [], "carStats": [], "dayIcon": "Parts/body", )";
    struct Case {
        const char* asset;
        std::string json;
        // The type to read is a template argument, so a case carries the whole call.
        std::function<void()> read;
        const char* message;
    };
    const Case cases[] = {
        {"Car", R"({"carID": 1, "bodySprite": "Parts/body", "windowSprite": "Parts/window"})",
         [] { engine::Assets::Read<CarBodyData>("Car"); },
         "Car.json: field 'windowSprite': no sprite 'window' in Sprites/Parts.json"},
        {"Island", R"({"displayName": "Isle", "mapSprite": "Parts/body", "mapSpriteDark": "Map/Isle Dark"})",
         [] { engine::Assets::Read<MapData>("Island"); },
         "Island.json: field 'mapSpriteDark': no sprite sheet Sprites/Map.json for sprite 'Map/Isle Dark'"},
        {"Data", std::string(kGameData) + R"("nightIcon": "Night"})", [] { engine::Assets::Read<GameData>("Data"); },
         "Data.json: field 'nightIcon': sprite reference 'Night' is not of the form Sheet/name"},
    };
    for (auto& c : cases) {
        ContentFolder content;
        content.Write("Sprites/Parts", kSheet);
        content.Write(c.asset, c.json);
        try {
            c.read();
            // Reached only when the read did not throw; the failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << c.asset << ": accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }

    ContentFolder content;
    content.Write("Sprites/Parts", kSheet);
    content.Write("Car", R"({"carID": 1, "bodySprite": "Parts/body"})");
    EXPECT_NO_THROW(engine::Assets::Read<CarBodyData>("Car")) << "a sprite the sheet has, and no window at all";
}
