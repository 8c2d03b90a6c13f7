// skdump: lists a compiled scenario of a content folder: labels, opcodes with their arguments,
// and the texts.

#include <iostream>
#include <string>

#include "engine/script/compiler/ScriptDumper.h"

int main(int argc, char** argv) {
    bool script = true;
    bool texts = true;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--script-only") {
            texts = false;
        } else if (arg == "--texts-only") {
            script = false;
        } else if (!arg.empty() && arg[0] == '-') {
            // Forgetting the folder forces the usage text below, even when a valid one came
            // earlier.
            dir.clear();
            break;
        } else {
            dir = arg;
        }
    }
    // Giving both flags switches off both halves, which leaves nothing to list and counts as a
    // usage error.
    if (dir.empty() || (!script && !texts)) {
        std::cerr << "usage: skdump [--script-only|--texts-only] CONTENT_DIR\n";
        return 2;
    }
    std::string out;
    const bool ok = Tellmark::Tools::ScriptDumper::DumpFolder(dir, out, script, texts);
    // Printed before `ok` is tested, so whatever DumpFolder put into `out` is shown even when the
    // exit code is 1.
    std::cout << out;
    return ok ? 0 : 1;
}
