#pragma once
// Builds the race's layers of the menu director: the race screen with its gauges, the
// count-in and the pause screen. Each layer is a canvas, shown while enabled.
namespace engine { class GameObject; }

namespace Korvella::Core {

class MenuUI;

void BuildRaceLayers(MenuUI& menu, engine::GameObject& root);

} // namespace Korvella::Core
