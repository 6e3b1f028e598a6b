// Message boxes as real modal Qt boxes, for the programs with a window. A QApplication must
// exist when a box is shown. Ctrl+C in a box copies its caption and text.
#pragma once

#include "platform/MessageBox.h"

namespace platform {

class QtMessageBoxes : public MessageBoxService {
 public:
  MessageAnswer Show(const MessageBoxRequest& request) override;
};

}  // namespace platform
