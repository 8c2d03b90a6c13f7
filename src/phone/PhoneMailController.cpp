/*
 * Carries the phone's message face from script calls to scene objects. Screen changes go through
 * Switch, which looks the mode up in a table and turns each element on or off or leaves it alone.
 * New bubbles go through Add, which removes the typing indicator, picks a template, makes an
 * instance under the thread's container and fills it in. References to screens and their parts are
 * read at the time of use, and a missing screen is skipped. The flag phoneActive and the factor
 * speedVal are static, so they are shared by the whole class.
 */
#include "phone/PhoneMailController.h"

#include <array>
#include <type_traits>

#include "content/StoryTrace.h"
#include "content/Util.h"
#include "phone/LockScreenContents.h"
#include "phone/MailContents.h"
#include "phone/MailImageContents.h"
#include "phone/MailScreenContents.h"
#include "phone/OtherScreenContents.h"
#include "phone/PhoneAlphaMotion.h"
#include "phone/PhoneCallOption.h"
#include "phone/PhoneMailPopWindow.h"
#include "phone/PhoneMessageContentsDatabase.h"
#include "phone/TidereachContents.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Utf16.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// What a mode does to one screen element.
enum class Set { Keep, On, Off };

// A null object is ignored, so Switch can pass parts of a screen that is not there.
void Apply(platform::SceneObject* o, Set s) {
    if (o && s != Set::Keep) o->SetActive(s == Set::On);
}

// Gives the object to switch for either kind of reference: a scene object stands for itself, a
// component for its owner. The branch is chosen at compile time because Owner() is called only on
// components.
template <class T>
platform::SceneObject* ObjectOf(const platform::Ref<T>& ref) {
    T* t = ref.Get();
    if constexpr (std::is_same_v<T, platform::SceneObject>) {
        return t;
    } else {
        return t ? t->Owner() : nullptr;
    }
}

void WriteText(const platform::Ref<platform::Text>& ref, const std::string& text) {
    if (platform::Text* t = ref.Get()) t->SetText(text);
}

// Colour channels run from 0 to 1, so callers divide their 0 to 255 grey by 255. Alpha is set to 1
// as well.
void ReadMarkGrey(platform::Text* mark, float grey) {
    if (mark) mark->SetColor({grey, grey, grey, 1});
}

}  // namespace

void PhoneMailController::Awake() {
    if (PhoneAlphaMotion* m = phoneMotion.Get()) m->Clear();
}

void PhoneMailController::ShowPhone() {
    phoneActive = true;
    if (PhoneAlphaMotion* m = phoneMotion.Get()) m->ShowMotion();
}

// The flag drops at once, not when the motion ends, so code that reads phoneActive sees the phone
// as hidden while it is still on its way out.
void PhoneMailController::HidePhone() {
    phoneActive = false;
    if (PhoneAlphaMotion* m = phoneMotion.Get()) m->HideMotion(0);
}

// Mode -1 is outside the table and so gives the black screen without the status bar. The hide
// motion is then given a wait of 30 frames, so the black comes first and the phone leaves after
// it.
void PhoneMailController::BlackOutHidePhone() {
    phoneActive = false;
    SwitchScreen(-1);
    if (PhoneAlphaMotion* m = phoneMotion.Get()) m->HideMotion(hideWait);
}

// The traced way in for the script. Clear calls Switch directly, so a reset leaves no mode line in
// the trace.
void PhoneMailController::SwitchScreen(int mode) {
    if (StoryTrace::Enabled()) StoryTrace::Write("phone mail mode " + std::to_string(mode));
    Switch(mode);
}

