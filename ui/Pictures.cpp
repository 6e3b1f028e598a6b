/*
 * Takes two icons from the Qt resources and renders the third picture at 32 pixels.
 */
#include "Pictures.h"

#include "icons/KelmoraIcon.h"

QIcon ExitPicture() { return QIcon(QStringLiteral(":/pictures/Exit.xpm")); }
QIcon AboutPicture() { return QIcon(QStringLiteral(":/pictures/About.xpm")); }
QPixmap ProgramPicture() { return KelmoraIcon().pixmap(32); }
