#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The three folders an app owns. Defaults follow the user's XDG folders
// ($XDG_DATA_HOME/korvella, $XDG_CACHE_HOME/korvella, $XDG_CONFIG_HOME/korvella, under
// $HOME when unset); `UseRoot(dir)` (the --data-dir option, and tests) puts all three under
// one folder. With no home folder there is no default: the getters throw, and the executable
// says so and stops before it starts (`Problem`).
class Paths {
public:
    static std::filesystem::path persistentDataPath();
    static std::filesystem::path temporaryCachePath();
    static std::filesystem::path dataPath();
    // Why the folders cannot be had, or nothing when they can.
    static std::optional<std::string> Problem();

    static void UseRoot(const std::filesystem::path& root);  // root/persistent, root/cache, root/data
    static void UseDefaults();
};

// Whole-file access. Failures are reported by the return value, never thrown.
class Files {
public:
    static constexpr size_t kDefaultReadLimit = size_t(256) << 20;

    static bool Exists(const std::filesystem::path& path);
    // The bytes of a regular file (a link is followed) of at most `maxBytes`; nothing for a
    // missing file, a folder, a FIFO, a device or socket (never waited on), or a larger file.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path, size_t maxBytes = kDefaultReadLimit);
    // Writes to a new temporary file of its own beside `path` ("name.XXXXXXXX.tmp", created
    // exclusively, never through a symbolic link), flushes it and renames it over `path`, so a
    // crash never leaves a half-written file. Creates missing folders. The file gets the
    // permission bits `mode` less the umask (0600 for files only the user may read).
    static bool WriteAll(const std::filesystem::path& path, std::string_view bytes, unsigned mode = 0644);
    // Removes the temporary files a killed WriteAll of `path` left beside it (regular files
    // only). For start-up, before anything writes `path`.
    static void RemoveLeftoverTemporaries(const std::filesystem::path& path);
    static bool Delete(const std::filesystem::path& path);
    static bool CreateDirectories(const std::filesystem::path& path);
    // File names (not paths) in a folder, sorted; empty when the folder is missing.
    static std::vector<std::string> List(const std::filesystem::path& folder);
    // Where `name` (relative to `folder`, or absolute) lies, when that is inside `folder`: the
    // folders on the way that exist are resolved through their links. Null when it would lie
    // outside (a "..", an absolute path elsewhere, a link leading out), names no file, or is
    // itself a link. For files whose names come from outside, such as a script's.
    static std::optional<std::filesystem::path> InsideFolder(const std::filesystem::path& folder, const std::filesystem::path& name);
};

} // namespace engine
