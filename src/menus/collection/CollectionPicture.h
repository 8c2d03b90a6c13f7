#pragma once

#include <memory>
#include <string_view>

namespace platform {
class Sprite;
}

// The pictures the catalogue names for the memorabilia and the glossary. They are menu pictures,
// shipped with the program in the atlas "collection" of the data folder, so they show whether or
// not an archive is open; a name the atlas lacks is asked of the story's picture archives.
class CollectionPicture {
public:
    static constexpr std::string_view AtlasName = "collection";

    // nullptr (logged) when neither has it; an empty name is no picture and is not logged.
    static std::shared_ptr<platform::Sprite> Find(std::string_view name);
};
