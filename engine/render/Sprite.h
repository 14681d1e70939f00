#pragma once
// A sprite is a rectangle of a texture with a pivot and a scale (pixels per world unit).
//
//   auto coin = engine::Sprite::Load("Sprites/Pickups", "coin");   // assets/Sprites/Pickups.json
//   auto same = engine::Sprite::Find("Pickups/coin");
//
// A sprite sheet is a JSON asset naming its image and the sprites cut from it:
//   { "texture": "Sprites/Pickups.png", "pixelsPerUnit": 100,
//     "sprites": [ { "name": "coin", "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5] } ] }
// Rects are in pixels from the image's lower-left corner. A sheet without "sprites" is one
// sprite covering the whole image, named after the sheet.
#include "engine/render/Bounds.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class AssetReader;

class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                       // pixels of the texture
    glm::vec2 pivot{0.5f, 0.5f};     // normalised within rect
    float pixelsPerUnit = 100;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);
    // A sprite of a sheet; null (with an error logged) when the sheet or the name is missing.
    static std::shared_ptr<Sprite> Load(const std::string& sheetPath, const std::string& spriteName = "");
    // A sprite named the way assets name them, "Sheet/name": sprite "name" of the sheet
    // "Sprites/Sheet" ("Cars/Comet_body" is sprite "Comet_body" of Sprites/Cars.json). The
    // sheet part may hold folders; the name is what follows the last '/'. Null (with an error
    // logged) when the reference has no sheet or name, or either is missing.
    static std::shared_ptr<Sprite> Find(const std::string& reference);
    // Why a "Sheet/name" reference names no sprite ("no sprite 'x' in Sprites/Cars.json"), or
    // nothing when it names one. Reads only the sheet's list of names, never its image, so an
    // asset can check its references when it is read.
    static std::string Missing(const std::string& reference);
    // For an asset's Read: a non-empty reference that names no sprite is an error on `field`,
    // naming the file, the field and the sprite.
    static void Require(const AssetReader& r, const std::string& field, const std::string& reference);

    // Size and centre in local units of an object drawing it.
    Bounds bounds() const;
    glm::vec2 uvMin() const;
    glm::vec2 uvMax() const;
};

class SpriteSheet {
public:
    std::shared_ptr<Texture> texture;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;

    // Loaded once and cached by path.
    static std::shared_ptr<const SpriteSheet> Load(const std::string& sheetPath);
    static void ClearCache();
};

} // namespace engine
