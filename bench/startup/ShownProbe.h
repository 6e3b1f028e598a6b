// What the start-up probes share: once the event loop runs, the window they showed is on the
// screen; they then say "shown" on standard output and end.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdio>

inline int RunUntilShown() {
  QMetaObject::invokeMethod(
      qApp,
      [] {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
      },
      Qt::QueuedConnection);
  return QCoreApplication::exec();
}
