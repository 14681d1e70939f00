/*
 * Turns a PlayerSaveData into the bytes of one MS-NRBF object graph and back, and keeps those
 * bytes in a single save file. Writing pairs a table of class layouts, which hold the member names
 * and types, with functions that supply bare values in the same order, so the two must change
 * together. Reading first builds a generic graph, then copies values out of it by member name and
 * checks the type of each; a mismatch throws NrbfError. Load turns such a failure into an empty
 * result and tries to move the damaged file aside, so the caller can start a new save.
 */
#include "game/core/save/SaveManager.h"

#include "game/core/save/NrbfReader.h"
#include "game/core/save/NrbfWriter.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <bit>
#include <cstring>
#include <unordered_set>

namespace Korvella::Core::Save {
namespace {

namespace fs = std::filesystem;

const std::string kLibrary = SaveManager::kLibraryName;
constexpr const char* kPlayerSaveData = "Korvella.Core.Save.PlayerSaveData";
constexpr const char* kIslandLevelsSave = "Korvella.Core.Save.IslandLevelsSave";
constexpr const char* kIslandLevelData = "Korvella.Core.Save.IslandLevelData";
constexpr const char* kActiveDailyEvent = "Korvella.Core.ActiveDailyEvent";
constexpr const char* kInt32 = "System.Int32";

// The name a layout carries when writing. The double brackets hold the element type together with
// its library, so ListOf("A", "B") ends in List`1[[A, B]].
std::string ListOf(const std::string& element, const std::string& library) {
    return "System.Collections.Generic.List`1[[" + element + ", " + library + "]]";
}
// The same list type without the library, ending in List`1[A]. Reading compares this form with
// what NrbfPlainTypeName returns, so the library text in a file plays no part in the match.
std::string PlainListOf(const std::string& element) { return "System.Collections.Generic.List`1[" + element + "]"; }

using M = NrbfMemberType;
const M kI32 = M::Primitive(PrimitiveType::Int32);
const M kF32 = M::Primitive(PrimitiveType::Single);
const M kBool = M::Primitive(PrimitiveType::Boolean);

// The standard library's generic list: the element array (sized to the capacity), the count
// and the change counter.
NrbfClassLayout ListLayout(const std::string& element, const std::string& elementLibrary, bool primitive) {
    // The list class gets an empty library name, while its element array carries elementLibrary.
    // With primitive set, the array is one of 32-bit integers whatever element says, so that flag
    // only fits kInt32.
    NrbfClassLayout l{ListOf(element, elementLibrary), "", {}};
    l.members.push_back({"_items", primitive ? M::PrimitiveArray(PrimitiveType::Int32) : M::Class(element + "[]", elementLibrary)});
    l.members.push_back({"_size", kI32});
    l.members.push_back({"_version", kI32});
    return l;
}

// The class descriptions used for writing. Members are initialised in declaration order and later
// ones read the names of earlier ones: islandLevelsSave needs levelList, and player needs intList,
// eventList and levelsList. Moving a list below its user would read a string that is not
// constructed yet.
struct Layouts {
    NrbfClassLayout intList = ListLayout(kInt32, kMscorlib, true);
    NrbfClassLayout eventList = ListLayout(kActiveDailyEvent, kLibrary, false);
    NrbfClassLayout levelsList = ListLayout(kIslandLevelsSave, kLibrary, false);
    NrbfClassLayout levelList = ListLayout(kIslandLevelData, kLibrary, false);
    NrbfClassLayout activeDailyEvent{kActiveDailyEvent, kLibrary,
                                     {{"eventName", M::String()}, {"seed", kI32}, {"attempts", kI32},
                                      {"completed", kBool}, {"bestScore", kI32}}};
    // A level list is declared by the full name of the list type, the same text levelList is
    // written under, so the member's declared type and the object stored in it agree.
    NrbfClassLayout islandLevelsSave{kIslandLevelsSave, kLibrary, {{"levels", M::SystemClass(levelList.name)}}};
    NrbfClassLayout islandLevelData{kIslandLevelData, kLibrary,
                                    {{"stars", kI32}, {"attempts", kI32}, {"unlocked", kBool}, {"revealed", kBool}}};
    // The order here is the order in which Serialize must hand over its values. A new field goes
    // to the same position in both places and also needs a branch in Deserialize.
    NrbfClassLayout player{kPlayerSaveData, kLibrary, {
        {"coins", kI32}, {"stars", kI32}, {"day", M::String()}, {"daysPlayed", kI32},
        {"sfxVolume", kF32}, {"carVolume", kF32}, {"musicVolume", kF32},
        {"autoAccelerate", kBool}, {"sfxOn", kBool}, {"musicOn", kBool}, {"vibrationOn", kBool},
        {"runs", kI32}, {"events", M::SystemClass(eventList.name)},
        {"unlockedCars", M::SystemClass(intList.name)}, {"newUnlockedCars", M::SystemClass(intList.name)},
        {"selectedCar", kI32}, {"accelerationLevel", kI32}, {"speedLevel", kI32}, {"nitroLevel", kI32},
        {"nitroCount", kI32}, {"interstitialCounter", kI32}, {"unlockCarProgress", kI32},
        {"progressCarID", kI32}, {"doneJumpSpinFTUE", kBool}, {"raceSaveData", M::SystemClass(intList.name)},
        {"taskPageListNum", kI32}, {"taskPageProgress", M::SystemClass(intList.name)},
        {"splitGroup", kI32}, {"totalRaceAttempts", kI32}, {"activeIslands", M::SystemClass(intList.name)},
        {"islandSaveData", M::SystemClass(levelsList.name)}, {"completedTutorial", kBool},
        {"islandsUnlocked", kI32}, {"selectedIsland", kI32}, {"selectedLevel", kI32}, {"boughtCar", kBool}}};
};

// Built on the first call and not at program start, because the layouts depend on namespace-level
// constants such as kLibrary and kI32 that must be constructed first. Initialising a local static
// is also thread-safe.
const Layouts& L() {
    static const Layouts layouts;
    return layouts;
}

// The element array of a list grows as the standard list's does: 4 slots, then doubling.
int32_t Capacity(size_t n) { return n == 0 ? 0 : int32_t(std::max<size_t>(4, std::bit_ceil(n))); }

// ---- writing ----

void WriteIntList(NrbfWriter& w, const std::optional<std::vector<int>>& list) {
    // A missing list is written as null and an empty one as a list object with count 0, so the two
    // stay distinct after a round trip.
    if (!list) return w.Null();
    // The values follow ListLayout: the array, the count, the change counter. The counter is set
    // to the count, the value a standard list has after one Add per element.
    w.Object(L().intList, [&v = *list](NrbfWriter& w) {
        w.Int32Array(std::span<const int32_t>(v.data(), v.size()), Capacity(v.size()));
        w.Int32(int32_t(v.size()));
        w.Int32(int32_t(v.size()));
    });
}

// Writes a list of objects, calling writeElement once for an index the writer passes in. The body
// captures element and writeElement by value because they are locals here, while v is a reference
// into the record being saved. It therefore stays usable even after this function has returned, as
// long as the record itself lives.
template <class T, class F>
void WriteClassList(NrbfWriter& w, const NrbfClassLayout& listLayout, const char* element, const std::vector<T>& v, F writeElement) {
    w.Object(listLayout, [&v, element, writeElement](NrbfWriter& w) {
        // Both the capacity and the real count are passed, since the array is longer than the list
        // whenever the count is not a power of two of at least 4. With 5 elements the array has 8
        // slots, 3 of them unused.
        w.ClassArray(std::string(element), kLibrary, Capacity(v.size()), int32_t(v.size()),
                     [&v, writeElement](NrbfWriter& w, int32_t i) { writeElement(w, v[size_t(i)]); });
        w.Int32(int32_t(v.size()));
        w.Int32(int32_t(v.size()));
    });
}

// The calls name no members, so two swapped lines of the same type would still write a well-formed
// file with the values under the wrong names. Keep the order of the islandLevelData layout.
void WriteLevel(NrbfWriter& w, const IslandLevelData& d) {
    w.Object(L().islandLevelData, [&d](NrbfWriter& w) {
        w.Int32(d.stars);
        w.Int32(d.attempts);
        w.Boolean(d.unlocked);
        w.Boolean(d.revealed);
    });
}

void WriteLevels(NrbfWriter& w, const IslandLevelsSave& s) {
    // The only member is itself a list, so the graph nests: the player's list of islands, each
    // with its own list of levels.
    w.Object(L().islandLevelsSave, [&s](NrbfWriter& w) {
        WriteClassList(w, L().levelList, kIslandLevelData, s.levels, WriteLevel);
    });
}

void WriteEvent(NrbfWriter& w, const ActiveDailyEvent& e) {
    w.Object(L().activeDailyEvent, [&e](NrbfWriter& w) {
        // Same order as the activeDailyEvent layout.
        w.String(e.eventName);
        w.Int32(e.seed);
        w.Int32(e.attempts);
        w.Boolean(e.completed);
        w.Int32(e.bestScore);
    });
}

// ---- reading ----

const NrbfValue* Member(const NrbfGraph& g, const NrbfNode& obj, std::string_view name) {
    // Relies on the class's name list and the object's value list running in parallel. The pointer
    // returned points into the graph and is good only while the graph lives; null means the class
    // has no such member.
    auto& names = g.ClassOf(obj).memberNames;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return &obj.members[i];
    return nullptr;
}

// Builds the text that ends up in Load's warning, such as "member 'coins' is not a 32-bit
// integer". Being noreturn, it lets the callers carry on after their check without an else branch.
[[noreturn]] void Wrong(std::string_view member, std::string_view expected) {
    throw NrbfError("member '" + std::string(member) + "' is not " + std::string(expected));
}

// Both the kind and the exact primitive type must match; nothing is converted. A 64-bit "coins" is
// refused even if its value would fit, which makes the whole save unreadable instead of loading a
// doubtful number.
int ReadInt(const NrbfValue& v, std::string_view name) {
    if (v.kind != NrbfValue::Kind::Primitive || v.type != PrimitiveType::Int32) Wrong(name, "a 32-bit integer");
    return int(v.integer);
}
float ReadFloat(const NrbfValue& v, std::string_view name) {
    if (v.kind != NrbfValue::Kind::Primitive || v.type != PrimitiveType::Single) Wrong(name, "a float");
    return float(v.real);
}
bool ReadBool(const NrbfValue& v, std::string_view name) {
    if (v.kind != NrbfValue::Kind::Primitive || v.type != PrimitiveType::Boolean) Wrong(name, "a bool");
    return v.integer != 0;
}
std::string ReadString(const NrbfGraph& g, const NrbfValue& v, std::string_view name) {
    // A null text loads as an empty one, since the record's text fields are plain strings with no
    // null state.
    if (v.IsNull()) return {};
    const NrbfNode& n = g.Deref(v);
    if (n.kind != NrbfNode::Kind::String) Wrong(name, "a text");
    return n.bytes;
}

// Follows a reference and insists on an object of the given class, compared by plain name. The
// null check is left to the callers, because a null list is legal while a null list element is
// not.
const NrbfNode& ObjectOf(const NrbfGraph& g, const NrbfValue& v, const std::string& plainClass, std::string_view name) {
    const NrbfNode& n = g.Deref(v);
    if (n.kind != NrbfNode::Kind::Object || NrbfPlainTypeName(g.ClassOf(n).name) != plainClass) Wrong(name, "a " + plainClass);
    return n;
}

// The list's element array and count, checked against each other.
std::pair<const NrbfNode*, int32_t> ListParts(const NrbfGraph& g, const NrbfNode& list, NrbfNode::Kind arrayKind, std::string_view name) {
    const NrbfValue* items = Member(g, list, "_items");
    const NrbfValue* size = Member(g, list, "_size");
    if (!items || !size) Wrong(name, "a complete list");
    int32_t n = ReadInt(*size, "_size");
    // A list may come without an array only if it claims to be empty. The null pointer returned
    // then obliges the callers to test the count before they touch the array.
    if (items->IsNull()) {
        if (n != 0) Wrong(name, "a list whose count fits its elements");
        return {nullptr, 0};
    }
    const NrbfNode& array = g.Deref(*items);
    if (array.kind != arrayKind) Wrong(name, "a list of the right elements");
    // The array may be longer than the count, since it is sized to the capacity: count 3 with
    // length 4 is normal. Count 5 with length 4, or a negative count, would make the callers read
    // outside the array.
    if (n < 0 || n > array.length) Wrong(name, "a list whose count fits its elements");
    return {&array, n};
}

std::optional<std::vector<int>> ReadIntList(const NrbfGraph& g, const NrbfValue& v, std::string_view name) {
    if (v.IsNull()) return std::nullopt;
    const NrbfNode& list = ObjectOf(g, v, PlainListOf(kInt32), name);
    auto [array, n] = ListParts(g, list, NrbfNode::Kind::PrimitiveArray, name);
    std::vector<int> out(static_cast<size_t>(n));
    // Must stay ahead of the lines below: for an empty list the array pointer may be null.
    if (n == 0) return out;
    if (array->elementType != PrimitiveType::Int32) Wrong(name, "a list of 32-bit integers");
    for (int32_t i = 0; i < n; ++i) {
        // Assembles each integer from four little-endian bytes, whatever the byte order of the
        // machine: 2C 01 00 00 gives 300. The bytes are widened to unsigned first, so a top byte
        // of 80 or more is not shifted into the sign bit of an int.
        const auto* b = reinterpret_cast<const uint8_t*>(array->bytes.data()) + 4 * size_t(i);
        out[size_t(i)] = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    }
    return out;
}

// The counterpart of WriteClassList. A null list gives nullopt, and readElement receives each
// element after ObjectOf has confirmed its class.
template <class T, class F>
std::optional<std::vector<T>> ReadClassList(const NrbfGraph& g, const NrbfValue& v, const char* element, std::string_view name, F readElement) {
    if (v.IsNull()) return std::nullopt;
    const NrbfNode& list = ObjectOf(g, v, PlainListOf(element), name);
    // Elements are pairs of index and value. As the indices rise from 0 or more, finding n - 1 at
    // position n - 1 proves that none before it is missing. With indices 0, 1, 3 and a count of 3,
    // position 2 holds 3 and the list is refused.
    auto [array, n] = ListParts(g, list, NrbfNode::Kind::ObjectArray, name);
    // Only the elements that are there are stored, by rising index; the first n must all be.
    // Checked before anything is reserved: a run of nulls makes a long array out of a few bytes.
    if (n > 0 && (array->elements.size() < size_t(n) || array->elements[size_t(n - 1)].first != n - 1))
        Wrong(name, "a list without empty entries");
    std::vector<T> out;
    out.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) out.push_back(readElement(g, ObjectOf(g, array->elements[size_t(i)].second, element, name)));
    return out;
}

// Members are matched by name: reordered ones load, unknown ones are skipped, missing ones keep
// the values of a new record.
template <class Handler>
void ForEachMember(const NrbfGraph& g, const NrbfNode& obj, Handler&& handle) {
    // The name passed to the handler is a view into the graph, so a handler must copy whatever it
    // wants to keep.
    auto& names = g.ClassOf(obj).memberNames;
    for (size_t i = 0; i < names.size(); ++i) handle(std::string_view(names[i]), obj.members[i]);
}

IslandLevelData ReadLevel(const NrbfGraph& g, const NrbfNode& obj) {
    IslandLevelData d;
    // A known name with the wrong type throws out of the handler and ends the whole load; only an
    // unknown name is passed over.
    ForEachMember(g, obj, [&](std::string_view n, const NrbfValue& v) {
        if (n == "stars") d.stars = ReadInt(v, n);
        else if (n == "attempts") d.attempts = ReadInt(v, n);
        else if (n == "unlocked") d.unlocked = ReadBool(v, n);
        else if (n == "revealed") d.revealed = ReadBool(v, n);
    });
    return d;
}

IslandLevelsSave ReadLevels(const NrbfGraph& g, const NrbfNode& obj) {
    IslandLevelsSave s;
    ForEachMember(g, obj, [&](std::string_view n, const NrbfValue& v) {
        // The levels field has no null state, so a null list becomes an empty one here, unlike the
        // player's own lists.
        if (n == "levels") s.levels = ReadClassList<IslandLevelData>(g, v, kIslandLevelData, n, ReadLevel).value_or(std::vector<IslandLevelData>{});
    });
    return s;
}

ActiveDailyEvent ReadEvent(const NrbfGraph& g, const NrbfNode& obj) {
    ActiveDailyEvent e;
    ForEachMember(g, obj, [&](std::string_view n, const NrbfValue& v) {
        if (n == "eventName") e.eventName = ReadString(g, v, n);
        else if (n == "seed") e.seed = ReadInt(v, n);
        else if (n == "attempts") e.attempts = ReadInt(v, n);
        else if (n == "completed") e.completed = ReadBool(v, n);
        else if (n == "bestScore") e.bestScore = ReadInt(v, n);
    });
    return e;
}

// The class filter that Deserialize hands to the reader, holding the plain names of the classes a
// player save is made of. A class added to the layouts has to be added here too. The set is static
// because its list names are put together at run time.
bool KnownClass(std::string_view plain) {
    static const std::unordered_set<std::string> known = {
        kPlayerSaveData, kIslandLevelsSave, kIslandLevelData, kActiveDailyEvent,
        PlainListOf(kInt32), PlainListOf(kIslandLevelsSave), PlainListOf(kIslandLevelData), PlainListOf(kActiveDailyEvent)};
    return known.contains(std::string(plain));
}

} // namespace

