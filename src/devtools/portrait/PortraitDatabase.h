#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Sprite;
}

// Portraits described as layers, per cast member and size: bodies, faces with their eye and
// mouth frames, and appendix parts, each a picture with a position. Authored data only: the
// viewer holds one but assembles its portraits from the enumerator's records; only
// PortraitChecker::Calc works with these records.
struct PortraitDatabase {
    struct Image {
        std::shared_ptr<platform::Sprite> sprite;
        int32_t i = 0;
        int32_t x = 0;
        int32_t y = 0;
    };
    struct Body {
        std::string name;
        Image image;
    };
    struct Emotion {
        std::string name;
        std::vector<Image> eye;
        std::vector<Image> mouth;
    };
    struct Appendix {
        std::string name;
        Image image;
    };
    struct Set {
        std::vector<Body> body;
        std::vector<Emotion> emotion;
        std::vector<Appendix> appendix;
    };
    struct Actor {
        std::string name;
        Set large, medium, small;
    };
    // The same shape as the asset, as a record of its own.
    struct Json {
        std::vector<Actor> actor;
    };

    std::vector<Actor> actor;
};
