#include "engine/platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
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
    if (const char* v = std::getenv(variable); v && *v) return fs::path(v) / "korvella";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return fs::path(home) / fallbackUnderHome / "korvella";
}

const fs::path& Checked(const fs::path& folder) {
    if (folder.empty()) throw std::runtime_error(*Paths::Problem());
    return folder;
}

Folders DefaultFolders() {
    return {XdgFolder("XDG_DATA_HOME", ".local/share"), XdgFolder("XDG_CACHE_HOME", ".cache"),
            XdgFolder("XDG_CONFIG_HOME", ".config")};
}

Folders& Current() { static Folders f = DefaultFolders(); return f; }

} // namespace

fs::path Paths::persistentDataPath() { return Checked(Current().persistent); }
fs::path Paths::temporaryCachePath() { return Checked(Current().cache); }
fs::path Paths::dataPath() { return Checked(Current().data); }

std::optional<std::string> Paths::Problem() {
    const Folders& f = Current();
    if (!f.persistent.empty() && !f.cache.empty() && !f.data.empty()) return std::nullopt;
    return std::string("There is no folder for the app's files: set HOME (or the XDG_DATA_HOME, XDG_CACHE_HOME and "
                       "XDG_CONFIG_HOME folders), or pass --data-dir.");
}
void Paths::UseRoot(const fs::path& root) { Current() = {root / "persistent", root / "cache", root / "data"}; }
void Paths::UseDefaults() { Current() = DefaultFolders(); }

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> Files::ReadAll(const fs::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) return std::nullopt;
    return bytes;
}

bool Files::WriteAll(const fs::path& path, std::string_view bytes, unsigned mode) {
    if (path.has_parent_path() && !CreateDirectories(path.parent_path())) return false;
    // A new file of our own beside the target: one left under the name (by a crash, or a
    // symbolic link someone put there) is removed first, never written through.
    fs::path temp = path;
    temp += ".tmp";
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return false;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
    if (fd < 0) return false;
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) { ::close(fd); ::unlink(temp.c_str()); return false; }
        p += w;
        left -= size_t(w);
    }
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) { ::unlink(temp.c_str()); return false; }
    // Make the rename itself durable.
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Files::Delete(const fs::path& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Files::CreateDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::vector<std::string> Files::List(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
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
    fs::path wanted = (name.is_absolute() ? name : folder / name).lexically_normal();
    const fs::path file = wanted.filename();
    if (file.empty() || file == "." || file == "..") return std::nullopt;
    fs::path resolved = fs::weakly_canonical(fs::absolute(wanted.parent_path(), ec), ec) / file;
    if (ec) return std::nullopt;
    auto [r, w] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    if (r != root.end() || w == resolved.end()) return std::nullopt;
    if (fs::is_symlink(resolved, ec)) return std::nullopt;
    return resolved;
}

} // namespace engine
