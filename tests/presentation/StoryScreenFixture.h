/*
 * Builds the story screen for tests: it installs a StoryAssets source that answers from memory,
 * instantiates the template, and keeps pointers to the parts that tests drive. Sprite lookups go
 * through Named, which makes one small sprite per distinct request, and body attributes go through
 * Of, which reads the bodies map. The source is set before the template is instantiated, and one
 * frame runs before the portraits are collected.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/AssetLoader.h"
#include "content/startup/StoryState.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "presentation/Item.h"
#include "presentation/Mask2.h"
#include "presentation/Person2.h"
#include "presentation/Picture2.h"
#include "presentation/Place.h"
#include "presentation/StoryAssets.h"

namespace storyscreen {

// A body of the test's body table.
struct Body {
    int person = 0;
    int pose = 1;  // A
    int size = 1;
    int arm = 1;
};

// The story screen's objects from the real template, in a fresh world, with sprites made on
// the spot for every lookup (named after what was asked, so tests can tell them apart).
class StoryScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The callbacks capture this and look things up when called, so a test may add to bodies
        // after SetUp. A derived fixture that needs other assets sets its own source after calling
        // this SetUp, which would otherwise replace it.
        StoryAssets::Source source;
        source.loadPicture = [this](int32_t id) { return Named("picture " + std::to_string(id)); };
        source.loadBody = [this](int32_t id) { return Named("body " + std::to_string(id)); };
        source.loadParts = [this](int32_t id) { return Named("parts " + std::to_string(id)); };
        source.loadEye = [this](int32_t p, int32_t b, int32_t f, int32_t i) {
            return Named("eye " + Key(p, b, f, i));
        };
        source.loadMouth = [this](int32_t p, int32_t b, int32_t f, int32_t i) {
            return Named("mouth " + Key(p, b, f, i));
        };
        source.personOfBody = [this](int32_t id) { return Of(id).person; };
        source.poseOfBody = [this](int32_t id) { return Of(id).pose; };
        source.sizeOfBody = [this](int32_t id) { return Of(id).size; };
        source.armOfBody = [this](int32_t id) { return Of(id).arm; };
        StoryAssets::SetSource(std::move(source));

        root = platform::Template::Load("StoryScreen").Instantiate(nullptr);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a null
        // root.
        ASSERT_NE(root, nullptr) << "the story screen template does not load";
        background = root->Find("Background")->GetComponent<Picture2>();
        still = root->Find("Still")->GetComponent<Picture2>();
        item = root->Find("BackEffectCanvas/Item")->GetComponent<Item>();
        mask = root->Find("BackEffectCanvas/Mask")->GetComponent<Mask2>();
        place = root->Find("BackEffectCanvas/Place")->GetComponent<Place>();
        world.Step();  // the portraits take their places in the pool as they start
        for (int i = 0; i < Person2::Count; ++i)
            persons[static_cast<size_t>(i)] = Person2::Instance(i);
    }

    void TearDown() override { StoryState::Reset(); }

    // Key(1, 23, 4, 5) gives 1/23/4/5 and Key(12, 3, 4, 5) gives 12/3/4/5; without the slashes
    // both would be 12345 and share one cached sprite.
    static std::string Key(int32_t p, int32_t b, int32_t f, int32_t i) {
        return std::to_string(p) + "/" + std::to_string(b) + "/" + std::to_string(f) + "/" +
               std::to_string(i);
    }

    std::shared_ptr<platform::Sprite> Named(const std::string& name) {
        // The first request adds an empty entry, which is filled through the reference. A repeated
        // name returns the same sprite, so tests can compare pointers too.
        auto& s = sprites[name];
        if (!s) {
            auto texture = platform::Texture::Create(4, 4);
            texture->SetName(name);
            s = platform::Sprite::Create(texture, 100);
        }
        return s;
    }
    static std::string NameOf(const std::shared_ptr<platform::Sprite>& s) {
        return s ? s->Name() : std::string("(none)");
    }

    Body Of(int32_t bodyID) const {
        auto it = bodies.find(bodyID);
        // An id not in bodies differs from a default Body in person, pose and arm, so it cannot
        // pass for a listed default entry.
        return it == bodies.end() ? Body{99, 0, 1, 99} : it->second;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    platform::World world;
    platform::SceneObject* root = nullptr;
    std::array<Person2*, Person2::Count> persons{};
    Picture2* background = nullptr;
    Picture2* still = nullptr;
    Item* item = nullptr;
    Mask2* mask = nullptr;
    Place* place = nullptr;
    std::map<int32_t, Body> bodies;
    std::map<std::string, std::shared_ptr<platform::Sprite>> sprites;
};

}  // namespace storyscreen