std::string SaveManager::Serialize(const PlayerSaveData& sd) {
    // Values go out in the exact order of the player layout, with no names to catch a slip. The
    // optional lists write null when absent, which still fills their place and keeps later members
    // aligned.
    return NrbfWriter::Write(L().player, [&sd](NrbfWriter& w) {
        w.Int32(sd.coins);
        w.Int32(sd.stars);
        w.String(sd.day);
        w.Int32(sd.daysPlayed);
        w.Single(sd.sfxVolume);
        w.Single(sd.carVolume);
        w.Single(sd.musicVolume);
        w.Boolean(sd.autoAccelerate);
        w.Boolean(sd.sfxOn);
        w.Boolean(sd.musicOn);
        w.Boolean(sd.vibrationOn);
        w.Int32(sd.runs);
        if (sd.events) WriteClassList(w, L().eventList, kActiveDailyEvent, *sd.events, WriteEvent);
        else w.Null();
        WriteIntList(w, sd.unlockedCars);
        WriteIntList(w, sd.newUnlockedCars);
        w.Int32(sd.selectedCar);
        w.Int32(sd.accelerationLevel);
        w.Int32(sd.speedLevel);
        w.Int32(sd.nitroLevel);
        w.Int32(sd.nitroCount);
        w.Int32(sd.interstitialCounter);
        w.Int32(sd.unlockCarProgress);
        w.Int32(sd.progressCarID);
        w.Boolean(sd.doneJumpSpinFTUE);
        WriteIntList(w, sd.raceSaveData);
        w.Int32(sd.taskPageListNum);
        WriteIntList(w, sd.taskPageProgress);
        w.Int32(sd.splitGroup);
        w.Int32(sd.totalRaceAttempts);
        WriteIntList(w, sd.activeIslands);
        if (sd.islandSaveData) WriteClassList(w, L().levelsList, kIslandLevelsSave, *sd.islandSaveData, WriteLevels);
        else w.Null();
        w.Boolean(sd.completedTutorial);
        w.Int32(sd.islandsUnlocked);
        w.Int32(sd.selectedIsland);
        w.Int32(sd.selectedLevel);
        w.Boolean(sd.boughtCar);
    });
}

