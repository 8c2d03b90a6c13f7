#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace platform {

class SceneObject;
struct TemplateData;

// An object tree described by a template file (data/templates/<name>.json), ready to be made
// any number of times. A template file is one object node:
//
//   { "name": "Dialog", "layer": 5, "active": true,
//     "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//               "anchoredPosition": [0, 0], "sizeDelta": [640, 360] },
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//     "components": [ { "component": "Image", "sprite": "menu:panel", "type": "Sliced" },
//                     { "component": "SmpDialogController", "titleText": "Dialog/Title",
//                       "enabled": true } ],
//     "children": [ { "name": "Title", ... } ] }
//
// "rect" gives the object a RectTransform (offsets "offsetMin" / "offsetMax" may stand for
// anchoredPosition and sizeDelta); each component names its registered type and its authored
// values (see Binder); "enabled": false makes it disabled. A child node may also be
// { "template": "OtherTemplate", "name": ..., "rect": ..., "active": ... } to place another
// template there. References within the file are paths from its root, starting with the root's
// name ("Dialog/Title"). Instantiation makes all objects and components, sets their values and
// references, and only then wakes them (Awake, OnEnable), parents first.
class Template {
public:
    Template() = default;
    // data/templates/<name>.json, read once, at its first instantiation (a missing file is
    // refused at once; one that does not parse fails, logged, where it is instantiated).
    static Template Load(std::string_view name);
    // The file read and parsed at once (invalid, logged, when it does not parse).
    static Template FromFile(const std::string& path);
    static Template FromJson(std::string_view json, std::string name);
    // Forgets templates read so far (their files are read again when next loaded).
    static void ClearCache();
    // Reads the scene or template file at the path on a thread of its own, and parses there the
    // template files that it places and those these place in turn, so that their first
    // instantiation finds them parsed. Only a hint: a missing file or one that does not parse is
    // still reported where it is named or made. (The shared worker queue's jobs, which start-up
    // waits for, do not queue behind this.)
    static void ReadPlacedAhead(std::string path);
    // Blocks until what was asked for so far has been read ahead.
    static void WaitForReadAhead();
    // The tree of the file at the path as ReadPlacedAhead parsed it, taken once. False when that
    // file was not read ahead, did not parse, or is not parsed yet: then a read ahead still
    // under way keeps nothing, so the caller reads the file itself.
    static bool TakeReadAhead(const std::string& path, nlohmann::json& tree);

    bool IsValid() const { return data_ != nullptr; }
    explicit operator bool() const { return IsValid(); }
    const std::string& Name() const;

    // Makes the tree under the parent (nullptr: a root of the scene being built or the active
    // one). Returns nullptr, with nothing left behind, when the data has a fault; required
    // references that are missing are logged as "アタッチ漏れがあります: <object>
    // (<Type>.<field>)".
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;
    // The root's component of type T (nullptr when the root has none).
    template <class T>
    T* Instantiate(SceneObject* parent) const;

private:
    std::shared_ptr<TemplateData> data_;
};

}  // namespace platform

#include "platform/core/SceneObject.h"

template <class T>
T* platform::Template::Instantiate(SceneObject* parent) const {
    SceneObject* root = Instantiate(parent);
    return root ? root->GetComponent<T>() : nullptr;
}
