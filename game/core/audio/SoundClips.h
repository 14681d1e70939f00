#pragma once
// Sound fields of authored assets: a clip is named by its asset path ("sounds/coin_1" is
// assets/sounds/coin_1.wav). A path that names no readable sound leaves the clip empty, with
// the error logged by the clip loader; an empty clip plays nothing.
#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"

#include <string>
#include <vector>

namespace Korvella::Core::SoundClips {

inline void Read(engine::AssetReader& r, const char* key, engine::AudioClipRef& clip) {
    std::string path;
    r(key, path);
    clip = engine::AudioClip::Load(path);
}

// A list of variants; an empty list is refused, as every pick needs one clip to choose from.
inline void ReadList(engine::AssetReader& r, const char* key, std::vector<engine::AudioClipRef>& clips) {
    std::vector<std::string> paths;
    r(key, paths);
    if (paths.empty()) r.Fail(key, "expected at least one clip");
    clips.clear();
    for (auto& path : paths) clips.push_back(engine::AudioClip::Load(path));
}

} // namespace Korvella::Core::SoundClips
