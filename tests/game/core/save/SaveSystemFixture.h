#pragma once
// A headless world with a fresh save folder, the game's authored content, a pinned clock and
// culture, and helpers to launch the save system as the first scene does.
#include "game/core/data/EventsList.h"
#include "game/core/GameVars.h"
#include "game/core/save/SaveManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/EventsTaskList.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Random.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

class SaveSystemTest : public ::testing::Test {
protected:
    using SaveSystem = Korvella::Core::Save::SaveSystem;
    using SaveManager = Korvella::Core::Save::SaveManager;
    using PlayerSaveData = Korvella::Core::Save::PlayerSaveData;

    void SetUp() override {
        previousCulture_ = engine::Culture::current();
        engine::Culture::SetCurrent("en-US");
        SetDate(2025, 1, 5);
        engine::Random::InitState(7);
        ResetStatics();
    }
    void TearDown() override {
        if (saveObject_) engine::GameObject::DestroyImmediate(saveObject_.get());
        ResetStatics();
        engine::Clock::Release();
        engine::Culture::SetCurrent(previousCulture_);
    }

    static void ResetStatics() {
        Korvella::Core::GameVars::Init();
        SaveSystem::Init();
        Korvella::Core::EventsTaskList::OnLaunch();
    }
    // Noon of that day, local time.
    static void SetDate(int year, int month, int day) { engine::Clock::Set(engine::DateTime{year, month, day, 12, 0, 0}, 0); }

    // The first scene's save system, created as a program launch creates it.
    SaveSystem& Launch() {
        auto& root = engine::GameObject::Instantiate([](engine::GameObject& go) {
            auto& s = go.AddComponent<SaveSystem>();
            s.firstCar = engine::AssetRef<Korvella::Core::CarBodyData>("Cars/Dustrunner");
            s.eventsList = &go.AddComponent<Korvella::Core::EventsList>();
        }, nullptr, "SaveSystem");
        saveObject_ = &root;
        return *root.GetComponent<SaveSystem>();
    }
    // Quits (nothing is saved on quit) and starts the program again.
    SaveSystem& Relaunch() {
        engine::GameObject::DestroyImmediate(saveObject_.get());
        ResetStatics();
        return Launch();
    }

    static PlayerSaveData FileContent() {
        auto sd = SaveManager::Load();
        EXPECT_TRUE(sd.has_value());
        return sd.value_or(PlayerSaveData{});
    }
    static std::string FileBytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteFile(const std::string& bytes) {
        std::filesystem::create_directories(SaveManager::SaveFilePath().parent_path());
        std::ofstream(SaveManager::SaveFilePath(), std::ios::binary) << bytes;
    }

    engine::testing::World world;
    engine::testing::LogCapture log;

private:
    engine::Ref<engine::GameObject> saveObject_;
    std::string previousCulture_;
};
