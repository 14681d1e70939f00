#pragma once
// Layered gradient sheets that stand a fixed distance ahead of the player's car and hide the
// track beyond the chunks that are switched on. Each layer rises from a ground line to a sky
// line further away; deeper layers sit higher and are fainter.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace Korvella::Core {

class Fog : public engine::Behaviour {
public:
    static inline engine::Ref<Fog> instance;   // set when created, cleared when destroyed

    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Color skyColor = engine::Color::White(), floorColor = engine::Color::White();
    int layers = 4;
    float layerGap = 0.5f;
    float midPoint = 0.5f;
    std::vector<glm::vec3> vertices;
    std::vector<engine::Color> colors;
    std::vector<int> triangles;
    float width = 100, height = 100, z = 20;
    float renderDistance = 10;
    bool gotCar = false;
    engine::Ref<engine::Transform> carTransform;
    glm::vec3 pos{0};

    void Init(engine::Color sky, engine::Color floor);
    void Draw();
    // Layer i: six vertices, four triangles, in the layer's alpha.
    void AddQuad(int i, float alpha);
    // From now on the fog keeps its distance ahead of this transform.
    void SetCar(engine::Transform& car);

    // A fog object: the mesh holder with its renderer, switched off until the track is built.
    static Fog& Create(engine::Transform* parent = nullptr);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Follow();
};

} // namespace Korvella::Core
