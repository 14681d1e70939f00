#pragma once
// Everything that shows a generated track in a race scene, hooked to the scene's track
// creator: the pools of roadside objects, the chunk renderer that streams around the camera,
// the fog, and (until the race brings its own camera and cars) a view of the starting line.
//
//   auto& creator = engine::GameObject::Create("CurveTrackCreator").AddComponent<CurveTrackCreator>();
//   ShowTrack(creator);
//
// Build the creator's object first: the pools read the world's pool list from it. Until the
// scene has its own race cameras and cars, `viewStartLine` adds a stand-in for them
// (StartLineView); a scene that has them passes false, and its player's car binds the fog.
namespace Korvella::Core {

class CurveTrackCreator;
class TrackRenderer;

TrackRenderer& ShowTrack(CurveTrackCreator& creator, bool viewStartLine = true);

} // namespace Korvella::Core
