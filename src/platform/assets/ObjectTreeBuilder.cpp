/*
 * Turns authored JSON nodes into objects in two passes. Node first walks the data depth first,
 * makes objects and components, enters each object's path in the BindContext and queues the
 * binding work. Build then binds rectangles, binds the other components, resolves events and
 * switches inactive objects off, so a component can refer to an object that stands later in the
 * data. Faults collect in the context instead of ending the walk, and a single one discards the
 * whole tree.
 */
#include "platform/assets/ObjectTreeBuilder.h"

#include <optional>
#include <utility>

#include "platform/assets/BindContext.h"
#include "platform/assets/Binder.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Binding work put off until the whole tree exists. node points into the caller's JSON, so that
// document must stay alive and unchanged until Build returns.
struct Pending {
    Component* component;
    SceneObject* object;
    const Json* node;
    bool disable;
};

// How deep object nodes may nest, and templates may place templates (a template that places
// itself would otherwise recurse until the stack runs out).
constexpr int kMaxNodeDepth = 200;
constexpr int kMaxTemplateDepth = 32;
// Kept per thread and not in TreeBuild, because the count has to carry through nested Instantiate
// calls, while the depth passed to Node starts at 0 again in each Build.
thread_local int templateDepth = 0;

// A string member; the fallback when it is absent, nullopt when it has another type.
std::optional<std::string> StringMember(const Json& node, const char* name, std::string fallback) {
    const auto it = node.find(name);
    if (it == node.end()) return fallback;
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// True only for an explicit JSON false. A missing member, 0 or the text "false" does not count, so
// the object or component stays on.
bool FalseMember(const Json& node, const char* name) {
    const auto it = node.find(name);
    return it != node.end() && it->is_boolean() && !it->get<bool>();
}

// Empty for an entry that is no object or whose "component" is missing or not a string, so
// malformed entries go through the same registry lookup as unknown types.
std::string ComponentType(const Json& c) {
    if (!c.is_object()) return {};
    return StringMember(c, "component", "").value_or("");
}

// The working state of one Build call, shared by its recursive Node calls. The lists keep the
// order of the walk, and Build handles them in that order.
struct TreeBuild {
    BindContext& context;
    std::vector<SceneObject*>& made;
    std::vector<Pending> rects;
    std::vector<Pending> components;
    std::vector<SceneObject*> inactive;

    // Two numbers are enough: a scale of [2, 3] with the fallback {1, 1, 1} gives {2, 3, 1}.
    // Entries after the third are ignored. One bad entry among the first three drops the whole
    // list, so a vector is never half read.
    Vector3 Read3(const Json& n, Vector3 fallback, const std::string& where) {
        if (!n.is_array() || n.size() < 2) return fallback;
        float f[3] = {fallback.x, fallback.y, fallback.z};
        for (size_t i = 0; i < 3 && i < n.size(); ++i) {
            // The range test comes before the cast, since converting a double outside the range of
            // float is undefined.
            if (!n[i].is_number() || !Binder::NumberFits<float>(n[i].get<double>())) {
                context.Warn(where + ": expected a list of numbers in range");
                return fallback;
            }
            f[i] = static_cast<float>(n[i].get<double>());
        }
        return {f[0], f[1], f[2]};
    }

    // Makes one object with everything below it, and returns nullptr when a fault leaves the node
    // without an object. The caller goes on with the next sibling either way, so one load can
    // report several faults.
    SceneObject* Node(const Json& node, SceneObject* parent, const std::string& parentPath,
                      int depth) {
        if (!node.is_object()) {
            context.Fatal(context.Source() + ": an object node must be a JSON object");
            return nullptr;
        }
        if (depth > kMaxNodeDepth) {
            context.Fatal(context.Source() + ": objects nest deeper than " +
                          std::to_string(kMaxNodeDepth) + " levels");
            return nullptr;
        }
        const std::optional<std::string> named = StringMember(node, "name", "GameObject");
        if (!named) {
            context.Fatal(context.Source() + ": " + (parentPath.empty() ? "a root" : parentPath) +
                          ": an object's name must be a string");
            return nullptr;
        }
        const std::string& name = *named;
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        SceneObject* o = nullptr;
        if (node.contains("template")) {
            const std::string templateName = StringMember(node, "template", "").value_or("");
            const Template t = Template::Load(templateName);
            if (!t.IsValid()) {
                context.Fatal(context.Source() + ": " + path +
                              " places a template that cannot be read: " + templateName);
                return nullptr;
            }
            if (templateDepth >= kMaxTemplateDepth) {
                context.Fatal(context.Source() + ": " + path + " places templates deeper than " +
                              std::to_string(kMaxTemplateDepth) + " levels: " + templateName);
                return nullptr;
            }
            {
                // The destructor lowers the count again even when Instantiate throws; otherwise
                // the raised count would stay on this thread and use up the limit for later
                // builds.
                ++templateDepth;
                struct Unnest {
                    ~Unnest() { --templateDepth; }
                } unnest;
                o = t.Instantiate(parent);
            }
            if (!o) {
                context.Fatal(context.Source() + ": " + path +
                              " places a template with faults: " + templateName);
                return nullptr;
            }
            // Without a "name" in the node, the placed object keeps the name its template gave it
            // instead of taking the default "GameObject".
            if (node.contains("name")) o->SetName(name);
        } else {
            o = SceneObject::Create(name, parent);
        }
        // Top-level nodes arrive with an empty parent path. Their objects are what Build hands to
        // the caller or, after a fault, destroys.
        if (parentPath.empty()) made.push_back(o);
        context.AddObject(path, o);
        // Runs before this node's own children are made; those are entered later by their own Node
        // calls.
        if (node.contains("template")) {
            // The placed template's objects can be referred to from this file too.
            std::vector<std::pair<SceneObject*, std::string>> stack{{o, path}};
            while (!stack.empty()) {
                // The entry is copied out before the pop, because a reference into the vector
                // would dangle after it.
                auto [object, at] = stack.back();
                stack.pop_back();
                for (SceneObject* child : object->Children()) {
                    const std::string childPath = at + "/" + child->Name();
                    context.AddObject(childPath, child);
                    stack.emplace_back(child, childPath);
                }
            }
        }
        if (const auto layer = node.find("layer");
            layer != node.end() && layer->is_number_integer()) {
            // Each number is tested in the type it is stored in. Read as int64_t,
            // 18446744073709551615 would become -1 and pass the test; read as unsigned, it is out
            // of range and the layer stays as it was.
            if (layer->is_number_unsigned() ? std::in_range<int>(layer->get<uint64_t>())
                                            : std::in_range<int>(layer->get<int64_t>())) {
                o->SetLayer(layer->get<int>());
            } else {
                context.Warn(path + ": layer out of range");
            }
        }
        if (node.contains("position"))
            o->SetLocalPosition(Read3(node["position"], {}, path + " position"));
        if (node.contains("rotation"))
            o->SetLocalEulerAngles(Read3(node["rotation"], {}, path + " rotation"));
        if (node.contains("scale"))
            o->SetLocalScale(Read3(node["scale"], {1, 1, 1}, path + " scale"));
        if (node.contains("rect")) {
            RectTransform* rt = RectTransform::Ensure(o);
            rects.push_back({rt, o, &node["rect"], false});
        }
        if (node.contains("components")) {
            const Json& list = node["components"];
            if (!list.is_array()) {
                context.Fatal(context.Source() + ": " + path + ": components must be a list");
                return o;
            }
            for (const Json& c : list) {
                const std::string type = ComponentType(c);
                const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
                if (!entry) {
                    context.Fatal(context.Source() + ": " + path + ": unknown component type \"" +
                                  type + "\"");
                    // The loop goes on, so every unknown type in the list is reported and not just
                    // the first.
                    continue;
                }
                Component* made = nullptr;
                // Goes through Ensure, as "rect" does, and not through the registry's create,
                // because the object may already have one from that member or from a placed
                // template.
                if (type == "RectTransform") {
                    made = RectTransform::Ensure(o);
                } else {
                    made = entry->create(o);
                }
                const bool disable = FalseMember(c, "enabled");
                components.push_back({made, o, &c, disable});
            }
        }
        if (node.contains("children")) {
            const Json& children = node["children"];
            if (children.is_array()) {
                for (const Json& child : children)
                    Node(child, o, path, depth + 1);
            }
        }
        // Only noted here. The object is switched off at the end of Build, so it is still active
        // while its components are bound and events are resolved.
        if (FalseMember(node, "active")) inactive.push_back(o);
        return o;
    }
};

}  // namespace

