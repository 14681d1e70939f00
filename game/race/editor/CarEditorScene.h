#pragma once
// The developer scene of the car authoring tools: the catalogue board of every model and a test
// car that can be dressed in any of them.
namespace Korvella::Core {

inline constexpr const char* kCarBoardScene = "Car Board";

void RegisterCarEditorScene();

} // namespace Korvella::Core
