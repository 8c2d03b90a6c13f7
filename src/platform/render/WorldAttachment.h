#pragma once

#include <memory>

namespace platform {

class World;

// Remembers whether a system's frame hooks are registered in the current world. The world keeps
// the token (in a release handler); when the world is destroyed the token expires, so a new
// world (even at the same address) gets the hooks again.
class WorldAttachment {
public:
    bool IsAttachedTo(const World& world) const { return !token_.expired() && world_ == &world; }
    // A fresh token for the hooks of this world.
    std::shared_ptr<int> Attach(const World& world) {
        auto token = std::make_shared<int>(0);
        token_ = token;
        world_ = &world;
        return token;
    }

private:
    std::weak_ptr<int> token_;
    const World* world_ = nullptr;
};

}  // namespace platform
