/*
 * Collects script commands and hands them out one at a time, once their arguments have arrived.
 * Begin pushes a new command into currentFetching, Arg calls patch it there, and the next push
 * moves it to the buffer, where Fetch returns it. Fetch drives the source until a command has been
 * released this way. Message parts such as name and voice gather in tempMessage and are pushed as
 * one command by ComMessage. Text ids met on the way go into a record shared by all buffers, which
 * IsEntryTextID reads.
 */
#include "engine/script/ScriptCommandBuffer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_set>

#include "engine/script/base/NotSupportedException.h"

namespace {

using Buf = ScriptCommandBuffer;

// Applies `patch` to the current command when it is of one of the classes Ts; false otherwise.
template <class... Ts, class F>
bool PatchOneOf(Buf::ICommand* current, F&& patch) {
    // The fold stops at the first class that matches, so the patch runs at most once. It is
    // compiled for every class in Ts, though, so each listed class must have the field that the
    // patch writes.
    return ((Buf::As<Ts>(current) != nullptr ? (patch(*Buf::As<Ts>(current)), true) : false) ||
            ...);
}

// Text ids named by the script. Ids are small and dense, so a bit set holds them without an
// allocation per id; the rare id beyond its reach (a damaged file) goes to a hash set.
constexpr int32_t kDenseTextIDs = 1 << 22;
// Bit textID % 64 of word textID / 64 stands for one id. The record belongs to no single buffer
// and lasts until ForgetEntryTextIDs.
std::vector<uint64_t> gEntryTextBits;
// Negative ids land here too, as they cannot index the bit set.
std::unordered_set<int32_t> gEntryTextOthers;

}  // namespace

std::string_view ScriptCommandBuffer::CommandTypeName(CommandType type) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new type without a name.
    switch (type) {
        case CommandType::None:
            return "None";
        case CommandType::Achievement:
            return "Achievement";
        case CommandType::Bg:
            return "Bg";
        case CommandType::Bg2:
            return "Bg2";
        case CommandType::Bgm:
            return "Bgm";
        case CommandType::Cast:
            return "Cast";
        case CommandType::Effect:
            return "Effect";
        case CommandType::EffectClear:
            return "EffectClear";
        case CommandType::Glossary:
            return "Glossary";
        case CommandType::HideItem:
            return "HideItem";
        case CommandType::Item:
            return "Item";
        case CommandType::Jump:
            return "Jump";
        case CommandType::Mask:
            return "Mask";
        case CommandType::Message:
            return "Message";
        case CommandType::MonoHAlign:
            return "MonoHAlign";
        case CommandType::Monologue:
            return "Monologue";
        case CommandType::MonoReset:
            return "MonoReset";
        case CommandType::MonoRows:
            return "MonoRows";
        case CommandType::Movie:
            return "Movie";
        case CommandType::MsgOff:
            return "MsgOff";
        case CommandType::NameInput:
            return "NameInput";
        case CommandType::Place:
            return "Place";
        case CommandType::Se:
            return "Se";
        case CommandType::SelectEnd:
            return "SelectEnd";
        case CommandType::SelectMsg:
            return "SelectMsg";
        case CommandType::SelectMsgLove:
            return "SelectMsgLove";
        case CommandType::SelectStart:
            return "SelectStart";
        case CommandType::SeLoop:
            return "SeLoop";
        case CommandType::Set:
            return "Set";
        case CommandType::SeVoice:
            return "SeVoice";
        case CommandType::TimedSelectEnd:
            return "TimedSelectEnd";
        case CommandType::TimedSelectMsg:
            return "TimedSelectMsg";
        case CommandType::TimedSelectStart:
            return "TimedSelectStart";
        case CommandType::Wait:
            return "Wait";
        case CommandType::WaitMovie:
            return "WaitMovie";
        case CommandType::WindowStyle:
            return "WindowStyle";
    }
    return "?";
}

ScriptCommandBuffer::ScriptCommandBuffer(Source next) : source(std::move(next)) {}

// --- buffer operations ---

void ScriptCommandBuffer::Push(CommandPtr command) {
    // Arguments belong to the latest command, so a command is finished only when another begins.
    // With Bg pending, ArgFrame(30) sets its frame; pushing Wait then moves Bg to the buffer and
    // makes Wait pending. The first push finds nothing pending and releases nothing.
    if (currentFetching) {
        buffer.push_back(std::move(currentFetching));
        pushed = true;
    }
    currentFetching = std::move(command);
}

