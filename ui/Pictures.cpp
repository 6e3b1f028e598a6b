#include "Pictures.h"

QIcon ExitPicture() { return QIcon(QStringLiteral(":/pictures/Exit.xpm")); }
QIcon AboutPicture() { return QIcon(QStringLiteral(":/pictures/About.xpm")); }
QPixmap ProgramPicture() { return QPixmap(QStringLiteral(":/pictures/Kelmora.xpm")); }
