/*
 * Points engine::Assets at a fresh temporary folder for as long as the object lives, then restores
 * the previous root and deletes the folder.
 */
#pragma once
// A throw-away assets folder for tests that need content of their own.
#include "engine/core/Assets.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class ContentFolder {
public:
    ContentFolder() {
        static int counter = 0;
        // The process id separates test runs in parallel, the counter separates folders within one
        // run.
        folder_ = std::filesystem::temp_directory_path() /
                  ("korvella-content-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        previous_ = engine::Assets::root();
        engine::Assets::SetRoot(folder_);
    }
    ~ContentFolder() {
        engine::Assets::SetRoot(previous_);
        // With an error code the removal does not throw, which in a destructor would end the
        // program.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    ContentFolder(const ContentFolder&) = delete;

    void Write(const std::string& assetPath, const std::string& json) {
        auto file = folder_ / (assetPath + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
        // Without this, an asset loaded earlier could hide the new text.
        engine::Assets::ClearCache();
    }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_, previous_;
};
