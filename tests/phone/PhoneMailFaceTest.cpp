// The message face, its threads and bubbles, driven as the named-effect dispatcher drives them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Util.h"
#include "phone/LockScreenContents.h"
#include "phone/MailContents.h"
#include "phone/MailImageContents.h"
#include "phone/MailScreenContents.h"
#include "phone/OtherScreenContents.h"
#include "phone/PhoneMailController.h"
#include "phone/PhoneMailParentPos.h"
#include "phone/PhoneMailPopWindow.h"
#include "phone/PhoneMessageContentsDatabase.h"
#include "phone/TidereachContents.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Utf16.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/MenuInput.h"

using platform::SceneObject;

namespace {

// Each test runs on a message face freshly made from its template, so nothing done to the scene
// carries over. The tests call the controller directly and step the world by hand, which keeps
// their frame counts exact.
class PhoneMailFace : public ::testing::Test {
protected:
    void SetUp() override {
        catalogue.Init();
        // The two "dup" records share one name on purpose: a lookup must come back with "first"
        // and not with the later record.
        catalogue.messageDatabases = {{"m1", "こんにちは"},
                                      {"m2", "あしたの夜、星見の丘に行かない？"},
                                      {"dup", "first"},
                                      {"dup", "second"}};
        SceneObject* canvas = testsupport::MenuInput::MakeCanvas();
        root = platform::Template::Load("PhoneMail").Instantiate(canvas);
        ASSERT_NE(root, nullptr) << "the message face template does not load";
        mail = root->GetComponent<PhoneMailController>();
        ASSERT_NE(mail, nullptr);
        world.Step();
    }
    void TearDown() override {
        // These two are static and outlive the fixture. Left as a test set them, they would carry
        // over into the next one in the same process, where a speed of 0.5 would alter the bubble
        // timing.
        PhoneMailController::phoneActive = false;
        PhoneMailController::speedVal = 1;
    }
    SceneObject* Thread() const { return mail->MailParent(); }
    SceneObject* Dm() const { return mail->DmParent(); }
    // Null for an empty thread and also when the last row has no T, so callers check the pointer
    // before they read through it.
    template <class T>
    T* Last(SceneObject* thread) const {
        const auto& children = thread->Children();
        return children.empty() ? nullptr : children.back()->GetComponent<T>();
    }
    static float Height(SceneObject* o) { return platform::RectTransform::Of(o)->SizeDelta().y; }

    PhoneMessageContentsDatabase catalogue;
    platform::World world;
    SceneObject* root = nullptr;
    PhoneMailController* mail = nullptr;
};

}  // namespace

TEST_F(PhoneMailFace, TheModeTableSwitchesTouchesOrLeavesEachElement) {
    LockScreenContents* lock = mail->lockScreen.Get();
    TidereachContents* app = mail->tideReachScreen.Get();
    OtherScreenContents* other = mail->otherScreen.Get();
    // ActiveSelf is the object's own switch, not whether it can be seen: a pop-up can count as on
    // while the lock screen is off, which the checks after mode 1 rely on.
    auto on = [](SceneObject* o) { return o->ActiveSelf(); };
    SceneObject* gotMail = lock->gotMail.Get()->Owner();
    SceneObject* tideWindow = lock->tideReachWindow.Get()->Owner();
    SceneObject* sendMail = other->sendMail.Get()->Owner();

    // Mode 0 comes first because it switches the got-mail pop-up on. Mode 1 can then be seen to
    // leave it alone; had it been off, "untouched" and "switched off" would look the same.
    mail->SwitchScreen(0);
    EXPECT_TRUE(on(lock->Owner()) && on(gotMail) && on(mail->header.Get()));
    EXPECT_FALSE(on(tideWindow) || on(mail->blackBG.Get()));
    // 1 touches neither pop-up nor the app's two screens.
    app->mainScreen.Get()->SetActive(true);
    mail->SwitchScreen(1);
    EXPECT_TRUE(on(mail->mailScreen.Get()->Owner()));
    EXPECT_FALSE(on(lock->Owner()));
    EXPECT_TRUE(on(gotMail)) << "untouched";
    EXPECT_TRUE(on(app->mainScreen.Get())) << "untouched";
    // 6 leaves the lock screen, the status bar and the black background as they were.
    mail->SwitchScreen(-1);
    // Mode -1 gives mode 6 a known start, black on and header off. Mode 6 must end with the same
    // two values, and would fail if it set either of them the way mode 0 does.
    EXPECT_TRUE(on(mail->blackBG.Get()));
    EXPECT_FALSE(on(mail->header.Get()));
    mail->SwitchScreen(6);
    EXPECT_TRUE(on(mail->blackBG.Get()));
    EXPECT_FALSE(on(mail->header.Get()));
    EXPECT_TRUE(on(mail->mailScreen.Get()->Owner()) && on(app->Owner()) && on(app->dmScreen.Get()));
    // 7 keeps a send-mail window popped before.
    mail->SwitchScreen(7);
    mail->PopSendMailWindow();
    EXPECT_TRUE(on(sendMail));
    mail->SwitchScreen(7);
    EXPECT_TRUE(on(sendMail) && on(other->Owner()));
    EXPECT_FALSE(on(mail->mailScreen.Get()->Owner()) || on(app->Owner()));
    // Anything unknown is black with the status bar off, the window closed.
    mail->SwitchScreen(42);
    EXPECT_TRUE(on(mail->blackBG.Get()));
    EXPECT_FALSE(on(mail->header.Get()) || on(sendMail) || on(other->Owner()));
}

