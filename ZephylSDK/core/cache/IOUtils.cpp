/*
 * Deletes files through the error-code forms of the filesystem calls, so a failed removal turns
 * into a log line.
 */
#include "ZephylSDK/core/cache/IOUtils.h"

#include "engine/core/Log.h"

#include <filesystem>

namespace QuillfenZephylSDK {
namespace fs = std::filesystem;

void IOUtils::ClearDirectory(const ZephylText& directory) {
    if (IsNullOrEmpty(directory)) return;
    std::error_code ec;
    if (!fs::is_directory(*directory, ec)) return;
    std::vector<fs::path> files;
    // Paths are gathered before deleting, because removing entries during the walk leaves
    // unspecified what the iterator still visits.
    for (const auto& entry : fs::directory_iterator(*directory)) {   // a listing error reaches the caller
        std::error_code typeError;
        // An entry whose type cannot be read counts as a file and is tried too.
        if (!entry.is_directory(typeError)) files.push_back(entry.path());
    }
    for (const auto& file : files) {
        std::error_code removeError;
        fs::remove(file, removeError);
        if (removeError)
            engine::Log::Exception("IOException: could not delete '" + file.string() + "': " + removeError.message());
    }
}

void IOUtils::DeleteFile(const ZephylText& filePath) {
    if (IsNullOrEmpty(filePath)) return;
    std::error_code ec;
    // Looks at the link itself, so a dangling symbolic link still counts as existing and is
    // removed.
    auto status = fs::symlink_status(*filePath, ec);
    if (ec || !fs::exists(status)) return;
    fs::remove(*filePath, ec);
    if (ec) engine::Log::Exception("IOException: could not delete '" + *filePath + "': " + ec.message());
}

} // namespace QuillfenZephylSDK
