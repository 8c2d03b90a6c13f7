#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/script/base/ICommandReceiver.h"
#include "engine/script/base/Sk2.h"

// Turns the opcode stream into command objects for the interpreter. A "Com" opcode creates the
// object of its command, the "Arg" opcodes after it patch that object, and the object is
// committed to the list when the next command begins, so a fetched command is always complete.
// The parts of a message (speaker, voice, name variant) arrive before its text and travel with it.
class ScriptCommandBuffer final : public Tellmark::Base::Sk2::ICommandReceiver {
public:
    using Compare = Tellmark::Base::Sk2::Compare;
    using AdvMask = Tellmark::Base::Sk2::AdvMask;
    using MoveAnim = Tellmark::Base::Sk2::MoveAnim;
    using DrawEffect = Tellmark::Base::Sk2::DrawEffect;
    using MsgAlign = Tellmark::Base::Sk2::MsgAlign;
    using EmotionMode = Tellmark::Base::Sk2::EmotionMode;
    using Z = Tellmark::Base::Sk2::Z;
    using ComArg = Tellmark::Base::Sk2::ComArg;

    // The exact class of a command; the interpreter switches on it.
    enum class CommandType : int32_t {
        None,
        Achievement,
        Bg,
        Bg2,
        Bgm,
        Cast,
        Effect,
        EffectClear,
        Glossary,
        HideItem,
        Item,
        Jump,
        Mask,
        Message,
        MonoHAlign,
        Monologue,
        MonoReset,
        MonoRows,
        Movie,
        MsgOff,
        NameInput,
        Place,
        Se,
        SelectEnd,
        SelectMsg,
        SelectMsgLove,
        SelectStart,
        SeLoop,
        Set,
        SeVoice,
        TimedSelectEnd,
        TimedSelectMsg,
        TimedSelectStart,
        Wait,
        WaitMovie,
        WindowStyle,
    };
    static std::string_view CommandTypeName(CommandType type);

    // Argument records: details that argument opcodes add to a command.
    struct Voice {
        int32_t personNo = 0;
        int32_t voiceNo = 0;
    };
    struct Emotion {
        EmotionMode emo = EmotionMode::Normal;
    };
    struct Face {
        int32_t id = 0;
    };
    struct Parts {
        int32_t id = 0;
    };
    struct Position {
        int32_t x = 0;
        int32_t y = 0;
    };
    struct MoveX {
        int32_t value = 0;
        int32_t frame = 0;
        MoveAnim anim = MoveAnim::Undefined;
    };
    struct MoveY {
        int32_t value = 0;
        int32_t frame = 0;
        MoveAnim anim = MoveAnim::Undefined;
    };
    struct Scale {
        int32_t value = 0;
        int32_t frame = 0;
        MoveAnim anim = MoveAnim::Undefined;
    };
    struct VibeX {
        int32_t level = 0;
        int32_t frame = 0;
    };
    struct VibeY {
        int32_t level = 0;
        int32_t frame = 0;
    };
    struct SetZ {
        Z z = Z::Middle;
    };
    // Integer parameter of a named effect; id names the parameter in the effect-name list.
    struct Shader {
        int32_t id = 0;
        int32_t value = 0;
    };
    // Text parameter of a named effect.
    struct Text {
        int32_t id = 0;
        int32_t textID = 0;
    };
    // An effect argument is one of the two parameter records.
    using IEffectArgument = std::variant<Shader, Text>;

    class ICommand {
    public:
        virtual ~ICommand() = default;
        CommandType Type() const { return type; }

    protected:
        explicit ICommand(CommandType t) : type(t) {}

    private:
        CommandType type;
    };

    template <CommandType T>
    struct CommandOf : ICommand {
        static constexpr CommandType Kind = T;
        CommandOf() : ICommand(T) {}
    };

    // A command that shows a picture or a movie: where it stands, how it moves, scales and shakes.
    template <CommandType T>
    struct PlacedCommandOf : CommandOf<T> {
        std::optional<Position> position;
        std::optional<MoveX> moveX;
        std::optional<MoveY> moveY;
        std::optional<Scale> scale;
        std::optional<VibeX> vibeX;
        std::optional<VibeY> vibeY;
    };

