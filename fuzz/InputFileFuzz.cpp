// The --input file: logical-button lines translated, then every line parsed.
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "app/LogicalInputFile.h"
#include "platform/input/InputScript.h"

ADV_FUZZ_TARGET(input_file) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    platform::InputScript script;
    std::string error;
    if (!script.Parse(LogicalInputFile::Translate(text), error)) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0);
        return;
    }
    // Events come in frame order.
    int64_t last = 0;
    for (const auto& event : script.Events()) {
        FUZZ_CHECK(event.frame >= last);
        last = event.frame;
    }
}
