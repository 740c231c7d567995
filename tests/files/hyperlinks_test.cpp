// hyperlinks_test.cpp: the hyperlink codes and commands, and following links: the browser, the
// jump history, returns, the click test, the tip and the question before a jump.
#include "engine/doctest.h"

#include "boxes/edit/boxroutines.h"
#include "boxes/edit/editcycle.h"
#include "boxes/families/boxlinks.h"
#include "boxes/families/families.h"
#include "boxes/hyplinkseams.h"
#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "commands/selection.h"
#include "core/dispatch.h"
#include "core/errreport.h"
#include "core/hints.h"
#include "core/token.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "files/hyperfollow.h"
#include "files/hyperlinks.h"
#include "files/webbrowser.h"
#include "engine/notices.h"
#include "display/hitareas.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "display/driver/drivers.h"
#include "engine/markers.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "reference/bookmarkseams.h"
#include "platform/win/msgbox.h"
#include "support/testhome.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_hypOpened;
void HypRecordOpened(const char* pszAddress)
{
    g_hypOpened.emplace_back(pszAddress);
}

class Hyperlinks : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        g_boxHypSeams = BOXHYPSEAMS{};
        ASSERT_NE(Create(), nullptr);
        m_pArea = g_eng.pfx.pArea;
        m_pSavedInfo = FrmCurDocWndInfo();
        FrmSetCurDocWndInfo(&m_info);
        m_pfnSavedOpener = g_pfnWebOpener;
        g_pfnWebOpener = HypRecordOpened;
        g_hypOpened.clear();
        // Questions an earlier test left unanswered are not this test's.
        PlatMsgBoxReset();
        m_pSavedReport = g_pAppErrorReport;
        g_pAppErrorReport = AppErrorReportCreate();
        AppErrorClear(g_pAppErrorReport);
        Notices();
    }
    void TearDown() override
    {
        if (m_fLaidOut)
            g_dsp.pDspLists = m_pSavedLists;
        HypFreeHistory();
        g_hypFollow.fTipShown = 0;
        g_pfnWebOpener = m_pfnSavedOpener;
        PlatMsgBoxReset();
        FrmSetCurDocWndInfo(m_pSavedInfo);
        AppErrorReportFree(g_pAppErrorReport);
        g_pAppErrorReport = m_pSavedReport;
        DocTest::TearDown();
    }

    // The notices queued since the last look, oldest first.
    static std::vector<WORD> Notices()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), w);
        return v;
    }
    static void Type(const char* psz)
    {
        for (; *psz != 0; ++psz)
            EngTextPutByte(BYTE(*psz));
    }
    // The text from the top as its code words (characters as themselves), the cursor kept.
    static std::vector<WORD> Codes()
    {
        const DWORD dwAt = EngTextCursorOffset();
        EngTextMoveRawTo(0);
        std::vector<WORD> v;
        for (WORD w = EngCodePeek(); w != 0; w = EngCodePeek()) {
            v.push_back(w);
            if (EngTextSkipCode() == 0)
                break;
        }
        EngTextMoveRawTo(dwAt);
        return v;
    }
    // The whole code at raw offset dwAt.
    static std::vector<BYTE> CodeBytesAt(DWORD dwAt)
    {
        const DWORD dwBack = EngTextCursorOffset();
        EngTextMoveRawTo(dwAt);
        VARCODEVIEW v{};
        std::vector<BYTE> bytes;
        if (EngVarCodeAtCursor(&v))
            bytes.assign(v.pData - EngVarDataOffset(v.bFlags, v.nIds), v.pData - EngVarDataOffset(v.bFlags, v.nIds) + v.cbTotal);
        EngTextMoveRawTo(dwBack);
        return bytes;
    }
    static DWORD OffsetOf(WORD wCode)
    {
        return OffsetWhere([wCode](WORD w) { return w == wCode; });
    }
    // The raw offset of the first code the test accepts, -1 when none does; the cursor kept.
    template <typename TEST>
    static DWORD OffsetWhere(TEST test)
    {
        const DWORD dwAt = EngTextCursorOffset();
        EngTextMoveRawTo(0);
        DWORD dwFound = DWORD(-1);
        for (WORD w = EngCodePeek(); w != 0; w = EngCodePeek()) {
            if (test(w)) {
                dwFound = EngTextCursorOffset();
                break;
            }
            if (EngTextSkipCode() == 0)
                break;
        }
        EngTextMoveRawTo(dwAt);
        return dwFound;
    }
    static std::u16string U(const char* psz)
    {
        std::u16string s;
        for (; *psz != 0; ++psz)
            s += char16_t(*psz);
        return s;
    }
    // HypertextCreate with (action, target, bookmark, display, extra); null texts are left out.
    static int Create375(LONG lAction, const char* pszTarget, const char* pszBookmark, LONG lDisplay = 0,
                         const char* pszExtra = nullptr)
    {
        CQMToken tok(kCmdHypertextCreate);
        (void)tok.SetParamCount(5);
        (void)tok.SetParamInteger(0, lAction);
        if (pszTarget != nullptr)
            (void)tok.SetParamAnsiString(1, pszTarget);
        if (pszBookmark != nullptr) {
            const std::u16string w = U(pszBookmark);
            (void)tok.SetParamString(2, reinterpret_cast<LPCWSTR16>(w.c_str()));
        }
        (void)tok.SetParamInteger(3, lDisplay);
        if (pszExtra != nullptr) {
            const std::u16string w = U(pszExtra);
            (void)tok.SetParamString(4, reinterpret_cast<LPCWSTR16>(w.c_str()));
        }
        return HypertextCreate(&tok);
    }
    // A button linked to bookmark "Intro", made by the create command after "ab":
    // the raw offset of its box code (-1 when none was made).
    static DWORD MakeButtonLink()
    {
        Type("ab");
        EXPECT_EQ(Create375(0, nullptr, "Intro", /*lDisplay=*/1), 0);
        EXPECT_TRUE(Notices().empty());
        return BoxCodeOffset();
    }
    // The raw offset of the first box code in the text, -1 when there is none.
    static DWORD BoxCodeOffset()
    {
        return OffsetWhere([](WORD w) { return BYTE(w) == 0xDF; });
    }
    // "ab", a link to the bookmark at the cursor, "cd"; the cursor after "ab".
    WORD MakeBookmarkLinkText(const char* pszBookmark)
    {
        Type("ab");
        const DWORD dwAt = EngTextCursorOffset();
        Type("cd");
        EngTextMoveRawTo(dwAt);
        EXPECT_EQ(Create375(0, nullptr, pszBookmark), 0);
        EngTextMoveRawTo(dwAt);
        return WORD(getPrefix(m_pArea, kHypPktBookmark, 0));
    }
    // The five cells of HypertextInfo; empty when none.
    static std::vector<TOKENPARAM> Info()
    {
        int n = 0;
        TOKENPARAM* p = HypertextInfo(0x415C, nullptr, 0, &n);
        std::vector<TOKENPARAM> v;
        for (int i = 0; i < n; ++i) {
            TOKENPARAM c;
            (void)c.Copy(p[i]);
            v.push_back(c);
        }
        if (p != nullptr)
            (void)EngParamArrayFree(p);
        return v;
    }
    static std::string CellText(const TOKENPARAM& c)
    {
        if (c.dwType == kTpFileName) {
            char sz[600] = {};
            (void)WioQMFNameToAnsi(static_cast<const QMFNAME*>(c.GetPointer()), sz, int(sizeof sz));
            return sz;
        }
        if (c.dwType == kTpString)
            return HypWideToUtf8(static_cast<LPCWSTR16>(c.GetPointer()));
        return {};
    }
    static void Release(std::vector<TOKENPARAM>& v)
    {
        for (TOKENPARAM& c : v)
            c.Release();
    }

    static void PutBytes(const std::vector<BYTE>& bytes)
    {
        for (const BYTE b : bytes)
            EngTextPutByte(b);
    }
    // "ab", a whole link to the bookmark over "cd" (start code, text, end code), "ef", laid into
    // the text as the engine stores it; the cursor at the end.
    WORD LayWholeLink()
    {
        const std::u16string w = U("Intro");
        const WORD wBookmark = HypNewTextPacket(kHypPktBookmark, reinterpret_cast<LPCWSTR16>(w.c_str()));
        const WORD aIds[] = {0, wBookmark};
        const BYTE bAction = kHypActionGoTo;
        const BYTE abEnd[] = {0, 0};
        Type("ab");
        PutBytes(EngVarCodeMake(VARCODEDEF{kHypGroup, kHypStartSubgroup, kHypStartFlags, aIds, 2, &bAction, 1}));
        Type("cd");
        PutBytes(EngVarCodeMake(VARCODEDEF{kHypGroup, kHypEndSubgroup, 0x02, nullptr, 0, abEnd, 2}));
        Type("ef");
        return wBookmark;
    }

    // The document laid out into its display lists, which the hit tests read; the lists the
    // fixture had come back with TearDown.
    void LayOut()
    {
        (void)EngFormatToPage(0xFFFE);
        m_pSavedLists = g_dsp.pDspLists;
        m_fLaidOut = true;
        g_dsp.pDspLists = reinterpret_cast<DSPLISTS*>(g_eng.doc.aLists);
    }
    static DSPLINE FirstLine()
    {
        return *static_cast<const DSPLINE*>(DAMlock(&g_dsp.pDspLists->list[kDspListLines], 0));
    }
    // The link record the page display's hit test gives for the first line, over its width.
    static TOKENPARAM* LinkRecordOfFirstLine()
    {
        const DSPLINE line = FirstLine();
        for (LONG x = LONG(line.left); x < LONG(line.left) + LONG(line.width); x += 10) {
            TOKENPARAM cells[kDspHitCellLimit + 3] = {};
            UINT cCells = 0;
            if (DspLinksAt(line, 0, x, 1, 0, cells, &cCells, kDspHitCellLimit) == 3) {
                TOKENPARAM* p = EngParamArrayAlloc(3);
                for (int i = 0; i < 3; ++i)
                    (void)p[i].SetInteger(cells[i].GetValue(), 0);
                return p;
            }
        }
        return nullptr;
    }
    // The count of codes from the first line's start through the first code wCode.
    static LONG LineCountOf(WORD wCode)
    {
        const DSPLINE line = FirstLine();
        for (UINT n = 1; n < 64; ++n) {
            const BYTE hMark = EngMarkHere();
            const bool fThere = DspGotoLineCode(line, 0, n) != 0 && EngCodePeek() == wCode;
            EngMarkReturn(hMark);
            if (fThere)
                return LONG(n);
        }
        return -1;
    }

    // "abcdef" with "cd" selected and made a link to the bookmark "Intro"; HypertextCreate's
    // answer.
    int LinkOverCd()
    {
        Type("abcdef");
        EngTextMoveRawTo(2);
        if (EdtSelectOn(0, 1, 0, 0) != 0)
            return -1;
        EngTextMoveRawTo(4);
        return Create375(0, nullptr, "Intro");
    }
    // A bookmark of the document (its packet as the bookmark stand-ins lay it: three bytes, the
    // third its flags, then the 16-bit name and its terminator).
    WORD MakeBookmark(const char* pszName, BYTE bFlags)
    {
        std::vector<BYTE> data{0, 0, bFlags};
        for (const char16_t ch : U(pszName)) {
            data.push_back(BYTE(ch));
            data.push_back(BYTE(ch >> 8));
        }
        data.insert(data.end(), {0, 0});
        const DWORD dwId = newPrefix(m_pArea, kRefPacketBookmark, 0, LONG(data.size()));
        EXPECT_NE(dwId, 0u);
        EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        return WORD(dwId);
    }

    PFXAREA* m_pArea = nullptr;
    DSPLISTS* m_pSavedLists = nullptr;
    bool m_fLaidOut = false;
    DOCWNDINFO m_info{};
    DOCWNDINFO* m_pSavedInfo = nullptr;
    PFNWEBOPENER m_pfnSavedOpener = nullptr;
    ERRORREPORT* m_pSavedReport = nullptr;
};