ScriptCommandBuffer::CommandPtr ScriptCommandBuffer::Fetch() {
    // A source step may only patch the pending command or gather a message part, so the loop goes
    // on until a push releases something.
    while (!pushed) {
        // At the end of the source, None pushes out the last real command. With nothing pending
        // this takes two rounds: the first None becomes pending and the second moves it to the
        // buffer.
        if (!source || !source()) Push(std::make_shared<None>());
    }
    pushed = false;
    // The command also stays in the buffer until it is consumed, cleared or removed; the returned
    // pointer shares its ownership.
    return buffer.back();
}

// Drops the released commands but keeps the pending one, whose arguments may still arrive. Call it
// after Fetch has lowered pushed, since a raised flag promises Fetch a command in the buffer.
void ScriptCommandBuffer::Consume() {
    buffer.clear();
}

void ScriptCommandBuffer::Clear() {
    buffer.clear();
    currentFetching.reset();
    // Must fall together with the buffer: left raised, it would make the next Fetch read the back
    // of an empty buffer.
    pushed = false;
}

// Matches by address, not content. The pending command is not in the buffer and so is not found.
void ScriptCommandBuffer::Remove(const ICommand* command) {
    const auto it = std::find_if(buffer.begin(), buffer.end(),
                                 [command](const CommandPtr& c) { return c.get() == command; });
    if (it != buffer.end()) buffer.erase(it);
}

void ScriptCommandBuffer::RemoveAll(std::vector<const ICommand*>& commands) {
    if (commands.empty()) return;
    // std::less orders even pointers to unrelated objects, which the built-in comparison does not
    // promise. Sorting and searching must use the same order. The caller's vector is left sorted.
    const std::less<const ICommand*> order;
    std::sort(commands.begin(), commands.end(), order);
    std::erase_if(buffer, [&commands, &order](const CommandPtr& c) {
        return std::binary_search(commands.begin(), commands.end(), c.get(), order);
    });
}

void ScriptCommandBuffer::OnJump(bool clearAll) {
    if (clearAll) {
        Clear();
        return;
    }
    // Released commands stay, but the pending one was read before the jump and must not come out
    // ahead of the commands at the target.
    currentFetching.reset();
    pushed = false;
}

void ScriptCommandBuffer::OnSelect() {
    // The pending command has been read ahead of the one last fetched. A message or a set is
    // dropped here; another type stays pending and comes out later.
    if (As<Message>(currentFetching.get()) || As<Set>(currentFetching.get())) {
        currentFetching.reset();
        pushed = false;
    }
}

bool ScriptCommandBuffer::IsEntryTextID(int32_t textID) {
    // Id 130 is bit 2 of word 2, as 130 / 64 = 2 and 130 % 64 = 2. A word past the end means that
    // no id so high was registered.
    if (textID >= 0 && textID < kDenseTextIDs) {
        const auto word = static_cast<size_t>(textID) / 64;
        return word < gEntryTextBits.size() && (gEntryTextBits[word] >> (textID % 64) & 1u) != 0;
    }
    return gEntryTextOthers.count(textID) != 0;
}

void ScriptCommandBuffer::ForgetEntryTextIDs() {
    gEntryTextBits.clear();
    gEntryTextOthers.clear();
}

void ScriptCommandBuffer::RegisterTextID(int32_t textID) {
    if (textID >= 0 && textID < kDenseTextIDs) {
        const auto word = static_cast<size_t>(textID) / 64;
        // Growth at least doubles the size to keep reallocations rare: with 4 words, word 4 gives
        // max(5, 8) = 8. New words are zero, so their ids read as absent.
        if (word >= gEntryTextBits.size()) {
            gEntryTextBits.resize(std::max(word + 1, gEntryTextBits.size() * 2), 0);
        }
        // The one must be 64 bits wide, because the shift can reach 63.
        gEntryTextBits[word] |= uint64_t{1} << (textID % 64);
        return;
    }
    gEntryTextOthers.insert(textID);
}

// --- helpers ---

