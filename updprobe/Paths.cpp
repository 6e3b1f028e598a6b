/*
 * Asks the platform layer for the handshake folder and the running program's path, whose
 * grandparent is the program folder.
 */
#include "Paths.h"

#include "platform/FileSystem.h"
#include "platform/RuntimeFolder.h"

namespace updprobe {

namespace fs = std::filesystem;

fs::path HandshakeFolderPath() { return platform::HandshakeFolderPath(); }

fs::path ProgramFolderPath() { return platform::ProgramFileName().parent_path().parent_path(); }

}  // namespace updprobe
