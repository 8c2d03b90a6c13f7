#pragma once

#include <memory>

namespace platform {
class Window;
}

namespace testsupport {

// A hidden window with an OpenGL ES 3.0 context, under SDL's offscreen driver unless the
// environment names another, that the renderer draws through while the object lives. The
// screen size is set to its drawable size. Without a context Ok() is false and tests should
// fail: CI has the offscreen driver.
class GlContext {
public:
    explicit GlContext(int width = 256, int height = 256);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool Ok() const { return ok_; }

private:
    std::unique_ptr<platform::Window> window_;
    bool ok_ = false;
};

}  // namespace testsupport