template <class T>
T& ScriptCommandBuffer::Begin() {
    auto command = std::make_shared<T>();
    // Moving the pointer leaves the object in place, so the reference stays good after Push.
    // Callers fill the fields through it in time, because a command just pushed is only pending
    // and Fetch cannot return it yet.
    T& ref = *command;
    Push(std::move(command));
    return ref;
}

ScriptCommandBuffer::Message& ScriptCommandBuffer::MessageInAssembly() {
    // The first part to arrive creates the message, so the parts may come in any order before
    // ComMessage. Nothing is pushed yet: an Arg call in between still patches the previous
    // command.
    if (!tempMessage) tempMessage = std::make_shared<Message>();
    return *tempMessage;
}

// Always throws, so callers need no return after it. The text names the pending type, as in
// "ArgFace is not supported for Bgm".
void ScriptCommandBuffer::Refuse(std::string_view operation) const {
    std::string what(operation);
    if (!currentFetching) {
        what += " is not supported without a command";
    } else {
        what += " is not supported for ";
        what += CommandTypeName(currentFetching->Type());
    }
    throw Tellmark::Base::NotSupportedException(what);
}

// --- commands ---

void ScriptCommandBuffer::BeforeReceiveCommand(ComArg) {}

void ScriptCommandBuffer::ComAchievement(int32_t achieveID, int32_t stringID) {
    auto& c = Begin<Achievement>();
    c.achieveID = achieveID;
    c.stringID = stringID;
}

void ScriptCommandBuffer::ComAlphaMovie(int32_t) {
    // Throws before anything is pushed, so the pending command stays as it was.
    throw Tellmark::Base::NotSupportedException("ComAlphaMovie is not supported");
}

void ScriptCommandBuffer::ComBg(int32_t pictureID) {
    Begin<Bg>().pictureID = pictureID;
}

void ScriptCommandBuffer::ComBg2(int32_t pictureID) {
    Begin<Bg2>().pictureID = pictureID;
}

void ScriptCommandBuffer::ComBgm(int32_t musicID) {
    Begin<Bgm>().musicID = musicID;
}

void ScriptCommandBuffer::ComCallPlayer() {
    MessageInAssembly().callPlayer = true;
}

void ScriptCommandBuffer::ComCallNoPlayer() {
    MessageInAssembly().callNoPlayer = true;
}

void ScriptCommandBuffer::ComCast(int32_t bodyID) {
    Begin<Cast>().bodyID = bodyID;
}

void ScriptCommandBuffer::ComEffect(int32_t effectID) {
    Begin<Effect>().effectID = effectID;
}

void ScriptCommandBuffer::ComEffectClear() {
    Begin<EffectClear>();
}

void ScriptCommandBuffer::ComGlossary(int32_t glossID, int32_t stringID) {
    auto& c = Begin<Glossary>();
    c.glossID = glossID;
    c.stringID = stringID;
}

void ScriptCommandBuffer::ComItem(int32_t pictureID, int32_t textID) {
    // Ids are recorded when the command is read, not when it runs, so IsEntryTextID knows them
    // before the command is fetched.
    RegisterTextID(textID);
    auto& c = Begin<Item>();
    c.pictureID = pictureID;
    c.textID = textID;
}

void ScriptCommandBuffer::ComHideItem() {
    Begin<HideItem>();
}

void ScriptCommandBuffer::ComJump(int32_t labelID, int32_t storageID, Compare compare,
                                  int32_t value) {
    // The condition is only stored, neither tested nor followed. Dropping what was read ahead is
    // left to OnJump.
    auto& c = Begin<Jump>();
    c.labelID = labelID;
    c.storageID = storageID;
    c.compare = compare;
    c.value = value;
}

void ScriptCommandBuffer::ComMask(AdvMask pattern) {
    Begin<Mask>().pattern = pattern;
}

void ScriptCommandBuffer::ComMessage(int32_t textID) {
    RegisterTextID(textID);
    std::shared_ptr<Message> message =
        tempMessage ? std::move(tempMessage) : std::make_shared<Message>();
    // The next name or voice must begin a new message instead of changing the one pushed here.
    tempMessage.reset();
    message->textID = textID;
    Push(std::move(message));
}

void ScriptCommandBuffer::ComMonologue() {
    Begin<Monologue>();
}

