/*
 * Finds JSON assets under one root folder, parses them and gives AssetReader its field checks.
 * LoadJson feeds the parser's events through JsonBuilder, which builds the value and turns parse
 * errors into AssetError. A type's Read then claims fields through Find, and Finish rejects the
 * keys left over, so Finish has to come after Read. Loaded assets sit in one cache shared by all
 * types, emptied whenever the root changes.
 */
#include "engine/core/Assets.h"

#include "engine/platform/Files.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace fs = std::filesystem;
namespace {
fs::path& Root() {
    // Worked out once, on first use; an empty environment variable counts as unset. The reference
    // returned lets SetRoot replace the value later.
    static fs::path root = [] {
        if (const char* env = std::getenv("KORVELLA_ASSETS"); env && *env) return fs::path(env);
        return fs::path(KORVELLA_ASSETS_DIR);
    }();
    return root;
}

// Builds the value as the library's own parser does, knowing where it is: a number too large
// for any field is an error naming that field, and nesting is bounded (the parse keeps no
// stack, but what walks the value afterwards may).
class JsonBuilder {
public:
    using json = nlohmann::json;
    JsonBuilder(json& out, std::string file) : dom_(out, true), file_(std::move(file)) {}

    bool null() { Next(); return dom_.null(); }
    bool boolean(bool v) { Next(); return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { Next(); return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { Next(); return dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { Next(); return dom_.number_float(v, s); }
    bool string(json::string_t& v) { Next(); return dom_.string(v); }
    bool binary(json::binary_t& v) { Next(); return dom_.binary(v); }
    bool start_object(std::size_t n) { Open(false); return dom_.start_object(n); }
    // Kept on the innermost open level, so that an error in the value that follows can name its
    // field. The next key of the same object overwrites it.
    bool key(json::string_t& k) { open_.back().key = k; return dom_.key(k); }
    bool end_object() { open_.pop_back(); return dom_.end_object(); }
    bool start_array(std::size_t n) { Open(true); return dom_.start_array(n); }
    bool end_array() { open_.pop_back(); return dom_.end_array(); }
    // Both branches throw, so a failed parse never comes back as a return value. The library's id
    // 406 means a number too large to represent.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        if (e.id == 406) throw AssetError(file_ + ": field '" + Where() + "': number out of range");   // 1e999
        throw AssetError(file_ + ": not valid JSON: " + e.what());
    }

private:
    struct Level {
        bool array;
        std::string key;
        size_t count = 0;   // values so far (arrays)
    };
    void Next() { if (!open_.empty() && open_.back().array) ++open_.back().count; }
    // The check comes before the push: 64 levels may be open at once, and opening a 65th throws
    // out of the parse.
    void Open(bool array) {
        Next();
        if (open_.size() >= size_t(Assets::kMaxNesting))
            throw AssetError(file_ + ": nested deeper than " + std::to_string(Assets::kMaxNesting) + " levels");
        open_.push_back({array, {}});
    }
    // The field of the value being read, as AssetReader names it: "stats.topSpeed", "prices[1]".
    std::string Where() const {
        std::string path;
        for (auto& l : open_) {
            if (l.array) path += "[" + std::to_string(l.count) + "]";
            else if (!l.key.empty()) path += (path.empty() ? "" : ".") + l.key;
        }
        return path;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::vector<Level> open_;
    std::string file_;
};

} // namespace

AssetReader::AssetReader(const nlohmann::json& json, std::string file, std::string where)
    : json_(json), file_(std::move(file)), where_(std::move(where)) {}

const nlohmann::json* AssetReader::Find(const char* key) {
    // Noted even when the key is absent, since this records what the type knows and not what the
    // file holds. Has doesn't pass through here, so testing for a key doesn't claim it.
    seen_.insert(key);
    auto it = json_.find(key);
    return it == json_.end() ? nullptr : &*it;
}

void AssetReader::Finish() const {
    // items() would give an array's indices as keys, and they would be reported as unknown fields.
    if (!json_.is_object()) return;
    for (auto& [key, _] : json_.items())
        if (!seen_.contains(key)) FailAt(Path(key), "unknown field");
}

// Takes a field relative to this reader, while FailAt takes a full path: in a reader at "stats",
// "gears" is reported as "stats.gears".
void AssetReader::Fail(const std::string& field, const std::string& problem) const { FailAt(Path(field), problem); }

void AssetReader::FailAt(const std::string& path, const std::string& problem) const {
    throw AssetError(file_ + ": field '" + path + "': " + problem);
}

std::string detail::Shown(const nlohmann::json& node) {
    constexpr size_t kLongest = 60;
    // Escaping to ASCII means the cut below can't split a multi-byte character, and the replace
    // handler keeps invalid UTF-8 from throwing while an error is being put together.
    std::string text = node.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

std::optional<Color> TryParseColor(const nlohmann::json& node) {
    if (node.is_string()) {
        std::string text = node.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
        // With only hex digits left after the '#', std::stoi below can't throw or accept a sign or
        // a space.
        if (text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return std::nullopt;
        // Channel i is the two digits at 1 + 2i: in "#FF8000" channel 1 reads "80", which is 128 /
        // 255, about 0.5.
        auto channel = [&](int i) { return float(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f; };
        return Color{channel(0), channel(1), channel(2), text.size() == 9 ? channel(3) : 1.0f};
    }
    if (node.is_array() && (node.size() == 3 || node.size() == 4)) {
        // Alpha stays 1 when the list has three numbers.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < node.size(); ++i) {
            auto x = detail::FittingReal<float>(node[i]);
            if (!x) return std::nullopt;
            c[i] = *x;
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    return std::nullopt;
}

fs::path Assets::root() { return Root(); }
// Cache keys hold the type and asset path but not the root, so entries from the old folder would
// otherwise answer for the new one.
void Assets::SetRoot(fs::path root) { Root() = std::move(root); ClearCache(); }

nlohmann::json Assets::LoadJson(const std::string& assetPath) {
    auto file = Root() / (assetPath + ".json");
    auto text = Files::ReadAll(file);
    if (!text) throw AssetError(assetPath + ".json: asset not found under " + Root().string());
    nlohmann::json json;
    JsonBuilder builder(json, assetPath + ".json");
    // The result needs no check, as the builder throws on any parse error. `json` is declared
    // before the builder, which writes into it by reference.
    nlohmann::json::sax_parse(*text, &builder);
    return json;
}

bool Assets::Exists(const std::string& assetPath) { return Files::Exists(Root() / (assetPath + ".json")); }

std::vector<std::string> Assets::List(const std::string& folder) {
    std::vector<std::string> paths;
    // The suffix is five characters, so a file named just ".json" is left out. "Stats.json" in
    // "Cars" becomes "Cars/Stats", the form Load takes.
    for (auto& name : Files::List(Root() / folder))
        if (name.size() > 5 && name.ends_with(".json")) paths.push_back(folder + "/" + name.substr(0, name.size() - 5));
    return paths;
}

void Assets::ClearCache() {
    // Assets already handed out stay valid, as their holders share ownership; the new generation
    // tells them to load again.
    Cache().clear();
    ++generation_;
}

// Entries have lost their type, so Load puts the type's name in the key; that is what makes its
// cast back correct when two types read the same path.
std::map<std::string, std::shared_ptr<const void>>& Assets::Cache() {
    static std::map<std::string, std::shared_ptr<const void>> cache;
    return cache;
}

} // namespace engine
