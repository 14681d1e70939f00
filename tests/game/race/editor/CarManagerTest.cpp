// The car authoring tools: the catalogue board laid out from the game data, the test switch that
// dresses a car in a chosen model, and the developer scene that holds both.
#include "game/race/editor/CarManager.h"

#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/core/MasterManager.h"
#include "game/core/data/GameData.h"
#include "game/core/dev/GameTests.h"
#include "game/race/Car.h"
#include "game/race/CarBody.h"
#include "game/race/editor/CarEditor.h"
#include "game/race/editor/CarEditorScene.h"
#include "game/race/editor/CarManagerCar.h"
#include "game/race/editor/WorldText.h"

#include <gtest/gtest.h>

namespace Korvella::Core::testing {
namespace {

// Plays the part of the board's car template: CarManager calls it through carTemplate and receives
// a finished entry under the given parent. The root starts inactive and Board() skips inactive
// objects, so an entry the board forgets to switch on is missing from the expected list.
CarManagerCar& Entry(engine::Transform* parent) {
    auto& root = engine::GameObject::Create("Entry", parent);
    root.SetActive(false);   // as a template's copy comes
    auto& car = engine::GameObject::Create("Car", &root.transform());
    auto& body = CarBody::Create(car, nullptr);
    body.inGameCar = false;
    auto& entry = root.AddComponent<CarManagerCar>();
    entry.car = &body;
    entry.carName = &engine::GameObject::Create("Name", &root.transform()).AddComponent<WorldText>();
    entry.carPrice = &engine::GameObject::Create("Price", &root.transform()).AddComponent<WorldText>();
    return entry;
}

// Row labels start inactive for the same reason as the entries: one shows up in Board() only after
// the board has activated it.
WorldText& Label(engine::Transform* parent) {
    auto& object = engine::GameObject::Create("Label", parent);
    object.SetActive(false);
    return object.AddComponent<WorldText>();
}

// What the board shows at a place: a row label's text, or an entry's name and price.
struct Shown {
    glm::vec2 at;
    std::string text;
    // Places are worked out in floats, so they match within 1e-4; the text must match exactly.
    bool operator==(const Shown& o) const { return glm::distance(at, o.at) < 1e-4f && text == o.text; }
};
// GoogleTest finds this by argument-dependent lookup and prints readable entries when a comparison
// of boards fails.
void PrintTo(const Shown& s, std::ostream* os) { *os << s.text << " at (" << s.at.x << ", " << s.at.y << ")"; }

// Walks spawnedObjects in list order, so comparing the result checks the order of spawning as well
// as the places. Destroyed and inactive objects are left out.
std::vector<Shown> Board(const CarManager& board) {
    std::vector<Shown> shown;
    for (auto& ref : board.spawnedObjects) {
        auto* object = ref.lock();
        if (!object) continue;
        glm::vec2 at{object->transform().localPosition.x, object->transform().localPosition.y};
        if (!object->activeSelf()) continue;
        // An entry keeps its texts on child objects, while a row label carries its WorldText
        // itself, so the component on the spawned object tells the two apart.
        if (auto* entry = object->GetComponent<CarManagerCar>())
            shown.push_back({at, entry->carName->text + " " + entry->carPrice->text});
        else if (auto* label = object->GetComponent<WorldText>())
            shown.push_back({at, label->text});
    }
    return shown;
}

class CarManagerTest : public ::testing::Test {
protected:
    CarManagerTest() {
        // The order matters: Hornet, Comet and Dustrunner each open a new row, then Boltline joins
        // Hornet's row and Mudgrip joins Dustrunner's.
        for (const char* path : {"Cars/Hornet", "Cars/Comet", "Cars/Dustrunner", "Cars/Boltline", "Cars/Mudgrip"})
            data.allCars.emplace_back(path);
        board = &engine::GameObject::Create("Board").AddComponent<CarManager>();
        board->gameData = &data;
        board->carTemplate = Entry;
        board->categoryText = Label;
    }

