// The program's icon, the postal mark on a red square, at every size it is rendered in.
#pragma once

#include <QIcon>

QIcon KelmoraIcon();
