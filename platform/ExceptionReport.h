// The standard report of an error that reached a program's entry or an event handler: one box
// with the error's message and the error icon, captioned with the application's title.
#pragma once

#include <string>

#include "Window.h"

namespace platform {

void ShowExceptionReport(const std::u16string& message, WindowHandle owner);

}  // namespace platform