    // The two background layers take the same command.
    template <CommandType T>
    struct BackgroundOf : PlacedCommandOf<T> {
        int32_t pictureID = 0;
        bool hide = false;
        int32_t frame = 60;
    };

    struct None : CommandOf<CommandType::None> {};
    struct Achievement : CommandOf<CommandType::Achievement> {
        int32_t achieveID = 0;
        int32_t stringID = 0;
    };
    struct Bg : BackgroundOf<CommandType::Bg> {};
    struct Bg2 : BackgroundOf<CommandType::Bg2> {};
    struct Bgm : CommandOf<CommandType::Bgm> {
        int32_t musicID = 0;
        bool stop = false;
        int32_t frame = 60;
        int32_t volume = 100;
    };
    struct Cast : CommandOf<CommandType::Cast> {
        int32_t bodyID = 0;
        std::optional<Face> face;
        std::optional<Parts> parts;
        bool hide = false;
        int32_t frame = 30;
        std::optional<Emotion> emotion;
        std::optional<SetZ> setZ;
        std::optional<Position> position;
        std::optional<MoveX> moveX;
        std::optional<MoveY> moveY;
        std::optional<VibeX> vibeX;
        std::optional<VibeY> vibeY;
    };
    struct Effect : CommandOf<CommandType::Effect> {
        int32_t effectID = 0;
        std::vector<IEffectArgument> arguments;
    };
    struct EffectClear : CommandOf<CommandType::EffectClear> {};
    struct Glossary : CommandOf<CommandType::Glossary> {
        int32_t glossID = 0;
        int32_t stringID = 0;
    };
    struct HideItem : CommandOf<CommandType::HideItem> {
        int32_t frame = 30;
    };
    struct Item : CommandOf<CommandType::Item> {
        int32_t pictureID = 0;
        int32_t textID = 0;
        int32_t frame = 30;
        std::optional<Position> position;
        std::optional<MoveX> moveX;
        std::optional<MoveY> moveY;
        bool noBlur = false;
    };
    struct Jump : CommandOf<CommandType::Jump> {
        int32_t labelID = 0;
        int32_t storageID = 0;
        Compare compare = Compare::None;
        int32_t value = 0;
    };
    struct Mask : CommandOf<CommandType::Mask> {
        AdvMask pattern = AdvMask::Undefined;
        bool fadeIn = false;
        int32_t frame = 60;
        bool noClear = false;
    };
    struct SeVoice : CommandOf<CommandType::SeVoice> {
        int32_t personNo = 0;
        int32_t voiceNo = 0;
    };
    struct Message : CommandOf<CommandType::Message> {
        bool voiceTextSkip = false;
        bool callPlayer = false;
        bool callNoPlayer = false;
        std::optional<SeVoice> seVoice;
        std::optional<Voice> voice;
        int32_t nameID = 0;
        int32_t textID = 0;
        bool animSkip = false;
    };
    struct MonoHAlign : CommandOf<CommandType::MonoHAlign> {
        MsgAlign align = MsgAlign::Left;
    };
    struct Monologue : CommandOf<CommandType::Monologue> {};
    struct MonoReset : CommandOf<CommandType::MonoReset> {};
    struct MonoRows : CommandOf<CommandType::MonoRows> {
        int32_t rows = 0;
        int32_t offsetY = 0;
    };
    struct Movie : PlacedCommandOf<CommandType::Movie> {
        int32_t movieID = 0;
        bool stop = false;
        int32_t frame = 60;
    };
    struct MsgOff : CommandOf<CommandType::MsgOff> {
        int32_t frame = 30;
    };
    struct NameInput : CommandOf<CommandType::NameInput> {};
    struct Place : CommandOf<CommandType::Place> {
        int32_t textID_1 = 0;
        int32_t textID_2 = 0;
    };
    struct Se : CommandOf<CommandType::Se> {
        int32_t soundID = 0;
        bool noClear = false;
        bool stop = false;
        int32_t frame = 0;
        int32_t volume = 100;
    };
    struct SelectEnd : CommandOf<CommandType::SelectEnd> {};
    struct SelectMsg : CommandOf<CommandType::SelectMsg> {
        int32_t textID = 0;
        int32_t labelID = 0;
    };
    struct SelectMsgLove : CommandOf<CommandType::SelectMsgLove> {
        int32_t textID = 0;
        int32_t labelID = 0;
        int32_t who = 0;
        int32_t value = 0;
    };
    struct SelectStart : CommandOf<CommandType::SelectStart> {};
    struct SeLoop : CommandOf<CommandType::SeLoop> {
        int32_t loopSoundID = 0;
        bool stop = false;
        int32_t frame = 0;
        int32_t volume = 100;
        bool noClear = false;
    };
    struct Set : CommandOf<CommandType::Set> {
        int32_t storageID = 0;
        int32_t value = 0;
    };
    struct TimedSelectEnd : CommandOf<CommandType::TimedSelectEnd> {};
    struct TimedSelectMsg : CommandOf<CommandType::TimedSelectMsg> {
        int32_t textID = 0;
        int32_t labelID = 0;
        int32_t delay = 0;
    };
    struct TimedSelectStart : CommandOf<CommandType::TimedSelectStart> {
        int32_t timeLimit = 0;
    };
    struct Wait : CommandOf<CommandType::Wait> {
        int32_t frame = 60;
    };
    struct WaitMovie : CommandOf<CommandType::WaitMovie> {};
    struct WindowStyle : CommandOf<CommandType::WindowStyle> {
        int32_t style = 0;
    };

