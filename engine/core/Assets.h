#pragma once
// Authored data assets: JSON files under assets/, read into plain structs.
//
// An asset type lists its fields in a `Read` member; the struct's initialisers are its defaults:
//
//   struct CarStats {
//       float topSpeed = 1;
//       std::vector<int> gears;
//       void Read(engine::AssetReader& r) { r("topSpeed", topSpeed); r.Optional("gears", gears); }
//   };
//   auto stats = engine::Assets::Load<CarStats>("Cars/Stats");   // assets/Cars/Stats.json
//
// A required field that is missing, a field of the wrong type, a number its field cannot hold
// (1e999 for a float, 2^32 for an int) or a key no field claims is an AssetError naming the
// file and the field ("Cars/Stats.json: field 'topSpeed': expected a number"). A file nested
// deeper than Assets::kMaxNesting is refused as a whole.
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetReader;
template <class T> class AssetRef;

// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with channels in 0..1; nothing for anything else.
std::optional<Color> TryParseColor(const nlohmann::json& node);

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsAssetRef : std::false_type {};
template <class T> struct IsAssetRef<AssetRef<T>> : std::true_type {};

// The node's integer when `V` can hold it; nothing for a fraction or one out of V's range.
template <class V> std::optional<V> FittingInteger(const nlohmann::json& node) {
    if (node.is_number_unsigned()) {
        uint64_t u = node.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<V>::max())) return std::nullopt;
        return V(u);
    }
    if (!node.is_number_integer()) return std::nullopt;
    int64_t i = node.get<int64_t>();
    if constexpr (std::is_unsigned_v<V>) {
        if (i < 0 || uint64_t(i) > uint64_t(std::numeric_limits<V>::max())) return std::nullopt;
    } else {
        if (i < int64_t(std::numeric_limits<V>::min()) || i > int64_t(std::numeric_limits<V>::max())) return std::nullopt;
    }
    return V(i);
}

// The node's number when it is finite and within `V`'s range; nothing otherwise.
template <class V> std::optional<V> FittingReal(const nlohmann::json& node) {
    if (!node.is_number()) return std::nullopt;
    double d = node.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<V>::max())) return std::nullopt;
    return V(d);
}

// A value for an error line: short, whatever its size.
std::string Shown(const nlohmann::json& node);
} // namespace detail

template <class T>
concept ReadableAsset = requires(T t, AssetReader& r) { t.Read(r); };

// A reference to another asset by its path; resolved (and cached) on first use.
template <class T> class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    const T& Get() const;
    const T* operator->() const { return &Get(); }

private:
    std::string path_;
    mutable std::shared_ptr<const T> cached_;
};

class AssetReader {
public:
    AssetReader(const nlohmann::json& json, std::string file, std::string where = "");
    // The reader keeps a reference to the JSON: keep it alive in a variable.
    AssetReader(nlohmann::json&& json, std::string file, std::string where = "") = delete;
    AssetReader(const AssetReader&) = delete;

    template <class V> void operator()(const char* key, V& value) {
        auto* node = Find(key);
        if (!node) Fail(key, "missing");
        ReadValue(*node, value, Path(key));
    }
    template <class V> void Optional(const char* key, V& value) {
        if (auto* node = Find(key); node && !node->is_null()) ReadValue(*node, value, Path(key));
    }
    bool Has(const char* key) const { return json_.contains(key); }
    const nlohmann::json& json() const { return json_; }
    const std::string& file() const { return file_; }
    // Throws when the object holds a key that no field read.
    void Finish() const;
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;

private:
    const nlohmann::json* Find(const char* key);
    std::string Path(const std::string& key) const { return where_.empty() ? key : where_ + "." + key; }
    [[noreturn]] void FailAt(const std::string& path, const std::string& problem) const;

    template <class V> void ReadValue(const nlohmann::json& node, V& value, const std::string& path);

    const nlohmann::json& json_;
    std::string file_, where_;
    std::set<std::string> seen_;
};

// Enumerations read from an integer, or from a name when the type provides
// `bool FromString(std::string_view, E&)` (found by argument-dependent lookup).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(std::string_view s, E& e) { { FromString(s, e) } -> std::same_as<bool>; };

