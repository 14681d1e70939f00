/*
 * Hangs two trail renderers under a wheel and asks race control on each frame which surface and
 * theme lie beneath it. The section index returned is kept and serves as the start of the next
 * search. Other code reports skidding through IsSkidding, and Update combines that with the
 * surface.
 */
#include "game/race/TyreSkid.h"

#include "game/race/TrackManager.h"
#include "game/track/TrackThemeData.h"

namespace Korvella::Core {
namespace {

void Colour(engine::TrailRenderer* trail, engine::Color colour) {
    if (!trail) return;
    trail->startColor = trail->endColor = colour;
}

} // namespace

TyreSkid& TyreSkid::Create(engine::Transform& wheel) {
    auto& object = engine::GameObject::Create("Tyre Skid", &wheel);
    auto& skid = object.AddComponent<TyreSkid>();
    skid._transform = &object.transform();
    skid.trailRenderer = &engine::GameObject::Create("Trail", &object.transform()).AddComponent<engine::TrailRenderer>();
    skid.tarmacTrailRenderer =
        &engine::GameObject::Create("Tarmac Trail", &object.transform()).AddComponent<engine::TrailRenderer>();
    return skid;
}

void TyreSkid::Start() {
    for (auto* trail : {trailRenderer.lock(), tarmacTrailRenderer.lock()}) {
        if (!trail) continue;
        trail->sortingLayerName = "RoadDetails";
        trail->sortingOrder = 0;
        trail->startWidth = trail->endWidth = 0.05f;
        trail->emitting = false;
    }
}

void TyreSkid::SetTheme() {
    if (!theme) return;
    Colour(trailRenderer.lock(), theme->skidColor);
    Colour(tarmacTrailRenderer.lock(), theme->tarmacSkidColor);
}

void TyreSkid::Update() {
    // The static query goes through the manager's instance and needs a road with points, so both
    // must exist first.
    if (!TrackManager::initialised || !TrackManager::instance) return;
    auto* at = _transform.lock();
    if (!at) return;
    int section = currentSection;
    surface = TrackManager::GetSurface(at->position2D(), theme, section);
    // Colours are touched only when the section changes, since the theme comes from the section's
    // road point.
    if (section != currentSection) {
        currentSection = section;
        SetTheme();
    }
    tarmacEmitting = isSkidding && surface == Surface::Tarmac;
    if (auto* trail = tarmacTrailRenderer.lock()) trail->emitting = tarmacEmitting;
}

} // namespace Korvella::Core
