// Event handlers run inside RunHandler: an exception that leaves one gets the toolkit's standard
// report (platform/ExceptionReport.h) and ends the handler, not the program.
#pragma once

#include <exception>

#include "platform/ExceptionReport.h"
#include "platform/Exceptions.h"
#include "platform/Utf8.h"
#include "platform/Window.h"

// Runs handler; an exception that leaves it is reported (the box owned by owner) and stops there.
template <class Handler>
void RunHandler(Handler&& handler, platform::WindowHandle owner) {
  try {
    handler();
  } catch (const platform::Exception& error) {
    platform::ShowExceptionReport(error.Message(), owner);
  } catch (const std::exception& error) {
    platform::ShowExceptionReport(platform::Utf8ToUnicode(error.what()), owner);
  }
}
