/*
 * Builds stacked gradient sheets as one mesh and moves them along y with a followed transform.
 * Create leaves the object inactive and its renderer off. Init has to come before Draw, which
 * bakes the two colours into the vertices. SetCar shows the renderer and starts the following,
 * which Update repeats each frame.
 */
#include "game/track/render/Fog.h"

#include "game/track/render/MeshData.h"

#include "engine/core/Math.h"

namespace Korvella::Core {

void Fog::Awake() { instance = this; }

void Fog::OnDestroy() {
    // A newer fog may have taken over the reference, so only its current holder clears it.
    if (instance == this) instance.reset();
}

Fog& Fog::Create(engine::Transform* parent) {
    auto& object = engine::GameObject::Create("Fog", parent);
    auto& filter = object.AddComponent<engine::MeshFilter>();
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.sharedMaterial = std::make_shared<engine::Material>("Unlit/VertexColor");
    renderer.SetEnabled(false);   // shown once a car has it
    auto& fog = object.AddComponent<Fog>();
    fog.meshFilter = &filter;
    fog.meshRenderer = &renderer;
    object.SetActive(false);
    return fog;
}

void Fog::Init(engine::Color sky, engine::Color floor) {
    skyColor = sky;
    floorColor = floor;
}

void Fog::Draw() {
    vertices.clear();
    colors.clear();
    triangles.clear();
    // Four layers get alphas 1, 0.8, 0.6 and 0.4; dividing by layers + 1 keeps the last one above
    // 0.
    for (int i = 0; i < layers; ++i) AddQuad(i, 1 - float(i) / float(layers + 1));
    ReplaceMesh(meshFilter.lock(), vertices, triangles, colors);
    if (auto* renderer = meshRenderer.lock()) {
        renderer->sortingLayerName = "Foreground";
        renderer->sortingOrder = 2;
    }
}

void Fog::AddQuad(int i, float alpha) {
    // Indices count from this layer's first vertex: 0 for the first layer, 6 for the second.
    int b = int(vertices.size());
    float m = engine::Mathf::Clamp01(midPoint);
    float g = layerGap * float(i);
    float h = height + g;
    float w = width;
    // With the defaults, layer 1 has g = 0.5 and h = 100.5, so its middle row lies at y = 50.5 and
    // z = 10.
    float middle = g + (h - g) * m;
    vertices.insert(vertices.end(), {{-w, h, z}, {w, h, z}, {-w, middle, z * m}, {w, middle, z * m}, {-w, g, 0}, {w, g, 0}});
    engine::Color sky{skyColor.r, skyColor.g, skyColor.b, alpha}, floor{floorColor.r, floorColor.g, floorColor.b, alpha};
    // The top and middle rows are both sky, so the blend to floor happens wholly below the middle
    // row.
    colors.insert(colors.end(), {sky, sky, sky, sky, floor, floor});
    triangles.insert(triangles.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2, b + 2, b + 3, b + 4, b + 3, b + 5, b + 4});
}

void Fog::SetCar(engine::Transform& car) {
    carTransform = &car;
    gotCar = true;
    if (auto* renderer = meshRenderer.lock()) renderer->SetEnabled(true);
    Follow();
}

void Fog::Update() {
    if (gotCar) Follow();
}

void Fog::Follow() {
    auto* car = carTransform.lock();
    if (!car) return;
    // With the defaults this is 10 - 0.5 * 4 = 8 units ahead: a car at y = 100 puts the fog's
    // origin at 108.
    pos.y = car->position().y + renderDistance - layerGap * float(layers);
    transform().SetPosition(pos);
}

} // namespace Korvella::Core