void ScriptCommandBuffer::ComMonoReset() {
    Begin<MonoReset>();
}

void ScriptCommandBuffer::ComMonoRows(int32_t rows, int32_t offsetY) {
    auto& c = Begin<MonoRows>();
    c.rows = rows;
    c.offsetY = offsetY;
}

void ScriptCommandBuffer::ComMonoHAlign(MsgAlign align) {
    Begin<MonoHAlign>().align = align;
}

void ScriptCommandBuffer::ComMovie(int32_t movieID) {
    Begin<Movie>().movieID = movieID;
}

void ScriptCommandBuffer::ComMsgOff(int32_t frame) {
    Begin<MsgOff>().frame = frame;
}

void ScriptCommandBuffer::ComName(int32_t nameID) {
    MessageInAssembly().nameID = nameID;
}

void ScriptCommandBuffer::ComNameInput() {
    Begin<NameInput>();
}

void ScriptCommandBuffer::ComPlace(int32_t textID_1, int32_t textID_2) {
    RegisterTextID(textID_1);
    RegisterTextID(textID_2);
    auto& c = Begin<Place>();
    c.textID_1 = textID_1;
    c.textID_2 = textID_2;
}

void ScriptCommandBuffer::ComPhoneShow() {
    throw Tellmark::Base::NotSupportedException("ComPhoneShow is not supported");
}

void ScriptCommandBuffer::ComPhoneDismiss() {
    throw Tellmark::Base::NotSupportedException("ComPhoneDismiss is not supported");
}

void ScriptCommandBuffer::ComPhoneMe(int32_t) {
    throw Tellmark::Base::NotSupportedException("ComPhoneMe is not supported");
}

void ScriptCommandBuffer::ComSe(int32_t soundID) {
    Begin<Se>().soundID = soundID;
}

void ScriptCommandBuffer::ComSelectEnd() {
    Begin<SelectEnd>();
}

void ScriptCommandBuffer::ComSelectMsg(int32_t textID, int32_t labelID) {
    RegisterTextID(textID);
    auto& c = Begin<SelectMsg>();
    c.textID = textID;
    c.labelID = labelID;
}

void ScriptCommandBuffer::ComSelectMsgLove(int32_t who, int32_t value, int32_t textID,
                                           int32_t labelID) {
    RegisterTextID(textID);
    auto& c = Begin<SelectMsgLove>();
    c.textID = textID;
    c.labelID = labelID;
    c.who = who;
    c.value = value;
}

void ScriptCommandBuffer::ComSelectStart() {
    Begin<SelectStart>();
}

void ScriptCommandBuffer::ComTimedSelectEnd() {
    Begin<TimedSelectEnd>();
}

void ScriptCommandBuffer::ComTimedSelectMsg(int32_t textID, int32_t labelID, int32_t delay) {
    RegisterTextID(textID);
    auto& c = Begin<TimedSelectMsg>();
    c.textID = textID;
    c.labelID = labelID;
    c.delay = delay;
}

void ScriptCommandBuffer::ComTimedSelectStart(int32_t timeLimit) {
    Begin<TimedSelectStart>().timeLimit = timeLimit;
}

void ScriptCommandBuffer::ComSeLoop(int32_t loopSoundID) {
    Begin<SeLoop>().loopSoundID = loopSoundID;
}

void ScriptCommandBuffer::ComSet(int32_t storageID, int32_t value) {
    auto& c = Begin<Set>();
    c.storageID = storageID;
    c.value = value;
}

void ScriptCommandBuffer::ComSeVoice(int32_t personNo, int32_t voiceNo) {
    // Joins a message only when another part has already begun it.
    if (tempMessage) {
        // Joining pushes nothing, so the pending command stays open to arguments. A second call
        // before ComMessage replaces the first.
        SeVoice voice;
        voice.personNo = personNo;
        voice.voiceNo = voiceNo;
        tempMessage->seVoice = voice;
        return;
    }
    auto& c = Begin<SeVoice>();
    c.personNo = personNo;
    c.voiceNo = voiceNo;
}

void ScriptCommandBuffer::ComSwitchView() {
    throw Tellmark::Base::NotSupportedException("ComSwitchView is not supported");
}

void ScriptCommandBuffer::ComVoice(int32_t personNo, int32_t voiceNo) {
    // Unlike ComSeVoice, this begins a message when none is in assembly.
    MessageInAssembly().voice = Voice{personNo, voiceNo};
}

