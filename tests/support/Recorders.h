// Recording stand-ins for the message box, application and program start services. Each installs itself for
// its lifetime, so a test sees every box shown and every quit requested. A question is answered No.
#pragma once

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"

class RecordingMessageBoxes : public platform::MessageBoxService {
 public:
  RecordingMessageBoxes() { platform::SetMessageBoxService(this); }
  ~RecordingMessageBoxes() override { platform::SetMessageBoxService(nullptr); }
  platform::MessageAnswer Show(const platform::MessageBoxRequest& request) override {
    shown.push_back(request);
    return request.buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::No
                                                              : platform::MessageAnswer::Ok;
  }

  std::vector<platform::MessageBoxRequest> shown;
};

class RecordingApplication : public platform::ApplicationService {
 public:
  RecordingApplication() { platform::SetApplication(this); }
  ~RecordingApplication() override { platform::SetApplication(nullptr); }
  std::u16string Title() const override { return u"Kelmora"; }
  void RequestQuit() override { ++quitRequests; }

  int quitRequests = 0;
};

// Records each program start and answers it with started (true unless a test says otherwise;
// else it fails with ENOENT). A watched program has ended once the test sets ended.
class RecordingProgramStarts : public platform::ProgramStarter {
 public:
  RecordingProgramStarts() { platform::SetProgramStarter(this); }
  ~RecordingProgramStarts() override { platform::SetProgramStarter(nullptr); }
  platform::Result<> Start(const std::filesystem::path& program) override {
    paths.push_back(platform::PathText(program));
    if (!started) return platform::Failure{ENOENT};
    return platform::Done{};
  }
  platform::Result<std::unique_ptr<platform::StartedProgram>> StartWatched(
      const std::filesystem::path& program) override {
    if (platform::Result<> start = Start(program); !start) return start.Why();
    return std::unique_ptr<platform::StartedProgram>(std::make_unique<Watched>(*this));
  }

  std::vector<std::u16string> paths;  // as text
  bool started = true;
  bool ended = false;

 private:
  class Watched : public platform::StartedProgram {
   public:
    explicit Watched(const RecordingProgramStarts& starts) : starts_(starts) {}
    bool HasEnded() override { return starts_.ended; }

   private:
    const RecordingProgramStarts& starts_;
  };
};

// Both together, with the text of the fatal report expected for an error class.
struct Recorders {
  RecordingMessageBoxes boxes;
  RecordingApplication application;
};

// The report text's closing part for class name (after the error's own message).
std::u16string FatalReportTail(std::u16string_view className);
