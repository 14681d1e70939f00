/*
 * Builds the sample scene entirely in code: a facade for local tests, a camera, a canvas with
 * controls, two ad surfaces and the objects that load and configure them. Build goes in order of
 * dependency, so the director at the end can be given the field, status line, loader, camera and
 * button made before it. Both surfaces report to the same impression list, and each sits in its
 * own group, whose texture id is among those the director requests.
 */
#include "ZephylSDK/ingameads/sample/InGameAdsSampleScene.h"

#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/ingameads/ZephylInGameAdsSetup.h"
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionTracker.h"
#include "ZephylSDK/ingameads/sample/InGameAdSampleDebugImpressionDisplay.h"
#include "ZephylSDK/ingameads/sample/InGameAdSampleDebugVisualizeImpressions.h"
#include "ZephylSDK/ingameads/sample/InGameAdSampleDirector.h"
#include "ZephylSDK/ingameads/sample/InGameAdSampleMovement.h"
#include "ZephylSDK/ingameads/sample/InGameAdSampleSpinningCube.h"
#include "ZephylSDK/ingameads/surfaces/MeshUtils.h"
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAdClickHandler.h"
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAdGroup.h"
#include "ZephylSDK/ingameads/surfaces/ZephylTextureTransitionUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

#include <cmath>

