// Where the update checker finds things: the handshake folder that Kelmora watches, the program
// folder it updates, and the user's cache folder for its state and downloads.
#pragma once

#include <filesystem>

namespace updprobe {

// The handshake folder, where Kelmora has it; empty when the user has no private runtime folder.
std::filesystem::path HandshakeFolderPath();

// The program folder: the folder above sub_program/, where this program lies.
std::filesystem::path ProgramFolderPath();

// ${XDG_CACHE_HOME:-~/.cache}/kelmora, created when missing; empty when there is no home.
std::filesystem::path CacheFolderPath();

}  // namespace updprobe