void ScriptCommandBuffer::ComVoiceTextSkip() {
    MessageInAssembly().voiceTextSkip = true;
}

void ScriptCommandBuffer::ComUniqExtra(int32_t) {
    throw Tellmark::Base::NotSupportedException("ComUniqExtra is not supported");
}

void ScriptCommandBuffer::ComWindowStyle(int32_t style) {
    Begin<WindowStyle>().style = style;
}

void ScriptCommandBuffer::ComWait(int32_t frame) {
    Begin<Wait>().frame = frame;
}

void ScriptCommandBuffer::ComWaitAnim() {
    throw Tellmark::Base::NotSupportedException("ComWaitAnim is not supported");
}

void ScriptCommandBuffer::ComWaitMovie() {
    Begin<WaitMovie>();
}

// --- arguments ---

void ScriptCommandBuffer::ArgAlpha(int32_t) {
    // Refused for every type, so the pending command is neither examined nor named.
    throw Tellmark::Base::NotSupportedException("ArgAlpha is not supported");
}

void ScriptCommandBuffer::ArgCenter(int32_t, int32_t) {
    throw Tellmark::Base::NotSupportedException("ArgCenter is not supported");
}

void ScriptCommandBuffer::ArgCutIn() {
    throw Tellmark::Base::NotSupportedException("ArgCutIn is not supported");
}

void ScriptCommandBuffer::ArgCutOut() {
    ICommand* c = currentFetching.get();
    // One argument has two meanings: pictures are hidden, a movie is stopped. Refuse is reached
    // only when neither group matches.
    if (PatchOneOf<Cast, Bg, Bg2>(c, [](auto& x) { x.hide = true; })) return;
    if (PatchOneOf<Movie>(c, [](auto& x) { x.stop = true; })) return;
    Refuse("ArgCutOut");
}

void ScriptCommandBuffer::ArgEffect(DrawEffect) {
    throw Tellmark::Base::NotSupportedException("ArgEffect is not supported");
}

void ScriptCommandBuffer::ArgEmotion(EmotionMode emotion) {
    if (!PatchOneOf<Cast>(currentFetching.get(), [&](auto& x) { x.emotion = Emotion{emotion}; })) {
        Refuse("ArgEmotion");
    }
}

void ScriptCommandBuffer::ArgFace(int32_t number) {
    if (!PatchOneOf<Cast>(currentFetching.get(), [&](auto& x) { x.face = Face{number}; })) {
        Refuse("ArgFace");
    }
}

void ScriptCommandBuffer::ArgFrame(int32_t frame) {
    // Wait and MsgOff get their frame from the command call itself and are refused here.
    if (!PatchOneOf<Bgm, Se, SeLoop, Cast, Mask, Movie, Bg, Bg2, Item>(
            currentFetching.get(), [&](auto& x) { x.frame = frame; })) {
        Refuse("ArgFrame");
    }
}

void ScriptCommandBuffer::ArgFadeOut() {
    // Shares one flag with ArgFadeIn, so the later of the two calls wins.
    if (!PatchOneOf<Mask>(currentFetching.get(), [](auto& x) { x.fadeIn = false; })) {
        Refuse("ArgFadeOut");
    }
}

void ScriptCommandBuffer::ArgFadeIn() {
    if (!PatchOneOf<Mask>(currentFetching.get(), [](auto& x) { x.fadeIn = true; })) {
        Refuse("ArgFadeIn");
    }
}

void ScriptCommandBuffer::ArgMoveX(int32_t value, int32_t frame, MoveAnim anim) {
    // The move is stored whole, so a second one replaces the first. ArgMoveY writes a separate
    // field, and one command can hold both.
    if (!PatchOneOf<Cast, Movie, Bg, Bg2, Item>(currentFetching.get(), [&](auto& x) {
            x.moveX = MoveX{value, frame, anim};
        })) {
        Refuse("ArgMoveX");
    }
}

void ScriptCommandBuffer::ArgMoveY(int32_t value, int32_t frame, MoveAnim anim) {
    if (!PatchOneOf<Cast, Movie, Bg, Bg2, Item>(currentFetching.get(), [&](auto& x) {
            x.moveY = MoveY{value, frame, anim};
        })) {
        Refuse("ArgMoveY");
    }
}

