// Every template the authored track data names exists once the track's templates are
// registered, and every sprite those templates draw is in the sheets.
#include "game/track/render/TrackTemplates.h"

#include "game/core/MasterManager.h"
#include "game/track/TrackCreatorData.h"

#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace Korvella::Core;

// Gathers template names, each paired with the place that names it, from the game data, the chunk
// constant and the object pools of three worlds, then builds every one and looks at the sprite
// renderers below it. The names resolve only once RegisterTrackTemplates has run, so that call
// comes before the lookups. The log capture opens even earlier, which lets the last check cover
// errors logged while registering, loading and instantiating.
TEST(TrackTemplates, EveryNamedTemplateExistsAndDrawsSpritesThatExist) {
    engine::testing::World world;
    engine::testing::LogCapture log;
    RegisterTrackTemplates();
    const GameData& data = MasterManager::GameData();
    std::vector<std::pair<std::string, std::string>> named;   // where, template
    for (auto& t : data.tarmacMarks) named.emplace_back("GameData tarmacMarks", t);
    for (auto& t : data.tarmacTransitions) named.emplace_back("GameData tarmacTransitions", t);
    named.emplace_back("GameData cloud", data.cloud);
    named.emplace_back("GameData curb", data.curb);
    named.emplace_back("the chunk", kTrackChunkTemplate);
    for (const char* world : {"Desert", "Forest", "Snow"}) {
        auto creator = engine::Assets::Load<TrackCreatorData>(std::string("TrackCreators/") + world);
        for (auto& pool : creator->pools) named.emplace_back(std::string("TrackCreators/") + world + " pools", pool.obj);
    }
    for (auto& [where, name] : named) {
        // Get needs a registered name, so a missing one ends the test here, and the message says
        // which data named it.
        ASSERT_TRUE(engine::Templates::Exists(name)) << where << " names \"" << name << "\", which is not registered";
        auto& object = engine::GameObject::Instantiate(engine::Templates::Get(name), nullptr, name);
        for (auto* sprite : object.GetComponentsInChildren<engine::SpriteRenderer>(true))
            EXPECT_TRUE(sprite->sprite) << name << ": " << sprite->gameObject().name << " has no sprite";
        // Each object goes before the next is built, so only one template's objects stand in the
        // world at a time.
        engine::GameObject::DestroyImmediate(&object);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << (log.lines.empty() ? "" : log.lines.front().text);
}
