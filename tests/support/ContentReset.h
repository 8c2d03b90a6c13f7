#pragma once

namespace testsupport {

// Puts the asset registry back as a fresh program has it, for the next test: archives closed,
// loaded assets and the preloaded resources dropped, and no content, save or built-in folder.
class ContentReset {
public:
    static void Restore();
};

}  // namespace testsupport
