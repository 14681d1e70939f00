// The save file's format: what our writer puts in it, and what the reader accepts and refuses.
#include "SaveSamples.h"

#include "game/core/save/NrbfReader.h"
#include "game/core/save/NrbfWriter.h"
#include "game/core/save/SaveManager.h"

#include <gtest/gtest.h>

using namespace Korvella::Core::Save;

namespace {

const std::string kLib = SaveManager::kLibraryName;
// The full runtime name of a list of Int32: `1 is the number of type arguments, and the inner
// brackets hold the argument together with its assembly.
const char* kIntList = "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

NrbfMemberType I32() { return NrbfMemberType::Primitive(PrimitiveType::Int32); }

// Builds a root layout with just the members a test needs. The class name has to stay as it is,
// since Deserialize refuses another root.
NrbfClassLayout PlayerWith(std::vector<NrbfMember> members) {
    return {"Korvella.Core.Save.PlayerSaveData", kLib, std::move(members)};
}

// Whoever writes an object with this layout must supply the values in this order: the array, the
// count, then the version.
const NrbfClassLayout& IntList() {
    static const NrbfClassLayout l{kIntList, "", {{"_items", NrbfMemberType::PrimitiveArray(PrimitiveType::Int32)}, {"_size", I32()}, {"_version", I32()}}};
    return l;
}

// Says yes to every name, so the layout test can inspect the raw graph without refusing a class by
// its name.
bool Any(std::string_view) { return true; }

} // namespace

TEST(SaveFile, FullSaveRoundTrips) {
    PlayerSaveData sd = SaveSamples::Full();
    std::string bytes = SaveManager::Serialize(sd);
    PlayerSaveData back = SaveManager::Deserialize(bytes);
    // Comparing the bytes of a second write also covers the stored fields that the checks below do
    // not name.
    EXPECT_EQ(SaveManager::Serialize(back), bytes);
    EXPECT_EQ(back.day, "5/JAN/25");
    EXPECT_EQ(back.sfxVolume, 0.25f);
    EXPECT_EQ(back.islandSaveData, sd.islandSaveData);
    EXPECT_EQ(back.taskPageProgress, sd.taskPageProgress);
    ASSERT_TRUE(back.events.has_value());
    EXPECT_EQ(back.events->at(0).eventName, "Dune Dash");
    EXPECT_EQ(back.events->at(0).data.seed, 1);   // the event definition is not stored
}

TEST(SaveFile, StreamIsLaidOutAsTheStandardFormatterWritesIt) {
    std::string bytes = SaveManager::Serialize(SaveSamples::Full());
    // Header (root 1, header -1, version 1.0), then the game library as object 2.
    std::string start("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x0C\x02\x00\x00\x00", 22);
    // The header takes 17 bytes and the library record's type and id another 5. Byte 22 is the
    // length of the library name, a single byte because the name is shorter than 128, so the name
    // itself starts at 23.
    EXPECT_EQ(bytes.substr(0, 22), start);
    EXPECT_EQ(bytes.substr(23, kLib.size()), kLib);
    // The record that ends the message.
    EXPECT_EQ(bytes.back(), '\x0B');

    NrbfGraph g = NrbfReader::Read(bytes, Any);
    // One full class record per class; every other object of a class is a short record.
    std::vector<std::string> names;
    // Assembly details are dropped from the names, so the expected list does not depend on library
    // versions.
    for (auto& c : g.classes) names.push_back(NrbfPlainTypeName(c.name));
    // The order matters too: the lists held by the root come before the objects inside them. The
    // list of islands therefore precedes ActiveDailyEvent, although the events are an earlier
    // member.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Korvella.Core.Save.PlayerSaveData",
                         "System.Collections.Generic.List`1[Korvella.Core.ActiveDailyEvent]",
                         "System.Collections.Generic.List`1[System.Int32]",
                         "System.Collections.Generic.List`1[Korvella.Core.Save.IslandLevelsSave]",
                         "Korvella.Core.ActiveDailyEvent",
                         "Korvella.Core.Save.IslandLevelsSave",
                         "System.Collections.Generic.List`1[Korvella.Core.Save.IslandLevelData]",
                         "Korvella.Core.Save.IslandLevelData",
                     }));
    // Element arrays are sized to the list's capacity: 3 islands in 4 slots, 8 cars in 8, 1 in 4.
    auto arrayOf = [&](const char* member) {
        // Values and member names share an index, so the name gives the position of the reference
        // to the list. Member 0 of the list is its element array, whose length includes the empty
        // slots. For a name that is not there, i equals the size and at() throws.
        const NrbfNode& root = g.Root();
        auto& m = g.ClassOf(root).memberNames;
        size_t i = size_t(std::find(m.begin(), m.end(), member) - m.begin());
        const NrbfNode& list = g.Deref(root.members.at(i));
        return g.Deref(list.members.at(0)).length;
    };
    EXPECT_EQ(arrayOf("islandSaveData"), 4);
    EXPECT_EQ(arrayOf("unlockedCars"), 8);
    EXPECT_EQ(arrayOf("newUnlockedCars"), 4);
    // Five values do not fit in 4 slots, so the capacity doubles to 8.
    EXPECT_EQ(arrayOf("raceSaveData"), 8);
}

