/*
 * Builds the multiplier strips and reacts to the player's car on them. Build assembles the
 * sprites, label and trigger, then SetMultiplier picks a value from the table and refreshes label
 * and highlight. Entering a strip passes its value to race control; leaving only clears the
 * strip's own state.
 */
#include "game/track/objects/EndMultiplier.h"

#include "game/race/Car.h"
#include "game/race/TrackManager.h"
#include "game/track/objects/TrackLayers.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Korvella::Core {

namespace {

constexpr glm::vec2 kSize{8, 1.2f};   // across the road

bool IsPlayer(engine::Collider2D& other) {
    const Car* car = other.GetComponentInParent<Car>();
    return car && car->isPlayer;
}

} // namespace

std::string EndMultiplier::ValueText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fx", double(value));
    return text;
}

void EndMultiplier::SetMultiplier(int index) {
    const float n = float(values.size());
    // Floor rather than % keeps negative indices in range: with 14 values, -1 becomes -1 + 14 =
    // 13, the last entry, and 16 becomes 2.
    const float wrapped = std::clamp(float(index) - std::floor(float(index) / n) * n, 0.0f, n);
    // A large index loses precision as a float and may round to the end itself.
    const int entry = int(std::nearbyint(wrapped)) % int(values.size());
    multiplier = values[size_t(entry)];
    if (auto* label = textLabel.lock()) label->text = ValueText(multiplier);
    // Of the listed values only the 5 at index 9 passes this, so one strip in each run of 14 is
    // lit.
    if (auto* h = highlight.lock()) h->SetEnabled(multiplier > 4.5f);
}

void EndMultiplier::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsPlayer(other)) return;
    if (auto* h = activeHighlight.lock()) h->SetEnabled(true);
    carOnMe = true;
    // The exit handler does not take this back, so the value of the last strip entered stands
    // after the car has left it.
    if (auto* manager = TrackManager::instance.lock()) manager->SetEndMultiplier(multiplier);
}

void EndMultiplier::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsPlayer(other)) return;
    if (auto* h = activeHighlight.lock()) h->SetEnabled(false);
    carOnMe = false;
}

void EndMultiplier::Build(engine::GameObject& root) {
    auto& strip = root.AddComponent<EndMultiplier>();
    auto sprite = [&root](const char* name, engine::Color colour, int order) {
        auto& part = engine::GameObject::Create(name, &root.transform());
        auto& r = part.AddComponent<engine::SpriteRenderer>();
        r.sprite = engine::Sprite::Find("UI/white");   // 0.08 units square
        r.color = colour;
        r.sortingLayerName = "Default";
        r.sortingOrder = order;
        // Scales the small square to the road strip: 8 / 0.08 = 100 across and 1.2 / 0.08 = 15
        // along.
        part.transform().localScale = {kSize.x / 0.08f, kSize.y / 0.08f, 1};
        return &r;
    };
    sprite("Strip", {1, 1, 1, 0.35f}, 1);
    strip.highlight = sprite("Highlight", {1, 0.78f, 0.16f, 0.6f}, 2);
    strip.activeHighlight = sprite("Active Highlight", {0.3f, 1, 0.35f, 0.6f}, 3);
    strip.highlight.lock()->SetEnabled(false);
    strip.activeHighlight.lock()->SetEnabled(false);
    strip.textLabel = &engine::GameObject::Create("Label", &root.transform()).AddComponent<WorldText>();
    root.layer = TrackTriggersLayer();
    auto& box = root.AddComponent<engine::BoxCollider2D>();
    box.SetSize(kSize);
    box.SetTrigger(true);
    // Comes last because it writes to the label and highlight linked above; index 0 gives "1.0x"
    // with the highlight off.
    strip.SetMultiplier(0);
}

} // namespace Korvella::Core