    // The command as its exact class, or null when it is of another class.
    template <class T>
    static T* As(ICommand* command) {
        return command != nullptr && command->Type() == T::Kind ? static_cast<T*>(command)
                                                                : nullptr;
    }
    template <class T>
    static const T* As(const ICommand* command) {
        return command != nullptr && command->Type() == T::Kind ? static_cast<const T*>(command)
                                                                : nullptr;
    }

    using CommandPtr = std::shared_ptr<ICommand>;
    // Reads the next opcode into this buffer; false at the end of the script.
    using Source = std::function<bool()>;

    explicit ScriptCommandBuffer(Source next = {});

    // Where Fetch gets its opcodes from (the script reader's Next, through the asset registry).
    void SetSource(Source next) { source = std::move(next); }

    const std::vector<CommandPtr>& Buffer() const { return buffer; }
    const CommandPtr& CurrentFetching() const { return currentFetching; }
    const std::shared_ptr<Message>& TempMessage() const { return tempMessage; }

    // Commits the current command, if any, and makes `command` current.
    void Push(CommandPtr command);
    // The next committed command; reads one command ahead. At the end of the script it commits
    // the pending command and then answers None commands.
    CommandPtr Fetch();
    // Empties the list; the current command and the message in assembly stay.
    void Consume();
    // Empties the list and drops the current command; the message in assembly stays.
    void Clear();
    // Removes that very object (its first occurrence) from the list.
    void Remove(const ICommand* command);
    // Removes every one of those objects from the list, in one pass (the list of them is
    // sorted on the way).
    void RemoveAll(std::vector<const ICommand*>& commands);
    // After the read position moved: the command decoded behind the jump must never be committed.
    void OnJump(bool clearAll);
    // After a choice stops a skip: a half-read message or set is dropped.
    void OnSelect();

    // Whether any message, item, place, choice or effect text of the script named this text id
    // since the program started.
    static bool IsEntryTextID(int32_t textID);
    // Forgets every text id named so far, as a fresh program has it.
    static void ForgetEntryTextIDs();

