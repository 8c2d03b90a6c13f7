#pragma once

namespace platform {

// Registers the engine's component types and asset readers with the loader (once; the
// registry and the binder call it themselves).
class BuiltinComponents {
public:
    static void Ensure();
};

}  // namespace platform
