/*
 * Forwards each call to the currently registered host, tolerating its absence.
 */
#include "input/MenuHost.h"

#include "input/IMenuHost.h"

void MenuHost::PlayMenuSe(MenuSe se) {
    if (IMenuHost* host = host_.Get()) host->PlaySe(se);
}

bool MenuHost::IsOpenAnyMenu() {
    const IMenuHost* host = host_.Get();
    return host && host->AnyMenuOpen();
}