    // Receiver operations.
    void BeforeReceiveCommand(ComArg command) override;
    void ComAchievement(int32_t achieveID, int32_t stringID) override;
    void ComAlphaMovie(int32_t movieID) override;
    void ComBg(int32_t pictureID) override;
    void ComBg2(int32_t pictureID) override;
    void ComBgm(int32_t musicID) override;
    void ComCallPlayer() override;
    void ComCallNoPlayer() override;
    void ComCast(int32_t bodyID) override;
    void ComEffect(int32_t effectID) override;
    void ComEffectClear() override;
    void ComGlossary(int32_t glossID, int32_t stringID) override;
    void ComItem(int32_t pictureID, int32_t textID) override;
    void ComHideItem() override;
    void ComJump(int32_t labelID, int32_t storageID, Compare compare, int32_t value) override;
    void ComMask(AdvMask pattern) override;
    void ComMessage(int32_t textID) override;
    void ComMonologue() override;
    void ComMonoReset() override;
    void ComMonoRows(int32_t rows, int32_t offsetY) override;
    void ComMonoHAlign(MsgAlign align) override;
    void ComMovie(int32_t movieID) override;
    void ComMsgOff(int32_t frame) override;
    void ComName(int32_t nameID) override;
    void ComNameInput() override;
    void ComPlace(int32_t textID_1, int32_t textID_2) override;
    void ComPhoneShow() override;
    void ComPhoneDismiss() override;
    void ComPhoneMe(int32_t me) override;
    void ComSe(int32_t soundID) override;
    void ComSelectEnd() override;
    void ComSelectMsg(int32_t textID, int32_t labelID) override;
    void ComSelectMsgLove(int32_t who, int32_t value, int32_t textID, int32_t labelID) override;
    void ComSelectStart() override;
    void ComTimedSelectEnd() override;
    void ComTimedSelectMsg(int32_t textID, int32_t labelID, int32_t delay) override;
    void ComTimedSelectStart(int32_t timeLimit) override;
    void ComSeLoop(int32_t loopSoundID) override;
    void ComSet(int32_t storageID, int32_t value) override;
    void ComSeVoice(int32_t personNo, int32_t voiceNo) override;
    void ComSwitchView() override;
    void ComVoice(int32_t personNo, int32_t voiceNo) override;
    void ComVoiceTextSkip() override;
    void ComUniqExtra(int32_t no) override;
    void ComWindowStyle(int32_t style) override;
    void ComWait(int32_t frame) override;
    void ComWaitAnim() override;
    void ComWaitMovie() override;
    void ArgAlpha(int32_t value) override;
    void ArgCenter(int32_t x, int32_t y) override;
    void ArgCutIn() override;
    void ArgCutOut() override;
    void ArgEffect(DrawEffect effect) override;
    void ArgEmotion(EmotionMode emotion) override;
    void ArgFace(int32_t number) override;
    void ArgFrame(int32_t frame) override;
    void ArgFadeOut() override;
    void ArgFadeIn() override;
    void ArgMoveX(int32_t value, int32_t frame, MoveAnim anim) override;
    void ArgMoveY(int32_t value, int32_t frame, MoveAnim anim) override;
    void ArgNoClear() override;
    void ArgNoWait() override;
    void ArgParts(int32_t bodyID) override;
    void ArgPos(int32_t x, int32_t y) override;
    void ArgRgb(int32_t r, int32_t g, int32_t b) override;
    void ArgScale(int32_t value, int32_t frame, MoveAnim anim) override;
    void ArgSetZ(Z z) override;
    void ArgShader(int32_t effectID, int32_t value) override;
    void ArgStop() override;
    void ArgText(int32_t effectID, int32_t textID) override;
    void ArgVibeX(int32_t level, int32_t frame) override;
    void ArgVibeY(int32_t level, int32_t frame) override;
    void ArgVolume(int32_t value) override;

private:
    template <class T>
    T& Begin();
    Message& MessageInAssembly();
    [[noreturn]] void Refuse(std::string_view operation) const;
    static void RegisterTextID(int32_t textID);

    Source source;
    std::vector<CommandPtr> buffer;
    CommandPtr currentFetching;
    bool pushed = false;
    std::shared_ptr<Message> tempMessage;
};
