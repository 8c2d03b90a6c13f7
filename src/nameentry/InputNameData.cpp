/*
 * Copies the shared page table into vectors that each instance owns; the words are string views,
 * so their text isn't copied.
 */
#include "nameentry/InputNameData.h"

#include "nameentry/InputNameTable.h"

static_assert(InputNameTable::PageCount == InputNameData::PageCount);

InputNameData::InputNameData() {
    const auto pages = InputNameTable::Pages();
    for (int p = 0; p < PageCount && p < static_cast<int>(pages.size()); ++p) {
        show[p].assign(pages[p].show.begin(), pages[p].show.end());
        word[p].assign(pages[p].word.begin(), pages[p].word.end());
    }
}
