// statisticstexts_test.cpp: the document statistics over a real document whose text holds the
// codes of a note and a header with their text packets: each sub-text adds its counts and one
// line, and the walk comes back to the main text where it started.
#include "engine/doctest.h"

#include "engine/codes.h"
#include "engine/comments.h"
#include "engine/codetext.h"
#include "engine/deletion.h"
#include "engine/pfxtext.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "engine/codewriter.h"
#include "files/statistics.h"
#include "format/fmtstate.h"
#include "objects/language.h"
#include "platform/maker/wds/wds.h"
#include "support/fakeproofwell.h"

#include <array>
#include <string>
#include <vector>

namespace {

using STATSTEXTCOUNTS = std::array<DWORD, 9>;

class StatisticsTexts : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        g_fmt = FMTSTATE{};
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
        m_pArea = g_eng.pfx.pArea;
        TestUseProofwell(true);
        g_lngHooks.pfnCharPair = TestSentenceClasses;
    }
    void TearDown() override
    {
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        g_lngHooks = LNGHOOKS{};
        TestUseProofwell(false);
        g_eng.redraw.flags = 0;
        g_fmt = FMTSTATE{};
        DocTest::TearDown();
    }
    // A text packet {1, 10, length} and the text.
    WORD TextPacket(const std::string& str)
    {
        BYTES data(kPfxTextHeader);
        PfxTextHeaderMake(data.data(), DWORD(str.size()));
        data.insert(data.end(), str.begin(), str.end());
        const DWORD dwId = newPrefix(m_pArea, 8, 0x02, LONG(data.size()));
        EXPECT_NE(dwId, 0u);
        EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        return WORD(dwId);
    }
    // Puts the text in with its spaces as the soft space code 0x80, as typing does.
    static void PutText(std::string str)
    {
        for (char& ch : str) {
            if (ch == ' ')
                ch = char(0x80);
        }
        EngInsertBytes(reinterpret_cast<const BYTE*>(str.data()), DWORD(str.size()), 0);
        EngTextMoveForwardLong(LONG(str.size()));
    }
    static void PutCode(BYTE bGroup, BYTE bSubgroup, WORD wId, BYTE bFlags = 0)
    {
        BYTE abData[1] = {0};
        VARCODEDEF def{bGroup, bSubgroup, BYTE(kVarFlagHasIds | bFlags), &wId, 1, abData, 1};
        const BYTES code = EngVarCodeMake(def);
        ASSERT_FALSE(code.empty());
        EngInsertBytes(code.data(), DWORD(code.size()), 0);
        EngTextMoveForwardLong(LONG(code.size()));
    }
    // A note's text with its spaces as 0x80.
    static std::string NoteText(std::string str)
    {
        for (char& ch : str) {
            if (ch == ' ')
                ch = char(0x80);
        }
        return str;
    }
    static STATSTEXTCOUNTS Count()
    {
        STATSTEXTCOUNTS c{};
        EXPECT_EQ(FilCountDocumentStatistics(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8]),
                  kFilStatsDone);
        return c;
    }
    DOCSTATE* m_hMain = nullptr;
    PFXAREA* m_pArea = nullptr;
};

