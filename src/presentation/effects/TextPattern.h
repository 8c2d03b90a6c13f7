#pragma once

// The kinds of the caption: a "days later" count-up, a centred text, or a centred text with a
// subtitle below it.
enum class TextPattern { COUNTUP = 0, CENTER = 1, CENTER_AND_BOTTOM = 2 };
