// How a store operation reports an error it caught: one error box with the error's message and
// class, then a request to end the application. The operation then finishes with what it has.
#pragma once

#include "platform/Exceptions.h"
#include "platform/Window.h"

void ShowFatalExceptionReport(const platform::Exception& error, platform::WindowHandle owner);
