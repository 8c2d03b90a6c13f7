/*
 * Loads the animation clips of the source tree's data folder and plays them, to prove that the
 * names the code asks for exist as clips and that the curves inside the clips find fields to
 * drive. The first test goes from names to clips; the second goes from the clip files to objects,
 * building for each clip the child tree and components its curves mention before an animator plays
 * it. Both rely on the fixture, which points the process-wide data folder at the source tree for
 * the length of one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "motion/effects/MaskController.h"
#include "motion/effects/MaskTypeExt.h"
#include "motion/effects/ZoomOutController.h"
#include "motion/setpieces/AnalysisCoroutineForNoise.h"
#include "motion/setpieces/BlurControllerForScope.h"
#include "motion/setpieces/ClosetController.h"
#include "motion/setpieces/EffectAnimationTypeExt.h"
#include "motion/setpieces/ElevatorAnimation.h"
#include "motion/setpieces/ElevatorController.h"
#include "motion/setpieces/ElevatorType.h"
#include "motion/setpieces/ImageControllerForScope.h"
#include "motion/setpieces/MaskControllerForScope.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/assets/AssetPaths.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"

using platform::SceneObject;

namespace {

// The data folder is static state in AssetPaths, so each test has to put back what it found, or
// later tests in the same binary would load from the wrong place.
class DemoClips : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the next line overwrites the folder, since TearDown has no other
        // source for the old value.
        previous_ = platform::AssetPaths::DataFolder();
        platform::AssetPaths::SetDataFolder(std::string(ADV_SOURCE_DIR) + "/data");
    }
    void TearDown() override { platform::AssetPaths::SetDataFolder(previous_); }
    std::string previous_;
};

TEST_F(DemoClips, EveryEffectNameHasItsClip) {
    std::vector<std::string> names;
    // Mask names are added without a check for empty ones: all 17 values must have a name, and a
    // missing one shows up as a failed load below.
    for (int i = 1; i <= 17; ++i)
        names.push_back(MaskTypeExt::GetString(static_cast<MaskType>(i)));
    for (int i = 1; i <= 17; ++i) {
        const std::string s =
            EffectAnimationTypeExt::GetString(static_cast<EffectAnimationType>(i));
        // An effect type may have no clip and then returns an empty name. The total below expects
        // 14 of the 17 to be named.
        if (!s.empty()) names.push_back(s);
    }
    for (const char* n : {"ClosetOpen", "ElevatorOpen_Dorran", "ElevatorOpen_Hollin", "ZoomOut",
                          "ZoomOut_Close", "ClockAnimation", "SpeedMeter", "Fireworks"})
        names.push_back(n);
    // Guards the loop below against passing on too few names: 17 mask types, 14 named effects and
    // the 8 literals give 39.
    EXPECT_EQ(names.size(), 17u + 14u + 8u);
    for (const std::string& n : names) {
        auto clip = platform::AnimationClip::Load(n);
        // A fatal check, because the lines after it dereference the clip.
        ASSERT_NE(clip, nullptr) << n;
        EXPECT_EQ(clip->Name(), n);
        EXPECT_GT(clip->Length(), 0) << n;
    }
}

// Each clip of the data folder, played on a set piece made of the components its curves name,
// reaches every field it animates.
TEST_F(DemoClips, EveryCurveOfEveryClipReachesAField) {
    // Maps a component name, as written in a curve, to the code that adds it. "GameObject" adds
    // nothing, since curves on it animate the object itself. A clip that drives a new component
    // type needs an entry here, or the lookup below fails.
    const std::map<std::string, std::function<void(SceneObject*)>> make = {
        {"MaskController", [](SceneObject* o) { o->AddComponent<MaskController>(); }},
        {"MaskControllerForScope",
         [](SceneObject* o) { o->AddComponent<MaskControllerForScope>(); }},
        {"ImageControllerForScope",
         [](SceneObject* o) { o->AddComponent<ImageControllerForScope>(); }},
        {"BlurControllerForScope",
         [](SceneObject* o) { o->AddComponent<BlurControllerForScope>(); }},
        {"ClosetController", [](SceneObject* o) { o->AddComponent<ClosetController>(); }},
        {"ElevatorAnimation", [](SceneObject* o) { o->AddComponent<ElevatorAnimation>(); }},
        {"ElevatorController", [](SceneObject* o) { o->AddComponent<ElevatorController>(); }},
        {"ZoomOutController", [](SceneObject* o) { o->AddComponent<ZoomOutController>(); }},
        {"AnalysisCoroutineForNoise",
         [](SceneObject* o) { o->AddComponent<AnalysisCoroutineForNoise>(); }},
        {"Image", [](SceneObject* o) { o->AddComponent<platform::Image>(); }},
        {"GameObject", [](SceneObject*) {}},
    };
    int clips = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ADV_SOURCE_DIR) + "/data/clips")) {
        // The clip name is the file name without folder and extension, the form Load takes.
        const std::string name = entry.path().stem().string();
        auto clip = platform::AnimationClip::Load(name);
        ASSERT_NE(clip, nullptr) << name;
        // Declared inside the loop so that each clip starts with a new world and no objects of the
        // clip before.
        platform::World world;
        // Has to exist before Play, as the check for unbound curves reads what was logged up to
        // then.
        testsupport::LogCapture log;
        SceneObject* root = SceneObject::Create("Piece");
        platform::RectTransform::Ensure(root);
        for (const auto& curve : clip->Curves()) {
            SceneObject* at = root;
            // An empty path addresses the root.
            if (!curve.path.empty()) {
                at = root->Find(curve.path);
                if (!at) {
                    // Parents first: "ProgressBar/Fill" needs "ProgressBar".
                    SceneObject* parent = root;
                    std::string done;
                    size_t start = 0;
                    // Walks the path one part at a time. For "ProgressBar/Fill" the slash is at
                    // 11, so the first part is "ProgressBar" and start becomes 12; the next search
                    // finds no slash, "Fill" is the rest, and the loop breaks.
                    while (start <= curve.path.size()) {
                        const size_t slash = curve.path.find('/', start);
                        const std::string part = curve.path.substr(
                            start, slash == std::string::npos ? std::string::npos : slash - start);
                        // Reusing a child that is already there lets curves with a common prefix
                        // share one parent.
                        SceneObject* next = parent->Find(part);
                        if (!next) next = SceneObject::Create(part, parent);
                        parent = next;
                        if (slash == std::string::npos) break;
                        start = slash + 1;
                    }
                    at = parent;
                }
            }
            auto factory = make.find(curve.component);
            ASSERT_NE(factory, make.end()) << name << ": " << curve.component;
            bool has = curve.component == "GameObject";
            // Several curves often drive one component, so it is added for the first of them and
            // found by type name for the others.
            for (const auto& c : at->Components())
                has = has || c->TypeName() == curve.component;
            if (!has) factory->second(at);
        }
        // Added last, when all objects and components that the curves name are in place.
        auto* anim = root->AddComponent<platform::Animator>();
        anim->AddClip(clip);
        ASSERT_TRUE(anim->Play(name));
        EXPECT_FALSE(log.Contains("animates nothing")) << name;
        // Two frames more than the length take a one-shot clip past its end, so only looping clips
        // may still be playing.
        world.StepFrames(static_cast<int>(clip->Length()) + 2);
        EXPECT_EQ(anim->IsPlaying(), clip->Loop()) << name;
        ++clips;
    }
    // Catches an empty or partly read folder. Adding or removing a clip file changes this number.
    EXPECT_EQ(clips, 39);
}

}  // namespace