template <class V>
void AssetReader::ReadValue(const nlohmann::json& node, V& value, const std::string& path) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!node.is_boolean()) FailAt(path, "expected true or false");
        value = node.get<bool>();
    } else if constexpr (std::is_enum_v<V>) {
        if (node.is_number_integer()) {
            auto n = detail::FittingInteger<std::underlying_type_t<V>>(node);
            if (!n) FailAt(path, "integer out of range");
            value = V(*n);
            return;
        }
        if constexpr (NamedEnum<V>) {
            if (node.is_string() && FromString(node.get<std::string>(), value)) return;
            FailAt(path, "unknown value " + detail::Shown(node));
        } else {
            FailAt(path, "expected an integer");
        }
    } else if constexpr (std::is_integral_v<V>) {
        if (!node.is_number_integer()) FailAt(path, "expected an integer");
        auto n = detail::FittingInteger<V>(node);
        if (!n) FailAt(path, "integer out of range");
        value = *n;
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!node.is_number()) FailAt(path, "expected a number");
        auto n = detail::FittingReal<V>(node);
        if (!n) FailAt(path, "number out of range");
        value = *n;
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!node.is_string()) FailAt(path, "expected a text");
        value = node.get<std::string>();
    } else if constexpr (std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> || std::is_same_v<V, glm::vec4>) {
        constexpr int n = V::length();
        if (!node.is_array() || int(node.size()) != n) FailAt(path, "expected " + std::to_string(n) + " numbers");
        for (int i = 0; i < n; ++i) {
            if (!node[i].is_number()) FailAt(path, "expected " + std::to_string(n) + " numbers");
            auto x = detail::FittingReal<float>(node[i]);
            if (!x) FailAt(path + "[" + std::to_string(i) + "]", "number out of range");
            value[i] = *x;
        }
    } else if constexpr (std::is_same_v<V, Color>) {
        auto colour = TryParseColor(node);
        if (!colour) FailAt(path, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        value = *colour;
    } else if constexpr (detail::IsVector<V>::value) {
        if (!node.is_array()) FailAt(path, "expected a list");
        value.clear();
        for (size_t i = 0; i < node.size(); ++i) {
            typename V::value_type item{};
            ReadValue(node[i], item, path + "[" + std::to_string(i) + "]");
            value.push_back(std::move(item));
        }
    } else if constexpr (detail::IsAssetRef<V>::value) {
        if (!node.is_string()) FailAt(path, "expected an asset path");
        value = V(node.get<std::string>());
    } else if constexpr (detail::IsOptional<V>::value) {
        value.emplace();
        ReadValue(node, *value, path);
    } else if constexpr (ReadableAsset<V>) {
        if (!node.is_object()) FailAt(path, "expected an object");
        AssetReader nested(node, file_, path);
        value.Read(nested);
        nested.Finish();
    } else {
        static_assert(sizeof(V) == 0, "AssetReader cannot read this type; give it a Read member");
    }
}

class Assets {
public:
    // Objects and lists inside one another; the game's assets need a handful.
    static constexpr int kMaxNesting = 64;

    // The assets folder: $KORVELLA_ASSETS when set, else the source tree's assets/.
    static std::filesystem::path root();
    static void SetRoot(std::filesystem::path root);

    // "Events List/000 - Starting Rally" reads root/Events List/000 - Starting Rally.json.
    static nlohmann::json LoadJson(const std::string& assetPath);
    static bool Exists(const std::string& assetPath);
    // Asset paths of the JSON files directly in a folder, in name order.
    static std::vector<std::string> List(const std::string& folder);

    template <ReadableAsset T> static std::shared_ptr<const T> Load(const std::string& assetPath);
    template <ReadableAsset T> static std::vector<std::shared_ptr<const T>> LoadAll(const std::string& folder);
    // Reads an asset without caching (tests and tools that want a fresh copy).
    template <ReadableAsset T> static T Read(const std::string& assetPath);

    static void ClearCache();
    // Moves on whenever what Load returns may change (ClearCache, SetRoot): a caller that keeps
    // a loaded asset compares it with the value it loaded under and loads again when it moved.
    static uint64_t Generation() { return generation_; }

private:
    static std::map<std::string, std::shared_ptr<const void>>& Cache();
    static inline uint64_t generation_ = 0;
};

template <ReadableAsset T> T Assets::Read(const std::string& assetPath) {
    nlohmann::json json = LoadJson(assetPath);
    if (!json.is_object()) throw AssetError(assetPath + ".json: expected an object");
    T value{};
    AssetReader reader(json, assetPath + ".json");
    value.Read(reader);
    reader.Finish();
    return value;
}

template <ReadableAsset T> std::shared_ptr<const T> Assets::Load(const std::string& assetPath) {
    std::string key = std::string(typeid(T).name()) + "|" + assetPath;
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<const T>(it->second);
    auto loaded = std::make_shared<const T>(Read<T>(assetPath));
    cache[key] = loaded;
    return loaded;
}

template <ReadableAsset T> std::vector<std::shared_ptr<const T>> Assets::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<const T>> all;
    for (auto& path : List(folder)) all.push_back(Load<T>(path));
    return all;
}

template <class T> const T& AssetRef<T>::Get() const {
    if (path_.empty()) throw AssetError("empty asset reference");
    if (!cached_) cached_ = Assets::Load<T>(path_);
    return *cached_;
}

} // namespace engine
