// The platform's message box and application services as a Qt program has them (real modal
// boxes, platform/qt/QtMessageBoxes.h), installed together for the lifetime of a QtServices.
#pragma once

#include <string>

#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtMessageBoxes.h"

// The application's title, and a quit that the event loop takes up once control is back in it
// (also when asked before the loop runs, during the main window's construction).
class QtApplication : public platform::ApplicationService {
 public:
  explicit QtApplication(std::u16string title) : title_(std::move(title)) {}
  std::u16string Title() const override { return title_; }
  void RequestQuit() override;

 private:
  std::u16string title_;
};

class QtServices {
 public:
  explicit QtServices(std::u16string title);
  QtServices(const QtServices&) = delete;
  QtServices& operator=(const QtServices&) = delete;
  ~QtServices();

 private:
  QtApplication application_;
  platform::QtMessageBoxes boxes_;
};
