#pragma once
// The store of the save file: "SaveData/qz_12.ulvo" under the persistent data folder, one
// MS-NRBF object graph with a PlayerSaveData at its root.
#include "game/core/save/PlayerSaveData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Korvella::Core::Save {

class SaveManager {
public:
    // The game library's name as the file's library record gives it.
    static constexpr const char* kLibraryName = "Korvella, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    // A real save is a few kilobytes; anything past this is not one.
    static constexpr size_t kMaxFileBytes = size_t(4) << 20;

    static std::filesystem::path SaveFilePath();
    // How many unreadable saves are kept, and where: beside the save, the latest as
    // "qz_12.ulvo.bad", the ones before it as ".bad.1", ".bad.2", ... (the higher, the older).
    static constexpr int kUnreadableCopiesKept = 4;
    static std::filesystem::path UnreadableCopyPath(int age = 0);

    // Writes the whole file: a temporary file in the save folder, flushed, renamed over the old
    // one, so a crash or power loss leaves either the old save or the new one. Creates the
    // folder. False (and logged) when the write fails; the old file is then untouched.
    static bool Save(const PlayerSaveData& sd);
    // Nothing when there is no file. A file that cannot be read (also anything that is not a
    // regular file, such as a FIFO or a device, or a file past kMaxFileBytes) is logged
    // "Failed To Load File", moved aside to UnreadableCopyPath (so neither the next save nor the
    // next damaged file overwrites it) and gives nothing.
    static std::optional<PlayerSaveData> Load();
    static bool SaveExists();
    // Removes what a write killed half-way left beside the save (start-up).
    static void RemoveLeftovers();
    static void EraseData();

    // The file's bytes for a record, and the record from a file's bytes (NrbfError when the
    // bytes are not a readable save).
    static std::string Serialize(const PlayerSaveData& sd);
    static PlayerSaveData Deserialize(std::string_view bytes);
};

} // namespace Korvella::Core::Save
