// damagedcodes_test.cpp: layouts of unusual input that must end: a text whose last code is
// damaged (cut off at the text's end), and a labels code at the top of the text.
#include "pagetest.h"

#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/labels.h"
#include "format/handlers/labels.h"
#include "platform/maker/wds/wds.h"

namespace {

class DamagedCodes : public PageTest {};

TEST_F(DamagedCodes, ACodeCutOffAtTheTextsEndEndsTheLayout)
{
    struct ROW {
        const char* name;
        BYTES text;
    } rows[] = {
        {"an attribute code without its closing byte", {'a', ' ', 'b', 0xF2, 0x03}},
        {"a size word past the end", {'a', ' ', 'b', 0xD4, 0x1D, 0x40, 0x00}},
        {"a lone lead byte", {'a', ' ', 'b', 0xD4}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        MakeTextWith(row.text, 0);
        // Every step moves on: the step that meets the damaged code passes it and the text ends.
        int nSteps = 0;
        while (nSteps < 100 && !(FmtCodeAdvance() == 0 && EngTextCursorAtEnd()))
            ++nSteps;
        EXPECT_LT(nSteps, 100) << "the layout did not end";
        EXPECT_EQ(nSteps, 3) << "a, the space, b, then the end";
        EXPECT_EQ(EngTextLength(), row.text.size()) << "the layout passes over the code and keeps it";
    }
}

// A labels code at the top of the text begins its page: no page break goes in front of it, and
// the layout over several pages ends with the text as it was.
TEST_F(DamagedCodes, ALabelsCodeAtTheTopEndsTheLayoutAndTheTextStays)
{
    BYTES def(kFmtLabelsCodeData, 0);
    WdsPutU16(def.data(), 10200);
    WdsPutU16(def.data() + 2, 13200);
    def[4] = 3;
    def[5] = 10;
    WdsPutU16(def.data() + 6, 3150);
    WdsPutU16(def.data() + 8, 1200);
    const BYTES code = EngVarCodeMake(VARCODEDEF{kEngLabelsGroup, kEngLabelsSubgroup, 0, nullptr, 0, def.data(), UINT(def.size())});
    ASSERT_FALSE(code.empty());
    g_fmtLabels = FMTLABELSTATE{};
    BYTES text = code;
    const BYTES lines = Lines('t');
    text.insert(text.end(), lines.begin(), lines.end());
    MakeTextWith(text, 0);
    FormatToEnd(/*bComplete=*/true);
    EXPECT_EQ(g_fmtLabels.labelCols, 3) << "the labels are in force";
    // The text's codes after the layout: the labels code still first, grown by its saved area,
    // and no page code put in front of it or anywhere else.
    BYTES now(EngTextLength());
    DWORD cb = DWORD(now.size());
    EngTextCopyBefore(now.data(), 0, &cb);
    std::vector<WORD> words;
    for (size_t i = 0; i < now.size();) {
        const UINT n = EngRawCodeSize(now.data() + i, now.size() - i);
        ASSERT_NE(n, 0u) << "a whole code at " << i;
        words.push_back(now[i] >= kCodeVarFirst && now[i] <= kCodeVarLast ? WORD(now[i] | (now[i + 1] << 8)) : now[i]);
        i += n;
    }
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words[0], WORD(kEngLabelsGroup | (kEngLabelsSubgroup << 8)));
    EXPECT_EQ(EngRawCodeSize(now.data(), now.size()), code.size() + kFmtLabelsCodeData + 4);
    for (WORD w : words) {
        const UINT iBreak = EngBreakIndex(w);
        EXPECT_FALSE(iBreak != kEngNoBreak && (EngBreakFlags(iBreak) & kEngBreakHardPage) != 0)
            << "a hard page code " << std::hex << w;
        EXPECT_NE(w, 0xB4) << "a page break before a page definition";
    }
    g_fmtLabels = FMTLABELSTATE{};
}

}  // namespace
