/*
 * Tests how decoded script opcodes are assembled into commands. In Feed, Fetch on the buffer pulls
 * through a source function, the reader decodes the next opcode, and the reader calls back into
 * the buffer as its receiver. A command stays pending in CurrentFetching while arguments can still
 * patch it and moves to the Buffer list once a following command begins or the body ends. Message
 * parts gather separately in TempMessage until the message opcode arrives. The last tests call the
 * buffer's opcode methods directly, without a reader, to check the list operations and the
 * process-wide set of text ids.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ScriptFixtures.h"
#include "engine/script/ScriptCommandBuffer.h"
#include "engine/script/base/NotSupportedException.h"
#include "engine/script/decoder/BinReader.h"

using Tellmark::Base::NotSupportedException;
using Tellmark::Decoder::Sk2::BinReader;
using Buf = ScriptCommandBuffer;
using Type = Buf::CommandType;

namespace {

// A command buffer fed by the player's reader from a compiled source.
struct Feed {
    // Only the compiled script is kept; the text file and name lists are dropped, so tests built
    // on Feed see text ids and never the texts. A source that does not compile throws here, before
    // any reader exists.
    explicit Feed(std::string_view source) : Feed(ScriptFixtures::Compile(source).script) {}
    explicit Feed(std::vector<uint8_t> script) {
        // A rejected container would otherwise look like an empty script, because Next answers
        // false and the test would fail far from the cause.
        if (!reader.Ready(std::move(script))) throw std::runtime_error("script rejected");
        reader.Receiver = &buffer;
        // Fetch calls this whenever it needs another opcode. The receiver is set first, so the
        // first decoded opcode already has somewhere to go.
        buffer.SetSource([this] { return reader.Next(); });
    }
    // Both the receiver pointer and the captured this refer to this very object; a copy would go
    // on driving the original's reader and buffer.
    Feed(const Feed&) = delete;

    // Fetches one command and insists on its class. The returned reference points into the command
    // itself, not into a copy. Some tests read an earlier reference after a later fetch; by then
    // last has moved on, and only the buffer's list still holds that command, so it must not be
    // consumed in between.
    template <class T>
    const T& FetchAs() {
        // Stored in a member so that the reference outlives this call.
        last = buffer.Fetch();
        const T* c = Buf::As<T>(last.get());
        // A command of another class ends the test with the name of what did arrive, instead of
        // dereferencing null.
        if (c == nullptr) {
            throw std::runtime_error("fetched " + std::string(Buf::CommandTypeName(last->Type())));
        }
        return *c;
    }

    // Declared before buffer and so destroyed after it, which keeps the reader alive for as long
    // as the buffer's source function can refer to it.
    BinReader reader;
    Buf buffer;
    Buf::CommandPtr last;
};

}  // namespace

// The frame argument follows its command in the stream, so Fetch cannot hand out the picture until
// it has seen the wait opcode. That is why the wait is already pending when the picture is
// returned.
TEST(ScriptCommandBuffer, ACommandIsCommittedWhenTheNextOneBegins) {
    Feed f("*a\nbg 5 frame=20\nwait 30\n");
    const auto& bg = f.FetchAs<Buf::Bg>();
    EXPECT_EQ(bg.pictureID, 5);
    EXPECT_EQ(bg.frame, 20);
    EXPECT_FALSE(bg.hide);
    EXPECT_FALSE(bg.position.has_value());
    ASSERT_TRUE(f.buffer.CurrentFetching());
    EXPECT_EQ(f.buffer.CurrentFetching()->Type(), Type::Wait);
    // Fetching does not take a command off the list: the picture is still there, and the pending
    // wait is not counted.
    EXPECT_EQ(f.buffer.Buffer().size(), 1u);
}

// Name, voice and player parts come before the ComMessage they belong to. Each message must take
// the parts gathered since the previous one and leave nothing behind for the next.
TEST(ScriptCommandBuffer, MessagePartsTravelWithTheirText) {
    Feed f(
        "*a\n"
        "op ComName 3\nop ComVoice 1 7\nop ComMessage 42\n"
        // Parts in another order, all of them, with a voice played as a sound effect.
        "op ComVoiceTextSkip\nop ComCallNoPlayer\nop ComSeVoice 4 5\nop ComName 2\n"
        "op ComMessage 43\n"
        // A voice as sound effect with no message begun is a command of its own.
        "op ComSeVoice 2 4\nop ComCallPlayer\nop ComMessage 44\n"
        "wait 10\n");
    const auto& m = f.FetchAs<Buf::Message>();
    EXPECT_EQ(m.nameID, 3);
    ASSERT_TRUE(m.voice.has_value());
    EXPECT_EQ(m.voice->personNo, 1);
    EXPECT_EQ(m.voice->voiceNo, 7);
    EXPECT_EQ(m.textID, 42);
    // The parts written after ComMessage 42 belong to 43, so none of them may show up here
    // although the reader has passed on to them.
    EXPECT_FALSE(m.seVoice.has_value());
    EXPECT_FALSE(m.callPlayer || m.callNoPlayer || m.voiceTextSkip);

    const auto& m2 = f.FetchAs<Buf::Message>();
    EXPECT_TRUE(m2.voiceTextSkip);
    EXPECT_TRUE(m2.callNoPlayer);
    EXPECT_FALSE(m2.callPlayer);
    EXPECT_EQ(m2.nameID, 2);
    // ComVoiceTextSkip had already begun the message, so the ComSeVoice after it became a part.
    // Compare the ComSeVoice in the last group, which has nothing to join.
    ASSERT_TRUE(m2.seVoice.has_value());
    EXPECT_EQ(m2.seVoice->personNo, 4);
    EXPECT_EQ(m2.seVoice->voiceNo, 5);
    // Voice 1 7 went out with the first message and must not be carried over.
    EXPECT_FALSE(m2.voice.has_value());

    const auto& se = f.FetchAs<Buf::SeVoice>();
    EXPECT_EQ(se.personNo, 2);
    EXPECT_EQ(se.voiceNo, 4);
    const auto& m3 = f.FetchAs<Buf::Message>();
    EXPECT_TRUE(m3.callPlayer);
    // The sound effect was issued as its own command, so the message behind it must not repeat it.
    EXPECT_FALSE(m3.seVoice.has_value());
    EXPECT_EQ(m3.textID, 44);
}

TEST(ScriptCommandBuffer, CompiledMessagesCarrySpeakerVoiceAndVariant) {
    Feed f(
        "*a\n"
        "declare name Narrator Vardek\n"
        "[Vardek] voice=3,12 player \"Hello, Orlen.\"\n"
        "msg \"Hello, you.\" name=Vardek voice=3,13 noplayer\n"
        "\"A bell rings.\" sevoice=99,1\n"
        "wait 1\n");
    const auto& a = f.FetchAs<Buf::Message>();
    // Names are numbered from 1 in the order of the declare line: Narrator is 1 and Vardek is 2.
    // The bracket form and the name= form must lead to the same id.
    EXPECT_EQ(a.nameID, 2);
    EXPECT_TRUE(a.callPlayer);
    EXPECT_EQ(a.voice->voiceNo, 12);
    const auto& b = f.FetchAs<Buf::Message>();
    EXPECT_EQ(b.nameID, 2);
    EXPECT_TRUE(b.callNoPlayer);
    // The two different texts get consecutive ids, which shows that the compiler numbers them in
    // order of appearance.
    EXPECT_EQ(b.textID, a.textID + 1);
    // A sound-effect voice on a message without other parts still joins it.
    const auto& c = f.FetchAs<Buf::Message>();
    // Zero stands for a message without a speaker. In the test above a ComSeVoice with nothing
    // begun was a command of its own, so the compiled form has to keep the two together.
    EXPECT_EQ(c.nameID, 0);
    ASSERT_TRUE(c.seVoice.has_value());
    EXPECT_EQ(c.seVoice->personNo, 99);
}

// Runs the full cross product, 36 ways to begin against 25 arguments, which makes 900 small
// scripts. A new command class or argument opcode is covered only once it has a row in the
// matching table; a class missing from an argument's set is expected to refuse it.
TEST(ScriptCommandBuffer, ArgumentOpcodesPatchOnlyTheCommandsTheyFit) {
    // Every command class, begun by its opcode.
    const std::vector<std::pair<Type, std::string>> commands = {
        {Type::None, ""},
        {Type::Achievement, "op ComAchievement 1 1"},
        {Type::Bg, "op ComBg 1"},
        {Type::Bg2, "op ComBg2 1"},
        {Type::Bgm, "op ComBgm 1"},
        {Type::Cast, "op ComCast 1"},
        {Type::Effect, "op ComEffect 1"},
        {Type::EffectClear, "op ComEffectClear"},
        {Type::Glossary, "op ComGlossary 1 1"},
        {Type::HideItem, "op ComHideItem"},
        {Type::Item, "op ComItem 1 1"},
        {Type::Jump, "op ComJump 1 0 0 0"},
        {Type::Mask, "op ComMask 1"},
        {Type::Message, "op ComMessage 1"},
        {Type::MonoHAlign, "op ComMonoHAlign 1"},
        {Type::Monologue, "op ComMonologue"},
        {Type::MonoReset, "op ComMonoReset"},
        {Type::MonoRows, "op ComMonoRows 1 1"},
        {Type::Movie, "op ComMovie 1"},
        {Type::MsgOff, "op ComMsgOff 1"},
        {Type::NameInput, "op ComNameInput"},
        {Type::Place, "op ComPlace 1 1"},
        {Type::Se, "op ComSe 1"},
        {Type::SelectEnd, "op ComSelectEnd"},
        {Type::SelectMsg, "op ComSelectMsg 1 1"},
        {Type::SelectMsgLove, "op ComSelectMsgLove 1 1 1 1"},
        {Type::SelectStart, "op ComSelectStart"},
        {Type::SeLoop, "op ComSeLoop 1"},
        {Type::Set, "op ComSet 1 1"},
        {Type::SeVoice, "op ComSeVoice 1 1"},
        {Type::TimedSelectEnd, "op ComTimedSelectEnd"},
        {Type::TimedSelectMsg, "op ComTimedSelectMsg 1 1 1"},
        {Type::TimedSelectStart, "op ComTimedSelectStart 1"},
        {Type::Wait, "op ComWait 1"},
        {Type::WaitMovie, "op ComWaitMovie"},
        {Type::WindowStyle, "op ComWindowStyle 1"},
    };
    using T = Type;
    // Each argument with the set of classes that accept it. Type::None is in no set, so an
    // argument with no command before it must be refused too.
    const std::vector<std::pair<std::string, std::set<Type>>> arguments = {
        {"op ArgCutOut", {T::Cast, T::Bg, T::Bg2, T::Movie}},
        {"op ArgEmo 1", {T::Cast}},
        {"op ArgFace 1", {T::Cast}},
        {"op ArgFadeIn", {T::Mask}},
        {"op ArgFadeOut", {T::Mask}},
        {"op ArgFrame 1",
         {T::Bgm, T::Se, T::SeLoop, T::Cast, T::Mask, T::Movie, T::Bg, T::Bg2, T::Item}},
        {"op ArgMoveX 1 1 1", {T::Cast, T::Movie, T::Bg, T::Bg2, T::Item}},
        {"op ArgMoveY 1 1 1", {T::Cast, T::Movie, T::Bg, T::Bg2, T::Item}},
        {"op ArgNoClear", {T::Mask, T::Item, T::Se, T::SeLoop}},
        {"op ArgParts 1", {T::Cast}},
        {"op ArgPos 1 1", {T::Cast, T::Movie, T::Bg, T::Bg2, T::Item}},
        {"op ArgScale 1 1 1", {T::Movie, T::Bg, T::Bg2}},
        {"op ArgSetZ 1", {T::Cast}},
        {"op ArgShader 1 1", {T::Effect}},
        {"op ArgText 1 1", {T::Effect}},
        {"op ArgStop", {T::Bgm, T::Se, T::SeLoop}},
        {"op ArgVibeX 1 1", {T::Cast, T::Bg, T::Bg2, T::Movie}},
        {"op ArgVibeY 1 1", {T::Cast, T::Bg, T::Bg2, T::Movie}},
        {"op ArgVolume 1", {T::Bgm, T::Se, T::SeLoop}},
        // Refused whatever precedes them.
        {"op ArgAlpha 1", {}},
        {"op ArgCenter 1 1", {}},
        {"op ArgCutIn", {}},
        {"op ArgEffect 1", {}},
        {"op ArgNoWait", {}},
        {"op ArgRgb 1 1 1", {}},
    };
    for (const auto& [argument, accepted] : arguments) {
        for (const auto& [type, begin] : commands) {
            // A fresh Feed for each pair keeps a refusal from leaking into the next one. The
            // closing wait commits the command under test: ArgFace after ComCast makes Fetch
            // return the cast, while ArgFace after ComBg makes it throw before the wait is
            // reached.
            Feed f("*a\n" + begin + "\n" + argument + "\nop ComWait 1\n");
            const bool ok = accepted.count(type) != 0;
            if (ok) {
                EXPECT_NO_THROW(f.buffer.Fetch()) << argument << " after " << begin;
            } else {
                EXPECT_THROW(f.buffer.Fetch(), NotSupportedException)
                    << argument << " after " << (begin.empty() ? "nothing" : begin);
            }
        }
    }
}

// Each case compiles one source line and checks the command that comes out, so it covers the
// compiler's keywords, the encoding and the buffer's fields together. Options left out of a line
// show the value a command has without them.
TEST(ScriptCommandBuffer, ArgumentsFillTheirFields) {
    struct Case {
        const char* source;
        std::function<void(const Buf::ICommand&)> check;
    };
    // The tag argument only carries the wanted class, since a lambda of this form cannot be given
    // template arguments in a readable way. Callers pass a null pointer and it is never
    // dereferenced.
    auto as = [](const Buf::ICommand& c, auto* tag) -> const auto& {
        using C = std::remove_pointer_t<decltype(tag)>;
        const C* p = Buf::As<C>(&c);
        if (p == nullptr) throw std::runtime_error("wrong class");
        return *p;
    };
    const Case cases[] = {
        {"cast 4 face=2 parts=9 emotion=talking z=back hide frame=12 pos=-3,4 movex=5,6,equal "
         "movey=7,8 vibex=9,10 vibey=11,12",
         [&](const Buf::ICommand& c) {
             const auto& x = as(c, (Buf::Cast*)nullptr);
             EXPECT_EQ(x.bodyID, 4);
             EXPECT_EQ(x.face->id, 2);
             EXPECT_EQ(x.parts->id, 9);
             EXPECT_EQ(x.emotion->emo, Buf::EmotionMode::KeepTalking);
             EXPECT_EQ(x.setZ->z, Buf::Z::Back);
             EXPECT_TRUE(x.hide);
             EXPECT_EQ(x.frame, 12);
             // Coordinates are signed, so -3 has to survive the encoding as well as the positive
             // 4.
             EXPECT_EQ(x.position->x, -3);
             EXPECT_EQ(x.position->y, 4);
             EXPECT_EQ(x.moveX->value, 5);
             EXPECT_EQ(x.moveX->frame, 6);
             EXPECT_EQ(x.moveX->anim, Buf::MoveAnim::Equal);
             // The movey option gives only value and frame. The missing third part becomes
             // Undefined, not the Equal of the movex before it.
             EXPECT_EQ(x.moveY->anim, Buf::MoveAnim::Undefined);
             EXPECT_EQ(x.vibeX->level, 9);
             EXPECT_EQ(x.vibeY->frame, 12);
         }},
        {"movie 3 stop scale=150,20,rapidslow",
         [&](const Buf::ICommand& c) {
             const auto& x = as(c, (Buf::Movie*)nullptr);
             EXPECT_TRUE(x.stop);
             // No frame= was written, so this 60 is the movie's default. The defaults differ by
             // class: 30 for an item, 0 for a sound effect and 60 for music, as the cases below
             // show.
             EXPECT_EQ(x.frame, 60);
             EXPECT_EQ(x.scale->value, 150);
             EXPECT_EQ(x.scale->anim, Buf::MoveAnim::Rapidslow);
         }},
        {"mask red fadein frame=15 noclear",
         [&](const Buf::ICommand& c) {
             const auto& x = as(c, (Buf::Mask*)nullptr);
             EXPECT_EQ(x.pattern, Buf::AdvMask::Red);
             EXPECT_TRUE(x.fadeIn);
             EXPECT_TRUE(x.noClear);
             EXPECT_EQ(x.frame, 15);
         }},
        {"mask fadein fadeout",
         [&](const Buf::ICommand& c) { EXPECT_FALSE(as(c, (Buf::Mask*)nullptr).fadeIn); }},
        {"item 2 \"a key\" noblur",
         [&](const Buf::ICommand& c) {
             const auto& x = as(c, (Buf::Item*)nullptr);
             EXPECT_TRUE(x.noBlur);
             // Text ids start at 1, and "a key" is the only text in this source.
             EXPECT_EQ(x.textID, 1);
             EXPECT_EQ(x.frame, 30);
         }},
        {"se 1 noclear stop volume=40",
         [&](const Buf::ICommand& c) {
             const auto& x = as(c, (Buf::Se*)nullptr);
             EXPECT_TRUE(x.noClear && x.stop);
             EXPECT_EQ(x.volume, 40);
             EXPECT_EQ(x.frame, 0);
         }},
        {"bgm 1",
         [&](const Buf::ICommand& c) {
             const auto& x = as(c, (Buf::Bgm*)nullptr);
             EXPECT_EQ(x.volume, 100);
             EXPECT_EQ(x.frame, 60);
         }},
        {"effect 5 mode=2 main=\"News\" value=-40",
         [&](const Buf::ICommand& c) {
             const auto& x = as(c, (Buf::Effect*)nullptr);
             EXPECT_EQ(x.effectID, 5);
             // Numbers and texts share one list in the order written, here Shader, Text, Shader.
             // The size is asserted first because the lines below index the list without a check.
             ASSERT_EQ(x.arguments.size(), 3u);
             // Parameter names follow the effect names in the same list: "mode" is id 1 here
             // because the effect was given by its number.
             const auto& mode = std::get<Buf::Shader>(x.arguments[0]);
             EXPECT_EQ(mode.id, 1);
             EXPECT_EQ(mode.value, 2);
             const auto& text = std::get<Buf::Text>(x.arguments[1]);
             EXPECT_EQ(text.id, 2);
             EXPECT_EQ(text.textID, 1);
             EXPECT_EQ(std::get<Buf::Shader>(x.arguments[2]).value, -40);
         }},
        {"jump 3 if route == -2",
         [&](const Buf::ICommand& c) {
             const auto& x = as(c, (Buf::Jump*)nullptr);
             // A target given as a number is used as the label id as it stands; this source has
             // only one label, and the jump is decoded without being followed.
             EXPECT_EQ(x.labelID, 3);
             // The first storage name in the source, route, gets id 1.
             EXPECT_EQ(x.storageID, 1);
             EXPECT_EQ(x.compare, Buf::Compare::Equal);
             EXPECT_EQ(x.value, -2);
         }},
        {"monoalign right",
         [&](const Buf::ICommand& c) {
             EXPECT_EQ(as(c, (Buf::MonoHAlign*)nullptr).align, Buf::MsgAlign::Right);
         }},
    };
    for (const auto& c : cases) {
        // The wait is needed for nothing but to commit the command in front of it.
        Feed f(std::string("*a\n") + c.source + "\nwait 1\n");
        // Held in a local so that the references taken inside check stay valid until it returns.
        const auto command = f.buffer.Fetch();
        SCOPED_TRACE(c.source);
        c.check(*command);
    }
}

// An opcode the player does not support must raise an error without losing the command before it
// or the place in the stream, so that a caller can catch the error and keep fetching.
TEST(ScriptCommandBuffer, RefusedOpcodesRaiseAndReadingGoesOnBehindThem) {
    const char* refused[] = {
        "op ComAlphaMovie 3",  "op ComPhoneShow",   "op ComPhoneDismiss", "op ComPhoneMe -2",
        "op SwitchView",       "op ComUniqExtra 9", "op ComWaitAnim",     "op ArgAlpha 50",
        "op ArgCenter 1 -1",   "op ArgCutIn",       "op ArgEffect 2",     "op ArgNoWait",
        "op ArgRgb 255 0 128",
    };
    for (const char* op : refused) {
        Feed f(std::string("*a\nbg 7\n") + op + "\nwait 9\n");
        // The picture was begun but not yet returned when the refused opcode threw, so it is still
        // owed to the next Fetch.
        EXPECT_THROW(f.buffer.Fetch(), NotSupportedException) << op;
        // The opcode and its arguments were consumed: the stream goes on with the wait.
        EXPECT_EQ(f.FetchAs<Buf::Bg>().pictureID, 7) << op;
        // If the arguments had been left unread, the 255 0 128 of ArgRgb, for example, would now
        // be decoded as opcodes instead of this wait.
        EXPECT_EQ(f.FetchAs<Buf::Wait>().frame, 9) << op;
        EXPECT_EQ(f.buffer.Fetch()->Type(), Type::None) << op;
    }
}

TEST(ScriptCommandBuffer, TheEndOfTheBodyCommitsThePendingCommandThenAnswersNone) {
    Feed f("*a\nbg 1\nwait 2\n");
    f.FetchAs<Buf::Bg>();
    // No command follows this wait, so it is the end of the body that commits it.
    EXPECT_EQ(f.FetchAs<Buf::Wait>().frame, 2);
    const auto none1 = f.buffer.Fetch();
    const auto none2 = f.buffer.Fetch();
    EXPECT_EQ(none1->Type(), Type::None);
    EXPECT_EQ(none2->Type(), Type::None);
    // Each call past the end makes a new None command. Both are held here, so different pointers
    // do mean different objects.
    EXPECT_NE(none1, none2);
}

// The jump is only returned once the picture behind it has begun, so by the time the jump can be
// carried out a command that must not run is already pending.
TEST(ScriptCommandBuffer, AJumpDropsTheCommandDecodedBehindIt) {
    Feed f("*a\njump 2\nbg 1\n*b\nwait 5\nwait 6\n");
    EXPECT_EQ(f.FetchAs<Buf::Jump>().labelID, 2);
    ASSERT_EQ(f.buffer.CurrentFetching()->Type(), Type::Bg);
    // What the interpreter does with the jump.
    f.reader.Jump(1);
    // With false only the pending picture is dropped, and the jump itself stays in the list.
    f.buffer.OnJump(false);
    EXPECT_FALSE(f.buffer.CurrentFetching());
    EXPECT_EQ(f.buffer.Buffer().size(), 1u);
    EXPECT_EQ(f.FetchAs<Buf::Wait>().frame, 5);
    EXPECT_EQ(f.buffer.Buffer().size(), 2u);
    // With true the list is emptied too, along with the pending wait 6.
    f.buffer.OnJump(true);
    EXPECT_TRUE(f.buffer.Buffer().empty());
    EXPECT_FALSE(f.buffer.CurrentFetching());
}

// Starting at entry 1, the first command is returned only because the opcode in entry 2 begins the
// next one. A reader that stopped at the border between entries would give a different second
// result.
TEST(ScriptCommandBuffer, ReadingRunsOnFromOneLabelIntoTheNext) {
    Feed f(ScriptFixtures::ScriptFile({{0x0B}, {0x0C}, {0x1D}}));
    f.reader.Jump(1);
    EXPECT_EQ(f.buffer.Fetch()->Type(), Type::MonoReset);
    EXPECT_EQ(f.buffer.Fetch()->Type(), Type::WaitMovie);
}

TEST(ScriptCommandBuffer, ListOperationsKeepWhatTheyPromise) {
    Buf b;
    b.ComBg(1);
    // Starts a message in assembly beside the pending picture and does not commit it; only the
    // wait below does.
    b.ComName(3);
    b.ComWait(4);  // commits the picture
    ASSERT_EQ(b.Buffer().size(), 1u);

    // Consume empties the committed list and leaves both the pending wait and the message in
    // assembly alone.
    b.Consume();
    EXPECT_TRUE(b.Buffer().empty());
    EXPECT_EQ(b.CurrentFetching()->Type(), Type::Wait);
    ASSERT_TRUE(b.TempMessage());

    b.Clear();
    EXPECT_FALSE(b.CurrentFetching());
    // The message in assembly survives and completes with its speaker.
    b.ComMessage(8);
    // Commits the message and becomes the pending command itself, which is the half-read set that
    // OnSelect drops below.
    b.ComSet(1, 2);
    ASSERT_EQ(b.Buffer().size(), 1u);
    const auto* message = Buf::As<Buf::Message>(b.Buffer()[0].get());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->nameID, 3);
    EXPECT_FALSE(b.TempMessage());

    // A choice end drops a half-read set or message, nothing else.
    b.OnSelect();
    EXPECT_FALSE(b.CurrentFetching());
    b.ComBg(2);
    b.OnSelect();
    EXPECT_EQ(b.CurrentFetching()->Type(), Type::Bg);

    b.ComWait(1);
    b.ComWait(2);
    b.ComWait(3);
    // Each new wait commits the command before it, so the list holds the message, picture 2, wait
    // 1 and wait 2, with wait 3 still pending.
    ASSERT_EQ(b.Buffer().size(), 4u);
    // Index 2 is wait 1. Once it is removed, wait 2 moves up into its place.
    const Buf::ICommand* second = b.Buffer()[2].get();
    b.Remove(second);
    ASSERT_EQ(b.Buffer().size(), 3u);
    EXPECT_EQ(Buf::As<Buf::Wait>(b.Buffer()[2].get())->frame, 2);
    // Removing a command that is no longer listed changes nothing.
    b.Remove(second);
    EXPECT_EQ(b.Buffer().size(), 3u);
}

// The set belongs to the class and outlives every buffer, so ids registered by earlier tests are
// still in it. The high numbers keep clear of the small ids used by the other sources here, which
// could otherwise decide a result.
TEST(ScriptCommandBuffer, TextIdsNamedByTheScriptAreRemembered) {
    Buf b;
    b.ComMessage(900001);
    b.ComItem(1, 900002);
    // Both arguments of ComPlace are text ids, whereas ComSelectMsgLove names its text only in the
    // third.
    b.ComPlace(900003, 900004);
    b.ComSelectMsg(900005, 1);
    b.ComSelectMsgLove(1, 1, 900006, 1);
    b.ComTimedSelectMsg(900007, 1, 1);
    b.ComEffect(1);
    b.ArgText(1, 900008);
    b.ComMessage(-5);
    // The text of a refused argument is registered before it is refused.
    b.ComWait(1);
    EXPECT_THROW(b.ArgText(1, 900009), NotSupportedException);
    // A speaker or an effect's integer parameter names no text.
    b.ComName(900010);
    b.ComEffect(1);
    b.ArgShader(1, 900011);
    // The range ends with 900009, the id from the refused ArgText, and stops short of 900010 and
    // 900011, which were passed where no text is meant.
    for (int32_t id = 900001; id <= 900009; ++id)
        EXPECT_TRUE(Buf::IsEntryTextID(id)) << id;
    EXPECT_TRUE(Buf::IsEntryTextID(-5));
    EXPECT_FALSE(Buf::IsEntryTextID(900010));
    EXPECT_FALSE(Buf::IsEntryTextID(900011));
    EXPECT_FALSE(Buf::IsEntryTextID(-6));
    // A second buffer sees the same run-wide set.
    EXPECT_TRUE(Buf::IsEntryTextID(900001));
}
