// serve.py started for one test: an HTTP (or, with a certificate, HTTPS) server on 127.0.0.1
// that serves the files of a folder and logs every request. It ends with the test, and by
// itself after a few minutes at the latest.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

class LocalServer {
 public:
  struct Certificate {
    std::string cert, key;
  };
  explicit LocalServer(const Certificate& tls = {});

  // The folder whose files /zip/NAME, /stall/NAME and /slow/NAME serve.
  std::string Root() const { return scratch_ / "root"; }
  // "http://127.0.0.1:PORT" + path (https with a certificate).
  std::string Url(const std::string& path) const;
  // One line per request: "PATH inm=IF-NONE-MATCH ims=IF-MODIFIED-SINCE".
  std::vector<std::string> Requests() const;

  // A URL on which nothing listens.
  static std::string UnusedUrl();

 private:
  ScratchFolder scratch_;
  std::unique_ptr<ChildProcess> process_;
  std::string scheme_;
  int port_ = 0;
};

// A self-signed certificate for 127.0.0.1, made with the openssl command in folder.
LocalServer::Certificate MakeSelfSignedCertificate(const std::string& folder);
