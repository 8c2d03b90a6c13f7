#pragma once

#include "platform/io/JsonFields.h"

// State of one episode. The member name `readed` is kept as stored files spell it.
struct Progress {
    bool isOpen = false;
    bool complete = false;
    bool readed = false;

    void Fields(platform::JsonFields& f) {
        f.Field("isOpen", isOpen);
        f.Field("complete", complete);
        f.Field("readed", readed);
    }
    bool operator==(const Progress&) const = default;
};
