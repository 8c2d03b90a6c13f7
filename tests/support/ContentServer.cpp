/*
 * Forks and execs the content server, learns its port from the first line it prints, and ends it
 * with SIGTERM. The constructor returns only after that line or the end of the output, so a caller
 * can connect at once. Requests are read back from the log file the server was told to write.
 */
#include "support/ContentServer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/io/File.h"

namespace testsupport {

ContentServer::ContentServer(const std::string& root, const std::vector<std::string>& faults) {
    const std::string program = std::string(ADV_BUILD_DIR) + "/tools/adserve";
    std::vector<std::string> args = {program, "--root", root, "--log", work_ / "requests.txt"};
    for (const std::string& f : faults) {
        args.push_back("--fault");
        args.push_back(f);
    }
    int out[2];
    if (pipe(out) != 0) {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return;
    }
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        // The pointers refer into `args`, which must stay unchanged until execv.
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // _exit keeps a child whose exec failed from running the test program's exit handlers.
        _exit(127);
    }
    pid_ = pid;
    // With the parent's write end still open, the read loop below would never see end of file if
    // the child died without printing a line.
    close(out[1]);
    // The first line says where it listens.
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    const size_t colon = line.rfind(':');
    // port_ is still 0 on this path, so Running() stays false; Stop() also reaps the child.
    if (line.rfind("listening ", 0) != 0 || colon == std::string::npos) {
        ADD_FAILURE() << "adserve did not start: " << program << " said \"" << line << "\"";
        Stop();
        return;
    }
    // A line ending in ":8080" gives port 8080.
    port_ = std::atoi(line.c_str() + colon + 1);
}

ContentServer::~ContentServer() {
    Stop();
}

void ContentServer::Stop() {
    // Makes repeated calls harmless, as when the destructor follows an explicit Stop(). kill with
    // -1 would signal every process it may reach.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

std::string ContentServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> ContentServer::Requests() const {
    std::string text;
    platform::File::ReadAllText(work_ / "requests.txt", text);
    std::vector<std::string> paths;
    std::istringstream in(text);
    // Path and status are read as a pair, so a last line that has no status yet is not counted.
    for (std::string path, status; in >> path >> status;)
        paths.push_back(path);
    return paths;
}

int ContentServer::CountOf(const std::string& path) const {
    int n = 0;
    for (const std::string& p : Requests())
        n += p == path;
    return n;
}

}  // namespace testsupport
