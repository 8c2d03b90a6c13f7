#pragma once

#include <memory>
#include <string>

namespace platform {

// Base of everything the world owns (scene objects and components). It carries a life token so
// that weak references can tell when the object has been destroyed.
class Object {
public:
    Object() : life_(std::make_shared<bool>(true)) {}
    virtual ~Object() { *life_ = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The object's type without namespaces, e.g. "TextWindow2".
    std::string TypeName() const;
    // The object as the log prints it: "name (Type)".
    virtual std::string ToString() const;

    std::weak_ptr<const bool> LifeToken() const { return life_; }

private:
    std::shared_ptr<bool> life_;
};

}  // namespace platform
