#pragma once

#include <stdexcept>
#include <string>

#include "content/Util.h"
#include "platform/core/Format.h"

// Base of the game's shared data objects (the registry, the progress, the play state, the options,
// the catalogue): authored records with one live instance, registered by an explicit Init at
// start-up and reached through the class's static accessors. A second registration is logged and
// wins. Copies of a data object (the file layer reads into one) are never registered.
template <class T>
class SharedDataObject {
public:
    static inline T* instance = nullptr;

    // The object as the log prints it: "name (Type)".
    std::string ToString() const { return std::string(T::ClassName) + " (" + T::ClassName + ")"; }

protected:
    SharedDataObject() = default;
    SharedDataObject(const SharedDataObject&) {}
    SharedDataObject& operator=(const SharedDataObject&) { return *this; }
    ~SharedDataObject() {
        if (registered_ == this) {
            instance = nullptr;
            registered_ = nullptr;
        }
    }

    void Register(T* self) {
        if (instance) {
            Util::LogErr(
                platform::Format::Apply("{0}.{1} is not null. Maybe multiple calling method.",
                                        T::ClassName, instance->ToString()));
        }
        instance = self;
        registered_ = this;
    }

    // The static accessors are used only after start-up has registered the object; reaching one
    // earlier is a programming error, reported instead of dereferencing nothing.
    static T& Instance() {
        if (!instance) throw std::logic_error(std::string(T::ClassName) + " is not registered");
        return *instance;
    }

private:
    static inline const SharedDataObject* registered_ = nullptr;
};
