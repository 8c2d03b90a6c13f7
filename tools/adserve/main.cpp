// adserve: the project's own content server, a stand-in for the download server on 127.0.0.1.
// It serves the files of one folder over HTTP and, for tests, can be told to fail in the ways a
// real network fails.
//
//   adserve --root DIR [--host ADDR] [--port N] [--log FILE] [--fault PATH=SPEC]...
//
// --port 0 (the default) takes a free port. The first line on standard output is
// "listening ADDR:PORT" once requests are answered. --log appends "<path> <status>" for every
// request as it is answered. A fault SPEC is KIND[:ARG][@TIMES] for the request path PATH (as
// sent, e.g. /velmora/android/ch2_bg.zip); with @TIMES it applies to the first TIMES requests of
// that path only:
//   status:CODE   answers CODE with a short text
//   drop:N        announces the whole file, sends its first N bytes, then closes the connection
//   stall:N       announces the whole file, sends its first N bytes, then sends nothing more
//   size:N        sends N bytes (the file's first N, padded with zeros past its end) as the file
//   corrupt       sends the whole file with the byte in its middle changed
//   slow:BPS      sends the file at about BPS bytes a second
// SIGTERM or SIGINT ends it at once.

#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Fault {
    std::string kind;
    long long arg = 0;
    long long times = -1;  // -1: every request
};

struct Server {
    std::filesystem::path root;
    std::map<std::string, Fault> faults;
    std::map<std::string, long long> served;  // requests seen per path
    std::mutex mutex;
    FILE* log = nullptr;
};

Server gServer;

bool ParseFault(const std::string& text, std::string& error) {
    const size_t eq = text.rfind('=');
    if (eq == std::string::npos || eq == 0) {
        error = "a fault needs PATH=SPEC: " + text;
        return false;
    }
    std::string spec = text.substr(eq + 1);
    Fault f;
    if (const size_t at = spec.find('@'); at != std::string::npos) {
        f.times = std::atoll(spec.c_str() + at + 1);
        spec.resize(at);
    }
    if (const size_t colon = spec.find(':'); colon != std::string::npos) {
        f.arg = std::atoll(spec.c_str() + colon + 1);
        spec.resize(colon);
    }
    f.kind = spec;
    const bool known = f.kind == "status" || f.kind == "drop" || f.kind == "stall" ||
                       f.kind == "size" || f.kind == "corrupt" || f.kind == "slow";
    if (!known) {
        error = "unknown fault kind " + f.kind;
        return false;
    }
    gServer.faults[text.substr(0, eq)] = f;
    return true;
}

// The fault for this request of the path, counting the request.
Fault FaultFor(const std::string& path) {
    std::lock_guard<std::mutex> lock(gServer.mutex);
    const long long n = gServer.served[path]++;
    const auto it = gServer.faults.find(path);
    if (it == gServer.faults.end()) return {};
    if (it->second.times >= 0 && n >= it->second.times) return {};
    return it->second;
}

void LogLine(const std::string& path, int status) {
    std::lock_guard<std::mutex> lock(gServer.mutex);
    if (!gServer.log) return;
    std::fprintf(gServer.log, "%s %d\n", path.c_str(), status);
    std::fflush(gServer.log);
}

// The file under the root for a request path; empty when the path leaves the root or names no
// regular file.
std::filesystem::path Resolve(const std::string& path) {
    std::filesystem::path relative;
    for (std::filesystem::path part : std::filesystem::path(path)) {
        const std::string s = part.string();
        if (s == "/" || s.empty() || s == ".") continue;
        if (s == ".." || s.find('\0') != std::string::npos) return {};
        relative /= part;
    }
    if (relative.empty()) return {};
    std::filesystem::path full = gServer.root / relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) return {};
    return full;
}

