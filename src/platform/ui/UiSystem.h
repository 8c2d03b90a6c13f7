#pragma once

namespace platform {

// The interface's share of the frame, run in the Layout phase before cameras draw: canvas
// scalers set their scale factors, root canvases take their screen or camera rectangles,
// layout groups and size fitters lay out, and every canvas updates its meshes and draw order.
// Canvases register it themselves.
class UiSystem {
public:
    static void Ensure();
    // The whole step, also callable by tests that need layout without stepping a frame.
    static void UpdateLayout();
};

}  // namespace platform