TEST(SaveFile, MembersAreMatchedByName) {
    // Reordered, unknown and missing members: the known ones load, the rest keep a new save's values.
    NrbfClassLayout layout = PlayerWith({{"boughtCar", NrbfMemberType::Primitive(PrimitiveType::Boolean)},
                                         {"somethingNew", NrbfMemberType::String()},
                                         {"coins", I32()},
                                         {"unlockedCars", NrbfMemberType::SystemClass(kIntList)},
                                         {"laterCounter", NrbfMemberType::Primitive(PrimitiveType::Int64)}});
    std::vector<int> cars = {7, 8, 9, 10, 11};
    // The callback has to write one value per member in the layout's order, because the stream
    // carries the names only in the class record and not beside the values.
    std::string bytes = NrbfWriter::Write(layout, [&](NrbfWriter& w) {
        w.Boolean(true);
        w.String("hello");
        w.Int32(77);
        w.Object(IntList(), [&](NrbfWriter& w) {
            // Five values in 16 slots: the array holds more than the list does, and the count
            // written next must decide what is loaded.
            w.Int32Array(cars, 16);
            w.Int32(3);   // only the first three are in the list
            w.Int32(9);
        });
        // The low half comes first, so the two writes make the value 1. The reader has to step
        // over all eight bytes of this unknown member to reach the end record.
        w.Int32(1);
        w.Int32(0);   // the eight bytes of the Int64
    });
    PlayerSaveData sd = SaveManager::Deserialize(bytes);
    EXPECT_TRUE(sd.boughtCar);
    EXPECT_EQ(sd.coins, 77);
    EXPECT_EQ(sd.unlockedCars, (std::vector<int>{7, 8, 9}));
    // Members the stream lacks keep the defaults of a new save; the missing race list stays absent
    // rather than becoming empty.
    EXPECT_EQ(sd.sfxVolume, 1);
    EXPECT_EQ(sd.selectedCar, -1);
    EXPECT_EQ(sd.raceSaveData, std::nullopt);
}

