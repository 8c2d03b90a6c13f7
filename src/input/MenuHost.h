#pragma once

#include "input/MenuSe.h"
#include "platform/core/Ref.h"

class IMenuHost;

// The menu host as the layers below the menus reach it. The host registers itself when it comes
// into being; while none is registered no sound plays and no menu counts as open.
class MenuHost {
public:
    static void Set(platform::Ref<IMenuHost> host) { host_ = host; }
    static IMenuHost* Get() { return host_.Get(); }

    static void PlayMenuSe(MenuSe se);
    static bool IsOpenAnyMenu();

private:
    static inline platform::Ref<IMenuHost> host_;
};
