// skc: compiles scenario sources into the script, the text table, the character table and the id
// lists of a content folder. See README.md beside this file for the language.

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/script/compiler/ContentFiles.h"
#include "engine/script/compiler/ScenarioCompiler.h"
#include "engine/script/decoder/BinaryDataReader.h"

namespace {

using Tellmark::Tools::ContentFiles;
using Tellmark::Tools::ScenarioCompiler;

// Gives back 2 so that main can end with `return Usage()`. Exit code 2 thus marks a bad command
// line, while 1 marks a failure to read, compile or write.
int Usage() {
    std::cerr << "usage: skc -o DIR [--chars TABLE] [--version N] [--time MINUTES] SOURCE...\n"
                 "  -o DIR          content folder to write (created when missing)\n"
                 "  --chars TABLE   character table to keep; new characters are added after it\n"
                 "  --version N     version word of both files (default 1)\n"
                 "  --time MINUTES  creation time in minutes after 2018-01-01 00:00 UTC\n"
                 "                  (default: SOURCE_DATE_EPOCH when set, else now)\n";
    return 2;
}

// Writes `out` only on success, so a refused number leaves the option as it was.
bool ParseInt(const std::string& text, int32_t& out) {
    try {
        size_t used = 0;
        const long long v = std::stoll(text, &used);
        // stoll stops at the first character it can't use, so "12x" gives used = 2 against a size
        // of 3 and is refused. The range test must come before the cast: 2147483648 fits a long
        // long but not an int32_t.
        if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int32_t>(v);
        return true;
    } catch (const std::exception&) {
        // stoll throws both for text without a number, such as "" or "abc", and for values too
        // large for a long long.
        return false;
    }
}

int32_t MinutesSinceEpoch(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // Rounds down to a whole minute before subtracting, so 2 minutes 59 seconds after Epoch counts
    // as 2. Times before Epoch come out negative.
    const auto minutes =
        floor<std::chrono::minutes>(now) -
        Tellmark::Decoder::BinaryDataReader::Minutes{Tellmark::Decoder::BinaryDataReader::Epoch};
    return static_cast<int32_t>(minutes.count());
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir;
    std::string charsFile;
    ScenarioCompiler::Options options;
    bool timeGiven = false;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value. It moves the loop's own `i` forward, so
        // the value isn't read again as a source file. A leading dash isn't looked at, which lets
        // `--time -5` through.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "-o") {
            if (!value(outDir)) return Usage();
        } else if (arg == "--chars") {
            if (!value(charsFile)) return Usage();
        } else if (arg == "--version") {
            if (!value(text) || !ParseInt(text, options.version)) return Usage();
        } else if (arg == "--time") {
            if (!value(text) || !ParseInt(text, options.creationMinutes)) return Usage();
            timeGiven = true;
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            // Must stay below the known options, since it refuses whatever else begins with a
            // dash, a lone "-" included.
            return Usage();
        } else {
            sources.push_back(arg);
        }
    }
    if (outDir.empty() || sources.empty()) return Usage();

    if (!timeGiven) {
        auto now = std::chrono::system_clock::now();
        // SOURCE_DATE_EPOCH holds seconds since 1970, the usual convention for repeatable builds.
        // It is looked at only without --time, so the option wins over the environment.
        if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
            now = std::chrono::system_clock::time_point{std::chrono::seconds{std::atoll(epoch)}};
        }
        options.creationMinutes = MinutesSinceEpoch(now);
    }
    if (!charsFile.empty()) {
        const auto table = ContentFiles::ReadText(charsFile);
        if (!table) {
            std::cerr << "skc: cannot read " << charsFile << "\n";
            return 1;
        }
        options.baseCharTable = *table;
    }

    ScenarioCompiler compiler(options);
    // Sources go in by command line order, and all of them before the single Compile call, so they
    // end up in one result.
    for (const auto& source : sources)
        compiler.AddSourceFile(source);
    const auto result = compiler.Compile();
    if (!result) {
        // Returning here comes before WriteTo, so a failed compile leaves the content folder
        // untouched.
        for (const auto& error : compiler.Errors())
            std::cerr << error.ToString() << "\n";
        return 1;
    }
    std::string error;
    if (!result->WriteTo(outDir, error)) {
        std::cerr << "skc: " << error << "\n";
        return 1;
    }
    std::cout << "skc: " << result->List(ContentFiles::IdList::Label).size() << " labels, "
              << result->texts.size() << " texts, " << result->opcodeCount << " opcodes, "
              << result->charTable.size() << " bytes of character table -> " << outDir << "\n";
    return 0;
}
