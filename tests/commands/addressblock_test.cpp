// addressblock_test.cpp: the address block found in a letter: which run of hard-ended lines is
// selected, and what ends a run or keeps it from counting.
#include "commands/addressblock.h"

#include "engine/markers.h"
#include "engine/steptest.h"
#include "engine/textstore.h"

#include <gtest/gtest.h>

namespace {

// Builds small letters from text and one-byte return and page codes, and checks which lines
// DspFindAddressBlock selects. Each row gives a text and either the expected ends of the selection
// or no match. A match is read back through the anchor marker and the cursor; without one, the
// cursor, the selection flag and the count of markers in use must be as before. The selection and
// its marker are cleared after each row, since they live in the global document state.
constexpr BYTE kHardReturn = 0xCC;
constexpr BYTE kSoftReturn = 0xCF;
constexpr BYTE kSoftPage = 0xCD;
constexpr BYTE kHardPage = 0xC7;

class DspAddressBlockTest : public StepTest {
protected:
    void TearDown() override
    {
        g_eng.doc.wSelection = 0;
        g_eng.doc.hSelAnchor = kEngMarkNone;
        StepTest::TearDown();
    }
    // The selected range as text offsets, anchor first.
    std::pair<DWORD, DWORD> Selected() const
    {
        const ENGMARK* pAnchor = EngMarkSlot(g_eng.doc.hSelAnchor);
        // A marker holds its distance from the end of the text, so the offset is the length less
        // that distance: in a text of 26 bytes, a distance of 26 is offset 0. Without a marker the
        // result is 0xFFFFFFFF, which matches no row.
        const DWORD dwAnchor = pAnchor != nullptr ? EngTextLength() - pAnchor->dwDist : 0xFFFFFFFF;
        return {dwAnchor, EngTextCursorOffset()};
    }
};

TEST_F(DspAddressBlockTest, TheFirstRunOfTwoToFiveHardEndedLinesIsSelected)
{
    const BYTES hrt = B(kHardReturn);
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> text;
        BOOL found;
        // The end lies before the last line's return. In the first row "Ann" and "1 Elm" take 4
        // and 6 bytes with their returns and "Oxford" adds 6, which gives 16.
        DWORD start, end;   // offsets of the selection's ends when found
    };
    const ROW rows[] = {
        {"three address lines, a blank line, the letter",
         {Ch("Ann"), hrt, Ch("1 Elm"), hrt, Ch("Oxford"), hrt, hrt, Ch("Dear Ann")}, TRUE, 0, 16},
        {"one line is no address", {Ch("Ann"), hrt, hrt, Ch("Dear Ann"), hrt}, FALSE, 0, 0},
        {"six lines are too many; the next run counts",
         {Ch("a"), hrt, Ch("b"), hrt, Ch("c"), hrt, Ch("d"), hrt, Ch("e"), hrt, Ch("f"), hrt, hrt, Ch("Bo"), hrt,
          Ch("Rd"), hrt, hrt}, TRUE, 13, 18},
        {"a wrapped paragraph's lines do not count",
         {Ch("long"), B(kSoftReturn), Ch("text"), hrt, Ch("Bo"), hrt, Ch("Rd"), hrt}, TRUE, 10, 15},
        {"a page break between two lines ends the run",
         {Ch("Ann"), hrt, B(kSoftPage), Ch("Oxford"), hrt}, FALSE, 0, 0},
        {"a run may end with a hard page break", {Ch("Ann"), hrt, Ch("Oxford"), B(kHardPage), Ch("x")}, TRUE, 0, 10},
        {"the last line needs its hard return", {Ch("Ann"), hrt, Ch("Oxford")}, FALSE, 0, 0},
        {"a line of spaces is blank", {Ch("Ann"), hrt, Ch("  "), hrt, Ch("x"), hrt}, FALSE, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The cursor starts after the last piece, so a block near the top is found only if the
        // search does not merely look onward from the cursor.
        Make(r.text, r.text.size());
        const DWORD dwWasAt = Cursor();
        const BYTE cMarks = g_eng.pfx.marks.cInUse;
        g_eng.doc.wSelection = 0;
        EXPECT_EQ(DspFindAddressBlock(), r.found);
        if (r.found) {
            EXPECT_NE(g_eng.doc.wSelection, 0);
            EXPECT_EQ(Selected(), std::make_pair(r.start, r.end));
        } else {
            EXPECT_EQ(g_eng.doc.wSelection, 0);
            EXPECT_EQ(Cursor(), dwWasAt) << "the cursor returns where it was";
            EXPECT_EQ(g_eng.pfx.marks.cInUse, cMarks) << "the search's markers are freed";
        }
        g_eng.doc.wSelection = 0;
        // A block that was found still holds its anchor marker, so it is freed before the next row
        // makes a new text.
        EngMarkFree(g_eng.doc.hSelAnchor);
        g_eng.doc.hSelAnchor = kEngMarkNone;
    }
}

}  // namespace