TEST_F(PhoneMailFace, APopUpGrowsAfterItsWaitAndFadesInOverTwiceItsLength) {
    PhoneMailPopWindow* window = mail->lockScreen.Get()->gotMail.Get();
    // Counted from the switch to mode 0, the wait takes 4 frames, the growth ends after about 4 +
    // 6 = 10 and the fade after about 4 + 12 = 16. The checks fall at 3, 13 and 21 frames, so each
    // lies clear of the edge it tests.
    window->waitFrame = 4;
    window->frameTime = 6;
    mail->SwitchScreen(0);
    SceneObject* w = window->popWindow.Get();
    auto* group = w->GetComponent<platform::CanvasGroup>();
    EXPECT_EQ(w->LocalScale().x, window->startSize.x);
    world.StepFrames(3);
    EXPECT_EQ(w->LocalScale().x, window->startSize.x) << "still waiting";
    EXPECT_EQ(group->Alpha(), 0);
    world.StepFrames(4 + 6);
    EXPECT_EQ(w->LocalScale().x, window->endSize.x);
    EXPECT_LT(group->Alpha(), 1) << "the fade takes twice as long";
    world.StepFrames(8);
    EXPECT_EQ(group->Alpha(), 1);
}

TEST_F(PhoneMailFace, TheSummaryIsCutAfterSeventeenUnitsNeverInsideAPair) {
    platform::Text* summary = mail->lockScreen.Get()->summaryText.Get();
    const std::string seventeen = "あいうえおかきくけこさしすせそたち";
    // These kana take one UTF-16 unit each but three bytes in UTF-8, so the literal is 17 units
    // and 51 bytes. The assertion guards the boundary: with a miscounted literal the checks below
    // would test the wrong length.
    ASSERT_EQ(platform::Utf16::Length(seventeen), 17u);
    mail->SetSummaryText(seventeen);
    EXPECT_EQ(summary->GetText(), seventeen);
    mail->SetSummaryText(seventeen + "つ");
    EXPECT_EQ(summary->GetText(), seventeen + "...");
    // Sixteen units, then a character of two: cutting at 17 would split it.
    const std::string pair = "あいうえおかきくけこさしすせそた😀";
    // 16 + 2 gives 18 units, one too many, so the text has to be shortened. The cut moves back to
    // 16 and drops the whole character, since half a surrogate pair is not valid text.
    mail->SetSummaryText(pair);
    EXPECT_EQ(summary->GetText(), "あいうえおかきくけこさしすせそた...");
}

TEST_F(PhoneMailFace, ClearEmptiesTheThreadsAndPutsTheTextsBack) {
    PhoneMailController::phoneActive = true;
    mail->SetNameText("ハル");
    mail->SetSummaryText("手紙のこと");
    mail->AddMail(IconType::Vardek, true, "m1");
    mail->AddDm(IconType::Renno, false, "m1");
    mail->PopThreePointLeader(true);
    mail->Clear();
    // The rows are counted after a frame has run, so the test does not demand that they are gone
    // by the time Clear returns.
    world.Step();
    EXPECT_EQ(Thread()->ChildCount(), 0);
    EXPECT_EQ(Dm()->ChildCount(), 0);
    EXPECT_EQ(mail->lockScreen.Get()->nameText.Get()->GetText(), "UNKNOWN");
    EXPECT_EQ(mail->lockScreen.Get()->summaryText.Get()->GetText(), "null");
    EXPECT_EQ(mail->mailScreen.Get()->nameText.Get()->GetText(), "UNKNOWN");
    EXPECT_FALSE(PhoneMailController::phoneActive);
    EXPECT_EQ(mail->ThreePointLeader(), nullptr);
}

