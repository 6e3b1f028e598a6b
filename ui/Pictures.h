// The program's pictures: the two of the main window's image list (16 x 16) and the program
// icon (32 x 32).
#pragma once

#include <QIcon>
#include <QPixmap>

QIcon ExitPicture();
QIcon AboutPicture();
QPixmap ProgramPicture();
