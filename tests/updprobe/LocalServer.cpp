/*
 * Runs the test server as a child process and learns about it only through files in the scratch
 * folder. The constructor waits for the port file, and URLs are then built from the port read
 * there. The request log is read afresh at each call, so a test can watch it grow.
 */
#include "LocalServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

LocalServer::LocalServer(const Certificate& tls) : scheme_(tls.cert.empty() ? "http" : "https") {
  std::filesystem::create_directory(Root());
  std::vector<std::string> arguments{KELMORA_TEST_SERVER, "--root",          Root(),       "--log", scratch_ / "log",
                                     "--port-file",       scratch_ / "port", "--lifetime", "240"};
  // Only the certificate path decides between HTTP and HTTPS; a key without one is ignored.
  if (!tls.cert.empty()) arguments.insert(arguments.end(), {"--cert", tls.cert, "--key", tls.key});
  process_ = std::make_unique<ChildProcess>(KELMORA_PYTHON, ChildProcess::Environment{}, arguments);
  // No port is passed to the server, so the one it listens on must be read back.
  if (!Eventually([&] { return Exists(scratch_ / "port"); })) throw std::runtime_error("the test server did not start");
  port_ = std::stoi(ReadBytes(scratch_ / "port"));
}

std::string LocalServer::Url(const std::string& path) const {
  return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalServer::Requests() const {
  std::vector<std::string> lines;
  // A log that cannot be opened gives an empty list, the same as no requests.
  std::ifstream in(scratch_ / "log");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string LocalServer::UnusedUrl() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so bind lets the kernel pick a free one, which getsockname reads back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/zip/ken_all.zip";
}

LocalServer::Certificate MakeSelfSignedCertificate(const std::string& folder) {
  LocalServer::Certificate certificate{folder + "/cert.pem", folder + "/key.pem"};
  ChildProcess openssl("/usr/bin/openssl", {},
                       {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                        "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", certificate.key, "-out", certificate.cert},
                       folder + "/openssl.log");
  // The certificate and key can be used only once openssl has exited with 0.
  if (openssl.Wait(std::chrono::seconds(60)) != 0) throw std::runtime_error("openssl could not make a certificate");
  return certificate;
}
