// outlinerange_test.cpp: OutlineApply over a selection: the definition goes in at the start of
// the selection's first paragraph and each paragraph the selection reaches is numbered.
#include "commands/seltest.h"

#include "cmdnumbers.h"
#include "commands/outlinerange.h"
#include "commands/outlinestylearea.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/markers.h"
#include "commands/outlineapply.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr BYTE kHardReturn = 0xCC;

// The commands the outline sent, with the cursor's offset when each ran.
std::vector<std::pair<WORD, DWORD>> g_sentAt;

int RecordSentAt(CQMToken* pToken)
{
    g_sentAt.emplace_back(pToken->m_wNumber, EngTextCursorOffset());
    return 0;
}

class OutlineRange : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        m_pStyles = std::make_unique<OutlineStyleArea>(std::initializer_list<const char16_t*>{u"Legal"});
        g_sentAt.clear();
    }
    void TearDown() override
    {
        m_pStyles.reset();
        Selection::TearDown();
    }
    std::unique_ptr<OutlineStyleArea> m_pStyles;
    static int Apply()
    {
        CTokTestHandler select(kCmdOutlineStyleSelect, RecordSentAt);
        CTokTestHandler number(kCmdOutlineParagraphNumber, RecordSentAt);
        const std::u16string name = u"Legal";
        CQMToken tok(0x0424);
        tok.SetParamCount(5);
        tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
        for (UINT i = 1; i < 5; ++i)
            tok.SetParamInteger(i, 0);
        return OutlineApply(&tok);
    }
};

TEST_F(OutlineRange, EveryParagraphTheSelectionReachesIsNumberedFromItsStart)
{
    // "ab", "cd", "ef", "gh": the paragraphs start at 0, 3, 6 and 9.
    const std::initializer_list<BYTES> text = {Ch("ab"), B(kHardReturn), Ch("cd"), B(kHardReturn), Ch("ef"),
                                               B(kHardReturn), Ch("gh")};
    struct ROW {
        const char* pszName;
        DWORD dwAnchor;
        DWORD dwCursor;
        std::vector<DWORD> numbered;   // where OutlineParagraphNumber ran
        DWORD dwDefinition;            // where OutlineStyleSelect ran
        DWORD dwEnd;                   // the cursor afterwards: the selection's first end
    } rows[] = {
        {"from inside the first to inside the third", 1, 7, {0, 3, 6}, 0, 1},
        {"made backwards", 7, 1, {0, 3, 6}, 0, 1},
        {"ending right at a paragraph's start leaves it out", 1, 6, {0, 3}, 0, 1},
        {"inside one paragraph", 3, 4, {3}, 3, 3},
        {"reaching the last paragraph", 4, 10, {3, 6, 9}, 3, 4},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        g_sentAt.clear();
        Text(text, row.dwAnchor);
        // Plain character selections: the ends stay where they are put.
        g_eng.doc.fAutoWordSelect = 0;
        ASSERT_EQ(Send(0x0003, {1}), 0);
        ExtendTo(row.dwCursor);
        ASSERT_NE(g_eng.doc.wSelection, 0);
        ASSERT_EQ(Apply(), 0);
        std::vector<std::pair<WORD, DWORD>> want = {{kCmdOutlineStyleSelect, row.dwDefinition}};
        for (DWORD dw : row.numbered)
            want.emplace_back(kCmdOutlineParagraphNumber, dw);
        EXPECT_EQ(g_sentAt, want);
        EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection ended";
        EXPECT_EQ(Cursor(), row.dwEnd);
        ExpectText(text);
    }
}

TEST_F(OutlineRange, MarkersNotInUseChangeNothing)
{
    Text({Ch("ab"), B(kHardReturn), Ch("cd")}, 4);
    CTokTestHandler select(kCmdOutlineStyleSelect, RecordSentAt);
    CTokTestHandler number(kCmdOutlineParagraphNumber, RecordSentAt);
    CQMToken tok(0x0424);
    const BYTE hHere = EngMarkSave();
    EdtApplyStyleBetweenMarks(&tok, kEngMarkNone, hHere, 0);
    EdtApplyStyleBetweenMarks(&tok, hHere, kEngMarkNone, 0);
    EngMarkFree(hHere);
    EXPECT_TRUE(g_sentAt.empty());
    EXPECT_EQ(Cursor(), 4u);
}

}  // namespace
