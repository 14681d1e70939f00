#pragma once
// A headless runtime for tests: no window, no audio, a clock stepped by hand, and the
// persistent, cache and data folders in a fresh temporary folder.
//
//   engine::testing::World world;
//   auto& car = engine::GameObject::Create("Car").AddComponent<Car>();
//   world.RunFor(1.0, 1 / 60.0);
#include "engine/core/Input.h"
#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <string>

namespace engine::testing {

class World {
public:
    explicit World(bool ownFolders = true) {
        Input::Reset();
        if (ownFolders) {
            folder_ = std::filesystem::temp_directory_path() /
                      ("korvella-test-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
            std::filesystem::remove_all(folder_);
            Paths::UseRoot(folder_);
            Prefs::Reload();
        }
    }
    ~World() {
        runtime_.reset();
        MainThread::RunPending();   // nothing posted may outlive the world
        if (!folder_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(folder_, ec);
            Paths::UseDefaults();
            Prefs::Reload();
        }
    }
    World(const World&) = delete;

    Runtime& runtime() { return *runtime_; }
    const std::filesystem::path& folder() const { return folder_; }

    void Frame(float dt = 1.0f / 60.0f) { runtime_->Frame(dt); }
    void Frames(int n, float dt = 1.0f / 60.0f) { for (int i = 0; i < n; ++i) Frame(dt); }
    // Runs frames of `dt` real seconds until `seconds` of real time have passed.
    void RunFor(double seconds, float dt = 1.0f / 60.0f) {
        int n = int(std::ceil(seconds / dt - 1e-6));
        Frames(n, dt);
    }
    void RunFor(std::chrono::duration<double> d, float dt = 1.0f / 60.0f) { RunFor(d.count(), dt); }
    void LoadScene(const std::string& name) { runtime_->LoadScene(name); }
    const std::string& ActiveScene() const { return runtime_->activeScene(); }

private:
    static int& Counter() { static int c = 0; return c; }
    std::filesystem::path folder_;
    std::unique_ptr<Runtime> runtime_ = std::make_unique<Runtime>();
};

} // namespace engine::testing