void PhoneMailController::Switch(int mode) {
    // The pop-ups, the app's two inner screens and the send-mail window are reached through the
    // screen that refers to them; without that screen they stay null and Apply passes over them.
    LockScreenContents* lock = lockScreen.Get();
    TidereachContents* app = tideReachScreen.Get();
    OtherScreenContents* other = otherScreen.Get();
    platform::SceneObject* gotMail = lock ? ObjectOf(lock->gotMail) : nullptr;
    platform::SceneObject* tideWindow = lock ? ObjectOf(lock->tideReachWindow) : nullptr;
    platform::SceneObject* mainScreen = app ? app->mainScreen.Get() : nullptr;
    platform::SceneObject* dmScreen = app ? app->dmScreen.Get() : nullptr;
    platform::SceneObject* sendMail = other ? ObjectOf(other->sendMail) : nullptr;

    // Lock screen, mail pop-up, finale pop-up, mail screen, finale app, its main screen, its
    // direct-message screen, status bar, black background, other screen, send-mail window.
    struct Row {
        Set lock, gotMail, tideWindow, mail, app, main, dm, header, black, other, sendMail;
    };
    constexpr Set K = Set::Keep, I = Set::On, O = Set::Off;
    // Each row follows the field order of Row, and its index is the mode. Mode 2, for example,
    // turns on the lock screen, its finale pop-up and the status bar, and turns the mail pop-up
    // off. Modes 3 and 4 both show the finale app and differ in which inner screen is on. Where a
    // row says Keep, the result depends on the modes that came before.
    static constexpr std::array<Row, 8> rows{{
        {I, I, O, O, O, K, O, I, O, O, O},
        {O, K, K, I, O, K, K, I, O, O, O},
        {I, O, I, O, O, K, O, I, O, O, O},
        {O, K, K, O, I, I, O, I, O, O, O},
        {O, K, K, O, I, O, I, I, O, O, O},
        // 5, and any mode outside the table: black, the status bar off.
        {O, K, K, O, O, K, K, O, I, O, O},
        // The mail thread beside the finale's direct messages: the rest stays as it was.
        {K, K, K, I, I, K, I, K, K, O, O},
        // The send-mail window keeps whatever it showed.
        {O, K, K, O, O, O, O, I, O, I, K},
    }};
    // The sign is tested before the cast, since -1 as a size_t would be a huge number. With eight
    // rows, 7 is the last known mode; 8 and -1 both use row 5.
    const bool known = mode >= 0 && static_cast<size_t>(mode) < rows.size();
    const Row& row = rows[known ? static_cast<size_t>(mode) : 5];
    Apply(ObjectOf(lockScreen), row.lock);
    Apply(gotMail, row.gotMail);
    Apply(tideWindow, row.tideWindow);
    Apply(ObjectOf(mailScreen), row.mail);
    Apply(ObjectOf(tideReachScreen), row.app);
    Apply(mainScreen, row.main);
    Apply(dmScreen, row.dm);
    Apply(header.Get(), row.header);
    Apply(blackBG.Get(), row.black);
    Apply(ObjectOf(otherScreen), row.other);
    Apply(sendMail, row.sendMail);
    // The pop-up starts only after the row has been applied, because the row is what makes its
    // window active. Calling the same mode again pops the window again.
    if (mode == 0 && lock) {
        if (PhoneMailPopWindow* w = lock->gotMail.Get()) w->PopWindow();
    }
    if (mode == 2 && lock) {
        if (PhoneMailPopWindow* w = lock->tideReachWindow.Get()) w->PopWindow();
    }
}

// An unknown name falls back to defaultBg. The sprite is chosen once, so the lock screen and the
// other screen get the same background.
void PhoneMailController::SetScreenBg(const std::string& fileName) {
    std::shared_ptr<platform::Sprite> sprite =
        PhoneCallOption::SearchSpriteName(phoneBgSprites, fileName);
    if (!sprite) sprite = PhoneCallOption::SearchSpriteName(phoneBgSprites, defaultBg);
    if (LockScreenContents* lock = lockScreen.Get()) {
        if (platform::Image* bg = lock->phoneBg.Get()) bg->SetSprite(sprite);
    }
    if (OtherScreenContents* other = otherScreen.Get()) {
        if (platform::Image* bg = other->phoneBg.Get()) bg->SetSprite(sprite);
    }
}

void PhoneMailController::SetNameText(const std::string& text) {
    if (LockScreenContents* lock = lockScreen.Get()) WriteText(lock->nameText, text);
    if (MailScreenContents* mail = mailScreen.Get()) WriteText(mail->nameText, text);
}

void PhoneMailController::SetSummaryText(const std::string& text) {
    std::string shown = text;
    // Length is counted in UTF-16 units, not bytes. A text of exactly 17 units stays whole; one of
    // 18 is cut and gets three dots, so up to 20 units can be shown.
    if (platform::Utf16::Length(text) > summaryLimit) {
        // Cut at 17 units, or 16 where the 17th is the first half of a pair.
        shown = std::string(platform::Utf16::Prefix(text, summaryLimit)) + "...";
    }
    if (LockScreenContents* lock = lockScreen.Get()) WriteText(lock->summaryText, shown);
}

void PhoneMailController::SetOptionIcon(int connectionVal, int wifiVal, int batteryVal,
                                        int et_tVal) {
    PhoneCallOption::SetOptionIcon(connection.Get(), wifi.Get(), battery.Get(), et_t.Get(),
                                   connectionVal, wifiVal, batteryVal, et_tVal);
}

// Turns on the window but not the other screen that refers to it; mode 7 does that and keeps the
// window's own state, so the two calls can come in either order.
void PhoneMailController::PopSendMailWindow() {
    OtherScreenContents* other = otherScreen.Get();
    PhoneMailPopWindow* window = other ? other->sendMail.Get() : nullptr;
    if (!window) return;
    window->Owner()->SetActive(true);
    window->PopWindow();
}

