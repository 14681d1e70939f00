#pragma once
// The level maker's prototype road and the test rigs, each as a scene of its own. No part of
// the game loads them; they exist in developer runs (--dev), whose scene panel loads them.
namespace Korvella::Core {

inline constexpr const char* kLevelMakerScene = "Level Maker";
inline constexpr const char* kTestRigsScene = "Test Rigs";

void RegisterDevTrackScenes();

} // namespace Korvella::Core
