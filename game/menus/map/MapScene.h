#pragma once
// The island map scene's content, under the scene's camera: the island pictures, the level
// markers, the map car, the clouds, the floating details card and the welcome banner.
namespace engine { class Camera; }

namespace Korvella::Core {

void BuildMapScene(engine::Camera& camera);

} // namespace Korvella::Core
