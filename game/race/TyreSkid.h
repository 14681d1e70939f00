#pragma once
// The skid marks behind a tyre: a trail for tarmac and one for the other surfaces, each in the
// colours of the road section the tyre is on. The tarmac trail is laid while the tyre skids on
// tarmac; the plain trail is never laid.
#include "game/track/Surface.h"

#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"

#include <memory>

namespace Korvella::Core {

struct TrackThemeData;

class TyreSkid final : public engine::Behaviour {
public:
    engine::Ref<engine::TrailRenderer> tarmacTrailRenderer, trailRenderer;
    engine::Ref<engine::Transform> _transform;
    bool emitting = false;   // never set
    bool tarmacEmitting = false;
    bool isSkidding = false;
    std::shared_ptr<const TrackThemeData> theme;
    Surface surface = Surface::RoadEnd;
    int currentSection = -1;

    // A tyre's marks on an object of their own under `wheel`.
    static TyreSkid& Create(engine::Transform& wheel);

    void IsSkidding(bool value) { isSkidding = value; }
    // Recolours both trails for the current theme.
    void SetTheme();

    void Start() override;
    void Update() override;
};

} // namespace Korvella::Core
