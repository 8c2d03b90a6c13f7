#pragma once

// Makes the story screen's components known to the scene loader by their type names, so that
// the story scene's data file can create them.
class StoryComponents {
public:
    // Safe to call more than once.
    static void Register();
};