TEST(SaveFile, LongRunsOfEmptySlotsAreRead) {
    // One slot is filled, so the runs are 1, 4, 254, 255, 299 and 69999 nulls long. The format has
    // a record for a single null, one with a one-byte count and one with a four-byte count; 255 is
    // the longest run that fits the one-byte count.
    for (int capacity : {2, 5, 255, 256, 300, 70000}) {
        SCOPED_TRACE(capacity);
        // Only the stars are stored, so the other three fields of the level must come back as 0,
        // false and false.
        NrbfClassLayout level{"Korvella.Core.Save.IslandLevelData", kLib, {{"stars", I32()}}};
        std::string listName = "System.Collections.Generic.List`1[[Korvella.Core.Save.IslandLevelData, " + kLib + "]]";
        // Leaves out _version, which the reader must not need.
        NrbfClassLayout list{listName, "", {{"_items", NrbfMemberType::Class("Korvella.Core.Save.IslandLevelData[]", kLib)}, {"_size", I32()}}};
        NrbfClassLayout island{"Korvella.Core.Save.IslandLevelsSave", kLib, {{"levels", NrbfMemberType::SystemClass(listName)}}};
        std::string islandsName = "System.Collections.Generic.List`1[[Korvella.Core.Save.IslandLevelsSave, " + kLib + "]]";
        NrbfClassLayout islands{islandsName, "", {{"_items", NrbfMemberType::Class("Korvella.Core.Save.IslandLevelsSave[]", kLib)}, {"_size", I32()}}};
        std::string bytes = NrbfWriter::Write(PlayerWith({{"islandSaveData", NrbfMemberType::SystemClass(islandsName)}}), [&](NrbfWriter& w) {
            w.Object(islands, [&](NrbfWriter& w) {
                w.ClassArray("Korvella.Core.Save.IslandLevelsSave", kLib, 1, 1, [&](NrbfWriter& w, int32_t) {
                    w.Object(island, [&](NrbfWriter& w) {
                        w.Object(list, [&](NrbfWriter& w) {
                            // Asks for `capacity` slots with one element, so the callback runs
                            // once and the remaining slots become the run of nulls under test.
                            w.ClassArray("Korvella.Core.Save.IslandLevelData", kLib, capacity, 1,
                                         [&](NrbfWriter& w, int32_t) { w.Object(level, [](NrbfWriter& w) { w.Int32(2); }); });
                            w.Int32(1);
                        });
                    });
                });
                w.Int32(1);
            });
        });
        PlayerSaveData sd = SaveManager::Deserialize(bytes);
        ASSERT_TRUE(sd.islandSaveData.has_value());
        // The list's count is 1, so none of the nulls behind the first element may turn into a
        // level.
        EXPECT_EQ(sd.islandSaveData->at(0).levels, (std::vector<IslandLevelData>{{2, 0, false, false}}));
    }
}

