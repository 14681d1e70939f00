#pragma once
// The game started as the executable starts it: load-time resets, the game's scenes, and the
// first scene, in a headless world with a fresh save folder, scripted ads and recorded analytics.
#include "engine/audio/AudioSystem.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Culture.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ScriptedAds.h"
#include "engine/testing/World.h"
#include "game/core/GameScenes.h"

#include <gtest/gtest.h>

namespace Korvella::Core::testing {

struct RecordedAnalytics final : engine::AnalyticsService {
    std::vector<engine::AnalyticsEvent>* events;
    explicit RecordedAnalytics(std::vector<engine::AnalyticsEvent>* e) : events(e) {}
    void Send(const engine::AnalyticsEvent& e) override { events->push_back(e); }
};

class SceneFlowTest : public ::testing::Test {
protected:
    SceneFlowTest() {
        engine::Culture::SetCurrent("en-US");
        engine::Clock::Set(engine::DateTime{2025, 1, 5, 12, 0, 0});
        engine::AnalyticsService::Set(std::make_unique<RecordedAnalytics>(&events));
        LoadTimeResets();
        RegisterGameScenes();
    }
    ~SceneFlowTest() override {
        engine::testing::ScriptedAds::Uninstall();
        engine::AnalyticsService::Set(nullptr);
        engine::Clock::Release();
    }

    // Keys of the events sent, in order, for one event name.
    std::vector<std::vector<std::string>> KeysOf(const std::string& name) const {
        std::vector<std::vector<std::string>> all;
        for (auto& e : events)
            if (e.name == name) {
                std::vector<std::string> keys;
                for (auto& [k, v] : e.parameters) keys.push_back(k);
                all.push_back(keys);
            }
        return all;
    }
    static float Level(const char* parameter) {
        float db = 0;
        engine::AudioSystem::Instance().mixer().GetFloat(parameter, db);
        return db;
    }

    std::vector<engine::AnalyticsEvent> events;
    engine::testing::ScriptedAds& ads = engine::testing::ScriptedAds::Install();
    engine::testing::LogCapture log;
    engine::testing::World world;
};

} // namespace Korvella::Core::testing
