// The floor for the start-up benchmark: a Qt program that shows an empty window.
#include <QApplication>
#include <QMainWindow>

#include "ShownProbe.h"

int main(int argc, char** argv) {
  QApplication qtApplication(argc, argv);
  QMainWindow window;
  window.resize(616, 466);
  window.show();
  return RunUntilShown();
}
