// tumbleroad-server: the game server's tables behind HTTP or HTTPS.

#include <pthread.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "server/Core.h"
#include "server/HttpFront.h"

namespace {

/// "HOST:PORT", with a port from 1 to 65535; "[::1]:8080" for an IPv6 host.
bool SplitListen(const std::string& text, std::string& host, int& port) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  try {
    size_t used = 0;
    port = std::stoi(text.substr(colon + 1), &used);
    return used == text.size() - colon - 1 && port > 0 && port < 65536;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"The Tumbleroad game server: leaderboards and cloud saves"};
  std::string listen = "127.0.0.1:8080";
  std::string db = "server.db";
  server::HttpFront::Options options;
  cli.add_option("--listen", listen, "HOST:PORT to serve on (default 127.0.0.1:8080)");
  cli.add_option("--db", db, "SQLite file holding the tables (default server.db)");
  cli.add_option("--cert", options.certFile, "PEM certificate: serve HTTPS");
  cli.add_option("--key", options.keyFile, "PEM private key of the certificate");
  CLI11_PARSE(cli, argc, argv);
  if (!SplitListen(listen, options.host, options.port)) {
    std::fprintf(stderr, "tumbleroad-server: --listen wants HOST:PORT, not %s\n", listen.c_str());
    return 2;
  }

  // Signals go to one waiting thread, which stops the server; every other thread blocks them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<server::Core> core;
  try {
    core = std::make_unique<server::Core>(db);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tumbleroad-server: cannot open %s: %s\n", db.c_str(), e.what());
    return 1;
  }
  server::HttpFront front(*core);
  std::string error;
  if (!front.Bind(options, error)) {
    std::fprintf(stderr, "tumbleroad-server: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(stderr, "tumbleroad-server: serving %s on %s:%d\n",
               options.certFile.empty() ? "http" : "https", options.host.c_str(), front.Port());

  std::atomic<bool> stopping{false};
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    stopping = true;
    std::fprintf(stderr, "tumbleroad-server: stopping on signal %d\n", signal);
    front.Stop();
  });
  front.Serve();
  // Serve can also end on its own (a failing socket): wake the waiter so it can be joined.
  if (!stopping) pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  core.reset();  // the last commit is on disk before the process ends
  return 0;
}
