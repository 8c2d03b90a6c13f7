/*
 * Builds a shell command for the player, runs it through popen and sorts what it prints into a
 * PlayerRun. Play puts the input script and the error output in a temporary folder, reads standard
 * output to its end, waits for the program, and then fills lines and events. The query methods
 * only search those two vectors.
 */
#include "support/PlayerRun.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/io/File.h"
#include "support/TempFolder.h"

namespace testsupport {
namespace {

// One word for the shell, whatever it holds.
std::string Quoted(const std::string& word) {
    // A quote cannot be escaped inside single quotes, so each one closes the word, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

PlayerRun PlayerRun::Play(const std::vector<std::string>& arguments,
                          const std::optional<std::string>& input, std::string_view stopAt) {
    TempFolder work;
    // A run that stops at a line: the shell tells its process id, then becomes the program,
    // whose output comes a line at a time.
    const bool stops = !stopAt.empty();
    const bool draws =
        std::find(arguments.begin(), arguments.end(), "--screenshot-at") != arguments.end();
    // Behind exec stdbuf the variable settings are plain arguments rather than shell syntax, so
    // env is needed to apply them. Line buffering matters because output to a pipe is otherwise
    // held back in blocks, and the stop line would be seen late.
    std::string command = std::string(stops ? "echo $$; exec stdbuf -oL env " : "") +
                          "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                          (draws ? "LP_NUM_THREADS=8 " : "LP_NO_RAST=1 ") +
                          Quoted(std::string(ADV_BUILD_DIR) + "/advplayer") + " --headless";
    for (const std::string& a : arguments)
        command += " " + Quoted(a);
    if (input) {
        const std::string inputFile = work / "input.txt";
        if (!platform::File::WriteAllText(inputFile, *input)) {
            ADD_FAILURE() << "cannot write " << inputFile;
            return {};
        }
        command += " --input " + Quoted(inputFile);
    }
    const std::string errFile = work / "stderr.txt";
    command += " 2>" + Quoted(errFile);

    PlayerRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    char buffer[4096];
    if (!stops) {
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
    } else {
        pid_t pid = 0;
        // The process id line is consumed here and never reaches out. Text that is no number gives
        // 0, and the pid > 0 test below keeps that from kill, where 0 means the whole process
        // group.
        if (fgets(buffer, sizeof buffer, pipe)) pid = static_cast<pid_t>(std::atol(buffer));
        bool stopped = false;
        size_t lineStart = 0;
        while (fgets(buffer, sizeof buffer, pipe)) {
            out += buffer;
            // fgets returns at most 4095 characters at a time. Searching only complete lines finds
            // a stop text that is split between two pieces.
            if (out.back() != '\n') continue;  // the rest of a long line follows
            if (!stopped && pid > 0 &&
                std::string_view(out).substr(lineStart).find(stopAt) != std::string::npos) {
                kill(pid, SIGTERM);
                // Signals once, then keeps reading until the program closes the pipe, so what it
                // prints while ending is kept.
                stopped = true;
            }
            lineStart = out.size();
        }
    }
    run.status = pclose(pipe);
    for (size_t start = 0; start < out.size();) {
        size_t lf = out.find('\n', start);
        // A last line without a newline is kept, and a final newline adds no empty line.
        if (lf == std::string::npos) lf = out.size();
        run.lines.push_back(out.substr(start, lf - start));
        start = lf + 1;
    }
    for (const std::string& line : run.lines) {
        // "12 show title" gives the event "show title". A line without a space gives no event, so
        // indexes into lines and events need not match.
        const size_t space = line.find(' ');
        if (space != std::string::npos) run.events.push_back(line.substr(space + 1));
    }
    platform::File::ReadAllText(errFile, run.errors);
    return run;
}

int64_t PlayerRun::FrameOf(std::string_view text) const {
    for (const std::string& line : lines) {
        // stoll reads the leading number and stops at the space. It throws when the matching line
        // does not start with a number, so this is for traced output.
        if (line.find(text) != std::string::npos) return std::stoll(line);
    }
    return -1;
}

int PlayerRun::Count(std::string_view text) const {
    int n = 0;
    for (const std::string& line : lines)
        n += line.find(text) != std::string::npos;
    return n;
}

// Compares the whole event, unlike Count, which looks for text anywhere in a line.
bool PlayerRun::Has(std::string_view event) const {
    for (const std::string& e : events) {
        if (e == event) return true;
    }
    return false;
}

std::vector<std::string> PlayerRun::Starting(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : events) {
        if (e.starts_with(prefix)) out.push_back(e);
    }
    return out;
}

std::vector<std::string> PlayerRun::Events(std::initializer_list<std::string_view> kinds) const {
    std::vector<std::string> out;
    for (const std::string& e : events) {
        for (std::string_view kind : kinds) {
            // Matches whole words: the kind "show" takes "show" and "show title" but not "shown
            // title". The break keeps an event from being added twice when kinds repeat.
            if (e == kind ||
                (e.starts_with(kind) && e.size() > kind.size() && e[kind.size()] == ' ')) {
                out.push_back(e);
                break;
            }
        }
    }
    return out;
}

}  // namespace testsupport
