// Where the update checker finds things: the handshake folder that Kelmora watches, the program
// folder it updates, and the user's cache folder for its state and downloads.
#pragma once

#include <filesystem>

namespace updprobe {

// The handshake folder, where Kelmora has it; empty when the user has no private runtime folder.
std::filesystem::path HandshakeFolderPath();

// The program folder: the folder above sub_program/, where this program lies.
std::filesystem::path ProgramFolderPath();

// The cache folder of the user running the program: ${XDG_CACHE_HOME:-~/.cache}/kelmora, created
// private when missing, and used only when it is a real folder (no link) of that user that no
// one else may write. A run as root that kept the user's environment finds the user's folder
// there and takes the one in its own home. Empty when there is none.
std::filesystem::path CacheFolderPath();

}  // namespace updprobe