void PhoneMailController::Clear() {
    for (platform::SceneObject* container : {MailParent(), DmParent()}) {
        if (!container) continue;
        for (platform::SceneObject* child : container->Children()) {
            // Only children that carry one of the two bubble components are destroyed, so fixed
            // objects that the scene keeps in a container survive a reset.
            if (child->GetComponent<MailContents>() || child->GetComponent<MailImageContents>()) {
                platform::SceneObject::Destroy(child);
            }
        }
    }
    threePointLeader = nullptr;
    if (LockScreenContents* lock = lockScreen.Get()) {
        WriteText(lock->nameText, "UNKNOWN");
        WriteText(lock->summaryText, "null");
    }
    if (MailScreenContents* mail = mailScreen.Get()) WriteText(mail->nameText, "UNKNOWN");
    phoneActive = false;
    // Leaves the face on the black screen, so the next ShowPhone shows black until a mode is
    // chosen.
    Switch(-1);
    if (PhoneAlphaMotion* m = phoneMotion.Get()) m->Clear();
}

platform::SceneObject* PhoneMailController::MailParent() const {
    const MailScreenContents* mail = mailScreen.Get();
    return mail ? mail->parent.Get() : nullptr;
}

platform::SceneObject* PhoneMailController::DmParent() const {
    const TidereachContents* app = tideReachScreen.Get();
    return app ? app->dmParent.Get() : nullptr;
}

bool PhoneMailController::SearchFileName(const std::string& fileName) {
    return PhoneMessageContentsDatabase::Find(fileName) != nullptr;
}

// With four icons, types 0 to 3 pick their own sprite, while 4 or -1 is logged and gets sprite 0.
// An empty list gives nullptr.
std::shared_ptr<platform::Sprite> PhoneMailController::Icon(IconType type) const {
    const auto index = static_cast<int32_t>(type);
    if (index >= 0 && static_cast<size_t>(index) < iconSprites.size()) {
        return iconSprites[static_cast<size_t>(index)];
    }
    // The dispatcher lets values below 0 through; they take the first sender's icon.
    Util::LogErr("PhoneMailController: no sender icon " + std::to_string(index) +
                 "; the first one is used");
    return iconSprites.empty() ? nullptr : iconSprites.front();
}

// One reference serves both threads, so a new mail bubble also removes an indicator that stands in
// the direct messages. Without an indicator this does nothing.
void PhoneMailController::RemoveLeader() {
    if (platform::SceneObject* leader = threePointLeader.Get()) {
        platform::SceneObject::Destroy(leader);
    }
    threePointLeader = nullptr;
}

// This and the three methods after it only fix the thread and whether the bubble moves; Add does
// the work.
void PhoneMailController::AddMail(IconType type, bool left, const std::string& fileName) {
    Add(Thread::Mail, true, type, left, fileName);
}

void PhoneMailController::AddMailNoMotion(IconType type, bool left, const std::string& fileName) {
    Add(Thread::Mail, false, type, left, fileName);
}

void PhoneMailController::AddDm(IconType type, bool left, const std::string& fileName) {
    Add(Thread::Dm, true, type, left, fileName);
}

void PhoneMailController::AddDmNoMotion(IconType type, bool left, const std::string& fileName) {
    Add(Thread::Dm, false, type, left, fileName);
}

// Even modes go to the mail thread and odd ones to the direct messages; 0 and 1 use the moving
// bubbles, 2 and 3 the still ones. Any other mode does nothing, and even the typing indicator
// stays.
void PhoneMailController::AddMessage(int mailMode, int32_t icon, bool left,
                                     const std::string& fileName) {
    const auto type = static_cast<IconType>(icon);
    switch (mailMode) {
        case 0:
            AddMail(type, left, fileName);
            break;
        case 1:
            AddDm(type, left, fileName);
            break;
        case 2:
            AddMailNoMotion(type, left, fileName);
            break;
        case 3:
            AddDmNoMotion(type, left, fileName);
            break;
        default:
            break;
    }
}