TEST_F(PhoneMailFace, ABubbleAtHalfSpeedGrowsOverSevenFramesAndMarksReadAtFourteen) {
    // Has to be set before AddMail: the bubble already holds its frame time of 7 when that call
    // returns.
    PhoneMailController::speedVal = 0.5f;
    mail->SwitchScreen(1);
    mail->AddMail(IconType::Orlenne, false, "m2");
    MailContents* bubble = Last<MailContents>(Thread());
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->frameTime, 7);
    EXPECT_EQ(bubble->calloutText.Get()->GetText(), "あしたの夜、星見の丘に行かない？");
    // The body is the text's size with the padding; the row is as tall as the taller part.
    platform::Text* text = bubble->calloutText.Get();
    const auto body = platform::RectTransform::Of(bubble->calloutObj.Get())->SizeDelta();
    // The body takes the smaller of the width the text wants and the width of its field. A text
    // wanting 300 in a field of 200 would give 200 + 55 = 255; one wanting 120 would give 175.
    const float wrap = platform::RectTransform::Of(text->Owner())->SizeDelta().x;
    EXPECT_FLOAT_EQ(body.x, std::min(text->PreferredWidth(), wrap) + 55);
    EXPECT_FLOAT_EQ(body.y, text->PreferredHeight() + 38);
    const float row = std::max(bubble->icon.Get()->GetSprite()->GetRect().height, body.y);
    EXPECT_FLOAT_EQ(Height(bubble->Owner()), row);
    // The read mark of the mail thread is dark grey.
    platform::Text* mark = bubble->readIcon.Get();
    ASSERT_NE(mark, nullptr);
    EXPECT_FLOAT_EQ(mark->GetColor().r, 50.0f / 255.0f);
    EXPECT_EQ(mark->GetColor().a, 1);

    world.Step();  // its first frame: the motions start, with their first step
    const float first = bubble->icon.Get()->Owner()->LocalScale().y;
    EXPECT_GT(first, bubble->startSize.y);
    EXPECT_LT(first, bubble->endSize.y);
    EXPECT_FALSE(mark->Owner()->ActiveSelf());
    // Six more make seven frames, the whole frame time, so the icon stands at its end size and the
    // row's height has been scaled by the same factor.
    world.StepFrames(6);
    EXPECT_FLOAT_EQ(bubble->icon.Get()->Owner()->LocalScale().y, bubble->endSize.y);
    EXPECT_FLOAT_EQ(Height(bubble->Owner()), row * bubble->endSize.y);
    // That makes 14 frames run, and the mark is still off. The next one lies 14 frames after the
    // bubble's first, twice the frame time of 7, and switches it on.
    world.StepFrames(7);
    EXPECT_FALSE(mark->Owner()->ActiveSelf());
    world.Step();
    EXPECT_TRUE(mark->Owner()->ActiveSelf());
}

TEST_F(PhoneMailFace, AnIndicatorGivesWayToTheNextMessageInEitherThread) {
    mail->PopThreePointLeader(true);
    // A Ref reads null once its object is destroyed, so the test can still ask about the indicator
    // after its removal; a raw pointer would dangle.
    platform::Ref<SceneObject> leader = mail->ThreePointLeader();
    ASSERT_NE(leader.Get(), nullptr);
    EXPECT_EQ(leader.Get()->Parent(), Thread());
    EXPECT_TRUE(leader.Get()->GetComponent<MailContents>()->threePointLeader);
    mail->AddDm(IconType::Tavish, true, "m1");
    // The controller forgets the indicator at once, while the object itself is only required to be
    // gone after a frame.
    EXPECT_EQ(mail->ThreePointLeader(), nullptr);
    world.Step();
    EXPECT_EQ(leader.Get(), nullptr);
    MailContents* dm = Last<MailContents>(Dm());
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->calloutText.Get()->GetText(), "こんにちは");
    // A message the catalogue does not hold adds nothing, but still takes the indicator away.
    mail->PopDmThreePointLeader(false);
    platform::Ref<SceneObject> second = mail->ThreePointLeader();
    ASSERT_EQ(second.Get()->Parent(), Dm());
    // The count includes the indicator. One less afterwards means that the indicator left and no
    // row came; a bubble added for the unknown name would have kept the count equal.
    const int before = Dm()->ChildCount();
    mail->AddDm(IconType::Tavish, true, "nothing-like-it");
    world.Step();
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(Dm()->ChildCount(), before - 1);
}

