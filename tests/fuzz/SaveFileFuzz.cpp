// libFuzzer target: any bytes as a save file. The reader must either give a record or raise
// NrbfError; a crash, a sanitizer report, a hang or an allocation above the run's limit is a bug.
#include "game/core/save/Nrbf.h"
#include "game/core/save/SaveManager.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Korvella::Core::Save;
    try {
        PlayerSaveData sd = SaveManager::Deserialize(std::string_view(reinterpret_cast<const char*>(data), size));
        // What loads must write and load again.
        PlayerSaveData again = SaveManager::Deserialize(SaveManager::Serialize(sd));
        if (again.coins != sd.coins || again.day != sd.day || again.islandSaveData.has_value() != sd.islandSaveData.has_value())
            __builtin_trap();
    } catch (const NrbfError&) {
    }
    return 0;
}