    engine::testing::World world;
    GameData data;
    CarManager* board = nullptr;
};

TEST_F(CarManagerTest, TheBoardHasARowPerWayOfGettingACarInTheOrderTheyFirstAppear) {
    board->ShowCarData();
    // Rows lie 2.5 apart going down and cars 1.5 apart going right, with the label at x = -0.5.
    // Mudgrip is the second car of the third row, so it lands at (1.5, -5).
    EXPECT_EQ(Board(*board), (std::vector<Shown>{{{-0.5f, 0}, "PROGRESSION"},
                                                 {{0, 0}, "HORNET 400"},
                                                 {{1.5f, 0}, "BOLTLINE 1000"},
                                                 {{-0.5f, -2.5f}, "AD"},
                                                 {{0, -2.5f}, "COMET 2500"},
                                                 {{-0.5f, -5}, "COINS"},
                                                 {{0, -5}, "DUSTRUNNER 0"},
                                                 {{1.5f, -5}, "MUDGRIP 1000"}}));
    // Index 0 is the first row's label, so index 1 is the first car.
    auto* hornet = board->spawnedObjects[1].lock()->GetComponent<CarManagerCar>();
    // Compares addresses: the entry must point at the catalogue's own data, so that an edit made
    // through it reaches the game data and not a copy.
    EXPECT_EQ(hornet->useThePencilToEditThis, &data.allCars[0].Get());
    EXPECT_EQ(hornet->car->bodyRenderer->sprite, engine::Sprite::Find("Cars/Hornet_body"));
}

TEST_F(CarManagerTest, ShowingTheBoardAgainReplacesTheOldOne) {
    board->ShowCarData();
    // Copies the weak references before the second call rebuilds the list. No frame runs in
    // between, so the old objects must be gone by the time ShowCarData returns.
    auto first = board->spawnedObjects;
    data.allCars.resize(1);
    board->ShowCarData();
    EXPECT_EQ(Board(*board), (std::vector<Shown>{{{-0.5f, 0}, "PROGRESSION"}, {{0, 0}, "HORNET 400"}}));
    for (auto& old : first) EXPECT_FALSE(old.lock());
}

TEST_F(CarManagerTest, TheTestSwitchDressesTheCarInItsModelEveryFrameWhileOn) {
    auto& object = engine::GameObject::Create("Test Car");
    auto& body = CarBody::Create(object, nullptr);
    body.inGameCar = false;
    auto& car = object.AddComponent<Car>();
    car.carBody = &body;
    auto& editor = object.AddComponent<CarEditor>();
    editor.car = &car;
    editor.carBodyToTest = engine::Assets::Load<CarBodyData>("Cars/Comet");
    world.Frame();
    EXPECT_EQ(car.carBodyData, nullptr);   // off
    editor.enable = true;
    world.Frame();
    EXPECT_EQ(car.carBodyData, editor.carBodyToTest.get());
    EXPECT_EQ(body.windowRenderer->sprite, engine::Sprite::Find("Cars/Comet_window"));
    // Changes the body behind the editor's back while the switch stays on. Dressing the car only
    // at the moment of switching on would leave the Hornet in place here.
    body.SetBody(data.allCars[0].Get());   // another hand puts another model on
    world.Frame();
    EXPECT_EQ(body.carBodyData, editor.carBodyToTest.get());
}

// The developer scene, headless, as a run with --dev loads it: the whole game's catalogue.
TEST(CarBoardScene, LaysOutEveryModelOfTheGameData) {
    engine::testing::World world;
    // The flag is static and outlives this world, so it is put back before the first ASSERT, which
    // could leave the test early.
    GameTests::developerMode = true;
    RegisterCarEditorScene();
    world.LoadScene(kCarBoardScene);
    world.Frame();
    GameTests::developerMode = false;
    auto* board = engine::Runtime::current().FindObjectOfType<CarManager>();
    ASSERT_NE(board, nullptr);
    const CarManager& manager = *board;
    size_t entries = 0;
    // Board() joins name and price with a space, so a text with a space counts as a car. This
    // relies on row labels being single words.
    for (auto& shown : Board(manager)) entries += shown.text.find(' ') != std::string::npos;
    EXPECT_EQ(entries, MasterManager::GameData().allCars.size());
    EXPECT_NE(engine::Runtime::current().FindObjectOfType<CarEditor>(), nullptr);
}

} // namespace
} // namespace Korvella::Core::testing