TEST_F(Hyperlinks, TheStartCodeIsTheWriterOfTheOneCodeLayout)
{
    for (const BYTE bCount : {BYTE(2), BYTE(3)}) {
        SCOPED_TRACE(int(bCount));
        const HYPSPEC spec{bCount, 0x0102, 0x0304, 0x0506, kHypActionMacro};
        BYTE ab[16] = {};
        const UINT uSizeArg = HypStartCodeImage(spec, ab);
        EXPECT_EQ(uSizeArg, bCount == 2 ? 14u : 16u);
        const BYTE abExpect[] = {0x82, bCount, 0x02, 0x01, 0x04, 0x03, 0x06, 0x05};
        EXPECT_TRUE(std::equal(abExpect, abExpect + 2 + 2 * bCount, ab));
        EXPECT_EQ(ab[2 + 2 * bCount], kHypActionMacro);
    }
}

TEST_F(Hyperlinks, CreateInsertsTheStartCodeWithItsPacketsAsTheWriterBuildsIt)
{
    Type("ab");
    ASSERT_EQ(Create375(0, "/docs/target.qmd", "Intro", 0, "Read this"), 0);
    EXPECT_TRUE(Notices().empty());
    const WORD wFile = WORD(getPrefix(m_pArea, kHypPktFile, 0));
    const WORD wBookmark = WORD(getPrefix(m_pArea, kHypPktBookmark, 0));
    const WORD wExtra = WORD(getPrefix(m_pArea, kHypPktExtra, 0));
    ASSERT_NE(wFile, 0);
    ASSERT_NE(wBookmark, 0);
    ASSERT_NE(wExtra, 0);
    EXPECT_EQ(getPrefixCount(m_pArea, wBookmark), 1) << "the code holds the packet's one use";
    const DWORD dwStart = OffsetOf(kHypStartCode);
    ASSERT_NE(dwStart, DWORD(-1));
    const WORD aIds[] = {wFile, wBookmark, wExtra};
    const BYTE bAction = kHypActionGoTo;
    const std::vector<BYTE> expect =
        EngVarCodeMake(VARCODEDEF{kHypGroup, kHypStartSubgroup, kHypStartFlags, aIds, 3, &bAction, 1});
    EXPECT_EQ(CodeBytesAt(dwStart), expect);
}

