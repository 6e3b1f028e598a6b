/*
 * Replaces the platform's message box and application services with ones that show nothing. Each
 * message box raises a counter, which callers compare before and after their work.
 */
#include "SilentServices.h"

#include "platform/Application.h"
#include "platform/MessageBox.h"

namespace {

int reportsShown = 0;

class SilentMessageBoxes : public platform::MessageBoxService {
 public:
  platform::MessageAnswer Show(const platform::MessageBoxRequest& request) override {
    ++reportsShown;
    // A yes/no question is declined; any other box is acknowledged, so nothing waits for a user.
    return request.buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::No
                                                              : platform::MessageAnswer::Ok;
  }
};

class SilentApplication : public platform::ApplicationService {
 public:
  std::u16string Title() const override { return u"Kelmora"; }
  void RequestQuit() override {}
};

SilentMessageBoxes boxes;
SilentApplication application;

}  // namespace

void InstallSilentServices() {
  platform::SetMessageBoxService(&boxes);
  platform::SetApplication(&application);
}

int ReportsShown() { return reportsShown; }
