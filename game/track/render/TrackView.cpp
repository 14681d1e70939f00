/*
 * Sets up the scene objects that show a track and links them to its creator: the pools, the
 * renderer with its fog and, on request, the start line view. It computes no chunks; Calculate on
 * the returned renderer does that.
 */
#include "game/track/render/TrackView.h"

#include "game/core/pools/PoolManager.h"
#include "game/track/CurveTrackCreator.h"
#include "game/track/render/Fog.h"
#include "game/track/render/StartLineView.h"
#include "game/track/render/TrackRenderer.h"
#include "game/track/render/TrackTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace Korvella::Core {

TrackRenderer& ShowTrack(CurveTrackCreator& creator, bool viewStartLine) {
    // Comes first because the chunk template is fetched by name below.
    RegisterTrackTemplates();

    auto& pools = engine::GameObject::Create("PoolManager").AddComponent<PoolManager>();
    pools.curveTrackCreator = &creator;
    pools.globalPools = engine::AssetRef<PooledObjects>("Pools/Global Pools");

    auto& object = engine::GameObject::Create("TrackRenderer");
    auto& renderer = object.AddComponent<TrackRenderer>();
    renderer.trackChunkRenderer = engine::Templates::Get(kTrackChunkTemplate);
    renderer.fog = &Fog::Create();
    creator.trackRenderer = &renderer;

    // The start line view is optional; when made, it shares the renderer's fog.
    if (!viewStartLine) return renderer;
    auto& view = engine::GameObject::Create("Start Line View").AddComponent<StartLineView>();
    view.creator = &creator;
    view.fog = renderer.fog;
    return renderer;
}

} // namespace Korvella::Core