TEST_F(Hyperlinks, ParametersThatDoNotFitTheActionQueueNotice21)
{
    const struct {
        const char* pszName;
        LONG lAction;
        const char* pszTarget;
        const char* pszBookmark;
    } rows[] = {
        {"a macro with a bookmark", 1, "m.qmm", "Intro"},
        {"a macro without a name", 1, nullptr, nullptr},
        {"a jump to nothing", 0, nullptr, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        EXPECT_EQ(Create375(row.lAction, row.pszTarget, row.pszBookmark), 0);
        EXPECT_EQ(Notices(), std::vector<WORD>{kHypNoticeBadParams});
        EXPECT_EQ(OffsetOf(kHypStartCode), DWORD(-1));
        EXPECT_EQ(getPrefix(m_pArea, kHypPktBookmark, 0), 0u) << "no packet is left behind";
        EXPECT_EQ(getPrefix(m_pArea, kHypPktFile, 0), 0u);
    }
}

TEST_F(Hyperlinks, InfoReportsActionTargetBookmarkAndAppearance)
{
    const struct {
        const char* pszName;
        LONG lAction;
        const char* pszTarget;
        const char* pszBookmark;
        LONG lAction0;
        const char* pszTargetCell;
    } rows[] = {
        {"an internet item", 0, "@DADedadar\\:INTERNET\\http://example.org/a", nullptr, 0, "http://example.org/a"},
        {"a file item", 0, "@dadedadar\\:internet\\file:///tmp/x.htm", "Top", 0, "file:///tmp/x.htm"},
        {"a plain name", 0, "/docs/b.qmd", "Top", 0, "/docs/b.qmd"},
        {"a macro", 1, "/m/run.qmm", nullptr, 1, "/m/run.qmm"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        ASSERT_TRUE(Create());
        Type("x");
        const DWORD dwAt = EngTextCursorOffset();
        ASSERT_EQ(Create375(row.lAction, row.pszTarget, row.pszBookmark), 0);
        EngTextMoveRawTo(dwAt);
        std::vector<TOKENPARAM> cells = Info();
        ASSERT_EQ(cells.size(), 5u);
        EXPECT_EQ(cells[0].GetValue(), row.lAction0);
        EXPECT_EQ(CellText(cells[1]), row.pszTargetCell);
        EXPECT_EQ(CellText(cells[2]), row.pszBookmark != nullptr ? row.pszBookmark : "");
        EXPECT_EQ(cells[3].GetValue(), 0);
        Release(cells);
    }
}

TEST_F(Hyperlinks, InfoWithoutALinkQueues20617)
{
    Type("plain");
    EXPECT_TRUE(Info().empty());
    EXPECT_EQ(Notices(), std::vector<WORD>{kHypNoticeNoLink});
}

TEST_F(Hyperlinks, HypertextWithoutAParameterTogglesAndTwiceRestores)
{
    const BYTE bBefore = g_eng.doc.bViewFlags;
    CQMToken toggle(kCmdHypertext);
    EXPECT_EQ(Hypertext(&toggle), 0);
    EXPECT_NE(g_eng.doc.bViewFlags & 1, bBefore & 1);
    EXPECT_EQ(Hypertext(&toggle), 0);
    EXPECT_EQ(g_eng.doc.bViewFlags, bBefore);
    CQMToken on(kCmdHypertext);
    (void)on.SetParamCount(1);
    (void)on.SetParamInteger(0, 5);
    (void)Hypertext(&on);
    EXPECT_EQ(g_eng.doc.bViewFlags & 1, 1);
    (void)on.SetParamInteger(0, 0);
    (void)Hypertext(&on);
    EXPECT_EQ(g_eng.doc.bViewFlags & 1, 0);
}

TEST_F(Hyperlinks, NextAndPreviousWithoutALinkStayAndQueueTheirNotices)
{
    Type("abcdef");
    EngTextMoveRawTo(3);
    CQMToken tok(kCmdHypertextNext);
    EXPECT_EQ(HypertextNext(&tok), 0);
    EXPECT_EQ(EngTextCursorOffset(), 3u);
    EXPECT_EQ(HypertextPrevious(&tok), 0);
    EXPECT_EQ(EngTextCursorOffset(), 3u);
    EXPECT_EQ(Notices(), (std::vector<WORD>{kHypNoticeNoNext, kHypNoticeNoPrevious}));
}

TEST_F(Hyperlinks, NextAndPreviousStandAtTheLinkSoThatItCanBeRead)
{
    (void)MakeBookmarkLinkText("Intro");
    const DWORD dwStart = OffsetOf(kHypStartCode);
    EngTextMoveRawTo(0);
    CQMToken tok(kCmdHypertextNext);
    (void)HypertextNext(&tok);
    EXPECT_TRUE(Notices().empty());
    EXPECT_LE(EngTextCursorOffset(), dwStart);
    EXPECT_GT(EngTextCursorOffset(), 0u);
    EXPECT_EQ(HypNoneAtCursor(), 0);
    std::vector<TOKENPARAM> cells = Info();
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(CellText(cells[2]), "Intro");
    Release(cells);
    (void)HypertextNext(&tok);
    EXPECT_EQ(Notices(), std::vector<WORD>{kHypNoticeNoNext}) << "the only link is not found twice";
    EngTextMoveRawTo(EngTextLength());
    (void)HypertextPrevious(&tok);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(HypNoneAtCursor(), 0);
}

TEST_F(Hyperlinks, DeleteWithoutASelectionRemovesTheLinksCodes)
{
    const WORD wBookmark = MakeBookmarkLinkText("Intro");
    ASSERT_NE(OffsetOf(kHypStartCode), DWORD(-1));
    CQMToken tok(kCmdHypertextDelete);
    EXPECT_EQ(HypertextDelete(&tok), 0);
    EXPECT_EQ(OffsetOf(kHypStartCode), DWORD(-1));
    EXPECT_EQ(OffsetOf(kHypEndCode), DWORD(-1));
    EXPECT_EQ(getPrefixType(m_pArea, wBookmark) == kHypPktBookmark, false) << "the packet went with its code";
    // The state marks the engine laid around the codes may stay; no link code does.
    std::vector<WORD> kept;
    for (const WORD w : Codes())
        if (w < 0x80 || BYTE(w) == kHypGroup)
            kept.push_back(w);
    EXPECT_EQ(kept, (std::vector<WORD>{'a', 'b', 'c', 'd'}));
}

TEST_F(Hyperlinks, AClickJustBeforeTheEndCodeDoesNotFollowTheLink)
{
    (void)LayWholeLink();
    const DWORD dwEnd = OffsetOf(kHypEndCode);
    const DWORD dwStart = OffsetOf(kHypStartCode);
    ASSERT_NE(dwEnd, DWORD(-1));
    g_eng.doc.bViewFlags |= 0x01;
    EngTextMoveRawTo(dwEnd - 1);
    EXPECT_EQ(HypClickInLink(FALSE), 1) << "on the link's last character";
    EngTextMoveRawTo(dwEnd);
    EXPECT_EQ(HypClickInLink(FALSE), 0);
    EXPECT_EQ(EngTextCursorOffset(), dwEnd) << "without the step the cursor stays";
    EXPECT_EQ(HypClickInLink(TRUE), 0);
    EXPECT_EQ(EngCodePeekBack(), kHypEndCode) << "the step goes over the end code";
    EngTextMoveRawTo(dwStart);
    EXPECT_EQ(HypClickInLink(FALSE), 0) << "before the link";
    EngTextMoveRawTo(dwEnd - 1);
    g_eng.doc.bViewFlags &= BYTE(~0x01);
    EXPECT_EQ(HypClickInLink(FALSE), 0) << "links are not active";
}

TEST_F(Hyperlinks, DeleteInsideAWholeLinkRemovesBothCodesAndKeepsTheText)
{
    const WORD wBookmark = LayWholeLink();
    EXPECT_EQ(getPrefixCount(m_pArea, wBookmark), 1);
    EngTextMoveRawTo(OffsetOf(kHypEndCode) - 1);
    ASSERT_EQ(HypInsideLink(), 1);
    CQMToken tok(kCmdHypertextDelete);
    EXPECT_EQ(HypertextDelete(&tok), 0);
    EXPECT_EQ(Codes(), (std::vector<WORD>{'a', 'b', 'c', 'd', 'e', 'f'}));
    EXPECT_EQ(HypInsideLink(), 0);
}

TEST_F(Hyperlinks, ATipDescribesTheLinkOnceWhileTheMouseStaysOnIt)
{
    Type("x");
    ASSERT_EQ(Create375(0, "/docs/a\\b.qmd", "Intro", 0, "More"), 0);
    const WORD wFile = WORD(getPrefix(m_pArea, kHypPktFile, 0));
    const WORD wBookmark = WORD(getPrefix(m_pArea, kHypPktBookmark, 0));
    const WORD wExtra = WORD(getPrefix(m_pArea, kHypPktExtra, 0));
    const HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    g_hypFollow.fTipShown = 0;
    EXPECT_EQ(HypShowTip(hWnd, 5, 5, 0, wFile, wBookmark, wExtra), 0) << "kind 0 shows nothing";
    EXPECT_EQ(HypShowTip(hWnd, 5, 5, 1, 0, 0, wExtra), 0) << "neither file nor bookmark";
    EXPECT_EQ(HypShowTip(hWnd, 5, 5, 1, wFile, wBookmark, wExtra), 1);
    const std::string strExpect =
        WresLoadText(0, kHypTipLink) + "/docs/a\\\\b.qmd#Intro " + WresLoadText(0, kHypTipExtra) + "More";
    EXPECT_EQ(std::string(g_appHint.szText), strExpect);
    EXPECT_EQ(HypShowTip(hWnd, 6, 6, 1, wFile, wBookmark, wExtra), 0) << "not again over the same link";
    (void)AppHideHint();
    DestroyWindow(hWnd);
}

// The document window's hover hands over the hit record of the link under the mouse and the line
// it lies on: the link is read where the record puts it (its start code, or the start behind a
// code inside the link, as for a line that began in it) without moving the insertion point; the
// same record is not read again, and once the mouse has left every link the tip shows again. A
// link within the document describes only a bookmark the document has and offers for links.
TEST_F(Hyperlinks, TheHoverTipReadsTheLinkOfTheHitRecordWhereItStands)
{
    ASSERT_EQ(LinkOverCd(), 0);
    const WORD wBookmark = WORD(getPrefix(m_pArea, kHypPktBookmark, 0));
    const WORD wTarget = MakeBookmark("Intro", 0);
    g_eng.doc.bViewFlags |= 0x01;
    LayOut();
    const DWORD dwStart = OffsetOf(kHypStartCode);
    ASSERT_NE(dwStart, DWORD(-1)) << "laying the text out keeps the link";
    TOKENPARAM* pCells = LinkRecordOfFirstLine();
    ASSERT_NE(pCells, nullptr);
    ASSERT_EQ(pCells[2].GetValue(), LineCountOf(kHypStartCode)) << "the record names the start code";
    const HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    const std::string strTip = WresLoadText(0, kHypTipLink) + "#Intro";
    EngTextMoveRawTo(1);
    const struct {
        const char* name;
        LONG lCount;
    } rows[] = {
        {"the record of the start code", pCells[2].GetValue()},
        {"a record of a code inside the link", LineCountOf('d')},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_GT(r.lCount, 0);
        (void)pCells[2].SetInteger(r.lCount, 0);
        HypForgetTip();
        (void)AppHideHint();
        g_appHint.szText[0] = 0;
        EXPECT_EQ(HypShowTipAt(hWnd, 5, 5, pCells, 0), 1);
        EXPECT_EQ(std::string(g_appHint.szText), strTip);
        EXPECT_EQ(EngTextCursorOffset(), 1u) << "the insertion point stays";
        EXPECT_EQ(g_hypFollow.wTipBookmark, wBookmark);
        EXPECT_EQ(HypShowTipAt(hWnd, 7, 7, pCells, 0), 0) << "not again while the mouse stays on the link";
        HypForgetTip();
        EXPECT_EQ(HypShowTipAt(hWnd, 7, 7, pCells, 0), 1) << "again once the mouse came back";
    }
    (void)pCells[2].SetInteger(LineCountOf(kHypStartCode), 0);
    for (const BYTE bFlags : {BYTE(kRefBookmarkNotForLinks), BYTE(0x80 | kRefBookmarkNotForLinks)}) {
        HypForgetTip();
        ASSERT_EQ(writePrefixData(m_pArea, wTarget, 2, &bFlags, 1), 1);
        EXPECT_EQ(HypShowTipAt(hWnd, 5, 5, pCells, 0), 0) << "not offered for links";
    }
    (void)deletePrefix(m_pArea, wTarget);
    HypForgetTip();
    EXPECT_EQ(HypShowTipAt(hWnd, 5, 5, pCells, 0), 0) << "the bookmark is not there";
    // A record of a code before the link, of another kind, or without its line shows nothing.
    const struct {
        const char* name;
        WORD wCode;
        LONG lCount;
        LONG iLine;
    } none[] = {
        {"a code before the link", kHypStartCode, 1, 0},
        {"another kind of record", 0x31D4, LineCountOf(kHypStartCode), 0},
        {"no line", kHypStartCode, LineCountOf(kHypStartCode), -1},
        {"a line past the lists", kHypStartCode, LineCountOf(kHypStartCode), 500},
    };
    (void)MakeBookmark("Intro", 0);
    for (const auto& r : none) {
        SCOPED_TRACE(r.name);
        HypForgetTip();
        (void)pCells[0].SetInteger(r.wCode, 0);
        (void)pCells[2].SetInteger(r.lCount, 0);
        EXPECT_EQ(HypShowTipAt(hWnd, 5, 5, pCells, r.iLine), 0);
    }
    (void)EngParamArrayFree(pCells);
    EXPECT_EQ(HypShowTipAt(hWnd, 5, 5, nullptr, 0), 0);
    (void)AppHideHint();
    DestroyWindow(hWnd);
}

// Over a box that carries a link the tip describes the box's link as a button's (text 2814);
// a box that cannot be found, or whose record holds no link, shows nothing.
TEST_F(Hyperlinks, TheHoverTipOfALinkedBoxDescribesItsButtonLink)
{
    (void)MakeBookmark("Intro", 0);
    const HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    const DWORD dwBox = MakeButtonLink();
    ASSERT_NE(dwBox, DWORD(-1));
    const auto Tip = [&](WORD wBox) {
        HypForgetTip();
        (void)AppHideHint();
        g_appHint.szText[0] = 0;
        return HypShowBoxTipAt(hWnd, 5, 5, wBox);
    };
    // Box 0 is the button, read from its code once the taken-up boxes are gone.
    EXPECT_EQ(Tip(0), 1);
    EXPECT_EQ(std::string(g_appHint.szText), WresLoadText(0, kHypTipButton) + "#Intro");
    BoxListsFree();
    EXPECT_EQ(Tip(0), 1) << "read from the box code";
    EXPECT_EQ(Tip(1), 0) << "no such box";
    EXPECT_EQ(std::string(g_appHint.szText), "");
    // The box loses its link at its code: the code written again holds none.
    EngTextMoveRawTo(dwBox);
    BoxSetHypLinkAtCursor(BOXHYPLINK{});
    BoxListsFree();
    EXPECT_EQ(Tip(0), 0);
    // Records that are not enabled or name no packet kind carry no link.
    EXPECT_FALSE(HypBoxHasLink(BOXHYPLINK{0, 1, 0, 7, 0, 1}));
    EXPECT_FALSE(HypBoxHasLink(BOXHYPLINK{1, 0, 0, 7, 0, 1}));
    EXPECT_TRUE(HypBoxHasLink(BOXHYPLINK{1, 2, 0, 7, 0, 1}));
    (void)AppHideHint();
    DestroyWindow(hWnd);
}

// A bookmark jump comes back into the sub-document that was edited before it (asked through query
// 0x4190 before the jump and switched into after it); when the query told no kind before the
// jump, nothing is switched afterwards. A return does the same.
TEST_F(Hyperlinks, AJumpSwitchesBackIntoTheRememberedSubdocument)
{
    (void)MakeBookmarkLinkText("Intro");
    static std::vector<LONG> s_kinds;   // what the query answers, in turn; empty: no number
    static size_t s_cAsked = 0;
    CTokTestHandler subdoc(kCmdEnvCurrentSubdoc, ENVENTRY{[](WORD, TOKENPARAM*, int, int* pnCount) -> TOKENPARAM* {
                                                              *pnCount = 0;
                                                              const size_t i = s_cAsked++;
                                                              if (i >= s_kinds.size())
                                                                  return nullptr;
                                                              TOKENPARAM* p = EngParamArrayAlloc(1);
                                                              (void)p[0].SetInteger(s_kinds[i], 0);
                                                              *pnCount = 1;
                                                              return p;
                                                          },
                                                          0, 0});
    const auto pfnWent = [](CQMToken*) { return 0; };
    CTokTestHandler follow(0x17E, CMDENTRY{pfnWent, 0, 0, nullptr, 0});
    CTokTestHandler back(0x17D, CMDENTRY{pfnWent, 0, 0, nullptr, 0});
    const struct {
        const char* name;
        WORD wCommand;
        std::vector<LONG> kinds;    // before the jump, then where it landed
        WORD wSubdocAfter;
        size_t cAsked;
    } rows[] = {
        {"a jump", kCmdHypertextExecute, {20, 22}, 22, 2},
        {"a return", kCmdHypertextReturnFrom, {20, 22}, 22, 2},
        {"a jump from an unknown kind", kCmdHypertextExecute, {}, 99, 1},
        {"a return from an unknown kind", kCmdHypertextReturnFrom, {}, 99, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        s_kinds = r.kinds;
        s_cAsked = 0;
        m_info.subdocKind = 99;
        CQMToken tok(r.wCommand);
        const int nResult = r.wCommand == kCmdHypertextExecute ? HypertextExecute(&tok) : HypertextReturnFrom(&tok);
        EXPECT_EQ(nResult, 0);
        EXPECT_EQ(s_cAsked, r.cAsked);
        EXPECT_EQ(m_info.subdocKind, r.wSubdocAfter);
        EXPECT_EQ(g_hypFollow.fJumping, 0);
    }
}

// Editing a text link into another text link keeps the link's text between one start code and
// one end code; the new start code carries the new packets.
TEST_F(Hyperlinks, EditTurnsATextLinkIntoAnotherAroundTheSameText)
{
    ASSERT_EQ(LinkOverCd(), 0);
    const auto LinkCodes = [] {
        std::vector<WORD> v;
        for (const WORD w : Codes())
            if (w < 0x80 || w == kHypStartCode || w == kHypEndCode)
                v.push_back(w);
        return v;
    };
    const std::vector<WORD> want{'a', 'b', kHypStartCode, 'c', 'd', kHypEndCode, 'e', 'f'};
    ASSERT_EQ(LinkCodes(), want);
    EngTextMoveRawTo(OffsetOf('d'));
    ASSERT_EQ(HypInsideLink(), 1);
    CQMToken tok(kCmdHypertextEdit);
    (void)tok.SetParamCount(5);
    (void)tok.SetParamInteger(0, 0);
    const std::u16string w = U("Other");
    (void)tok.SetParamString(2, reinterpret_cast<LPCWSTR16>(w.c_str()));
    EXPECT_EQ(HypertextEdit(&tok), 0);
    EXPECT_EQ(LinkCodes(), want);
    EXPECT_TRUE(Notices().empty());
    EngTextMoveRawTo(OffsetOf(kHypStartCode));
    std::vector<TOKENPARAM> info = Info();
    ASSERT_EQ(info.size(), 5u);
    EXPECT_EQ(CellText(info[2]), "Other");
    Release(info);
}

TEST_F(Hyperlinks, ASelectedBoxWithALinkRefusesANewLink)
{
    (void)MakeBookmark("Intro", 0);
    ASSERT_NE(MakeButtonLink(), DWORD(-1));
    LONG lShown = 1;
    BoxEditBegin(&lShown);
    ASSERT_NE(BoxCurrent(), nullptr);
    EXPECT_EQ(Create375(0, "/a.qmd", nullptr), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kHypNoticeExists});
    // A selected box without a link takes the new one.
    BoxSetSelectedHypLink(BOXHYPLINK{});
    BOXHYPLINK link{};
    ASSERT_TRUE(BoxSelectedHypLink(&link));
    EXPECT_FALSE(HypBoxHasLink(link));
    EXPECT_EQ(Create375(0, "/a.qmd", nullptr), 0);
    ASSERT_TRUE(BoxSelectedHypLink(&link));
    EXPECT_EQ(link.bEnable, 1);
    EXPECT_NE(link.wFile, 0);
    EXPECT_EQ(link.wBookmark, 0) << "the bookmark the box named before is gone";
    EXPECT_EQ(OffsetOf(kHypStartCode), DWORD(-1));
    BoxCommitCurrentEdit(1);
    EXPECT_EQ(BoxCurrent(), nullptr);
}

// A button made by the create command keeps its link in its box code: read back from the code
// with no box taken up, it names the bookmark, and the next-link search stops at it.
TEST_F(Hyperlinks, AButtonKeepsItsLinkInItsBoxCode)
{
    (void)MakeBookmark("Intro", 0);
    const DWORD dwBox = MakeButtonLink();
    ASSERT_NE(dwBox, DWORD(-1));
    EXPECT_EQ(BoxCurrent(), nullptr) << "the button's edit ended";
    BoxListsFree();
    EngTextMoveRawTo(dwBox);
    EXPECT_TRUE(BoxCodeHasLinkTarget(EngCodePeek()));
    BOXHYPLINK link{};
    ASSERT_TRUE(BoxHypLinkAtCursor(&link));
    EXPECT_TRUE(HypBoxHasLink(link));
    ASSERT_NE(link.wBookmark, 0);
    EXPECT_EQ(getPrefixCount(m_pArea, link.wBookmark), 1) << "the code's one use of the bookmark text";
    EngTextMoveRawTo(0);
    CQMToken next(kCmdHypertextNext);
    (void)HypertextNext(&next);
    EXPECT_EQ(EngTextCursorOffset(), dwBox);
}

// Deleting the link of a selected button ends its edit with the change kept: the button stays in
// the text and its code carries no link; the bookmark text lives on for the copy kept for undo.
TEST_F(Hyperlinks, DeletingASelectedButtonsLinkKeepsTheButtonWithoutIt)
{
    (void)MakeBookmark("Intro", 0);
    const DWORD dwBox = MakeButtonLink();
    ASSERT_NE(dwBox, DWORD(-1));
    EngTextMoveRawTo(dwBox);
    BOXHYPLINK link{};
    ASSERT_TRUE(BoxHypLinkAtCursor(&link));
    const WORD wBookmark = link.wBookmark;
    ASSERT_NE(wBookmark, 0);
    LONG lShown = 1;
    BoxEditBegin(&lShown);
    CQMToken del(kCmdHypertextDelete);
    EXPECT_EQ(HypertextDelete(&del), 0);
    EXPECT_EQ(BoxCurrent(), nullptr);
    BoxListsFree();
    // Box 0 is read from its rewritten code (the old one is kept for undo, out of the text).
    BOXHYPLINK now{};
    ASSERT_TRUE(BoxHypLinkOfBox(0, &now)) << "the button stays";
    EXPECT_FALSE(HypBoxHasLink(now));
    EXPECT_EQ(now.wBookmark, 0);
    EXPECT_EQ(getHiddenPrefixCount(m_pArea, wBookmark), 1) << "the copy kept for undo holds it";
    EXPECT_EQ(getPrefixCount(m_pArea, wBookmark), 0) << "no code in the text names it";
}

TEST_F(Hyperlinks, EditWithoutALinkAnswers20617)
{
    Type("plain");
    CQMToken tok(kCmdHypertextEdit);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, 0);
    EXPECT_EQ(HypertextEdit(&tok), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kHypNoticeNoLink});
}

