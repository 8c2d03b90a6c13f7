#pragma once

#include <map>
#include <string>
#include <vector>

namespace demomedia {

// What the demo's media are: every picture, portrait, sound, voice and movie with its name, the
// chapter set it ships in (1: chapter 1 in the package, 2: chapter 2 onward, downloaded) and the
// few parameters its recipe takes. Read from content/demo/media.json.
class MediaSpec {
public:
    struct Picture {
        std::string name;
        std::string scene;               // recipe: "sky", "classroom", "letter", "key", ...
        std::string time;                // "day", "evening", "night"
        std::string colour;              // plain pictures
        std::vector<std::string> lines;  // text pictures
        int chapter = 1;
        std::string of;  // gallery thumbnails: the still drawn small
    };
    struct Character {
        int id = 0;
        std::string name;
        std::string skin, hair, eyes, accent;
        std::map<std::string, std::string> outfits;  // costume number ("01") -> colour
        std::string hairStyle;
        double pitch = 200;  // voice pitch in Hz
        int faces = 1;
        std::vector<std::string> bodies;     // chapter 1 (or the character's own chapter)
        std::vector<std::string> ch2Bodies;  // only in the chapter-2-onward set
        std::vector<std::string> parts;      // extra body parts, named like body list entries
        int chapter = 1;
    };
    struct VoiceSet {
        std::vector<int> characters;
        std::vector<int> numbers;
        int chapter = 1;
    };
    struct Music {
        std::string name;
        std::string builtin;  // resource path when the track is built into the program
        std::string style;
        double tempo = 100;
        int key = 60;  // MIDI note of the tonic
        std::string mode = "major";
        std::vector<std::string> progression;
        int bars = 4;
        int seed = 1;
        int chapter = 1;
    };
    struct Sound {
        std::string name;
        std::string recipe;
        bool loop = false;
        double seconds = 0;
        int chapter = 1;
    };
    struct Movie {
        std::string name;
        std::string builtin;
        std::string scene;
        int width = 1280, height = 720;
        double seconds = 4;
        int fps = 30;
        bool wide = false, tall = false, loop = false;
        std::string music;  // name of a music entry used as the sound track; empty: silent
        int chapter = 1;
    };

    std::string title, subtitle;
    std::string font;
    double pixelsPerUnit = 100;
    std::vector<Picture> backgrounds, texts, stills, items;
    // The gallery's pictures ("cg_..."): plates that stand for stills ("plate", 1280x720) and
    // thumbnails ("thumbnail", 256x144, of a still or a plate of their own).
    std::vector<Picture> galleryPictures;
    std::vector<Character> characters;
    std::vector<VoiceSet> voices;
    std::vector<Music> music;
    std::vector<Sound> sounds;
    std::vector<std::string> menuSounds;
    std::vector<Movie> movies;

    // Throws with the reason when the file cannot be read or breaks a naming rule.
    static MediaSpec Load(const std::string& path);

    // The file name of a character's voice line: "03_0004".
    static std::string VoiceName(int character, int number);

    const Character* FindCharacter(int id) const;
    const Music* FindMusic(const std::string& name) const;
};

}  // namespace demomedia
