// What happens to an exception that no one caught: the toolkit's standard report, one error box
// with the exception's message, captioned with the application's title. Event handlers run
// inside RunHandler, so such an exception ends the handler, not the program.
#pragma once

#include <exception>
#include <string>

#include "platform/Exceptions.h"
#include "platform/Utf8.h"
#include "platform/Window.h"

void ShowExceptionReport(const std::u16string& message, platform::WindowHandle owner);

// Runs handler; an exception that leaves it is reported (the box owned by owner) and stops there.
template <class Handler>
void RunHandler(Handler&& handler, platform::WindowHandle owner) {
  try {
    handler();
  } catch (const platform::Exception& error) {
    ShowExceptionReport(error.Message(), owner);
  } catch (const std::exception& error) {
    ShowExceptionReport(platform::Utf8ToUnicode(error.what()), owner);
  }
}