void PhoneMailController::Add(Thread thread, bool motion, IconType type, bool left,
                              const std::string& fileName) {
    // Done before any check, so the indicator goes away even when the message turns out to be
    // missing or its bubble cannot be made.
    RemoveLeader();
    const char* where = thread == Thread::Mail ? "mail" : "dm";
    // The picture name is special only for a moving mail bubble. In the direct messages or without
    // motion it is looked up in the database like any other name. The side is not passed on, as
    // there is a single picture template.
    if (thread == Thread::Mail && motion && fileName == mailImageName) {
        AddImage(type);
        return;
    }
    // Checked before anything is made, so an unknown name leaves no empty bubble in the thread; it
    // shows up only in the trace.
    if (!SearchFileName(fileName)) {
        if (StoryTrace::Enabled()) {
            StoryTrace::Write(std::string("phone bubble ") + where + " missing " + fileName);
        }
        return;
    }
    // Motion and side choose the template. Both threads share the four templates and differ only
    // in the container and the grey of the read mark.
    const platform::Template& prefab =
        motion ? (left ? leftMailTemplate : rightMailTemplate)
               : (left ? leftMailNoMotionTemplate : rightMailNoMotionTemplate);
    platform::SceneObject* container = thread == Thread::Mail ? MailParent() : DmParent();
    MailContents* bubble = prefab ? prefab.Instantiate<MailContents>(container) : nullptr;
    if (!bubble) {
        Util::LogErr(std::string("PhoneMailController: the bubble template \"") + prefab.Name() +
                     "\" could not be made");
        return;
    }
    // The product is cut to a whole number: 15 frames at a speedVal of 0.5 become 7. The factor is
    // applied once to the new instance, so a later change of speedVal leaves existing bubbles as
    // they are.
    bubble->frameTime = static_cast<int>(speedVal * static_cast<float>(bubble->frameTime));
    if (platform::Image* i = bubble->icon.Get()) i->SetSprite(Icon(type));
    bubble->SetTextMsg(fileName);
    // The read mark is dark in the mail thread (50 / 255, about 0.2) and light in the direct
    // messages (200 / 255, about 0.78).
    ReadMarkGrey(bubble->readIcon.Get(), (thread == Thread::Mail ? 50.0f : 200.0f) / 255.0f);
    if (StoryTrace::Enabled()) {
        StoryTrace::Write(std::string("phone bubble ") + where + (left ? " left" : " right") +
                          " icon " + std::to_string(static_cast<int32_t>(type)) + " " + fileName);
    }
}

// Unlike Add, this needs no database entry, sets no text and does not apply speedVal. The bubble
// always goes to the mail thread.
void PhoneMailController::AddImage(IconType type) {
    MailImageContents* bubble = mailImageTemplate
                                    ? mailImageTemplate.Instantiate<MailImageContents>(MailParent())
                                    : nullptr;
    if (!bubble) {
        Util::LogErr("PhoneMailController: the picture bubble template could not be made");
        return;
    }
    if (platform::Image* i = bubble->icon.Get()) i->SetSprite(Icon(type));
    ReadMarkGrey(bubble->readIcon.Get(), 50.0f / 255.0f);
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("phone bubble mail picture icon " +
                          std::to_string(static_cast<int32_t>(type)) + " " + mailImageName);
    }
}

void PhoneMailController::PopThreePointLeader(bool left) {
    PopLeader(Thread::Mail, left);
}

void PhoneMailController::PopDmThreePointLeader(bool left) {
    PopLeader(Thread::Dm, left);
}

void PhoneMailController::PopLeader(Thread thread, bool left) {
    // The old indicator goes first, so at most one is tracked; if the new one cannot be made, none
    // is left.
    RemoveLeader();
    const platform::Template& prefab = left ? threePointLeaderTemplate : threePointLeaderTemplate2;
    platform::SceneObject* container = thread == Thread::Mail ? MailParent() : DmParent();
    platform::SceneObject* leader = prefab ? prefab.Instantiate(container) : nullptr;
    if (!leader) {
        Util::LogErr("PhoneMailController: the typing indicator template could not be made");
        return;
    }
    // Kept so that the next bubble or indicator can remove this one.
    threePointLeader = leader;
    if (StoryTrace::Enabled()) {
        StoryTrace::Write(std::string("phone leader ") + (thread == Thread::Mail ? "mail" : "dm") +
                          (left ? " left" : " right"));
    }
}

// The strings are the keys the data is read by, so they must stay in step with it. The indicator
// reference is left out because it is set only at run time.
void PhoneMailController::Bind(platform::Binder& b) {
    b.Ref("phoneMotion", phoneMotion);
    b.Ref("lockScreen", lockScreen);
    b.Ref("mailScreen", mailScreen);
    b.Ref("tideReachScreen", tideReachScreen);
    b.Ref("otherScreen", otherScreen);
    b.Ref("header", header);
    b.Ref("blackBG", blackBG);
    b.Ref("connection", connection);
    b.Ref("wifi", wifi);
    b.Ref("battery", battery);
    b.Ref("et_t", et_t);
    b.Value("phoneBgSprites", phoneBgSprites);
    b.Value("leftMailTemplate", leftMailTemplate);
    b.Value("rightMailTemplate", rightMailTemplate);
    b.Value("leftMailNoMotionTemplate", leftMailNoMotionTemplate);
    b.Value("rightMailNoMotionTemplate", rightMailNoMotionTemplate);
    b.Value("threePointLeaderTemplate", threePointLeaderTemplate);
    b.Value("threePointLeaderTemplate2", threePointLeaderTemplate2);
    b.Value("mailImageTemplate", mailImageTemplate);
    b.Value("iconSprites", iconSprites);
}
