// nametable: writes the character table of the name-entry screen (InputNameTable.cpp) from the
// hand-typed input (pages.txt). The fixed pages are copied cell by cell; every kana page is its
// kana forms followed by a run of the level-1 kanji of JIS X 0208 in code order, which come from
// glibc's EUC-JP converter, with the few extra characters the input places among them. The run
// of each page is given by its first and last kanji; the tool checks that the runs follow one
// another without gap or overlap and cover the whole level, and that every page has the length
// the input states. Any failed check stops it with status 1 and no output.

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kPageCount = 49;
constexpr int kColumns = 11;
constexpr int kBlankColumn = 5;
constexpr int kBlank = -1;
constexpr int kTotalCells = 3982;
constexpr int kLevelOneKanji = 2965;
const std::string kIdeographicSpace = "\u3000";

struct Cell {
    int show = kBlank;
    std::string word = kIdeographicSpace;
};

struct KanaPage {
    int page = 0;
    std::vector<std::string> forms;
    std::string first, last;
    int kanji = 0;
    int cells = 0;
    int line = 0;
};

struct Insert {
    int page = 0;
    std::string character, after, before;
    int line = 0;
};

[[noreturn]] void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

std::vector<std::string> SplitCharacters(const std::string& utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + n > utf8.size()) Fail("broken UTF-8 in \"" + utf8 + "\"");
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

std::string FromCodePoint(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// One character of a cell: itself, or U+XXXX.
std::string CellCharacter(const std::string& token, int line) {
    if (token.size() > 2 && token.rfind("U+", 0) == 0) {
        return FromCodePoint(static_cast<uint32_t>(std::stoul(token.substr(2), nullptr, 16)));
    }
    if (SplitCharacters(token).size() != 1) {
        Fail("line " + std::to_string(line) + ": \"" + token + "\" is not one character");
    }
    return token;
}

// The 2,965 kanji of rows 16 to 47 (EUC-JP 0xB0A1 to 0xCFD3) in code order, as UTF-8.
std::vector<std::string> LevelOneKanji() {
    iconv_t cd = iconv_open("UTF-8", "EUC-JP");
    if (cd == reinterpret_cast<iconv_t>(-1)) Fail("iconv has no EUC-JP converter");
    std::vector<std::string> out;
    for (int row = 0xB0; row <= 0xCF; ++row) {
        for (int cell = 0xA1; cell <= 0xFE; ++cell) {
            if (row == 0xCF && cell > 0xD3) break;
            char in[2] = {static_cast<char>(row), static_cast<char>(cell)};
            char buf[8] = {};
            char* inPtr = in;
            size_t inLeft = 2;
            char* outPtr = buf;
            size_t outLeft = sizeof buf;
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
                iconv_close(cd);
                Fail("EUC-JP " + std::to_string(row) + "," + std::to_string(cell) +
                     " does not convert");
            }
            out.emplace_back(buf, outPtr);
        }
    }
    iconv_close(cd);
    if (out.size() != kLevelOneKanji) Fail("the level holds " + std::to_string(out.size()));
    return out;
}

struct Input {
    std::map<int, std::vector<Cell>> grids;
    std::vector<KanaPage> kana;
    std::vector<Insert> inserts;
};

