/*
 * Carries HTTP or HTTPS requests to Core::Handle and writes its replies back as responses. Bind
 * has to come first: it makes the server, sets its limits and routes and takes the port. Serve
 * then blocks its caller until Stop, which another thread may call. Before Bind has made a server,
 * Serve and Stop do nothing and Running is false.
 */
#include "server/HttpFront.h"

#include <httplib.h>

namespace server {

namespace {

void Send(httplib::Response& res, const Reply& reply) {
  res.status = reply.status;
  res.set_content(reply.body, reply.contentType);
}

}  // namespace

HttpFront::HttpFront(Core& core) : core_(core) {}

HttpFront::~HttpFront() { Stop(); }

bool HttpFront::Bind(const Options& options, std::string& error) {
  if (options.certFile.empty() != options.keyFile.empty()) {
    error = "--cert and --key go together";
    return false;
  }
  if (options.certFile.empty()) {
    http_ = std::make_unique<httplib::Server>();
  } else {
    auto https =
        std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
    // A certificate or key that does not load shows up here, not as an exception from the
    // constructor.
    if (!https->is_valid()) {
      error = "the certificate " + options.certFile + " or its key " + options.keyFile +
              " cannot be used";
      return false;
    }
    http_ = std::move(https);
  }
  http_->set_payload_max_length(Core::kMaxBodyBytes);
  http_->set_read_timeout(10, 0);
  http_->set_write_timeout(10, 0);
  http_->set_keep_alive_timeout(5);

  // The library's own form reader refuses bodies over 8 KB, and a cloud save is larger: read
  // the body whole and decode it here.
  http_->Post(R"(/[A-Za-z0-9_]+\.php)", [this](const httplib::Request& req, httplib::Response& res,
                                               const httplib::ContentReader& content) {
    std::string body;
    bool tooLarge = false;
    content([&](const char* data, size_t length) {
      // Tested before the append, so body never grows past the limit; a body of exactly
      // kMaxBodyBytes still passes. Returning false ends the read, and the flag picks the 413.
      if (body.size() + length > Core::kMaxBodyBytes) {
        tooLarge = true;
        return false;
      }
      body.append(data, length);
      return true;
    });
    if (tooLarge) return Send(res, Reply{413, "too large"});
    const std::string type = req.get_header_value("Content-Type");
    // A prefix test, since parameters such as "; charset=UTF-8" may follow the type.
    if (!type.starts_with("application/x-www-form-urlencoded"))
      return Send(res, Reply{415, "a form is expected"});
    std::optional<Form> form = Core::ParseForm(body);
    if (!form) return Send(res, Reply{400, "the form does not read"});
    Send(res, core_.Handle("POST", req.path, *form));
  });
  http_->Get("/time", [this](const httplib::Request& req, httplib::Response& res) {
    Send(res, core_.Handle("GET", req.path, {}));
  });

  if (options.port == 0) {
    port_ = http_->bind_to_any_port(options.host.c_str());
  } else {
    // bind_to_port tells only success or failure, so failure becomes -1 and one check below serves
    // both ways of binding.
    port_ = http_->bind_to_port(options.host.c_str(), options.port) ? options.port : -1;
  }
  if (port_ <= 0) {
    error = "cannot listen on " + options.host + ":" + std::to_string(options.port);
    return false;
  }
  return true;
}

void HttpFront::Serve() {
  if (http_) http_->listen_after_bind();
}

void HttpFront::Stop() {
  if (http_) http_->stop();
}

bool HttpFront::Running() const { return http_ && http_->is_running(); }

}  // namespace server
