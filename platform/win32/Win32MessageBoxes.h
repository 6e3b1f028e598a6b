// Message boxes as the system's own MessageBoxW, for a program that links no Qt.
#pragma once

#include "platform/MessageBox.h"

namespace platform {

class Win32MessageBoxes : public MessageBoxService {
 public:
  MessageAnswer Show(const MessageBoxRequest& request) override;
};

}  // namespace platform
