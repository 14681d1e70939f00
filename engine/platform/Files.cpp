/*
 * Resolves the app's three folders and does whole-file reads, replacing writes, listing and path
 * checks for them. The folders sit in one static Folders value, which the getters and Problem read
 * and UseRoot or UseDefaults replace. A write goes to a temporary file in the target's own folder
 * and then takes over the target's name by rename, so the naming in OpenTemporary and the matching
 * in IsTemporaryOf must change together. File operations use error codes and return values, while
 * the Paths getters throw when a folder is empty.
 */
#include "engine/platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Folders {
    fs::path persistent, cache, data;
};

// Empty when neither the variable nor $HOME is set: the app's files never fall back to a
// folder other users share.
fs::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    // A variable set to an empty string counts as unset. With XDG_CACHE_HOME=/x the result is
    // /x/korvella; without it and with HOME=/h it is /h/.cache/korvella.
    if (const char* v = std::getenv(variable); v && *v) return fs::path(v) / "korvella";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return fs::path(home) / fallbackUnderHome / "korvella";
}

const fs::path& Checked(const fs::path& folder) {
    // The dereference relies on `folder` being one of Current()'s: if that one is empty, Problem()
    // has a message to give.
    if (folder.empty()) throw std::runtime_error(*Paths::Problem());
    return folder;
}

Folders DefaultFolders() {
    return {XdgFolder("XDG_DATA_HOME", ".local/share"), XdgFolder("XDG_CACHE_HOME", ".cache"),
            XdgFolder("XDG_CONFIG_HOME", ".config")};
}

// The environment is read at the first call and then kept; a later change to the variables shows
// after UseDefaults.
Folders& Current() { static Folders f = DefaultFolders(); return f; }

} // namespace

// The getters return copies, so a path fetched before UseRoot goes on naming the old folder.
fs::path Paths::persistentDataPath() { return Checked(Current().persistent); }
fs::path Paths::temporaryCachePath() { return Checked(Current().cache); }
fs::path Paths::dataPath() { return Checked(Current().data); }

std::optional<std::string> Paths::Problem() {
    const Folders& f = Current();
    if (!f.persistent.empty() && !f.cache.empty() && !f.data.empty()) return std::nullopt;
    return std::string("There is no folder for the app's files: set HOME (or the XDG_DATA_HOME, XDG_CACHE_HOME and "
                       "XDG_CONFIG_HOME folders), or pass --data-dir.");
}
// Sets paths without creating anything; WriteAll makes the folders when a file is first written.
void Paths::UseRoot(const fs::path& root) { Current() = {root / "persistent", root / "cache", root / "data"}; }
void Paths::UseDefaults() { Current() = DefaultFolders(); }

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> Files::ReadAll(const fs::path& path, size_t maxBytes) {
    // Anything but a regular file is refused before it is opened (opening a device can do
    // things); the open is non-blocking, so a FIFO swapped in meanwhile cannot hold it, and
    // the file opened is checked again.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return std::nullopt;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // The size is checked before it is used to reserve memory, so an oversized file costs no
    // allocation.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    // The size is a starting guess: files that report 0 bytes yet have content, as under /proc,
    // are still read in full by the loop.
    bytes.reserve(size_t(st.st_size));
    char buffer[65536];
    bool failed = false;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { failed = true; break; }
        if (n == 0) break;
        if (bytes.size() + size_t(n) > maxBytes) { failed = true; break; }   // grew while read
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    if (failed) return std::nullopt;
    return bytes;
}