TEST_F(PhoneMailFace, ThePictureBubbleNeedsNoRecordAndOneNameGivesOneText) {
    mail->AddMail(IconType::Vardek, false, PhoneMailController::mailImageName);
    auto* picture = Last<MailImageContents>(Thread());
    ASSERT_NE(picture, nullptr) << "the picture bubble, left or right";
    EXPECT_EQ(picture->icon.Get()->GetSprite(), mail->iconSprites[1]);
    mail->AddMail(IconType::Orlenne, true, "dup");
    mail->AddMail(IconType::Orlenne, true, "dup");
    const auto& rows = Thread()->Children();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 1; i < 3; ++i)
        EXPECT_EQ(rows[i]->GetComponent<MailContents>()->calloutText.Get()->GetText(), "first");
    // The no-motion forms have no picture case; their read mark shows at once.
    mail->AddDmNoMotion(IconType::Orlenne, false, "m1");
    MailContents* still = Last<MailContents>(Dm());
    ASSERT_NE(still, nullptr);
    EXPECT_FLOAT_EQ(still->readIcon.Get()->GetColor().r, 200.0f / 255.0f);
    world.Step();
    // One frame is enough here, where the moving bubble at half speed needed fifteen.
    EXPECT_TRUE(still->readIcon.Get()->Owner()->ActiveSelf());
    EXPECT_EQ(still->Owner()->GetComponent<platform::CanvasGroup>()->Alpha(), 1);
}

TEST_F(PhoneMailFace, ASenderIconOutsideTheListTakesTheFirstAndSaysSo) {
    testsupport::LogCapture log;
    mail->AddMail(static_cast<IconType>(-4), true, "m1");
    MailContents* bubble = Last<MailContents>(Thread());
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->icon.Get()->GetSprite(), mail->iconSprites[0]);
    EXPECT_TRUE(log.Contains("no sender icon -4"));
}

TEST_F(PhoneMailFace, TheThreadSwitchesToTheBottomOnceItIsTallerThanItsLimit) {
    mail->SwitchScreen(1);
    SceneObject* thread = Thread();
    auto* pos = thread->GetComponent<PhoneMailParentPos>();
    auto* rect = platform::RectTransform::Of(thread);
    ASSERT_TRUE(pos && rect);
    // Rows without motion are used because a moving bubble changes its row's height as it grows,
    // and the limit set below has to match the thread's height exactly.
    mail->AddMailNoMotion(IconType::Orlenne, true, "m1");
    mail->AddMailNoMotion(IconType::Orlenne, true, "m1");
    world.StepFrames(2);  // laid out
    const float two = rect->GetRect().height;
    ASSERT_GT(two, 0);
    // Exactly at the limit it stays pinned to the top.
    pos->difVal = two;
    world.StepFrames(2);
    EXPECT_TRUE(pos->Pending());
    EXPECT_EQ(rect->Pivot().y, 1);
    EXPECT_EQ(rect->AnchoredPosition().y, pos->startPosY);
    // One more row: over 15 frames it comes to hang from the bottom at basePosY, and stays.
    mail->AddMailNoMotion(IconType::Orlenne, true, "m1");
    // Two frames are enough to notice the new height. Pending turns false when the move begins,
    // not when its 15 frames are over.
    world.StepFrames(2);
    EXPECT_FALSE(pos->Pending());
    world.StepFrames(16);
    EXPECT_EQ(rect->Pivot().y, 0);
    EXPECT_EQ(rect->AnchorMin().y, 0);
    EXPECT_EQ(rect->AnchoredPosition().y, pos->basePosY);
    mail->AddMailNoMotion(IconType::Orlenne, true, "m1");
    world.StepFrames(20);
    EXPECT_EQ(rect->Pivot().y, 0) << "it switches once";
    // Emptied, it is pinned to the top again once its screen shows.
    mail->Clear();
    mail->SwitchScreen(1);
    world.StepFrames(2);
    EXPECT_TRUE(pos->Pending());
    EXPECT_EQ(rect->Pivot().y, 1);
    EXPECT_EQ(rect->AnchoredPosition().y, pos->startPosY);
}

TEST(PhoneMessageContentsDatabase, ReadsItsFileAndRefusesAnythingElse) {
    PhoneMessageContentsDatabase db;
    db.Init();
    EXPECT_TRUE(db.LoadText(R"({"messageDatabases": [{"fileName": "a", "text": "x"},
                                                    {"fileName": "a", "text": "y"}]})",
                            "test"));
    ASSERT_NE(PhoneMessageContentsDatabase::Find("a"), nullptr);
    EXPECT_EQ(PhoneMessageContentsDatabase::Find("a")->text, "x");
    EXPECT_EQ(PhoneMessageContentsDatabase::Find("A"), nullptr);
    testsupport::LogCapture log;
    for (const char* bad : {"[]", "{}", R"({"messageDatabases": [{"text": "no name"}]})",
                            R"({"messageDatabases": [{"fileName": 3}]})", "not json"}) {
        EXPECT_FALSE(db.LoadText(bad, "bad")) << bad;
    }
    // The two records are still those of the good file: a refused load must neither empty the list
    // nor leave a part of itself in it.
    EXPECT_EQ(db.messageDatabases.size(), 2u) << "a refused file changes nothing";
}
