#pragma once
// File helpers of the media cache that never throw on a single file: failures are logged.
#include "ZephylSDK/core/ZephylText.h"

namespace QuillfenZephylSDK {

class IOUtils {
public:
    // Deletes every file directly in `directory` (not its subfolders), in listing order. A file
    // that cannot be deleted is logged as an exception and the others go on. An absent or
    // missing folder does nothing; a folder that cannot be listed throws
    // std::filesystem::filesystem_error.
    static void ClearDirectory(const ZephylText& directory);
    // Deletes one file. An absent path or a missing file does nothing; a failed delete is
    // logged as an exception.
    static void DeleteFile(const ZephylText& filePath);
};

} // namespace QuillfenZephylSDK