// Takes an array of nodes or a single one; an empty array succeeds and adds nothing. Objects are
// made with no binding at all until the walk over every node is over.
bool ObjectTreeBuilder::Build(const Json& nodes, SceneObject* parent,
                              std::vector<SceneObject*>& roots) {
    BindContext context(source_);
    std::vector<SceneObject*> made;
    {
        // Held while the tree is made and bound, and also while a faulty one is destroyed. It ends
        // with the block, before the roots are handed out.
        World::ConstructionScope scope(World::Current());
        TreeBuild b{context, made, {}, {}, {}};
        try {
            if (nodes.is_array()) {
                for (const Json& n : nodes)
                    b.Node(n, parent, "", 0);
            } else {
                b.Node(nodes, parent, "", 0);
            }
            // Rectangles first: other components may size things from them while binding.
            for (const Pending& p : b.rects) {
                Binder binder(context, p.node, p.component, p.object);
                static_cast<RectTransform*>(p.component)->Bind(binder);
            }
            for (const Pending& p : b.components) {
                // The registry is asked by the component itself first; the authored type name is
                // the fallback when that finds no entry.
                const ComponentRegistry::Entry* entry = ComponentRegistry::EntryOf(p.component);
                if (!entry) entry = ComponentRegistry::Find(ComponentType(*p.node));
                Binder binder(context, p.node, p.component, p.object);
                if (entry) entry->bind(p.component, binder);
                // Follows the binding, so an authored "enabled": false has the last word over what
                // bind set.
                if (p.disable) p.component->SetEnabled(false);
            }
            context.ResolveEvents();
            for (SceneObject* o : b.inactive)
                o->SetActive(false);
        } catch (const std::exception& e) {
            // Whatever a component or the data throws while binding ends the load like any
            // other fault.
            context.Fatal(context.Source() + ": " + e.what());
        }
        // An exception ends up here as well, since the catch block records it as a fatal error;
        // both ways share this clean-up.
        if (!context.FatalErrors().empty()) {
            for (const auto& e : context.FatalErrors())
                Log::Error(e);
            // Nothing of a faulty tree is kept; its components never woke.
            for (SceneObject* o : made)
                SceneObject::DestroyImmediate(o);
            return false;
        }
    }
    // Appends, so what the caller already had in roots stays. After a fault roots is left
    // untouched.
    roots.insert(roots.end(), made.begin(), made.end());
    return true;
}

}  // namespace platform
