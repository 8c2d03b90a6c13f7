#pragma once

#include "platform/core/Component.h"

namespace platform {
class Binder;
}  // namespace platform

// A scene behaviour that does nothing and carries no data; scenes keep it where it stood.
class Actor final : public platform::Component {
public:
    void Bind(platform::Binder&) {}
};