namespace QuillfenZephylSDK {

namespace {

using engine::GameObject;

// The sample's four test pictures: bands of colour with a ring, one colour scheme each.
const std::vector<std::shared_ptr<engine::Texture>>& SampleCreatives() {
    // Drawn once, on first use, and kept for the life of the program. The facade gets raw pointers
    // to these textures, so the list must not be rebuilt or released while a facade exists.
    static const auto pictures = [] {
        const engine::Color32 schemes[4][2] = {{{230, 70, 60, 255}, {250, 200, 80, 255}},
                                               {{40, 120, 220, 255}, {120, 220, 250, 255}},
                                               {{50, 170, 90, 255}, {200, 240, 120, 255}},
                                               {{150, 70, 200, 255}, {250, 150, 220, 255}}};
        std::vector<std::shared_ptr<engine::Texture>> list;
        for (int i = 0; i < 4; ++i) {
            auto t = std::make_shared<engine::Texture>(320, 180);
            t->name = "SampleCreative" + std::to_string(i + 1);
            for (int y = 0; y < 180; ++y)
                for (int x = 0; x < 320; ++x) {
                    // Diagonal bands 24 pixels wide: for the first picture x + y from 0 to 23
                    // takes the first colour and 24 to 47 the second. Adding i swaps the two in
                    // every other picture.
                    bool band = ((x + y) / 24 + i) % 2 == 0;
                    float dx = float(x - 160), dy = float(y - 90), r = std::sqrt(dx * dx + dy * dy);
                    engine::Color32 c = band ? schemes[i][0] : schemes[i][1];
                    // A white ring around the centre at (160, 90), painted over the bands.
                    if (r > 50 && r < 70) c = {255, 255, 255, 255};
                    // Each dot is an 11 pixel square, centred at x = 130 + 20k; the third picture
                    // has them at 130, 150 and 170. Even the outermost corners stay about 35
                    // pixels from the centre, well inside the ring.
                    for (int k = 0; k <= i; ++k)   // 1 to 4 dots tell the pictures apart
                        if (std::abs(x - (130 + k * 20)) < 6 && std::abs(y - 90) < 6) c = {20, 20, 20, 255};
                    t->SetPixel(x, y, c);
                }
            t->Apply();
            list.push_back(t);
        }
        return list;
    }();
    return pictures;
}

void MakeFacade() {
    // Leaving here on a second visit to the scene avoids a second facade and keeps the first one's
    // settings.
    if (ZephylConnectInternal::baseInstance) return;   // a facade lives across scenes
    GameObject::Instantiate([](GameObject& o) {
        auto& sdk = o.AddComponent<ZephylConnectInternal>();
        sdk._zephylEnvironment = ZephylEnvironment::LocalTest;
        sdk._gameName = "korvella";
        const auto& pictures = SampleCreatives();
        // Bounded by both lists, so test ads beyond the four pictures keep the values they came
        // with.
        for (size_t i = 0; i < sdk.TestAdInfos.size() && i < pictures.size(); ++i) {
            // Ownership stays with the static list in SampleCreatives.
            sdk.TestAdInfos[i].Texture = pictures[i].get();
            sdk.TestAdInfos[i].BackgroundColor[0] = sdk.TestAdInfos[i].BackgroundColor[1] = sdk.TestAdInfos[i].BackgroundColor[2] = 30;
            sdk.TestAdInfos[i].BackgroundColor[3] = 255;
        }
    }, nullptr, "ZephylConnect");
}

// Both anchors are the same point, so the size is fixed and does not stretch with the parent, and
// the position is an offset from that point.
engine::RectTransform& Rect(GameObject& o, glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return rect;
}

engine::Label& Text(engine::Transform& parent, const char* name, const std::string& text, glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    auto& o = GameObject::Create(name, &parent);
    Rect(o, anchor, size, position);
    auto& label = o.AddComponent<engine::Label>();
    label.text = text;
    label.fontSize = 28;
    label.alignment = engine::TextAnchor::MiddleCenter;
    // Labels lie on top of the field, the button and the toggle, so they must let pointer events
    // through to them.
    label.raycastTarget = false;
    return label;
}

// Makes one ad object with its mesh, renderer, click handler and impression tracker. No material
// is set here; the group made for the ad carries one.
ZephylInGameAd& Surface(const char* name, std::shared_ptr<engine::Mesh> mesh, glm::vec3 position, ZephylTextureTransitionType transition,
                        InGameAdSampleDebugImpressionDisplay& display) {
    auto& o = GameObject::Create(name);
    o.transform().SetPosition(position);
    o.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>();
    auto& ad = o.AddComponent<ZephylInGameAd>();
    ad.TransitionType = transition;
    ad.EnsureClickHandler().ClicksEnabled = true;
    display.Listen(ad.EnsureImpressionTracker());
    return ad;
}

// Gives the ad a group and a material of its own, so the two surfaces can show different textures
// and run different transitions.
void Group(const char* textureId, ZephylInGameAd& ad) {
    auto& o = GameObject::Create(std::string("AdGroup_") + textureId);
    auto& group = o.AddComponent<ZephylInGameAdGroup>();
    group.TextureId = textureId;
    group.Material = std::make_shared<engine::Material>(ZephylTextureTransitionUtils::TextureTransitionShaderName);
    group.Material->name = std::string("InGameAdMaterial_") + textureId;
    group.ConfigureOnStart = false;   // the director configures it after the load
    group.Ads.emplace_back(&ad);
}

} // namespace

// Only hands Build over under the scene's name; no object of the scene is created here.
void InGameAdsSampleScene::Register() {
    InstallInGameAds();
    engine::Scenes::Register(SceneName, Build);
}

void InGameAdsSampleScene::Build() {
    MakeFacade();
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = false;
    camera.fieldOfView = 60;
    camera.backgroundColor = {0.12f, 0.13f, 0.17f, 1};
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& keys = cameraObject.AddComponent<InGameAdSampleInputAxisMovement>();
    // The component sits on the camera object and also targets it, so W and S fly the camera
    // forward and back along its own view.
    keys.Target = &cameraObject;
    keys.Speed = 3;

    auto& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    // The sizes and offsets below are laid out for this portrait resolution.
    canvas.referenceResolution = {1080, 1920};
    auto& ui = canvasObject.transform();
    auto& status = Text(ui, "Status", "", {0.5f, 0}, {1000, 60}, {0, 330});
    auto& fieldObject = GameObject::Create("UserId", &ui);
    // Taken about their centres, the field spans -470 to 130 and the button 160 to 440, which
    // leaves a gap of 30 between them.
    Rect(fieldObject, {0.5f, 0}, {600, 80}, {-170, 220});
    fieldObject.AddComponent<engine::Image>().color = {1, 1, 1, 0.9f};
    auto& fieldText = Text(fieldObject.transform(), "Text", "", {0.5f, 0.5f}, {580, 70}, {0, 0});
    fieldText.color = {0.1f, 0.1f, 0.1f, 1};
    auto& field = fieldObject.AddComponent<engine::InputField>();
    field.textComponent = &fieldText;
    // A preset id lets Load be pressed with no typing, since the director reads the field's text
    // at the click.
    field.SetTextWithoutNotify("sample-user");
    auto& buttonObject = GameObject::Create("Load", &ui);
    Rect(buttonObject, {0.5f, 0}, {280, 80}, {300, 220});
    buttonObject.AddComponent<engine::Image>().color = {0.25f, 0.55f, 0.95f, 1};
    auto& button = buttonObject.AddComponent<engine::Button>();
    Text(buttonObject.transform(), "Label", "LOAD", {0.5f, 0.5f}, {280, 80}, {0, 0});
    auto& joystickObject = GameObject::Create("Joystick", &ui);   // drag on it to move the camera sideways and nearer
    Rect(joystickObject, {1, 0}, {200, 200}, {-130, 560});
    joystickObject.AddComponent<engine::Image>().color = {1, 1, 1, 0.15f};
    auto& knob = GameObject::Create("Circle", &joystickObject.transform());
    Rect(knob, {0.5f, 0.5f}, {90, 90}, {0, 0});
    knob.AddComponent<engine::Image>().color = {1, 1, 1, 0.5f};
    // The knob covers the middle of the pad, and the pointer handlers are on the pad, so the knob
    // must not catch the press.
    knob.GetComponent<engine::Image>()->raycastTarget = false;
    // At full deflection this moves the camera 4 units a second. JoystickArrows stays unset, which
    // UpdateJoystick allows for.
    auto& joystick = joystickObject.AddComponent<InGameAdSampleMovement>();
    joystick.Target = &cameraObject;
    joystick.Speed = 4;
    joystick.JoystickCircle = &knob;
    auto& toggleObject = GameObject::Create("Boxes", &ui);   // draws the measured boxes while on
    Rect(toggleObject, {1, 0}, {200, 70}, {-130, 420});
    toggleObject.AddComponent<engine::Image>().color = {1, 1, 1, 0.15f};
    // Shifted 14 to the right to make room for the check mark, which spans 16 to 44 from the left
    // edge.
    Text(toggleObject.transform(), "Label", "BOXES", {0.5f, 0.5f}, {200, 70}, {14, 0});
    auto& checkObject = GameObject::Create("Check", &toggleObject.transform());
    Rect(checkObject, {0, 0.5f}, {28, 28}, {30, 0});
    auto& check = checkObject.AddComponent<engine::Image>();
    check.color = {0.3f, 0.9f, 0.4f, 1};
    check.raycastTarget = false;
    auto& toggle = toggleObject.AddComponent<engine::Toggle>();
    toggle.graphic = &check;
    // Switched off before the component below is added, so its Start copies "off" into the
    // tracker's flag.
    toggle.SetIsOn(false);
    toggleObject.AddComponent<InGameAdSampleDebugVisualizeImpressions>()._toggle = &toggle;
    auto& listObject = GameObject::Create("Impressions", &ui);
    Rect(listObject, {0, 1}, {700, 600}, {360, -320});
    auto& display = listObject.AddComponent<InGameAdSampleDebugImpressionDisplay>();

    // The extents are half sizes, so the board is 5 wide along its surface and 2.8 high, with both
    // side edges bent by 35 degrees.
    auto& board = Surface("Billboard", MeshUtils::CreateBentMesh(16, {2.5f, 1.4f}, {0, 0, 1, 1}, 0.15f, 35, 1), {0, 2.3f, 0},
                          ZephylTextureTransitionType::Push, display);
    // The id must be one of the director's TextureIds, because only those are requested from the
    // loader.
    Group("TestLandscape", board);
    // The uv range 0 to 1 is used for each side, so all six show the whole picture.
    auto& cube = Surface("SpinningCube", MeshUtils::CreateCubeSidesMesh(CubeSideFlags::Everything, {1.1f, 1.1f, 1.1f}, {0, 0}, {1, 1}),
                         {0, -1.6f, 0}, ZephylTextureTransitionType::CircleOutIn, display);
    cube.gameObject().AddComponent<InGameAdSampleSpinningCube>();
    Group("TestSquare", cube);

    auto& directorObject = GameObject::Create("InGameAdSampleDirector");
    auto& loader = directorObject.AddComponent<ZephylInGameAdLoader>();
    loader.RequestTestAds = true;
    auto& director = directorObject.AddComponent<InGameAdSampleDirector>();
    // The director's Awake reads the field, camera, status line and button to connect its events,
    // so these have to be set before it runs.
    director._userIdInputField = &field;
    director._statusText = &status;
    director._adLoader = &loader;
    director._impressionCamera = &camera;
    director._loadButton = &button;
}

} // namespace QuillfenZephylSDK