// Sends bytes [offset, offset + length) of the answer: the file's bytes, zeros past its end,
// and the middle byte changed for "corrupt".
bool SendRange(const std::filesystem::path& file, long long fileSize, const Fault& fault,
               long long offset, long long length, httplib::DataSink& sink) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> buffer(64 * 1024);
    long long rateChunk = fault.kind == "slow" ? std::max(1LL, fault.arg / 10) : 0;
    while (length > 0) {
        long long n = std::min<long long>(length, static_cast<long long>(buffer.size()));
        if (rateChunk > 0) n = std::min(n, rateChunk);
        std::fill(buffer.begin(), buffer.begin() + n, 0);
        if (offset < fileSize) {
            in.seekg(offset);
            in.read(buffer.data(), std::min(n, fileSize - offset));
            in.clear();
        }
        const long long middle = fileSize / 2;
        if (fault.kind == "corrupt" && middle >= offset && middle < offset + n)
            buffer[static_cast<size_t>(middle - offset)] ^= 0x5A;
        if (!sink.write(buffer.data(), static_cast<size_t>(n))) return false;
        offset += n;
        length -= n;
        if (rateChunk > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

void Handle(const httplib::Request& req, httplib::Response& res) {
    const Fault fault = FaultFor(req.path);
    if (fault.kind == "status") {
        res.status = static_cast<int>(fault.arg);
        res.set_content("fault " + std::to_string(fault.arg) + "\n", "text/plain");
        LogLine(req.path, res.status);
        return;
    }
    const std::filesystem::path file = Resolve(req.path);
    if (file.empty()) {
        res.status = 404;
        res.set_content("not found\n", "text/plain");
        LogLine(req.path, 404);
        return;
    }
    std::error_code ec;
    const auto fileSize = static_cast<long long>(std::filesystem::file_size(file, ec));
    const long long announced = fault.kind == "size" ? fault.arg : fileSize;
    res.status = 200;
    LogLine(req.path, 200);
    res.set_content_provider(
        static_cast<size_t>(announced), "application/octet-stream",
        [file, fileSize, fault, announced](size_t offset, size_t length, httplib::DataSink& sink) {
            auto off = static_cast<long long>(offset);
            auto len = static_cast<long long>(length);
            if (fault.kind == "drop" || fault.kind == "stall") {
                const long long cut = std::min(fault.arg, announced);
                if (off < cut) {
                    const long long n = std::min(len, cut - off);
                    return SendRange(file, fileSize, fault, off, n, sink);
                }
                if (fault.kind == "drop") return false;  // closes the connection
                // Nothing more: the client's own time limit has to end it.
                for (int i = 0; i < 600; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return false;
            }
            return SendRange(file, fileSize, fault, off, len, sink);
        });
}

int Usage(const char* error) {
    std::fprintf(stderr,
                 "adserve: %s\nusage: adserve --root DIR [--host ADDR] [--port N] [--log FILE] "
                 "[--fault PATH=SPEC]...\n",
                 error);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string root;
    std::string logPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return Usage(("missing value after " + a).c_str());
        const std::string v = argv[++i];
        std::string error;
        if (a == "--root") {
            root = v;
        } else if (a == "--host") {
            host = v;
        } else if (a == "--port") {
            port = std::atoi(v.c_str());
        } else if (a == "--log") {
            logPath = v;
        } else if (a == "--fault") {
            if (!ParseFault(v, error)) return Usage(error.c_str());
        } else {
            return Usage(("unknown argument " + a).c_str());
        }
    }
    std::error_code ec;
    if (root.empty() || !std::filesystem::is_directory(root, ec))
        return Usage("--root must name a folder");
    gServer.root = std::filesystem::absolute(root);
    if (!logPath.empty()) {
        gServer.log = std::fopen(logPath.c_str(), "a");
        if (!gServer.log) return Usage(("cannot open the log " + logPath).c_str());
    }

    // The signals are taken by one thread, so that a stalled answer never holds the exit.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
        int sig = 0;
        sigwait(&signals, &sig);
        if (gServer.log) std::fflush(gServer.log);
        _exit(0);
    }).detach();

    httplib::Server server;
    server.Get(R"(/.*)", Handle);
    int bound = port;
    if (port == 0) {
        bound = server.bind_to_any_port(host.c_str());
    } else if (!server.bind_to_port(host.c_str(), port)) {
        bound = -1;
    }
    if (bound <= 0) return Usage(("cannot listen on " + host + ":" + std::to_string(port)).c_str());
    std::printf("listening %s:%d\n", host.c_str(), bound);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