TEST_F(Hyperlinks, TheHistoryKeepsTheLastTwentyOrigins)
{
    for (WORD i = 1; i <= 21; ++i) {
        const std::string strDoc = "/docs/d" + std::to_string(i) + ".qmd";
        QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strDoc.c_str());
        HypPushHistory(i, WORD(100 + i), pName);
        wfreeQMFNAME(pName);
    }
    ASSERT_EQ(g_hypFollow.cHistory, kHypHistoryMax);
    EXPECT_EQ(g_hypFollow.aHistory[0].wFile, 2) << "the oldest origin went";
    EXPECT_EQ(g_hypFollow.aHistory[kHypHistoryMax - 1].wFile, 21);
    // envHypertextLast names the top entry's document while it is another one.
    m_info.fileName = "/docs/current.qmd";
    int n = 0;
    TOKENPARAM* p = envHypertextLast(0x415A, nullptr, 0, &n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(CellText(p[0]), "/docs/d21.qmd");
    (void)EngParamArrayFree(p);
    m_info.fileName = "/DOCS/D21.qmd";
    EXPECT_EQ(envHypertextLast(0x415A, nullptr, 0, &n), nullptr);
    EXPECT_EQ(n, 0) << "the last jump stayed in this document";
}

TEST_F(Hyperlinks, FollowingABookmarkLinkPushesTheOriginAndAReturnComesBack)
{
    m_info.fileName = "/docs/here.qmd";
    const WORD wBookmark = MakeBookmarkLinkText("Intro");
    CTokTestHandler bookmark(0x172, [](CQMToken*) { return 0; });
    CQMToken follow(kCmdHypertextExecute);
    EXPECT_EQ(HypertextExecute(&follow), 0);
    ASSERT_EQ(g_hypFollow.cHistory, 1u);
    EXPECT_EQ(g_hypFollow.aHistory[0].wBookmark, wBookmark);
    EngTextMoveRawTo(EngTextLength());
    CQMToken back(kCmdHypertextReturnFrom);
    EXPECT_EQ(HypReturnCommand(&back), 0);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(g_hypFollow.cHistory, 0u);
    EXPECT_EQ(EngTextCursorOffset(), OffsetOf(kHypStartCode)) << "the return stands at the link it came from";
    // A return whose link is gone queues 20617 and stays.
    HypPushHistory(0, WORD(wBookmark + 50), nullptr);
    EngTextMoveRawTo(1);
    EXPECT_EQ(HypReturnCommand(&back), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kHypNoticeNoLink});
    EXPECT_EQ(EngTextCursorOffset(), 1u);
}