namespace {
constexpr std::string_view kTempSuffix = ".tmp";

// "name.1a2b3c4d.tmp": a name of its own for each write, so a leftover of an earlier one (or
// anything else sitting at a fixed name) cannot stand in the way.
int OpenTemporary(const fs::path& path, fs::path& temp, mode_t mode) {
    static std::atomic<uint32_t> serial{0};
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Process id, counter and clock make a clash unlikely, not impossible; O_EXCL below is
        // what guarantees that the name is new.
        uint32_t mix = uint32_t(::getpid()) * 2654435761u ^ uint32_t(serial.fetch_add(1) * 40503u) ^
                       uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
        char tag[16];
        std::snprintf(tag, sizeof tag, ".%08x", mix);
        temp = path;
        temp += tag;
        temp += kTempSuffix;
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Another try helps only when the name was taken. Other errors, such as a missing
        // permission, would repeat, so they return at once.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool IsTemporaryOf(const std::string& name, const std::string& base) {
    if (name == base + std::string(kTempSuffix)) return true;   // the fixed name of earlier versions
    if (!name.starts_with(base + ".") || !name.ends_with(kTempSuffix)) return false;
    // For base "prefs.json" and name "prefs.json.1a2b3c4d.tmp" the tag starts at 11 and has 23 -
    // 10 - 1 - 4 = 8 characters. The subtraction cannot go below zero, because "prefs.json.tmp",
    // where prefix and suffix share a dot, has already returned.
    std::string_view tag(name);
    tag = tag.substr(base.size() + 1, name.size() - base.size() - 1 - kTempSuffix.size());
    return tag.size() == 8 && tag.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}
} // namespace

// Until the rename succeeds the old file is untouched, and each failure after the temporary is
// opened removes it. If `path` is a symbolic link, the rename replaces the link, not the file it
// points to.
bool Files::WriteAll(const fs::path& path, std::string_view bytes, unsigned mode) {
    if (path.has_parent_path() && !CreateDirectories(path.parent_path())) return false;
    fs::path temp;
    int fd = OpenTemporary(path, temp, mode_t(mode));
    if (fd < 0) return false;
    const char* p = bytes.data();
    size_t left = bytes.size();
    // A write may take fewer bytes than asked: if 4 of 10 go out, p moves on by 4 and 6 are left
    // for the next round.
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) { ::close(fd); ::unlink(temp.c_str()); return false; }
        p += w;
        left -= size_t(w);
    }
    // The contents must reach the disk before the rename; otherwise a crash could leave the final
    // name on an incomplete file.
    bool ok = ::fsync(fd) == 0;
    // close comes first in the expression so that it runs even when fsync failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) { ::unlink(temp.c_str()); return false; }
    // Make the rename itself durable.
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // A failure here does not change the result, as the new file is already in place.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void Files::RemoveLeftoverTemporaries(const fs::path& path) {
    const std::string base = path.filename().string();
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    for (auto& name : List(folder)) {
        if (!IsTemporaryOf(name, base)) continue;
        struct stat st {};
        fs::path leftover = folder / name;
        // lstat looks at the entry itself, so a symbolic link with a matching name is left alone.
        if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(leftover.c_str());
    }
}

bool Files::Delete(const fs::path& path) {
    std::error_code ec;
    // False both when there was nothing to remove and when removing failed.
    return fs::remove(path, ec);
}

bool Files::CreateDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // looking at the result.
    return fs::is_directory(path, ec);
}

std::vector<std::string> Files::List(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // increment(ec) is used because ++ throws on an error; an error midway ends the list with the
    // names found so far.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<fs::path> Files::InsideFolder(const fs::path& folder, const fs::path& name) {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec || name.empty()) return std::nullopt;
    if (!root.has_filename() && root.has_relative_path()) root = root.parent_path();   // "dir/" is "dir"
    // ".." is folded as text: with folder /d/app, "a/../../x" becomes /d/x, which the comparison
    // below refuses.
    fs::path wanted = (name.is_absolute() ? name : folder / name).lexically_normal();
    const fs::path file = wanted.filename();
    if (file.empty() || file == "." || file == "..") return std::nullopt;
    // Only the parent is resolved through links. Resolving the last name too would follow a link
    // there and hide it from the is_symlink check.
    fs::path resolved = fs::weakly_canonical(fs::absolute(wanted.parent_path(), ec), ec) / file;
    if (ec) return std::nullopt;
    // Compares whole path elements, so /d/apple does not count as inside /d/app as it would with a
    // string prefix. The root must be used up with something left over.
    auto [r, w] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    if (r != root.end() || w == resolved.end()) return std::nullopt;
    if (fs::is_symlink(resolved, ec)) return std::nullopt;
    return resolved;
}

} // namespace engine