PlayerSaveData SaveManager::Deserialize(std::string_view bytes) {
    // The graph owns everything the handlers below look at, so it must stay alive until the last
    // member is copied into sd.
    NrbfGraph g = NrbfReader::Read(bytes, KnownClass);
    const NrbfNode& root = g.Root();
    if (root.kind != NrbfNode::Kind::Object || NrbfPlainTypeName(g.ClassOf(root).name) != kPlayerSaveData)
        throw NrbfError("the stream does not hold a player save");
    // Starts from a new record, so a member the file lacks keeps its default, whereas a list
    // stored as null overwrites the default with nullopt. The record is local: if any member
    // throws, the caller gets no half-filled save.
    PlayerSaveData sd;
    ForEachMember(g, root, [&](std::string_view n, const NrbfValue& v) {
        if (n == "coins") sd.coins = ReadInt(v, n);
        else if (n == "stars") sd.stars = ReadInt(v, n);
        else if (n == "day") sd.day = ReadString(g, v, n);
        else if (n == "daysPlayed") sd.daysPlayed = ReadInt(v, n);
        else if (n == "sfxVolume") sd.sfxVolume = ReadFloat(v, n);
        else if (n == "carVolume") sd.carVolume = ReadFloat(v, n);
        else if (n == "musicVolume") sd.musicVolume = ReadFloat(v, n);
        else if (n == "autoAccelerate") sd.autoAccelerate = ReadBool(v, n);
        else if (n == "sfxOn") sd.sfxOn = ReadBool(v, n);
        else if (n == "musicOn") sd.musicOn = ReadBool(v, n);
        else if (n == "vibrationOn") sd.vibrationOn = ReadBool(v, n);
        else if (n == "runs") sd.runs = ReadInt(v, n);
        else if (n == "events") sd.events = ReadClassList<ActiveDailyEvent>(g, v, kActiveDailyEvent, n, ReadEvent);
        else if (n == "unlockedCars") sd.unlockedCars = ReadIntList(g, v, n);
        else if (n == "newUnlockedCars") sd.newUnlockedCars = ReadIntList(g, v, n);
        else if (n == "selectedCar") sd.selectedCar = ReadInt(v, n);
        else if (n == "accelerationLevel") sd.accelerationLevel = ReadInt(v, n);
        else if (n == "speedLevel") sd.speedLevel = ReadInt(v, n);
        else if (n == "nitroLevel") sd.nitroLevel = ReadInt(v, n);
        else if (n == "nitroCount") sd.nitroCount = ReadInt(v, n);
        else if (n == "interstitialCounter") sd.interstitialCounter = ReadInt(v, n);
        else if (n == "unlockCarProgress") sd.unlockCarProgress = ReadInt(v, n);
        else if (n == "progressCarID") sd.progressCarID = ReadInt(v, n);
        else if (n == "doneJumpSpinFTUE") sd.doneJumpSpinFTUE = ReadBool(v, n);
        else if (n == "raceSaveData") sd.raceSaveData = ReadIntList(g, v, n);
        else if (n == "taskPageListNum") sd.taskPageListNum = ReadInt(v, n);
        else if (n == "taskPageProgress") sd.taskPageProgress = ReadIntList(g, v, n);
        else if (n == "splitGroup") sd.splitGroup = ReadInt(v, n);
        else if (n == "totalRaceAttempts") sd.totalRaceAttempts = ReadInt(v, n);
        else if (n == "activeIslands") sd.activeIslands = ReadIntList(g, v, n);
        else if (n == "islandSaveData") sd.islandSaveData = ReadClassList<IslandLevelsSave>(g, v, kIslandLevelsSave, n, ReadLevels);
        else if (n == "completedTutorial") sd.completedTutorial = ReadBool(v, n);
        else if (n == "islandsUnlocked") sd.islandsUnlocked = ReadInt(v, n);
        else if (n == "selectedIsland") sd.selectedIsland = ReadInt(v, n);
        else if (n == "selectedLevel") sd.selectedLevel = ReadInt(v, n);
        else if (n == "boughtCar") sd.boughtCar = ReadBool(v, n);
    });
    return sd;
}

