// codedrangeundo_test.cpp: headings typed into the middle of a document, each centred, bold and in
// a larger size: every heading keeps its size change, and a range of them selected and deleted
// comes back with Undo as it read before, codes and all (the undo marks aside), and goes again
// with Redo. A size change given at the insertion point on a line laid out before could be
// replayed there before it kept the size it replaced; the walk back to the line's start left the
// large size in force, and the heading's layout deleted the change as repeating it (the heading
// took the text's size, and the change after it, repeating the text's size, went at the Undo of
// a deletion over it).
#include "e2etest.h"

#include "engine/engstate.h"
#include "format/fonts/fontcmds.h"
#include "support/visiblebytes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace codedrangeundo {

constexpr int kHeadings = 8;
constexpr int kParagraphs = 30;
constexpr WORD kTextSize = 600;      // 12 points in 1/3600 inch
constexpr WORD kHeadingSize = 900;   // 18 points

// Ordinary words, the same every run, with a full stop.
std::string Words(unsigned& uSeed, int n)
{
    static const char* const kWords[] = {"the", "of", "and", "a", "to", "in", "is", "you", "that", "it", "he",
                                         "was", "for", "on", "are", "as", "with", "his", "they", "at", "be",
                                         "document", "paragraph", "printer", "letter", "morning", "window"};
    std::string s;
    for (int i = 0; i < n; ++i) {
        uSeed = uSeed * 1103515245u + 12345u;
        s += (i != 0 ? " " : "") + std::string(kWords[(uSeed >> 16) % (sizeof kWords / sizeof kWords[0])]);
    }
    return s + ".";
}

// The size of the code at shown[i]: a variable-length code's stored size, a fixed code's size by
// its lead byte, else one byte; never past the text's end.
size_t CodeSize(const std::vector<BYTE>& shown, size_t i)
{
    static const BYTE kFixed[] = {4, 5, 3, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 8, 8, 1};   // 0xF0-0xFF
    const BYTE b = shown[i];
    size_t cb = 1;
    if (b >= 0xD0 && b <= 0xEF && i + 4 <= shown.size())
        cb = std::max<size_t>(size_t(shown[i + 2]) | size_t(shown[i + 3]) << 8, 1);
    else if (b >= 0xF0)
        cb = kFixed[b - 0xF0];
    return std::min(cb, shown.size() - i);
}

// The sizes the visible size changes give, in their order.
std::vector<WORD> SizeChanges(const std::vector<BYTE>& shown)
{
    std::vector<WORD> v;
    for (size_t i = 0; i < shown.size(); i += CodeSize(shown, i)) {
        const size_t cb = CodeSize(shown, i);
        if (shown[i] != 0xD4 || cb < 8 || shown[i + 1] != kFntSubSize)
            continue;
        // Flags, the packet list (a count and the ids), the data's size, the data.
        const size_t offData = (shown[i + 4] & 0x80) != 0 ? 6 + 2 * size_t(shown[i + 5]) + 2 : 7;
        if (offData + 2 <= cb)
            v.push_back(WORD(shown[i + offData] | shown[i + offData + 1] << 8));
    }
    return v;
}

// The visible text with the line ends its layout chose (soft returns, and the returns that end a
// page) read as the space or return they stand for, and a centring by its word alone (its data
// holds the positions its line was laid out at): what any layout of the same text reads.
std::vector<BYTE> Reading(const std::vector<BYTE>& shown)
{
    std::vector<BYTE> v;
    for (size_t i = 0; i < shown.size(); i += CodeSize(shown, i)) {
        const size_t cb = CodeSize(shown, i);
        const BYTE b = shown[i];
        if (b == 0xCF || (b == 0xD0 && cb > 1 && shown[i + 1] == 0x03))
            v.push_back(0x80);
        else if (b == 0xD0 && cb > 1 && shown[i + 1] == 0x06)
            v.push_back(0xCC);
        else
            v.insert(v.end(), shown.begin() + long(i), shown.begin() + long(i + (b == 0xE0 ? std::min<size_t>(cb, 2) : cb)));
    }
    return v;
}

class CodedRangeUndo : public EndToEnd {
protected:
    static int Size(int nPoints) { return CommandWithCells("FontSize", {{'m', nPoints * 1200 / 72}}); }
    // The headings, each followed by a paragraph, given command by command at the insertion point;
    // 0 when every command took.
    static int TypeHeadings()
    {
        unsigned uSeed = 11;
        int r = 0;
        for (int i = 0; i < kHeadings && r == 0; ++i) {
            r |= Command("BoldKey");
            r |= Size(18);
            r |= Typed(("Heading number " + std::to_string(i + 1)).c_str());
            r |= Size(12);
            r |= Command("BoldKey");
            r |= Typed(("|" + Words(uSeed, 70) + "|").c_str());
        }
        return r;
    }
};

TEST_F(CodedRangeUndo, EveryHeadingKeepsItsSizeAndTheirDeletionIsUndoneAndRedoneWhole)
{
    unsigned uSeed = 7;
    std::string text;
    for (int i = 0; i < kParagraphs; ++i)
        text += Words(uSeed, 100) + "|";
    ASSERT_EQ(Typed(text.c_str()), 0);
    FormatDocument();
    ASSERT_EQ(Command("PosDocTop"), 0);
    for (int i = 0; i < kParagraphs / 2; ++i)
        ASSERT_EQ(Command("PosParagraphNext"), 0);
    const DWORD dwStart = EngTextCursorOffset();
    ASSERT_EQ(TypeHeadings(), 0);
    const DWORD dwEnd = EngTextCursorOffset();
    std::vector<WORD> expected;
    for (int i = 0; i < kHeadings; ++i) {
        expected.push_back(kHeadingSize);
        expected.push_back(kTextSize);
    }
    ASSERT_EQ(SizeChanges(Visible(g_eng.hDocCurrent)), expected) << "each heading opens with its size and closes with the text's";

    const std::vector<BYTE> before = Reading(Visible(g_eng.hDocCurrent));
    ASSERT_NO_FATAL_FAILURE(SelectChars(dwStart, dwEnd));
    ASSERT_EQ(Command("DeleteCharNext"), 0);
    const std::vector<BYTE> deleted = Reading(Visible(g_eng.hDocCurrent));
    EXPECT_EQ(SizeChanges(Visible(g_eng.hDocCurrent)), std::vector<WORD>{}) << "the headings went";
    ASSERT_LT(deleted.size() + size_t(kHeadings) * 300, before.size());

    ASSERT_EQ(Command("Undo"), 0);
    EXPECT_EQ(Reading(Visible(g_eng.hDocCurrent)), before) << "Undo gives every heading back with its codes";
    FormatDocument();
    EXPECT_EQ(Reading(Visible(g_eng.hDocCurrent)), before) << "and the layout of the text given back keeps them";
    EXPECT_EQ(SizeChanges(Visible(g_eng.hDocCurrent)), expected);

    ASSERT_EQ(Command("Redo"), 0);
    EXPECT_EQ(Reading(Visible(g_eng.hDocCurrent)), deleted) << "Redo deletes them again";
}

}  // namespace codedrangeundo
