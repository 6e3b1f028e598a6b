/*
 * Keeps one unowned pointer to the service in use; it starts at the untitled fallback, so
 * Application() never dereferences null.
 */
#include "Application.h"

#include <cstdio>

namespace platform {
namespace {

ConsoleApplication untitled(u"");
ApplicationService* current = &untitled;

}  // namespace

void SetApplication(ApplicationService* service) { current = service ? service : &untitled; }

ApplicationService& Application() { return *current; }

void ConsoleApplication::RequestQuit() {
  std::fputs("quit requested\n", stderr);
  std::fflush(stderr);
}

}  // namespace platform