fs::path SaveManager::SaveFilePath() { return engine::Paths::persistentDataPath() / "SaveData" / "qz_12.ulvo"; }

fs::path SaveManager::UnreadableCopyPath(int age) {
    fs::path p = SaveFilePath();
    // Appends to the file name itself; the / operator would make a child path instead.
    p += ".bad";
    if (age > 0) p += "." + std::to_string(age);
    return p;
}

bool SaveManager::Save(const PlayerSaveData& sd) {
    // The bytes are complete in memory before WriteAll starts, so an exception while serializing
    // leaves the existing file as it was.
    if (engine::Files::WriteAll(SaveFilePath(), Serialize(sd))) return true;
    engine::Log::Error("Failed To Save File: " + SaveFilePath().string());
    return false;
}

std::optional<PlayerSaveData> SaveManager::Load() {
    fs::path path = SaveFilePath();
    if (!engine::Files::Exists(path)) return std::nullopt;
    // Holds the reason for whichever step failed, reading the file or decoding it. Both end in the
    // same clean-up below.
    std::string problem;
    if (auto bytes = engine::Files::ReadAll(path, kMaxFileBytes)) {
        try {
            return Deserialize(*bytes);
        } catch (const std::exception& e) {
            problem = e.what();
        }
    } else {
        problem = "it is not a regular file of at most " + std::to_string(kMaxFileBytes) + " bytes that can be opened";
    }
    engine::Log::Error("Failed To Load File");
    // Keep the unreadable file for the player (or support) instead of letting the next save
    // overwrite it.
    // The copies kept before move one number up, the oldest beyond the last number goes.
    std::error_code ec;
    // With 4 copies kept, ".bad.3" is deleted, then the loop moves 2 to 3, 1 to 2 and ".bad" to
    // ".bad.1". Going from the oldest down means that each target name is already free; the other
    // direction would overwrite copies.
    fs::remove(UnreadableCopyPath(kUnreadableCopiesKept - 1), ec);
    for (int age = kUnreadableCopiesKept - 2; age >= 0; --age)
        if (engine::Files::Exists(UnreadableCopyPath(age))) fs::rename(UnreadableCopyPath(age), UnreadableCopyPath(age + 1), ec);
    // Trouble with the older copies must not count against the current file; from here ec speaks
    // only of that one.
    ec.clear();
    fs::path keep = UnreadableCopyPath();
    fs::rename(path, keep, ec);
    // If renaming fails, a copy still preserves the contents. The original then stays in place and
    // the next save may replace it. The warning below reports the outcome of the last attempt.
    if (ec) fs::copy_file(path, keep, fs::copy_options::overwrite_existing, ec);
    engine::Log::Warning("save file " + path.string() + ": " + problem +
                         (ec ? "; it could not be kept aside" : "; kept as " + keep.string()));
    return std::nullopt;
}

void SaveManager::RemoveLeftovers() { engine::Files::RemoveLeftoverTemporaries(SaveFilePath()); }

bool SaveManager::SaveExists() { return engine::Files::Exists(SaveFilePath()); }

// Removes the save alone. The copies Load has kept aside stay on disk.
void SaveManager::EraseData() {
    fs::path path = SaveFilePath();
    if (engine::Files::Exists(path.parent_path()) && engine::Files::Exists(path)) engine::Files::Delete(path);
}

} // namespace Korvella::Core::Save
