#pragma once

#include <cstdint>
#include <string>

#include "platform/io/JsonFields.h"

// One downloaded and verified archive: its file name and the server's version at the time.
struct Download {
    std::string name;
    int32_t version = 0;

    void Fields(platform::JsonFields& f) {
        f.Field("name", name);
        f.Field("version", version);
    }
    bool operator==(const Download&) const = default;
};
