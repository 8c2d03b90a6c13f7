/*
 * Rewrites the input text line by line, turning logical-button lines into key lines and copying
 * the others unchanged, before platform::InputScript parses the result.
 */
#include "LogicalInputFile.h"

#include <sstream>

#include "input/LogicalButtons.h"
#include "platform/input/InputScript.h"
#include "platform/input/Key.h"
#include "platform/io/File.h"

std::string LogicalInputFile::Translate(std::string_view text) {
    std::string out;
    size_t start = 0;
    // The bound is inclusive so that text ending in a line feed still gets its last, empty pass,
    // which leaves through the break below.
    while (start <= text.size()) {
        const size_t lf = text.find('\n', start);
        const std::string_view line =
            text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        std::istringstream words{std::string(line.substr(0, line.find('#')))};
        std::string frame, name, rest;
        const platform::Key key =
            (words >> frame >> name) ? LogicalButtons::DefaultKey(name) : platform::Key::None;
        // "400 Next 90 # hold" gives the frame 400, the key of Next and the rest " 90 ", whose
        // leading space separates it from the key name.
        if (key != platform::Key::None) {
            std::getline(words, rest);
            out += frame;
            out += " key ";
            out += platform::KeyNames::Name(key);
            out += rest;
        } else {
            out += line;
        }
        if (lf == std::string_view::npos) break;
        out += '\n';
        start = lf + 1;
    }
    return out;
}

bool LogicalInputFile::Load(const std::string& path, platform::InputScript& script,
                            std::string& error) {
    std::string text;
    if (const platform::IoResult r = platform::File::ReadAllText(path, text); !r) {
        error = r.error;
        return false;
    }
    return script.Parse(Translate(text), error);
}
