// codedata_test.cpp: replacing part of a code in place: the text that results, both size words,
// the markers around the code, a code across the window's edge and the reformat request.
#include "engine/texttest.h"

#include "engine/adoption.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/markers.h"
#include "engine/internal.h"

namespace {

constexpr size_t kBefore = 40;   // filler bytes before the code
constexpr size_t kAfter = 40;    // and after it

class CodeData : public TextTest {
protected:
    // A code of group bGroup with cbExtra extra bytes (each 0xEE) between filler; the cursor
    // before it.
    static VARCODEDEF Def(BYTE bGroup, BYTE bSubgroup, UINT cbExtra)
    {
        static const BYTE data[] = {1, 2, 3, 4, 5, 6};
        return VARCODEDEF{bGroup, bSubgroup, 0x00, nullptr, 0, data, UINT(sizeof data), cbExtra};
    }
    static BYTES CodeBytes(const VARCODEDEF& def)
    {
        BYTES code = EngVarCodeMake(def);
        VARCODEVIEW v{};
        EXPECT_TRUE(EngVarCodeParse(code.data(), code.size(), &v));
        std::fill(code.begin() + (v.pExtra - code.data()), code.begin() + (v.pExtra - code.data()) + v.cbExtra, 0xEE);
        return code;
    }
    static BYTES Around(const BYTES& code)
    {
        BYTES text(kBefore, 'a');
        text.insert(text.end(), code.begin(), code.end());
        text.insert(text.end(), kAfter, 'z');
        return text;
    }
    // Replaces the extra area of the code at the cursor by cbNew bytes of 0xEE; answers the
    // routine's result, with *pbAtData telling whether the data position came back on the
    // code's new extra area.
    static int ReplaceExtra(UINT cbNew, bool* pbAtData)
    {
        VARCODEVIEW v{};
        EXPECT_TRUE(EngVarCodeAtCursor(&v));
        const BYTES fresh(cbNew, 0xEE);
        BYTE* pPos = const_cast<BYTE*>(v.pExtra);
        const int nResult = EngReplaceCodeData(fresh.data(), &pPos, cbNew, v.cbExtra);
        VARCODEVIEW after{};
        *pbAtData = EngVarCodeAtCursor(&after) && pPos == after.pExtra;
        return nResult;
    }
};

TEST_F(CodeData, ShrinkAndGrowMoveTheHeadAndCorrectBothSizeWords)
{
    struct ROW {
        const char* pszName;
        UINT cbOld, cbNew;
    };
    const ROW rows[] = {
        {"grows by 4", 8, 12},
        {"shrinks by 5", 8, 3},
        {"grows from nothing", 0, 8},
        {"shrinks to nothing", 8, 0},
        {"equal lengths", 8, 8},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        const BYTES oldCode = CodeBytes(Def(0xD4, 0x1D, r.cbOld));
        MakeTextWith(Around(oldCode), kBefore);
        // One marker before the code, one inside it, one after it.
        EngTextMoveBack(1);
        const BYTE hBefore = EngMarkSave();
        EngTextMoveForward(1 + 3);
        const BYTE hInside = EngMarkSave();
        EngTextMoveForward(DWORD(oldCode.size()) - 3 + 1);
        const BYTE hAfter = EngMarkSave();
        EngTextMoveBack(DWORD(oldCode.size()) + 1);
        g_eng.doc.bFmtFlags = 0;

        bool bAtData = false;
        EXPECT_EQ(ReplaceExtra(r.cbNew, &bAtData), 0);
        EXPECT_TRUE(bAtData) << "the data position follows the moved bytes";
        const BYTES newCode = CodeBytes(Def(0xD4, 0x1D, r.cbNew));
        EXPECT_EQ(Text(), Around(newCode));
        EXPECT_EQ(EngTextCursorOffset(), kBefore);
        const LONG lDelta = LONG(r.cbNew) - LONG(r.cbOld);
        const DWORD cbText = EngTextLength();
        EXPECT_EQ(cbText - EngMarkSlot(hBefore)->dwDist, kBefore - 1) << "before the code";
        EXPECT_EQ(LONG(cbText - EngMarkSlot(hAfter)->dwDist), LONG(kBefore + oldCode.size() + 1) + lDelta)
            << "after the code";
        // The marker inside the head stays with the code, on the cursor's far side.
        EXPECT_GE(cbText - EngMarkSlot(hInside)->dwDist, kBefore);
        EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0) << "even for equal lengths";
    }
}