TEST_F(StatisticsTexts, ANotesOrHeadersTextAddsItsCountsAndOneLine)
{
    enum class Text { kNone, kOpenNote, kNote, kHeader, kComment };
    const struct {
        const char* name;
        Text text;
        const char* pszSub;
        BYTE bCodeFlags;
        STATSTEXTCOUNTS counts;
    } rows[] = {
        {"no note", Text::kNone, nullptr, 0, {4, 2, 1, 1, 1, 0, 2, 2, 2}},
        // "ab" and "cd" in the main text around the note "xy z": its two words, its sentence and
        // paragraph, and its line.
        {"a note open already", Text::kOpenNote, "xy z", 0, {7, 4, 2, 2, 2, 0, 2, 2, 2}},
        // A note is released when its editing ends: the walk opens it from its packet.
        {"a note not open", Text::kNote, "xy z", 0, {7, 4, 2, 2, 2, 0, 2, 2, 2}},
        {"a header", Text::kHeader, "xy z", 0, {7, 4, 2, 2, 2, 0, 2, 2, 2}},
        // A comment is released when its editing ends too.
        {"a comment not open", Text::kComment, "xy z", 0, {7, 4, 2, 2, 2, 0, 2, 2, 2}},
        {"an empty comment is stepped over", Text::kComment, "", 0, {4, 2, 1, 1, 1, 0, 2, 2, 2}},
        {"an empty note is stepped over", Text::kNote, "", 0, {4, 2, 1, 1, 1, 0, 2, 2, 2}},
        {"a note code flagged as holding nothing", Text::kNote, "xy z", 0x40, {4, 2, 1, 1, 1, 0, 2, 2, 2}},
        {"a header flagged as holding nothing", Text::kHeader, "xy z", 0x40, {4, 2, 1, 1, 1, 0, 2, 2, 2}},
    };
    // The page the headers open on.
    g_fmt.fHasPageDef = 1;
    g_fmt.pageDef.lPageLength = 13200;
    g_fmt.pageDef.lTopMargin = 1200;
    g_fmt.pageDef.lBottomMargin = 600;
    g_fmt.pageDef.lTextTop = 2400;
    g_fmt.pageDef.lTextBottom = 9000;
    g_fmt.pageDef.lWidth = 7000;
    g_fmt.headers.resize(2);
    g_fmt.iHeaderCurrent = 1;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WORD wSub = 0;
        if (row.text != Text::kNone && row.text != Text::kComment)
            wSub = TextPacket(NoteText(row.pszSub));
        if (row.text == Text::kOpenNote) {
            ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
            DOCSTATE* hNote = EngSubDocOpen(wSub, kEngKindNote, 0);
            ASSERT_NE(hNote, nullptr);
            ASSERT_NE(EngSelectDocument(hNote), nullptr);
            ASSERT_EQ(EngInsertTextFromPacket(), 1);
        }
        ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
        const UINT cListed = EngSubDocCount(m_hMain);
        PutText("ab");
        if (wSub != 0)
            PutCode(row.text == Text::kHeader ? 0xD6 : 0xD7, 0, wSub, row.bCodeFlags);
        PutText(" cd");
        EngTextMoveBackLong(3);
        if (row.text == Text::kComment) {
            // Made, written and left as the comment commands do.
            ASSERT_NE(EngCreateComment(nullptr, nullptr, nullptr, nullptr), 0);
            ASSERT_NE(EngCommentOpen(), nullptr);
            PutText(row.pszSub);
            EngSubDocLeave();
            ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
            EngTextMoveForwardLong(LONG(EngTextCursorDistance()));
            EngTextMoveBackLong(3);
        }
        const BYTE bModifiedBefore = g_eng.doc.bModified;
        const BYTE bStateBefore = g_eng.doc.bDocState;
        STATSTEXTCOUNTS c = Count();
        EXPECT_EQ(g_eng.doc.bModified, bModifiedBefore) << "a text opened for the count is no change";
        EXPECT_EQ(g_eng.doc.bDocState, bStateBefore);
        EXPECT_GE(c[5], 1u);
        c[5] = 0;   // pages follow the formatter's page lists, which these texts never lay out
        EXPECT_EQ(c, row.counts);
        EXPECT_EQ(g_eng.hDocCurrent, m_hMain) << "back in the main text";
        // Where it was: before " cd" (the walk's formatting may have put soft codes before it).
        EXPECT_EQ(EngTextCursorDistance(), 3u);
        if (row.text != Text::kNone && row.text != Text::kOpenNote) {
            EXPECT_EQ(EngSubDocCount(m_hMain), cListed) << "a text the walk opened is closed again";
        }
        // The next row starts from an empty main text.
        EngTextMoveForwardLong(LONG(EngTextCursorDistance()));
        EngTextMoveBackLong(LONG(EngTextLength()));
        EngDeleteBytesChunked(EngTextLength());
    }
}

} // namespace
