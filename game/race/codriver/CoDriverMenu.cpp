/*
 * Builds the co-driver's part of the race screen in code. Create puts the screen, the co-driver
 * and its voice source on one layer, adds three hidden icons as children, and hands the co-driver
 * its sprites and clips. From then on the co-driver shows and hides the icons itself.
 */
#include "game/race/codriver/CoDriverMenu.h"

#include "engine/audio/AudioSystem.h"
#include "game/race/codriver/CoDriver.h"
#include "game/race/codriver/CoDriverClips.h"

namespace Korvella::Core {
namespace {

using engine::GameObject;

// Both anchors are the same point, so the icon keeps its given size and `position` is an offset
// from that point of the parent.
engine::Image& Icon(const char* name, engine::Transform& parent, const char* sprite, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 position) {
    auto& object = GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    // A centred pivot lets a negative x scale mirror the icon in place instead of swinging it
    // sideways.
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = engine::Sprite::Load("Sprites/Calls", sprite);
    // Keeps the icon from catching touches meant for what lies beneath.
    image.raycastTarget = false;
    // Hidden until the co-driver makes a call.
    image.SetEnabled(false);
    return image;
}

} // namespace

CoDriverMenu& CoDriverMenu::Create(GameObject& layer) {
    auto& screen = layer.AddComponent<CoDriverMenu>();
    auto& t = layer.transform();
    auto& coDriver = layer.AddComponent<CoDriver>();
    auto& voice = layer.AddComponent<engine::AudioSource>();
    voice.playOnAwake = false;
    coDriver.audioSource = &voice;
    coDriver.mixer = engine::AudioSystem::Instance().mixer().FindGroup("Effects");
    // Hangs 420 units below the middle of the top edge.
    auto& turn = Icon("Turn", t, "turn_easy", {0.5f, 1}, {180, 180}, {0, -420});
    coDriver.turningImage = &turn;
    // DoWarning flips this transform to show the side of the bend.
    coDriver.turningTransform = &turn.transform();
    coDriver.easyTurn = engine::Sprite::Load("Sprites/Calls", "turn_easy");
    coDriver.mediumTurn = engine::Sprite::Load("Sprites/Calls", "turn_medium");
    coDriver.hardTurn = engine::Sprite::Load("Sprites/Calls", "turn_hard");
    coDriver.warningLeftImage = &Icon("Warning Left", t, "warning", {0, 0.5f}, {120, 200}, {90, 0});
    auto& right = Icon("Warning Right", t, "warning", {1, 0.5f}, {120, 200}, {-90, 0});
    right.transform().localScale = {-1, 1, 1};   // the chevrons point to the right-hand side
    coDriver.warningRightImage = &right;
    auto voices = engine::Assets::Load<CoDriverClips>("audio/CoDriver");
    coDriver.leftClips = voices->leftClips;
    coDriver.leftMediumClips = voices->leftMediumClips;
    coDriver.leftHardClips = voices->leftHardClips;
    coDriver.rightClips = voices->rightClips;
    coDriver.rightMediumClips = voices->rightMediumClips;
    coDriver.rightHardClips = voices->rightHardClips;
    coDriver.cautionClips = voices->cautionClips;
    return screen;
}

} // namespace Korvella::Core
