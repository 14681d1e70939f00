#include "engine/core/Assets.h"

#include "engine/platform/Files.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace fs = std::filesystem;
namespace {
fs::path& Root() {
    static fs::path root = [] {
        if (const char* env = std::getenv("KORVELLA_ASSETS"); env && *env) return fs::path(env);
        return fs::path(KORVELLA_ASSETS_DIR);
    }();
    return root;
}
} // namespace

AssetReader::AssetReader(const nlohmann::json& json, std::string file, std::string where)
    : json_(json), file_(std::move(file)), where_(std::move(where)) {}

const nlohmann::json* AssetReader::Find(const char* key) {
    seen_.insert(key);
    auto it = json_.find(key);
    return it == json_.end() ? nullptr : &*it;
}

void AssetReader::Finish() const {
    if (!json_.is_object()) return;
    for (auto& [key, _] : json_.items())
        if (!seen_.contains(key)) FailAt(Path(key), "unknown field");
}

void AssetReader::Fail(const std::string& field, const std::string& problem) const { FailAt(Path(field), problem); }

void AssetReader::FailAt(const std::string& path, const std::string& problem) const {
    throw AssetError(file_ + ": field '" + path + "': " + problem);
}

std::optional<Color> TryParseColor(const nlohmann::json& node) {
    if (node.is_string()) {
        std::string text = node.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
        if (text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return std::nullopt;
        auto channel = [&](int i) { return float(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f; };
        return Color{channel(0), channel(1), channel(2), text.size() == 9 ? channel(3) : 1.0f};
    }
    if (node.is_array() && (node.size() == 3 || node.size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < node.size(); ++i) {
            if (!node[i].is_number()) return std::nullopt;
            c[i] = node[i].get<float>();
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    return std::nullopt;
}

fs::path Assets::root() { return Root(); }
void Assets::SetRoot(fs::path root) { Root() = std::move(root); ClearCache(); }

nlohmann::json Assets::LoadJson(const std::string& assetPath) {
    auto file = Root() / (assetPath + ".json");
    auto text = Files::ReadAll(file);
    if (!text) throw AssetError(assetPath + ".json: asset not found under " + Root().string());
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError(assetPath + ".json: not valid JSON: " + e.what());
    }
}

bool Assets::Exists(const std::string& assetPath) { return Files::Exists(Root() / (assetPath + ".json")); }

std::vector<std::string> Assets::List(const std::string& folder) {
    std::vector<std::string> paths;
    for (auto& name : Files::List(Root() / folder))
        if (name.size() > 5 && name.ends_with(".json")) paths.push_back(folder + "/" + name.substr(0, name.size() - 5));
    return paths;
}

void Assets::ClearCache() { Cache().clear(); }

std::map<std::string, std::shared_ptr<const void>>& Assets::Cache() {
    static std::map<std::string, std::shared_ptr<const void>> cache;
    return cache;
}

} // namespace engine
