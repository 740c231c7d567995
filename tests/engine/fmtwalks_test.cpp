// The engine base's walks for the formatter: the walk while the walk option is on and the skip
// over codes that an insertion may pass.
#include "engine/steptest.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"
#include "sgml/seams.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class FmtWalkTest : public StepTest {};

TEST_F(FmtWalkTest, WalkWhileOption)
{
    const std::initializer_list<BYTES> text = {Ch("a"), W(0x10D4), Ch("b"), W(0x08E2), Ch("c")};
    struct ROW {
        const char* name;
        BYTE bOption;          // second edit option byte
        BYTE bPairFlags;       // direction bit
        size_t iStart;
        size_t iEnd;           // piece the cursor ends before
        int nPassed;
        WORD wLast;
    };
    const ROW rows[] = {
        {"option off: nothing moves", 0x00, 0x00, 0, 0, 0, 0},
        {"other option bits do not walk", 0x80, 0x00, 0, 0, 0, 0},
        {"forwards up to the stop word", 0x01, 0x00, 0, 3, 3, 'b'},
        {"forwards from just before the stop word", 0x01, 0x00, 3, 3, 0, 0},
        {"forwards past the stop word to the end", 0x01, 0x00, 4, 5, 1, 'c'},
        {"backwards to the top, over the stop word", 0x01, kEngPairBack, 5, 0, 5, 'a'},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(text, r.iStart);
        g_eng.bEditOptions2 = r.bOption;
        g_eng.bPairFlags = r.bPairFlags;
        WORD wLast = 0xFFFF;
        EXPECT_EQ(EngWalkWhileOption(&wLast), r.nPassed);
        EXPECT_EQ(Cursor(), At(text, r.iEnd));
        EXPECT_EQ(wLast, r.wLast);
    }
    // Inside the reformat range empty codes 0x00 are deleted by the steps on the way; each
    // deletion ends a step of its own, and only the character is left to pass.
    const std::initializer_list<BYTES> empty = {B(0x00), B(0x00), Ch("x")};
    Make(empty, 0);
    g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
    // The steps take their full path (a break was taken on the line); no drop cap's end is due.
    g_fmt.fmtMode = kFmtModeBreakTaken;
    g_eng.bEditOptions2 = kEngEdit2WalkOption;
    g_eng.bPairFlags = 0;
    EXPECT_EQ(EngWalkWhileOption(nullptr), 3);
    EXPECT_EQ(Text(), Ch("x"));
    EXPECT_EQ(Cursor(), 1u);
    g_eng.bPairFlags = kEngPairBack;
    EXPECT_EQ(EngWalkWhileOption(nullptr), 1);
    EXPECT_EQ(Cursor(), 0u);
    g_eng.bEditOptions2 = 0;
    g_eng.bPairFlags = 0;
}

TEST_F(FmtWalkTest, SkipPermitted)
{
    const BYTES attr = F(0xF2, {1});
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> text;
        size_t iEnd;                   // piece the cursor ends before
        int nAnswer;                   // the walk-stop rule's answer for the code the walk stops at
    };
    const ROW rows[] = {
        {"text after the attributes: back to the start", {attr, attr, Ch("a")}, 0, 0},
        {"the end after the attributes: back to the start", {attr, attr}, 0, 0},
        {"a hard return stays and the rule stops there", {attr, B(0xCC), Ch("a")}, 1, 1},
        {"0x02DD stops the walk", {attr, W(0x02DD), Ch("a")}, 1, 1},
        {"a break at once stops it", {B(0xCC)}, 0, 1},
        {"empty codes are passed like attributes", {B(0x00), attr, Ch("a")}, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.text, 0);
        EngSeamCallsClear();
        EXPECT_EQ(EngSkipPermitted(), r.nAnswer);
        EXPECT_EQ(Cursor(), At(r.text, r.iEnd));
    }
    g_eng.fSkipPermittedRunning = 1;
    const std::initializer_list<BYTES> guarded = {attr, B(0xCC)};
    Make(guarded, 0);
    EXPECT_EQ(EngSkipPermitted(), 0) << "not again while it runs";
    EXPECT_EQ(Cursor(), 0u);
    g_eng.fSkipPermittedRunning = 0;
}

TEST_F(FmtWalkTest, InsertObjectRecord)
{
    struct ROW { const char* name; BOOL fSgml; int bMark; BYTE bFlags; };
    const ROW rows[] = {
        {"plain", FALSE, 0, 0x80},
        {"SGML editing", TRUE, 0, 0x87},
        {"with the insertion marker kept", FALSE, 1, 0x80},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::initializer_list<BYTES> text = {Ch("ab")};
        Make(text, 1);
        g_sgcSeams.fEditingActive = r.fSgml;
        g_eng.doc.hSavedInsertMark = kEngMarkNone;
        BYTE rec[kEngObjectRecordSize];
        std::fill(std::begin(rec), std::end(rec), BYTE(0x5A));
        EngSeamCallsClear();
        EXPECT_EQ(EngInsertObjectRecord(0x1234, rec, r.bMark), 0);
        if (r.fSgml) {
            // SGML editing takes the code in place of the text.
            bool bHooked = false;
            for (const SEAMCALL& c : EngSeamCalls())
                bHooked = bHooked || (std::string(c.pszName) == "SgmCodeHook" && c.lValue == 0x0ED3);
            EXPECT_TRUE(bHooked);
            EXPECT_EQ(Text(), Txt(text));
            continue;
        }
        // The one 0x0ED3 code in the text (it goes in where an object code takes effect).
        const BYTES all = Text();
        BYTES code;
        for (size_t i = 0; i + 1 < all.size() && code.empty(); ++i) {
            VARCODEVIEW at{};
            if (all[i] == 0xD3 && all[i + 1] == 14 && EngVarCodeParse(&all[i], all.size() - i, &at))
                code.assign(all.begin() + i, all.begin() + i + at.cbTotal);
        }
        ASSERT_FALSE(code.empty());
        // The code 0x0ED3 listing 10 ids, the first the object's, and 47 data bytes ending in 1.
        VARCODEVIEW v{};
        ASSERT_TRUE(EngVarCodeParse(code.data(), code.size(), &v));
        EXPECT_EQ(code[0], 0xD3);
        EXPECT_EQ(code[1], 14);
        EXPECT_EQ(code.size(), kEngObjectRecordSize + 9);
        EXPECT_EQ(v.bFlags, r.bFlags);
        ASSERT_EQ(v.nIds, 10u);
        EXPECT_EQ(WdsGetU16(v.pIds), 0x1234);
        ASSERT_EQ(v.cbData, kEngObjectRecordSize - 22);
        EXPECT_EQ(v.pData[v.cbData - 1], 1);
        EXPECT_EQ(v.pData[0], 0) << "the record is cleared before it is filled";
        std::vector<std::string> calls;
        for (const SEAMCALL& c : EngSeamCalls())
            calls.emplace_back(c.pszName);
        EXPECT_NE(std::find(calls.begin(), calls.end(), "FmtAfterEditHook"), calls.end()) << "refreshed at the cursor";
        EXPECT_EQ(EngMarkSlot(g_eng.doc.hSavedInsertMark) != nullptr, r.bMark != 0);
        if (r.bMark != 0)
            EngMarkFree(g_eng.doc.hSavedInsertMark);
        g_eng.doc.hSavedInsertMark = kEngMarkNone;
    }
    g_sgcSeams = {};
}

}  // namespace
