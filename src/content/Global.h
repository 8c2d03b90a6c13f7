#pragma once

#include "content/IEntryPoint.h"
#include "content/IInputNameMenu.h"
#include "content/SharedDataObject.h"
#include "platform/core/Ref.h"

class AdvMain2;
class Backlog;
class EntryPoint;
class ChoiceMenuManager;
class Sound2;
class TextWindow2;

// Where the long-lived scene services find each other. Each service writes itself into the
// registered instance when it comes into being (e.g. `Global::instance->adv = this;`); the
// registry owns none of them, and a reference reads as empty once its service is destroyed.
class Global : public SharedDataObject<Global> {
public:
    static constexpr const char* ClassName = "Global";

    platform::Ref<::AdvMain2> adv;
    platform::Ref<::Backlog> backlog;
    // The name entry while it is open (set from its creation until it is left).
    platform::Ref<::IInputNameMenu> inputNameMenu;
    platform::Ref<::EntryPoint> entryPoint;
    platform::Ref<::ChoiceMenuManager> choiceMenu;
    // The story screen's message window and sound player, for the menus that change them
    // (set by the interpreter with adv).
    platform::Ref<::TextWindow2> textWindow;
    platform::Ref<::Sound2> sound;
    // The start-up object as the menus and the story reach it (set with entryPoint).
    ::IEntryPoint* startUp = nullptr;

    void Init() { Register(this); }

    static ::AdvMain2* Adv() { return Instance().adv.Get(); }
    static ::Backlog* Backlog() { return Instance().backlog.Get(); }
    static ::ChoiceMenuManager* ChoiceMenu() { return Instance().choiceMenu.Get(); }
    static ::TextWindow2* TextWindow() { return instance ? instance->textWindow.Get() : nullptr; }
    static ::Sound2* Sound() { return instance ? instance->sound.Get() : nullptr; }
    static ::IInputNameMenu* InputNameMenu() { return Instance().inputNameMenu.Get(); }
    static void SetInputNameMenu(platform::Ref<::IInputNameMenu> menu) {
        Instance().inputNameMenu = menu;
    }
    static ::EntryPoint* EntryPoint() { return Instance().entryPoint.Get(); }
    static ::IEntryPoint* StartUp() { return instance ? instance->startUp : nullptr; }
};
