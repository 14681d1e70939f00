#pragma once
// Everything that shows a generated track in a race scene, hooked to the scene's track
// creator: the pools of roadside objects, the chunk renderer that streams around the camera,
// the fog, and (until the race brings its own camera and cars) a view of the starting line.
//
//   auto& creator = engine::GameObject::Create("CurveTrackCreator").AddComponent<CurveTrackCreator>();
//   ShowTrack(creator);
//
// Build the creator's object first: the pools read the world's pool list from it. The
// stand-in view of the starting line (StartLineView) is the last thing made here; a race
// scene with its own cameras and cars drops it.
namespace Korvella::Core {

class CurveTrackCreator;
class TrackRenderer;

TrackRenderer& ShowTrack(CurveTrackCreator& creator);

} // namespace Korvella::Core
