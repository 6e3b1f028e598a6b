// What the store asks of the application object: its title, for the caption of a report, and
// a quit request that ends the program once its event loop takes it up.
#pragma once

#include <string>

namespace platform {

class ApplicationService {
 public:
  virtual ~ApplicationService() = default;
  virtual std::u16string Title() const = 0;
  // Like posting a quit message: returns at once; the program ends later, in its event loop.
  virtual void RequestQuit() = 0;
};

// The service in use; nullptr puts back a console application without a title.
void SetApplication(ApplicationService* service);
ApplicationService& Application();

// A program without an event loop: a quit request is said on standard error as
// "quit requested", and the program decides itself when to end.
class ConsoleApplication : public ApplicationService {
 public:
  explicit ConsoleApplication(std::u16string title) : title_(std::move(title)) {}
  std::u16string Title() const override { return title_; }
  void RequestQuit() override;

 private:
  std::u16string title_;
};

}  // namespace platform
