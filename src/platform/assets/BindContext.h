#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/MethodArg.h"
#include "platform/assets/TransparentStringHash.h"

namespace platform {

class Component;
class SceneObject;

// What one load of a scene or template file shares while its components bind: the objects by
// path, the methods the components declared, the events waiting for them, and the problems
// found. Internal to the loader.
class BindContext {
public:
    explicit BindContext(std::string source) : source_(std::move(source)) {}

    const std::string& Source() const { return source_; }
    void AddObject(const std::string& path, SceneObject* object);
    SceneObject* FindPath(std::string_view path) const;
    std::string PathOf(const SceneObject* object) const;

    struct Method {
        Component* component;
        std::string name;
        std::function<void(const MethodArg&)> fn;
    };
    void AddMethod(Method m) { methods_.push_back(std::move(m)); }
    struct PendingEvent {
        Component* owner;
        std::string field;
        const nlohmann::json* calls;
        std::function<void(std::function<void(const MethodArg*)>)> add;
    };
    void AddEvent(PendingEvent e) { events_.push_back(std::move(e)); }
    // Connects every authored event to its methods (after all components have bound).
    void ResolveEvents();

    void Fatal(std::string message) { fatal_.push_back(std::move(message)); }
    void Warn(std::string message);
    const std::vector<std::string>& FatalErrors() const { return fatal_; }

private:
    std::string source_;
    std::unordered_map<std::string, SceneObject*, TransparentStringHash, std::equal_to<>> objects_;
    std::vector<Method> methods_;
    std::vector<PendingEvent> events_;
    std::vector<std::string> fatal_;
};

}  // namespace platform
