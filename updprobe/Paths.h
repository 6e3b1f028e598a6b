// Where the update checker finds things: the handshake folder that Kelmora watches, the program
// folder it updates, and the user's cache folder for its state and downloads.
#pragma once

#include <filesystem>

namespace updprobe {

// The folder kelmora in the user's temporary folder, built as Kelmora builds it; empty when the
// temporary folder has no usable path.
std::filesystem::path HandshakeFolderPath();

// The program folder: the folder above sub_program/, where this program lies.
std::filesystem::path ProgramFolderPath();

// ${XDG_CACHE_HOME:-~/.cache}/kelmora, created when missing; empty when there is no home.
std::filesystem::path CacheFolderPath();

}  // namespace updprobe
