#pragma once

#include <memory>
#include <string>

#include "server/Core.h"

namespace httplib {
class Server;
}

namespace server {

/// The core behind HTTP, or HTTPS when a certificate and key are given.
class HttpFront {
 public:
  struct Options {
    std::string host = "127.0.0.1";  ///< loopback unless asked otherwise
    int port = 0;                    ///< 0: any free port
    std::string certFile, keyFile;   ///< both, or neither for plain http
  };

  explicit HttpFront(Core& core);
  ~HttpFront();

  /// Binds the address. False with `error` filled when it cannot.
  bool Bind(const Options& options, std::string& error);
  /// The bound port.
  int Port() const { return port_; }
  /// Serves until `Stop`; call after a successful `Bind`.
  void Serve();
  /// Ends `Serve` after the requests in hand are answered. Safe from any thread.
  void Stop();
  bool Running() const;

 private:
  Core& core_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = 0;
};

}  // namespace server
