/*
 * Cuts named sprites out of sheet textures described by JSON assets, and checks references to
 * them. Sprite::Find splits a reference for Sprite::Load, which looks the name up in the sheet
 * that SpriteSheet::Load returns. That call parses the JSON, loads the texture and caches the
 * finished sheet, so callers share the same Sprite objects. Sprite::Missing goes another way: it
 * parses the JSON alone and keeps its own table of names, which ClearCache leaves in place.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <set>

namespace engine {
namespace {
// Keyed by the sheet path alone, so after a switch of assets folder the old sheets are returned
// until ClearCache is called.
std::map<std::string, std::shared_ptr<const SpriteSheet>>& Sheets() {
    static std::map<std::string, std::shared_ptr<const SpriteSheet>> sheets;
    return sheets;
}

struct SpriteEntry {
    std::string name;
    // Holds x, y, width and height; the last two sit in z and w.
    glm::vec4 rect{0, 0, 0, 0};
    glm::vec2 pivot{0.5f, 0.5f};
    void Read(AssetReader& r) {
        r("name", name);
        r("rect", rect);
        r.Optional("pivot", pivot);
    }
};

struct SheetFile {
    std::string texture;
    float pixelsPerUnit = 100;
    // Used just for the sprite made from a sheet without entries; an entry has its own pivot,
    // which defaults to the centre and not to this one.
    glm::vec2 pivot{0.5f, 0.5f};
    std::vector<SpriteEntry> sprites;
    void Read(AssetReader& r) {
        r("texture", texture);
        r.Optional("pixelsPerUnit", pixelsPerUnit);
        r.Optional("pivot", pivot);
        r.Optional("sprites", sprites);
    }
};
} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // bounds() divides by this value, so zero and negative scales are replaced here.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& sheetPath, const std::string& spriteName) {
    std::shared_ptr<const SpriteSheet> sheet;
    // A failed load becomes a log line and null. Nothing is cached in that case, so a later call
    // tries again.
    try {
        sheet = SpriteSheet::Load(sheetPath);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
    if (!sheet) return nullptr;
    // "Sprites/Pickups" gives "Pickups". Without a slash, npos + 1 wraps to 0 and the whole path
    // is the key.
    std::string key = spriteName.empty() ? sheetPath.substr(sheetPath.find_last_of('/') + 1) : spriteName;
    if (auto it = sheet->sprites.find(key); it != sheet->sprites.end()) return it->second;
    // The fallback to a lone sprite applies just when no name was asked for; a wrong name stays an
    // error.
    if (spriteName.empty() && sheet->sprites.size() == 1) return sheet->sprites.begin()->second;
    Log::Error("No sprite '" + key + "' in " + sheetPath + ".json");
    return nullptr;
}

std::shared_ptr<Sprite> Sprite::Find(const std::string& reference) {
    size_t slash = reference.find_last_of('/');
    // Turns down "coin", "/coin" and "Cars/", so both halves of the split below are non-empty.
    if (slash == std::string::npos || slash == 0 || slash + 1 == reference.size()) {
        Log::Error("Sprite reference '" + reference + "' is not of the form Sheet/name");
        return nullptr;
    }
    return Load("Sprites/" + reference.substr(0, slash), reference.substr(slash + 1));
}

std::string Sprite::Missing(const std::string& reference) {
    size_t slash = reference.find_last_of('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == reference.size())
        return "sprite reference '" + reference + "' is not of the form Sheet/name";
    std::string sheetPath = "Sprites/" + reference.substr(0, slash), name = reference.substr(slash + 1);
    // The names of each sheet, by assets folder and sheet (tests switch folders).
    static std::map<std::string, std::set<std::string>> names;
    std::string key = Assets::root().string() + "|" + sheetPath;
    auto it = names.find(key);
    if (it == names.end()) {
        // The failure returns come before the emplace, so a missing or unreadable sheet is looked
        // for again next time.
        if (!Assets::Exists(sheetPath)) return "no sprite sheet " + sheetPath + ".json for sprite '" + reference + "'";
        SheetFile file;
        try {
            file = Assets::Read<SheetFile>(sheetPath);
        } catch (const AssetError& e) {
            return "sprite '" + reference + "': " + e.what();
        }
        std::set<std::string> list;
        // Must match the name SpriteSheet::Load gives the whole-image sprite, or valid references
        // would be reported as missing.
        if (file.sprites.empty()) list.insert(sheetPath.substr(sheetPath.find_last_of('/') + 1));
        for (auto& e : file.sprites) list.insert(e.name);
        it = names.emplace(key, std::move(list)).first;
    }
    if (!it->second.count(name)) return "no sprite '" + name + "' in " + sheetPath + ".json (reference '" + reference + "')";
    return {};
}

void Sprite::Require(const AssetReader& r, const std::string& field, const std::string& reference) {
    if (reference.empty()) return;
    if (std::string why = Missing(reference); !why.empty()) r.Fail(field, why);
}

Bounds Sprite::bounds() const {
    glm::vec2 size = rect.size() / pixelsPerUnit;
    // The pivot is the local origin: a 64 pixel high sprite at 100 pixels per unit is 0.64 high,
    // and with pivot y 0 its centre lies at y 0.32.
    glm::vec2 center = (glm::vec2(0.5f) - pivot) * size;
    return {{center, 0}, {size * 0.5f, 0}};
}

glm::vec2 Sprite::uvMin() const {
    if (!texture) return {0, 0};
    return {rect.x / float(texture->width()), rect.y / float(texture->height())};
}

glm::vec2 Sprite::uvMax() const {
    if (!texture) return {1, 1};
    return {rect.xMax() / float(texture->width()), rect.yMax() / float(texture->height())};
}

std::shared_ptr<const SpriteSheet> SpriteSheet::Load(const std::string& sheetPath) {
    auto& cache = Sheets();
    if (auto it = cache.find(sheetPath); it != cache.end()) return it->second;
    SheetFile file = Assets::Read<SheetFile>(sheetPath);
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->texture = Texture::LoadAsset(file.texture);
    if (!sheet->texture) throw AssetError(sheetPath + ".json: field 'texture': cannot read " + file.texture);
    // Replaces the bare file stem set by LoadAsset with the path the sheet gives.
    sheet->texture->name = file.texture;
    if (file.sprites.empty()) {
        std::string name = sheetPath.substr(sheetPath.find_last_of('/') + 1);
        auto s = Sprite::Create(sheet->texture, {0, 0, float(sheet->texture->width()), float(sheet->texture->height())}, file.pivot, file.pixelsPerUnit);
        s->name = name;
        sheet->sprites[name] = s;
    }
    for (auto& e : file.sprites) {
        auto s = Sprite::Create(sheet->texture, {e.rect.x, e.rect.y, e.rect.z, e.rect.w}, e.pivot, file.pixelsPerUnit);
        s->name = e.name;
        // When two entries share a name, the later one replaces the earlier.
        sheet->sprites[e.name] = s;
    }
    cache[sheetPath] = sheet;
    return sheet;
}

void SpriteSheet::ClearCache() { Sheets().clear(); }

} // namespace engine