TEST(SaveFile, RefusesWhatASaveCannotHold) {
    std::string good = SaveManager::Serialize(SaveSamples::Full());
    // Replaces the first match in a copy of the good save. Each replacement used below is as long
    // as what it replaces, so the rest of the stream keeps its place and only the patched record
    // is wrong.
    auto patched = [&](const std::string& find, const std::string& with) {
        std::string b = good;
        size_t at = b.find(find);
        EXPECT_NE(at, std::string::npos) << find;
        b.replace(at, find.size(), with);
        return b;
    };

    std::string unknownClass = NrbfWriter::Write({"Some.Other.Type", kLib, {{"x", I32()}}}, [](NrbfWriter& w) { w.Int32(1); });
    // A Single is four bytes like an Int32, so the stream still parses in step and only the
    // declared type shows the mismatch.
    std::string wrongType = NrbfWriter::Write(PlayerWith({{"coins", NrbfMemberType::Primitive(PrimitiveType::Single)}}),
                                              [](NrbfWriter& w) { w.Single(1); });
    std::string danglingRef = NrbfWriter::Write(PlayerWith({{"unlockedCars", NrbfMemberType::SystemClass(kIntList)}}),
                                                [](NrbfWriter& w) { w.Int32(0); });
    // The last five bytes are the four of the Int32 written above and the end record. The
    // reference takes exactly those five, so the end record has to be added again.
    danglingRef.replace(danglingRef.size() - 5, 5, std::string("\x09\x63\x00\x00\x00", 5));   // value: reference to 99
    danglingRef += '\x0B';
    std::string sizeBeyond = NrbfWriter::Write(PlayerWith({{"unlockedCars", NrbfMemberType::SystemClass(kIntList)}}), [](NrbfWriter& w) {
        // The array has 4 slots, one of them filled, while the count says 5.
        w.Object(IntList(), [](NrbfWriter& w) { w.Int32Array(std::vector<int>{1}, 4); w.Int32(5); w.Int32(0); });
    });

    // The int array (object 4: 4 slots of Int32) made to claim 2^31 - 1 slots.
    std::string longArray = NrbfWriter::Write(PlayerWith({{"unlockedCars", NrbfMemberType::SystemClass(kIntList)}}), [](NrbfWriter& w) {
        w.Object(IntList(), [](NrbfWriter& w) { w.Int32Array(std::vector<int>{1, 2}, 4); w.Int32(2); w.Int32(0); });
    });
    // Record type 0F, id 4, length 4 and element type 8. The ids run root 1, library 2, list 3,
    // array 4, so one more object ahead of the array would change this pattern.
    std::string header("\x0F\x04\x00\x00\x00\x04\x00\x00\x00\x08", 10);
    ASSERT_NE(longArray.find(header), std::string::npos);
    // FF FF FF 7F is 2^31 - 1 with the low byte first. Only the length changes; the data behind it
    // is still four integers.
    longArray.replace(longArray.find(header), 10, std::string("\x0F\x04\x00\x00\x00\xFF\xFF\xFF\x7F\x08", 10));

    // A list of islands claiming 2^31 - 1 entries over an array that is one run of nulls: a
    // few bytes that would ask for hundreds of gigabytes if the count were trusted.
    std::string islandsName = "System.Collections.Generic.List`1[[Korvella.Core.Save.IslandLevelsSave, " + kLib + "]]";
    NrbfClassLayout islands{islandsName, "", {{"_items", NrbfMemberType::Class("Korvella.Core.Save.IslandLevelsSave[]", kLib)}, {"_size", I32()}}};
    std::string hugeList = NrbfWriter::Write(PlayerWith({{"islandSaveData", NrbfMemberType::SystemClass(islandsName)}}), [&](NrbfWriter& w) {
        w.Object(islands, [](NrbfWriter& w) {
            // The array really declares as many slots as the list counts, so comparing the two,
            // which is enough for sizeBeyond, does not catch this one. With no element filled, the
            // callback has nothing to write.
            w.ClassArray("Korvella.Core.Save.IslandLevelsSave", kLib, INT32_MAX, 0, [](NrbfWriter&, int32_t) {});
            w.Int32(INT32_MAX);
        });
    });

    // The negative count case looks for 24 00 00 00, the save's 36 members, followed by the first
    // name, and turns it into -16. Adding a saved member changes that count, and `patched` then
    // reports that it cannot find the bytes. The literal is split before "coins" because c is a
    // hex digit and would be read as part of the escape.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a list count over a long run of nulls", hugeList},
        {"a class the save does not hold", unknownClass},
        {"a member of another type", wrongType},
        {"a reference to nothing", danglingRef},
        {"a list count beyond its elements", sizeBeyond},
        {"an array longer than the file", longArray},
        {"a remote call record", patched(std::string("\x0C\x02\x00\x00\x00", 5), std::string("\x15\x02\x00\x00\x00", 5))},
        {"members without types", patched(std::string("\x05\x01\x00\x00\x00", 5), std::string("\x03\x01\x00\x00\x00", 5))},
        {"a negative member count", patched(std::string("\x24\x00\x00\x00\x05" "coins", 10), std::string("\xF0\xFF\xFF\xFF\x05" "coins", 10))},
        {"not a stream", "hello world"},
        {"a different root", NrbfWriter::Write({"Korvella.Core.Save.IslandLevelData", kLib, {{"stars", I32()}}}, [](NrbfWriter& w) { w.Int32(1); })},
    };
    // Only NrbfError passes. A failed allocation or a standard library range error escaping from
    // the reader fails the case, whose name is printed.
    for (auto& c : cases) EXPECT_THROW(SaveManager::Deserialize(c.bytes), NrbfError) << c.name;

    // Every cut of a good file is refused, none crashes.
    for (size_t n = 0; n < good.size(); ++n) EXPECT_THROW(SaveManager::Deserialize(std::string_view(good).substr(0, n)), NrbfError) << n;
}
