#pragma once

// The unlock icons: a memorabilia item or a glossary entry.
enum class PopIconType { Memorabilia = 0, Archives = 1 };
