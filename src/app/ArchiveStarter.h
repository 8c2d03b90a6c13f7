#pragma once

#include "platform/core/Component.h"

class AdvMain2;

// Loads the built-in sounds and movies and opens every archive of the content before the story
// starts, as the title menu does before a new game: waits for the package's archive list, runs
// the loading to its end, then starts the story at its label. Removes itself when done.
class ArchiveStarter : public platform::Component {
public:
    AdvMain2* adv = nullptr;
    int labelID = 1;

protected:
    void Start() override;

private:
    platform::Routine Run();
};
