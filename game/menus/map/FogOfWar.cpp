/*
 * Covers the map's locations with clouds from a fixed set and clears those over revealed places.
 * MakeClouds fills the set, and Init then frees it, works out the location circles and the
 * island's centre, lays the clouds and clears without motion. Refresh repeats the clearing with
 * animation when the save has changed. Both clearing paths sort clouds by IsOverLocation, which
 * relies on the radii and flags that UpdateBounds sets.
 */
#include "game/menus/map/FogOfWar.h"

#include "engine/platform/Random.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/Ulvo.h"

#include <cmath>

namespace Korvella::Core {

void FogOfWar::Init(const Island& island) {
    for (auto& ref : clouds)
        if (auto* cloud = ref.lock()) {
            // A cloud that drifted away was faded out, so its alpha is restored before it is used
            // again.
            cloud->SetAlpha(1);
            cloud->ActivateCloud(false);
        }
    // Keeps a pointer to the caller's island, which must therefore outlive its use here; Refresh
    // and HideAll read null as not yet initialised.
    islandData = &island;
    inited = true;
    locationBounds.assign(island.locations.size(), FogSphere{});
    for (size_t i = 0; i < island.locations.size(); ++i)
        locationBounds[i] = {glm::vec3(island.locations[i].pos, 0), 1};
    // Needs locationBounds at its final size, since the revealed flags are sized from it.
    UpdateBounds();
    const auto& candidates = island.mapData->locations;
    glm::vec2 sum{0};
    for (auto& location : candidates) sum += location.pos;
    // The centre is the mean of the map's locations: (0, 0) and (4, 2) give (2, 1). An empty list
    // gives the origin instead of a division by zero.
    islandCenter = candidates.empty() ? glm::vec2(0) : sum / float(candidates.size());
    UpdateBounds();
    // Clouds must be laid before the clearing below, which looks only at those in use.
    HideAll();
    for (size_t i = 0; i < locationRevealed.size(); ++i)
        if (locationRevealed[i]) ClearCloudsInstant(int(i));
}

void FogOfWar::Refresh() {
    if (!islandData) return;
    UpdateBounds();
    for (size_t i = 0; i < locationRevealed.size(); ++i)
        if (locationRevealed[i]) ClearClouds(int(i));
}

void FogOfWar::UpdateBounds() {
    auto* save = Save::SaveSystem::instance.lock();
    locationRevealed.assign(locationBounds.size(), false);
    for (size_t i = 0; i < locationBounds.size(); ++i) {
        // Without a save every location counts as hidden. The index doubles as the save's location
        // number, so the order of the island's locations matters.
        locationRevealed[i] = save && save->IsIslandLocationRevealed(save->saveData.selectedIsland, int(i));
        locationBounds[i].radius = locationRevealed[i] ? kRevealedRadius : kHiddenRadius;
    }
}

// Does not reserve the cloud: until the caller activates it, the next call returns the same one.
FogCloud* FogOfWar::GetCloud() {
    for (auto& ref : clouds)
        if (auto* cloud = ref.lock(); cloud && !cloud->InUse) return cloud;
    return nullptr;
}

// Returns 2 when the cloud touches revealed locations only, 1 when it touches both kinds, and 0
// when it touches hidden ones or none. The callers remove on 2, shrink on 1 and leave the cloud
// alone on 0.
int FogOfWar::IsOverLocation(const FogCloud& cloud) const {
    const engine::Bounds box = cloud.Bounds();
    bool overRevealed = false, overHidden = false;
    for (size_t i = 0; i < locationBounds.size(); ++i) {
        if (!Overlaps(locationBounds[i], box)) continue;
        if (i < locationRevealed.size() && locationRevealed[i]) overRevealed = true;
        else overHidden = true;
    }
    if (overRevealed && !overHidden) return 2;
    return overRevealed ? 1 : 0;
}

// Tests a circle against a rectangle in x and y; depth is left out because the clouds lie at a
// different z from the locations.
bool FogOfWar::Overlaps(const FogSphere& sphere, const engine::Bounds& box) {
    const float r = sphere.radius, w = box.size().x, h = box.size().y;
    const float dx = std::abs(sphere.center.x - box.center.x);
    if (dx > r + w / 2) return false;
    const float dy = std::abs(sphere.center.y - box.center.y);
    if (dy > r + h / 2) return false;
    if (dx <= w / 2 || dy <= h / 2) return true;
    // Here the circle's centre is diagonal to the box, so the distance to the corner decides. With
    // radius 1 and a 2 by 2 box, offsets of 1.5 give 0.25 + 0.25 = 0.5 and overlap; offsets of 1.9
    // give 1.62 and do not, though both axis tests passed.
    const float cx = dx - w / 2, cy = dy - h / 2;
    return cx * cx + cy * cy <= r * r;
}

void FogOfWar::HideAll() {
    if (!islandData) return;
    for (auto& location : islandData->mapData->locations) {
        FogCloud* cloud = GetCloud();
        if (!cloud) return;   // the set is used up: the rest stays uncovered
        // The negative z puts the cloud in front of the map; random depth and size keep the clouds
        // from looking alike.
        cloud->SetPos({location.pos.x, location.pos.y, -engine::Random::Range(1.0f, 2.0f)});
        cloud->SetScale(glm::vec3(engine::Random::Range(0.7f, 0.8f)));
        cloud->ActivateCloud(true);
    }
}

// The index is not used: a call sorts each cloud in use against the whole list of locations.
void FogOfWar::ClearCloudsInstant(int) {
    ForEachCloudInUse([this](FogCloud& cloud) {
        switch (IsOverLocation(cloud)) {
        case 1: cloud.ScaleDownInstant(); break;
        case 2: cloud.ActivateCloud(false); break;
        default: break;
        }
    });
}

void FogOfWar::ClearClouds(int) {
    UpdateBounds();
    ForEachCloudInUse([this](FogCloud& cloud) {
        switch (IsOverLocation(cloud)) {
        case 1: cloud.ScaleDown(); break;
        // Drifting clouds stay in use until they have faded, so a later sweep can meet them again;
        // Reveal ignores those already on their way.
        case 2: cloud.Reveal(islandCenter); break;
        default: break;
        }
    });
}

// Walks the list itself, so act may free a cloud but must not add or remove entries.
void FogOfWar::ForEachCloudInUse(const std::function<void(FogCloud&)>& act) {
    for (auto& ref : clouds)
        if (auto* cloud = ref.lock(); cloud && cloud->InUse) act(*cloud);
}

void FogOfWar::MakeClouds() {
    for (auto& ref : clouds)
        if (auto* cloud = ref.lock()) engine::GameObject::DestroyImmediate(&cloud->gameObject());
    // The old objects are destroyed first, so their entries go too; without a template the set
    // stays empty and HideAll lays nothing.
    clouds.clear();
    if (!cloudTemplate) return;
    auto& parent = _transform.lock() ? *_transform.lock() : transform();
    for (int i = 0; i < cloudsToMake; ++i) {
        auto& object = engine::GameObject::Instantiate(cloudTemplate, &parent, "Cloud");
        auto* cloud = object.GetComponent<FogCloud>();
        if (!cloud) continue;
        if (!cloudSprites.empty()) cloud->SetSprite(Ulvo::GetRandomItem(cloudSprites));
        // New clouds start hidden with InUse still false, which makes them available to GetCloud.
        object.SetActive(false);
        object.transform().localScale = glm::vec3(0.3f);
        clouds.push_back(cloud);
    }
}

} // namespace Korvella::Core
