// startstate_test.cpp: the document's start state and the handler of its start code.
#include "engine/steptest.h"

#include "engine/codes.h"
#include "engine/startstate.h"
#include "format/fmtstate.h"

namespace {

// Gives the formatter's global state recognisable values and empties the document's start state,
// so that what the save routine or the start code's handler copies can be traced to its source.
// The handler is fed codes built by StartCode, and the context kind decides which position it
// records.
class StartStateTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        // Each word holds its own index above 0x100, so a copied value names the element it came
        // from.
        for (WORD i = 0; i < 9; ++i)
            g_fmt.awFontState[i] = WORD(0x100 + i);
        const BYTE abSettings[4] = {1, 2, 3, 4};
        std::copy(std::begin(abSettings), std::end(abSettings), g_fmt.abStartSettings);
        // The saved position is the sum of these two, 1000 + 234 = 1234.
        g_fmt.alStartPos[0] = 1000;
        g_fmt.alStartPos[1] = 234;
        g_eng.doc.start = ENGSTARTSTATE{};
        g_eng.doc.wContextKind = 0;
        // The cursor stands at offset 2, which is the position expected for a code in a note.
        Make({Ch("ab"), Ch("cd")}, 1);
    }
    void TearDown() override
    {
        g_eng.doc.wContextKind = 0;
        StepTest::TearDown();
    }
    // A start code of the subgroup with cWords data words 0x0A01, 0x0A02, ...
    static BYTES StartCode(BYTE bSubgroup, WORD cWords)
    {
        BYTES data;
        for (WORD i = 1; i <= cWords; ++i) {
            // Low byte first: the bytes 0x01 0x0A make the word 0x0A01.
            data.push_back(BYTE(i));
            data.push_back(0x0A);
        }
        return V(0xD2, bSubgroup, 0, data);
    }
};

TEST_F(StartStateTest, SaveCopiesTheFormattersStartValues)
{
    EngSaveStartState();
    const ENGSTARTSTATE& st = g_eng.doc.start;
    EXPECT_EQ(st.awFontIds[0], 0x100);
    EXPECT_EQ(st.awFontIds[1], 0x101);
    // The two sizes come from elements 2 and 5, which are not neighbours, and the font word from
    // element 6.
    EXPECT_EQ(st.awSizes[0], 0x102);
    EXPECT_EQ(st.awSizes[1], 0x105);
    EXPECT_EQ(st.wFontWord, 0x106);
    EXPECT_EQ(st.abSettings[3], 4);
    EXPECT_EQ(st.lPosition, 1234);
}

TEST_F(StartStateTest, StartCodeKeepsItsDataSavesTheStateAndMarks)
{
    struct ROW {
        const char* name;
        BYTE bSubgroup;
        WORD cWords;
        WORD wContextKind;
        int nOut;
        WORD wFirstWord;     // awCodeData[0] afterwards
        LONG lPosition;      // the start state's position afterwards
        DWORD dwNotePos;
        bool bMarked;
    };
    // A return of 0 means accepted and 1 refused. Subgroup 3 takes nine data words; with eight it
    // is refused and nothing is saved. Context kind 0 saves the formatter's position, kind 1 saves
    // the cursor's offset instead, and kind 2 saves neither. The mark depends on the subgroup, not
    // on the kind.
    const ROW rows[] = {
        {"subgroup 3 in the main text", 3, 9, 0, 0, 0x0A01, 1234, 0, false},
        {"too few data words", 3, 8, 0, 1, 0, 0, 0, false},
        {"subgroup 20 keeps no data", 20, 0, 0, 0, 0, 1234, 0, false},
        {"in a note: its position", 3, 9, 1, 0, 0x0A01, 0, 2, false},
        {"subgroup 33 is marked", 33, 0, 0, 0, 0, 1234, 0, true},
        {"subgroup 44 is marked", 44, 0, 2, 0, 0, 0, 0, true},
        {"subgroup 45 is not", 45, 0, 0, 0, 0, 1234, 0, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Emptied for each row, so that a zero afterwards means this call wrote nothing there.
        g_eng.doc.start = ENGSTARTSTATE{};
        g_eng.doc.wContextKind = r.wContextKind;
        g_fmt.bStartCodeFlags = 0;
        const BYTES code = StartCode(r.bSubgroup, r.cWords);
        EXPECT_EQ(EngStartCodeHandler(code.data(), code.size()), r.nOut);
        EXPECT_EQ(g_eng.doc.start.awCodeData[0], r.wFirstWord);
        EXPECT_EQ(g_eng.doc.start.lPosition, r.lPosition);
        EXPECT_EQ(g_eng.doc.start.dwNotePos, r.dwNotePos);
        EXPECT_EQ(g_fmt.bStartCodeFlags == kFmtStartCodeMarked, r.bMarked);
    }
    // A code cut short is refused without reading past it.
    const BYTES code = StartCode(3, 9);
    EXPECT_EQ(EngStartCodeHandler(code.data(), code.size() - 1), 1);
}

}  // namespace
