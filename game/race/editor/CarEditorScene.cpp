/*
 * Assembles the developer scene in code: a camera, the catalogue board, a test car and a panel
 * with two buttons. Two builder functions serve the board as templates for its entries and row
 * labels. The buttons reach the board and the car editor through references that the scene
 * function fills in, so one rebuilds the rows and the other changes the model that the editor
 * applies.
 */
#include "game/race/editor/CarEditorScene.h"

#include "engine/app/DebugGui.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/core/MasterManager.h"
#include "game/core/dev/DevScenePanel.h"
#include "game/core/dev/GameTests.h"
#include "game/race/Car.h"
#include "game/race/CarBody.h"
#include "game/race/editor/CarEditor.h"
#include "game/race/editor/CarManager.h"
#include "game/race/editor/CarManagerCar.h"
#include "game/race/editor/WorldText.h"

namespace Korvella::Core {
namespace {

using engine::GameObject;

// Scale of a display car on the board, as in a race.
constexpr float kCarScale = 0.35f;

// The root carries the entry component, with the display car and both labels as its children. Only
// the car is scaled, so the label offsets of -0.7 and -1.0 stay in the entry's own units.
CarManagerCar& CatalogueEntry(engine::Transform* parent) {
    auto& root = GameObject::Create("Car Entry", parent);
    auto& car = GameObject::Create("Display Car", &root.transform());
    car.transform().localScale = glm::vec3(kCarScale);
    auto& body = CarBody::Create(car, nullptr);
    body.inGameCar = false;
    auto text = [&](const char* name, float y) -> WorldText& {
        auto& label = GameObject::Create(name, &root.transform());
        label.transform().localPosition = {0, y, 0};
        return label.AddComponent<WorldText>();
    };
    auto& entry = root.AddComponent<CarManagerCar>();
    entry.car = &body;
    entry.carName = &text("Name", -0.7f);
    entry.carPrice = &text("Price", -1.0f);
    return entry;
}

WorldText& CategoryLabel(engine::Transform* parent) {
    auto& label = GameObject::Create("Category", parent).AddComponent<WorldText>();
    label.fontSize = 20;
    label.alignment = 1;   // the row's name ends left of its first car
    return label;
}

// The editing commands: rebuild the board, and put the next model on the test car.
class CarBoardCommands final : public engine::Behaviour {
public:
    engine::Ref<CarManager> board;
    engine::Ref<CarEditor> editor;
    size_t nextModel = 0;

    // Steps through the catalogue and wraps at its end: with three models the presses pick 0, 1,
    // 2, then 0 again. An empty catalogue returns before the modulo, which would otherwise divide
    // by zero.
    void NextModel() {
        auto* e = editor.lock();
        const auto& cars = MasterManager::GameData().allCars;
        if (!e || cars.empty()) return;
        const auto& ref = cars[nextModel++ % cars.size()];
        e->carBodyToTest = engine::Assets::Load<CarBodyData>(ref.path());
        // The model is only stored here; the editor's next Update puts it on the car, and does so
        // only while enabled.
        e->enable = true;
    }

protected:
    void OnEnable() override {
        // Without a debug GUI there is nothing to draw on, so no panel is added.
        if (!engine::DebugGui::current()) return;
        panel_ = engine::DebugGui::AddPanel([this] {
            if (engine::DebugGui::Button("SHOW CAR DATA", {10, 10}, {170, 36}, 14))
                if (auto* b = board.lock()) b->ShowCarData();
            if (engine::DebugGui::Button("TEST NEXT MODEL", {10, 54}, {170, 36}, 14)) NextModel();
        });
    }
    // The panel's callback captures `this`, so the subscription is let go when the component is
    // disabled.
    void OnDisable() override { panel_.Reset(); }

private:
    engine::Subscription panel_;
};

void CarBoardScene() {
    if (GameTests::developerMode) GameObject::Create("Dev Scenes").AddComponent<DevScenePanel>();
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0.6f, -3.5f, -10};
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 6;
    camera.backgroundColor = {0.2f, 0.22f, 0.28f, 1};

    auto& board = GameObject::Create("Car Manager").AddComponent<CarManager>();
    // Both builders and the game data must be set before ShowCarData runs, since it leaves the
    // board empty if one of them is missing.
    board.carTemplate = CatalogueEntry;
    board.categoryText = CategoryLabel;
    board.gameData = &MasterManager::GameData();

    // The test car stands apart, below the board.
    auto& testCar = GameObject::Create("Test Car");
    testCar.transform().localPosition = {1.5f, -8, 0};
    auto& body = CarBody::Create(testCar, nullptr);
    body.inGameCar = false;
    auto& car = testCar.AddComponent<Car>();
    // Car and body refer to each other, and the editor needs the first link: it finds the body to
    // dress through `carBody`.
    car.carBody = &body;
    body.car = &car;
    auto& editor = testCar.AddComponent<CarEditor>();
    editor.car = &car;

    auto& commands = GameObject::Create("Car Board Commands").AddComponent<CarBoardCommands>();
    commands.board = &board;
    commands.editor = &editor;
    board.ShowCarData();
}

} // namespace

void RegisterCarEditorScene() { engine::Scenes::Register(kCarBoardScene, CarBoardScene); }

} // namespace Korvella::Core
