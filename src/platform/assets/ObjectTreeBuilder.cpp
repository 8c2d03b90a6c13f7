#include "platform/assets/ObjectTreeBuilder.h"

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

struct Pending {
    Component* component;
    SceneObject* object;
    const Json* node;
    bool disable;
};

struct TreeBuild {
    BindContext& context;
    std::vector<Pending> rects;
    std::vector<Pending> components;
    std::vector<SceneObject*> inactive;

    Vector3 Read3(const Json& n, Vector3 fallback) {
        if (!n.is_array() || n.size() < 2) return fallback;
        return {n[0].get<float>(), n[1].get<float>(),
                n.size() > 2 ? n[2].get<float>() : fallback.z};
    }

    SceneObject* Node(const Json& node, SceneObject* parent, const std::string& parentPath) {
        if (!node.is_object()) {
            context.Fatal(context.Source() + ": an object node must be a JSON object");
            return nullptr;
        }
        const std::string name = node.value("name", std::string("GameObject"));
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        SceneObject* o = nullptr;
        if (node.contains("template")) {
            const std::string templateName =
                node["template"].is_string() ? node["template"].get<std::string>() : "";
            const Template t = Template::Load(templateName);
            if (!t.IsValid()) {
                context.Fatal(context.Source() + ": " + path +
                              " places a template that cannot be read: " + templateName);
                return nullptr;
            }
            o = t.Instantiate(parent);
            if (!o) {
                context.Fatal(context.Source() + ": " + path +
                              " places a template with faults: " + templateName);
                return nullptr;
            }
            if (node.contains("name")) o->SetName(name);
        } else {
            o = SceneObject::Create(name, parent);
        }
        context.AddObject(path, o);
        if (node.contains("template")) {
            // The placed template's objects can be referred to from this file too.
            std::vector<std::pair<SceneObject*, std::string>> stack{{o, path}};
            while (!stack.empty()) {
                auto [object, at] = stack.back();
                stack.pop_back();
                for (SceneObject* child : object->Children()) {
                    const std::string childPath = at + "/" + child->Name();
                    context.AddObject(childPath, child);
                    stack.emplace_back(child, childPath);
                }
            }
        }
        if (node.contains("layer") && node["layer"].is_number_integer())
            o->SetLayer(node["layer"].get<int>());
        if (node.contains("position")) o->SetLocalPosition(Read3(node["position"], {}));
        if (node.contains("rotation")) o->SetLocalEulerAngles(Read3(node["rotation"], {}));
        if (node.contains("scale")) o->SetLocalScale(Read3(node["scale"], {1, 1, 1}));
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
                const std::string type =
                    c.is_object() ? c.value("component", std::string()) : std::string();
                const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
                if (!entry) {
                    context.Fatal(context.Source() + ": " + path + ": unknown component type \"" +
                                  type + "\"");
                    continue;
                }
                Component* made = nullptr;
                if (type == "RectTransform") {
                    made = RectTransform::Ensure(o);
                } else {
                    made = entry->create(o);
                }
                const bool disable =
                    c.contains("enabled") && c["enabled"].is_boolean() && !c["enabled"].get<bool>();
                components.push_back({made, o, &c, disable});
            }
        }
        if (node.contains("children")) {
            const Json& children = node["children"];
            if (children.is_array()) {
                for (const Json& child : children)
                    Node(child, o, path);
            }
        }
        if (node.contains("active") && node["active"].is_boolean() && !node["active"].get<bool>())
            inactive.push_back(o);
        return o;
    }
};

}  // namespace

bool ObjectTreeBuilder::Build(const Json& nodes, SceneObject* parent,
                              std::vector<SceneObject*>& roots) {
    BindContext context(source_);
    std::vector<SceneObject*> made;
    {
        World::ConstructionScope scope(World::Current());
        TreeBuild b{context, {}, {}, {}};
        if (nodes.is_array()) {
            for (const Json& n : nodes) {
                if (SceneObject* o = b.Node(n, parent, "")) made.push_back(o);
            }
        } else if (SceneObject* o = b.Node(nodes, parent, "")) {
            made.push_back(o);
        }
        // Rectangles first: other components may size things from them while binding.
        for (const Pending& p : b.rects) {
            Binder binder(context, p.node, p.component, p.object);
            static_cast<RectTransform*>(p.component)->Bind(binder);
        }
        for (const Pending& p : b.components) {
            const ComponentRegistry::Entry* entry = ComponentRegistry::EntryOf(p.component);
            if (!entry) entry = ComponentRegistry::Find(p.node->value("component", std::string()));
            Binder binder(context, p.node, p.component, p.object);
            if (entry) entry->bind(p.component, binder);
            if (p.disable) p.component->SetEnabled(false);
        }
        context.ResolveEvents();
        for (SceneObject* o : b.inactive)
            o->SetActive(false);
        if (!context.FatalErrors().empty()) {
            for (const auto& e : context.FatalErrors())
                Log::Error(e);
            // Nothing of a faulty tree is kept; its components never woke.
            for (SceneObject* o : made)
                SceneObject::DestroyImmediate(o);
            return false;
        }
    }
    roots.insert(roots.end(), made.begin(), made.end());
    return true;
}

}  // namespace platform