TEST_F(CodeData, ACodeAcrossTheWindowEdgeGivesTheSameText)
{
    // Blocks of 16 in a 64-byte window: the window is cut back block by block until the code
    // runs past its end while its extra area still starts inside it.
    for (UINT cbNew : {4u, 20u, 36u}) {
        SCOPED_TRACE(cbNew);
        const BYTES oldCode = CodeBytes(Def(0xD4, 0x1D, 20));
        MakeTextWith(Around(oldCode), kBefore, 16, 64);
        EngTextEnsure(DWORD(oldCode.size()));
        VARCODEVIEW v{};
        ASSERT_TRUE(EngVarCodeAtCursor(&v));
        TEXTBUF& t = EngCurText();
        const DWORD offExtra = DWORD(v.pExtra - t.pGapEnd);
        while (EngTbAfter(t) >= offExtra + 16)
            ASSERT_EQ(EngTextFlushBack(), 0);
        ASSERT_LT(EngTbAfter(t), oldCode.size()) << "the code straddles the edge";
        BYTE* pPos = t.pGapEnd + offExtra;
        const BYTES fresh(cbNew, 0xEE);
        EXPECT_EQ(EngReplaceCodeData(fresh.data(), &pPos, cbNew, 20), 0);
        EXPECT_EQ(Text(), Around(CodeBytes(Def(0xD4, 0x1D, cbNew))));
    }
}

TEST_F(CodeData, TrailingSizeInPlaceOrByMovingOverTheCode)
{
    const BYTES code = CodeBytes(Def(0xD4, 0x1D, 30));
    BYTES damaged = code;
    damaged[code.size() - 3] = 0;
    damaged[code.size() - 2] = 0;
    MakeTextWith(Around(damaged), kBefore);
    EXPECT_EQ(EngCodeFixTrailingSize(), 0) << "whole in the window";
    EXPECT_EQ(Text(), Around(code));

    MakeTextWith(Around(damaged), kBefore, 16, 64);
    TEXTBUF& t = EngCurText();
    while (EngTbAfter(t) >= 16)
        ASSERT_EQ(EngTextFlushBack(), 0);
    EXPECT_EQ(EngCodeFixTrailingSize(), 1) << "across the edge";
    EXPECT_EQ(Text(), Around(code));
    EXPECT_EQ(EngTextCursorOffset(), kBefore);

    // Not a variable-length code, or a size running past the text: nothing written.
    MakeTextWith(Around(damaged), kBefore - 1);
    EXPECT_EQ(EngCodeFixTrailingSize(), -1);
    BYTES cut(code.begin(), code.begin() + 12);
    MakeTextWith(cut, 0);
    EXPECT_EQ(EngCodeFixTrailingSize(), -1);
    EXPECT_EQ(Text(), cut);
}

TEST_F(CodeData, CodeWord0CE2ExtendsTheDirtyRangeInstead)
{
    const BYTES code = CodeBytes(Def(0xE2, 0x0C, 8));
    MakeTextWith(Around(code), kBefore);
    g_eng.doc.bFmtFlags = 0;
    g_eng.doc.dwDirtyStart = 0;
    g_eng.doc.dwDirtyExtent = 0;
    bool bAtData = false;
    EXPECT_EQ(ReplaceExtra(8, &bAtData), 0);
    EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
    EXPECT_EQ(g_eng.doc.dwDirtyExtent, EngTextCursorDistance() + 1);
}

TEST_F(CodeData, APositionOutsideTheCodeOrPastTheTextChangesNothing)
{
    const BYTES code = CodeBytes(Def(0xD4, 0x1D, 8));
    MakeTextWith(Around(code), kBefore);
    const BYTES text = Text();
    const BYTE fresh[12] = {};
    TEXTBUF& t = EngCurText();
    BYTE* pBefore = t.pGapStart - 1;
    EXPECT_EQ(EngReplaceCodeData(fresh, &pBefore, 12, 8), 1) << "before the gap";
    BYTE* pNull = nullptr;
    EXPECT_EQ(EngReplaceCodeData(fresh, &pNull, 12, 8), 1);
    BYTE* pPos = t.pGapEnd + code.size() + kAfter - 2;
    EXPECT_EQ(EngReplaceCodeData(fresh, &pPos, 12, 8), 1) << "old bytes past the text";
    EXPECT_EQ(Text(), text);
}

}  // namespace
