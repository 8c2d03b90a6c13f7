#pragma once

namespace platform {
class SceneObject;
}

// Copies an interface object as the decorative motions need it: the object's transform and
// rectangle, its image, its text (with their looks) and its layout sizes, and the same for its children. Other
// components, the motions among them, are not copied.
class UiObjectCopy {
public:
    // A copy of source placed as the last child of parent, with source's local position.
    static platform::SceneObject* Copy(const platform::SceneObject* source,
                                       platform::SceneObject* parent);
};
