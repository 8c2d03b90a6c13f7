/*
 * Binds the authored list of file names and does nothing more.
 */
#include "menus/collection/MusicSourceList.h"

#include "platform/assets/Binder.h"

void MusicSourceList::Bind(platform::Binder& b) {
    b.Value("bgmFileNames", bgmFileNames);
}
