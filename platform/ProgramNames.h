// The names that Kelmora, its launcher and the update checker share: the handshake folder and
// its entries, the main window's title, the guard, and the checker's place in the program folder.
#pragma once

namespace platform {

// The handshake folder, in the user's private runtime folder (RuntimeFolder.h).
inline constexpr char kHandshakeFolderName[] = "kelmora";
// The folder that the checker creates in the handshake folder to announce an update.
inline constexpr char kUpdateAnnouncementName[] = "update";
// The file in the handshake folder whose first line names the folder of the installed Kelmora.
inline constexpr char kPathFileName[] = "my_app_save_path.dat";
// The title of Kelmora's main window, by which the launcher finds it.
inline constexpr char16_t kMainWindowTitle[] = u"Kelmora";
// Kelmora's single-instance guard, which the checker also asks for to see Kelmora end.
inline constexpr char kGuardName[] = "Kelmora";
// The update checker, relative to the program folder.
inline constexpr char16_t kCheckerPath[] = u"sub_program/updprobe";
// Kelmora and the launcher in the program folder. Each of these program names takes the
// system's kProgramSuffix (FileSystem.h) to become a file name.
inline constexpr char16_t kKelmoraProgram[] = u"Kelmora";
inline constexpr char16_t kLauncherProgram[] = u"launcher";

}  // namespace platform
