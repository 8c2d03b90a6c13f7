#pragma once

#include "platform/core/Component.h"

class AdvMain2;

// Opens every archive of the content before the story starts, as the title menu does before a
// new game: waits for the package's archive list, runs the archive loading to its end, and for
// a new game plays the title movie (Ok cuts it) before it starts the story at its label.
// Removes itself when done.
class ArchiveStarter : public platform::Component {
public:
    static constexpr const char* TitleMovie = "mv_03-タイトルムービー";

    AdvMain2* adv = nullptr;
    int labelID = 1;
    bool playTitle = false;

protected:
    void Start() override;

private:
    platform::Routine Run();
    platform::Routine PlayTitle();
};