Input Read(std::istream& in) {
    Input input;
    std::string text;
    int lineNo = 0;
    int gridPage = -1;
    while (std::getline(in, text)) {
        ++lineNo;
        if (const size_t hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::vector<std::string> t;
        for (std::string w; words >> w;)
            t.push_back(w);
        if (t.empty()) continue;
        const std::string at = "line " + std::to_string(lineNo) + ": ";
        if (gridPage >= 0) {
            if (t.size() == 1 && t[0] == "end") {
                gridPage = -1;
                continue;
            }
            if (t.size() != kColumns) Fail(at + "a row needs eleven cells");
            for (const std::string& token : t) {
                Cell cell;
                if (token != "-") {
                    const size_t arrow = token.find('>');
                    if (arrow != std::string::npos) {
                        cell.word = CellCharacter(token.substr(0, arrow), lineNo);
                        cell.show = std::stoi(token.substr(arrow + 1));
                    } else {
                        cell.word = CellCharacter(token, lineNo);
                        cell.show = 0;
                    }
                }
                input.grids[gridPage].push_back(cell);
            }
        } else if (t[0] == "grid" && t.size() == 2) {
            gridPage = std::stoi(t[1]);
            if (input.grids.count(gridPage)) Fail(at + "page given twice");
            input.grids[gridPage];
        } else if (t[0] == "kana" && t.size() == 7) {
            KanaPage k;
            k.page = std::stoi(t[1]);
            k.forms = SplitCharacters(t[2]);
            k.first = t[3];
            k.last = t[4];
            k.kanji = std::stoi(t[5]);
            k.cells = std::stoi(t[6]);
            k.line = lineNo;
            input.kana.push_back(k);
        } else if (t[0] == "insert" && t.size() == 5) {
            input.inserts.push_back(
                {std::stoi(t[1]), CellCharacter(t[2], lineNo), t[3], t[4], lineNo});
        } else {
            Fail(at + "cannot read \"" + text + "\"");
        }
    }
    if (gridPage >= 0) Fail("a grid has no end");
    return input;
}

// Ten characters a row in columns 0 to 4 and 6 to 10; the rest of the last row stays blank.
std::vector<Cell> Lay(const std::vector<std::string>& characters) {
    const size_t rows = (characters.size() + 9) / 10;
    std::vector<Cell> cells(rows * kColumns);
    for (size_t i = 0; i < characters.size(); ++i) {
        const size_t row = i / 10;
        const size_t col = i % 10;
        Cell& cell = cells[row * kColumns + (col < kBlankColumn ? col : col + 1)];
        cell.show = 0;
        cell.word = characters[i];
    }
    return cells;
}

std::vector<std::vector<Cell>> Build(const Input& input) {
    std::vector<std::vector<Cell>> pages(kPageCount);
    std::vector<bool> given(kPageCount);
    for (const auto& [page, cells] : input.grids) {
        if (page < 0 || page >= kPageCount) Fail("grid page " + std::to_string(page));
        pages[page] = cells;
        given[page] = true;
    }

    const std::vector<std::string> level = LevelOneKanji();
    std::map<std::string, size_t> position;
    for (size_t i = 0; i < level.size(); ++i)
        position.emplace(level[i], i);
    size_t next = 0;  // the first kanji no run has taken yet
    for (const KanaPage& k : input.kana) {
        const std::string at = "line " + std::to_string(k.line) + ": ";
        if (k.page < 0 || k.page >= kPageCount || given[k.page]) {
            Fail(at + "page " + std::to_string(k.page) + " is out of range or given twice");
        }
        given[k.page] = true;
        std::vector<std::string> characters = k.forms;
        const size_t formCount = characters.size();
        int run = 0;
        if (k.first != "-") {
            const auto first = position.find(k.first);
            const auto last = position.find(k.last);
            if (first == position.end() || last == position.end()) {
                Fail(at + "a kanji of the run is not of level 1");
            }
            if (first->second != next) {
                Fail(at + "the run starts at " + std::to_string(first->second) + ", not at " +
                     std::to_string(next) + " (a gap or an overlap)");
            }
            if (last->second < first->second) Fail(at + "the run ends before it starts");
            for (size_t i = first->second; i <= last->second; ++i)
                characters.push_back(level[i]);
            run = static_cast<int>(last->second - first->second + 1);
            next = last->second + 1;
        }
        if (run != k.kanji) {
            Fail(at + "the run holds " + std::to_string(run) + " kanji, not " +
                 std::to_string(k.kanji));
        }
        for (const Insert& ins : input.inserts) {
            if (ins.page != k.page) continue;
            const std::string where = "line " + std::to_string(ins.line) + ": ";
            size_t slot = 0;
            if (ins.after == "forms") {
                slot = formCount;
            } else {
                const auto it = std::find(characters.begin(), characters.end(), ins.after);
                if (it == characters.end()) Fail(where + ins.after + " is not on the page");
                slot = static_cast<size_t>(it - characters.begin()) + 1;
            }
            if (slot >= characters.size() || characters[slot] != ins.before) {
                Fail(where + ins.before + " does not follow " + ins.after);
            }
            characters.insert(characters.begin() + static_cast<std::ptrdiff_t>(slot),
                              ins.character);
        }
        pages[k.page] = Lay(characters);
        if (static_cast<int>(pages[k.page].size()) != k.cells) {
            Fail(at + "the page has " + std::to_string(pages[k.page].size()) + " cells, not " +
                 std::to_string(k.cells));
        }
    }
    if (next != level.size()) {
        Fail("the runs end at " + std::to_string(next) + " of " + std::to_string(level.size()));
    }

    size_t total = 0;
    for (int p = 0; p < kPageCount; ++p) {
        const std::vector<Cell>& cells = pages[p];
        const std::string at = "page " + std::to_string(p) + ": ";
        if (!given[p] || cells.empty()) Fail(at + "missing");
        if (cells.size() % kColumns != 0) Fail(at + "not whole rows");
        if (cells[0].show == kBlank) Fail(at + "cell 0 is blank");
        for (const Cell& c : cells) {
            if ((p == 0) != (c.show > 0) && c.show != kBlank) Fail(at + "a cell opens a page");
            if (p == 0 && c.show != kBlank && (c.show < 3 || c.show >= kPageCount)) {
                Fail(at + "a cell opens page " + std::to_string(c.show));
            }
        }
        total += cells.size();
    }
    if (total != kTotalCells) Fail("the pages hold " + std::to_string(total) + " cells");
    return pages;
}

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

void Write(std::ostream& out, const std::vector<std::vector<Cell>>& pages) {
    out << "// Written by tools/nametable from tools/nametable/pages.txt. Do not edit: change the\n"
           "// input and build again.\n\n"
           "#include \"nameentry/InputNameTable.h\"\n\n"
           "namespace {\n\n";
    for (size_t p = 0; p < pages.size(); ++p) {
        out << "constexpr int show" << p << "[] = {";
        for (size_t i = 0; i < pages[p].size(); ++i)
            out << (i % kColumns == 0 ? "\n    " : " ") << pages[p][i].show << ",";
        out << "\n};\n";
        out << "constexpr std::string_view word" << p << "[] = {";
        for (size_t i = 0; i < pages[p].size(); ++i)
            out << (i % kColumns == 0 ? "\n    " : " ") << Quote(pages[p][i].word) << ",";
        out << "\n};\n\n";
    }
    out << "constexpr InputNameTable::Page pages[] = {\n";
    for (size_t p = 0; p < pages.size(); ++p)
        out << "    {show" << p << ", word" << p << "},\n";
    out << "};\n\n"
           "}  // namespace\n\n"
           "std::span<const InputNameTable::Page> InputNameTable::Pages() {\n"
           "    return pages;\n"
           "}\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: nametable INPUT OUTPUT.cpp\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) Fail(std::string("cannot read ") + argv[1]);
        const std::vector<std::vector<Cell>> pages = Build(Read(in));
        std::ostringstream text;
        Write(text, pages);
        const std::string tmp = std::string(argv[2]) + ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary);
            out << text.str();
            if (!out) Fail("cannot write " + tmp);
        }
        if (std::rename(tmp.c_str(), argv[2]) != 0) Fail(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "nametable: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
