#pragma once
// Layers by name. Every GameObject has a layer (0..31); the project names the ones it uses
// ("Main Road", "Water", ...), and masks select layers for queries:
//
//   int road = engine::LayerMask::NameToLayer("Main Road");
//   int mask = engine::LayerMask::GetMask({"Main Road", "World Edge"});
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    int value = 0;

    bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer & 1); }

    // The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty when it has none.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a layer of the project (0..31). Layers 0, 1, 2, 4 and 5 start as
    // "Default", "TransparentFX", "Ignore Raycast", "Water" and "UI".
    static void SetLayerName(int layer, std::string name);
};

} // namespace engine
