#pragma once

#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace testsupport {

// The project's content server (build/tools/adserve) on 127.0.0.1 with a free port, serving a
// folder, for as long as the object lives. Faults are adserve's "PATH=SPEC" texts.
class ContentServer {
public:
    explicit ContentServer(const std::string& root, const std::vector<std::string>& faults = {});
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // False when the server did not come up (the test has already failed then).
    bool Running() const { return port_ > 0; }
    int Port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string Url() const;
    // The request paths answered so far, in order.
    std::vector<std::string> Requests() const;
    // How many requests named this path.
    int CountOf(const std::string& path) const;
    // Ends the server now (a server that is gone).
    void Stop();

private:
    TempFolder work_;
    int pid_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
