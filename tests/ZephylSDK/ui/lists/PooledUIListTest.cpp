// Pooled lists: items are configured in place, surplus items go back to the pool last first,
// and new ones come from it.
#include "ZephylSDK/ui/lists/ZephylPooledUIList.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;

namespace {

// The rows write here, and null means write nothing. The fixture's log is declared after its world
// and so is destroyed before it; a row released that late must find null, not a dead vector.
std::vector<std::string>* journal = nullptr;

class Row : public ZephylUIListItem<std::string> {
public:
    void Configure(int index, const std::string& data) override {
        shown = data;
        // The name carries the row's creation number and the index its place in the list, so "row0
        // shows 0:z" proves that the first row made still stands first.
        if (journal) journal->push_back(gameObject().name + " shows " + std::to_string(index) + ":" + data);
    }
    void Release() override { if (journal) journal->push_back(gameObject().name + " released"); }
    std::string shown;
};

class RowList : public ZephylPooledUIList<Row, std::string> {};

class PooledList : public ::testing::Test {
protected:
    void SetUp() override {
        journal = &log;
        GameObject::Instantiate([this](GameObject& root) {
            auto& pool = root.AddComponent<ZephylSceneObjectPool>();
            // With no rows made in advance, made counts exactly the rows the list had to ask for.
            pool._initialCapacity = 0;
            pool._template = [this](GameObject& o) {
                // The post-increment names rows in creation order: row0, row1, row2.
                o.name = "row" + std::to_string(made++);
                o.AddComponent<Row>();
            };
            list = &root.AddComponent<RowList>();
            list->_itemPool = &pool;
        }, nullptr, "List");
        // The subscription is the fixture's last member, so it is destroyed first, before the
        // counter's fixture and the world go.
        token = list->_onConfigure.Add([this] { ++configured; });
    }
    void TearDown() override { journal = nullptr; }

    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (auto& item : list->items()) out.push_back(item->shown);
        return out;
    }

    engine::testing::World world;
    std::vector<std::string> log;
    RowList* list = nullptr;
    int made = 0, configured = 0;
    engine::Subscription token;
};

TEST_F(PooledList, ShrinkingReleasesFromTheEndAndGrowingReusesThePool) {
    std::vector<std::string> three{"a", "b", "c"}, one{"z"};
    list->Configure(&three);
    EXPECT_EQ(Shown(), three);
    log.clear();
    list->Configure(&one);
    // Row 0 is configured before the surplus goes, and the surplus leaves from the end: row2, then
    // row1.
    EXPECT_EQ(log, (std::vector<std::string>{"row0 shows 0:z", "row2 released", "row1 released"}));
    log.clear();
    std::vector<std::string> five{"1", "2", "3", "4", "5"};
    list->Configure(&five);
    EXPECT_EQ(Shown(), five);
    // Three rows were made and two released, so growing from one to five takes four more: two from
    // the pool and two new. Without reuse made would be 7.
    EXPECT_EQ(made, 5) << "two came back from the pool, two were made";
    EXPECT_EQ(log.front(), "row0 shows 0:1") << "item 0 configured again in place";
    EXPECT_EQ(configured, 3);
}

TEST_F(PooledList, NoRecordsReleaseEveryItemAndStillRaiseTheEvent) {
    std::vector<std::string> two{"a", "b"}, none;
    list->Configure(&two);
    // A null pointer counts as an empty list and must clear the rows like the empty vector below.
    list->Configure(nullptr);
    EXPECT_TRUE(list->items().empty());
    list->Configure(&two);
    list->Configure(&none);
    EXPECT_TRUE(list->items().empty());
    // Four Configure calls raise four events, including the two that leave no rows.
    EXPECT_EQ(configured, 4);
}

TEST_F(PooledList, SameCountTakesNothingFromThePool) {
    std::vector<std::string> a{"a", "b"}, b{"c", "d"};
    list->Configure(&a);
    list->Configure(&b);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "row0 released"), 0);
}

TEST_F(PooledList, DestroyingTheListGivesItemsBackLastFirst) {
    std::vector<std::string> two{"a", "b"};
    list->Configure(&two);
    log.clear();
    // List and pool sit on the same object, so both go here, while journal is still set. Further
    // lines may follow the two releases, hence the lower bound on the size.
    GameObject::DestroyImmediate(&list->gameObject());
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "row1 released");
    EXPECT_EQ(log[1], "row0 released");
}

} // namespace
