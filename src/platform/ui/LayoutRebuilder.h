#pragma once

#include <vector>

namespace platform {

class Component;
class RectTransform;

// Runs the layout of every layout group and size fitter. The interface step calls RebuildAll
// once per frame; code that reads sizes right after changing children can force it.
class LayoutRebuilder {
public:
    static void Register(Component* controller);
    static void Unregister(Component* controller);
    static void RebuildAll();
    // Lays out the layout root that contains this rectangle now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace platform