void ScriptCommandBuffer::ArgNoClear() {
    ICommand* c = currentFetching.get();
    if (PatchOneOf<Mask, Se, SeLoop>(c, [](auto& x) { x.noClear = true; })) return;
    // An item has noBlur where the classes above have noClear, so it needs a patch of its own.
    if (PatchOneOf<Item>(c, [](auto& x) { x.noBlur = true; })) return;
    Refuse("ArgNoClear");
}

void ScriptCommandBuffer::ArgNoWait() {
    throw Tellmark::Base::NotSupportedException("ArgNoWait is not supported");
}

void ScriptCommandBuffer::ArgParts(int32_t bodyID) {
    if (!PatchOneOf<Cast>(currentFetching.get(), [&](auto& x) { x.parts = Parts{bodyID}; })) {
        Refuse("ArgParts");
    }
}

void ScriptCommandBuffer::ArgPos(int32_t x, int32_t y) {
    // The parameter is called c here because x would hide the coordinate.
    if (!PatchOneOf<Cast, Movie, Bg, Bg2, Item>(currentFetching.get(), [&](auto& c) {
            c.position = Position{x, y};
        })) {
        Refuse("ArgPos");
    }
}

void ScriptCommandBuffer::ArgRgb(int32_t, int32_t, int32_t) {
    throw Tellmark::Base::NotSupportedException("ArgRgb is not supported");
}

void ScriptCommandBuffer::ArgScale(int32_t value, int32_t frame, MoveAnim anim) {
    // Cast and Item accept moves but no scale.
    if (!PatchOneOf<Movie, Bg, Bg2>(currentFetching.get(), [&](auto& x) {
            x.scale = Scale{value, frame, anim};
        })) {
        Refuse("ArgScale");
    }
}

void ScriptCommandBuffer::ArgSetZ(Z z) {
    if (!PatchOneOf<Cast>(currentFetching.get(), [&](auto& x) { x.setZ = SetZ{z}; })) {
        Refuse("ArgSetZ");
    }
}

void ScriptCommandBuffer::ArgShader(int32_t effectID, int32_t value) {
    if (!PatchOneOf<Effect>(currentFetching.get(), [&](auto& x) {
            // Appended, not assigned: an effect keeps all its shader and text arguments in the
            // order they came, while other arguments overwrite one field.
            x.arguments.emplace_back(Shader{effectID, value});
        })) {
        Refuse("ArgShader");
    }
}

void ScriptCommandBuffer::ArgStop() {
    // Covers sounds only; a movie is stopped through ArgCutOut.
    if (!PatchOneOf<Bgm, Se, SeLoop>(currentFetching.get(), [](auto& x) { x.stop = true; })) {
        Refuse("ArgStop");
    }
}

void ScriptCommandBuffer::ArgText(int32_t effectID, int32_t textID) {
    // Comes before the type check, so the id stays recorded even when the argument is refused.
    RegisterTextID(textID);
    if (!PatchOneOf<Effect>(currentFetching.get(), [&](auto& x) {
            x.arguments.emplace_back(Text{effectID, textID});
        })) {
        Refuse("ArgText");
    }
}

void ScriptCommandBuffer::ArgVibeX(int32_t level, int32_t frame) {
    // Takes the classes that ArgPos takes, except Item.
    if (!PatchOneOf<Cast, Bg, Bg2, Movie>(currentFetching.get(), [&](auto& x) {
            x.vibeX = VibeX{level, frame};
        })) {
        Refuse("ArgVibeX");
    }
}

void ScriptCommandBuffer::ArgVibeY(int32_t level, int32_t frame) {
    if (!PatchOneOf<Cast, Bg, Bg2, Movie>(currentFetching.get(), [&](auto& x) {
            x.vibeY = VibeY{level, frame};
        })) {
        Refuse("ArgVibeY");
    }
}

void ScriptCommandBuffer::ArgVolume(int32_t value) {
    // The value is stored as given, without a range check. SeVoice is not listed and is refused.
    if (!PatchOneOf<Bgm, Se, SeLoop>(currentFetching.get(), [&](auto& x) { x.volume = value; })) {
        Refuse("ArgVolume");
    }
}