TEST_F(Hyperlinks, AddressLinksOpenThroughTheBrowserRule)
{
    const std::string strLocal = TestHome() + "/page.htm";
    std::ofstream(strLocal) << "<p>";
    const struct {
        const char* pszName;
        const char* pszTarget;
        const char* pszBookmark;
        std::string strOpened;       // empty: nothing opened
    } rows[] = {
        {"http with an anchor", "http://example.org/a", "top", "http://example.org/a#top"},
        {"a file URL with a bar", "file:///c|/x/a.htm", nullptr, "file:///c:/x/a.htm"},
        {"a local file by name", strLocal.c_str(), nullptr, "file://" + strLocal},
        {"a scheme that is refused", "telnet:host", nullptr, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        ASSERT_TRUE(Create());
        g_hypOpened.clear();
        Type("x");
        const DWORD dwAt = EngTextCursorOffset();
        ASSERT_EQ(Create375(0, row.pszTarget, row.pszBookmark), 0);
        EngTextMoveRawTo(dwAt);
        CQMToken follow(kCmdHypertextExecute);
        EXPECT_EQ(HypertextExecute(&follow), 0);
        if (row.strOpened.empty())
            EXPECT_TRUE(g_hypOpened.empty());
        else
            EXPECT_EQ(g_hypOpened, std::vector<std::string>{row.strOpened});
        EXPECT_EQ(g_hypFollow.cHistory, 0u) << "an address is no jump";
    }
}

TEST_F(Hyperlinks, AMissingTargetFileRecords3787WithItsName)
{
    Type("x");
    const DWORD dwAt = EngTextCursorOffset();
    ASSERT_EQ(Create375(0, "/nowhere/gone.qmd", "Intro"), 0);
    EngTextMoveRawTo(dwAt);
    CQMToken follow(kCmdHypertextExecute);
    EXPECT_EQ(HypertextExecute(&follow), 0);
    EXPECT_EQ(g_pAppErrorReport->dwClass, 4u);
    EXPECT_EQ(g_pAppErrorReport->dwCode, 3787u);
    EXPECT_EQ(g_pAppErrorReport->dwStyle, 0x40u);
    ASSERT_GE(g_pAppErrorReport->cArgs, 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_pAppErrorReport->args[0].abText), "/nowhere/gone.qmd");
    EXPECT_EQ(g_hypFollow.cHistory, 0u);
}

TEST_F(Hyperlinks, AskingBeforeAJumpFollowsTheAnswer)
{
    g_eng.doc.bModified = 0;
    if (g_eng.pDocCur != nullptr)
        g_eng.pDocCur->bModified = 0;
    EXPECT_EQ(HypAskSaveBeforeJump(FALSE), 1) << "an unchanged document is not asked about";
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    if (g_eng.pDocCur != nullptr)
        g_eng.pDocCur->bModified = 1;
    g_eng.doc.bModified = 1;
    int cSaves = 0;
    static int* s_pcSaves = nullptr;
    s_pcSaves = &cSaves;
    CTokTestHandler save(kCmdFileSave, [](CQMToken*) { ++*s_pcSaves; return 0; });
    const struct {
        int nButton;
        int nResult;
        int cSaves;
    } rows[] = {{IDNO, -1, 0}, {IDYES, 1, 1}, {IDCANCEL, 0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nButton);
        cSaves = 0;
        PlatMsgBoxQueueAnswer(row.nButton);
        EXPECT_EQ(HypAskSaveBeforeJump(FALSE), row.nResult);
        EXPECT_EQ(cSaves, row.cSaves);
    }
}

} // namespace
