// smallhandlers_test.cpp: the setting tokens, files opened from prefix packets, the modeless
// dialogs' walk, the hosted object table, the system style copier and the one-line answers.
#include "frame/partwindow.h"
#include "core/smallhandlers.h"
#include "codes/styseams.h"
#include "display/dspseams.h"
#include "docwnd/facingpages.h"
#include "engine/codes.h"
#include "format/fontseams.h"
#include "linetest.h"
#include "platform/com/comtypes.h"
#include "platform/maker/dbm/dbm.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"
#include "platform/win/winuser.h"
#include "support/testhome.h"

#include <optional>
#include <fstream>

namespace {

// Checks small handlers one at a time: a test sets up the state a handler reads, calls it and
// compares its result and the state it leaves. The token setters run against hooked commands, the
// packet openers and the style copier against a prefix area that their fixtures make and free. The
// window tests use real hidden or visible windows and clear up after themselves. Much of the state
// is global (the engine state, the font seams, the hosted object table, the current window
// record), so whatever a test puts there has to be taken back before the next one runs.
class SmallHandlers : public LineTest {};

TEST_F(SmallHandlers, SettingTokens)
{
    Hook({0x037C, 0x03D6});
    struct ROW {
        const char* name;
        BOOL (*pfn)(BOOL);
        BOOL fOn;
        int nError;
        SENTCMD sent;
        BOOL fResult;
    };
    const ROW rows[] = {
        {"capitals on", AppSetCapBeginSentence, TRUE, 0, {0x037C, {1}}, TRUE},
        {"capitals off", AppSetCapBeginSentence, FALSE, 0, {0x037C, {0}}, TRUE},
        {"quick indent on", AppSetQuickIndent, TRUE, 0, {0x03D6, {1}}, TRUE},
        {"quick indent fails", AppSetQuickIndent, FALSE, 7, {0x03D6, {0}}, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetLines();
        // The command is answered with this number. Answer 0 makes the setter return TRUE and
        // answer 7 makes it return FALSE, but the command is sent exactly once in both cases.
        SentAnswers()[row.sent.wNumber] = row.nError;
        EXPECT_EQ(row.pfn(row.fOn), row.fResult);
        EXPECT_EQ(SentCommands(), std::vector<SENTCMD>{row.sent});
    }
}

// Gives each test its own prefix area, so packet ids do not carry over. TearDown also resets the
// heap failure, or the one armed by the no-memory test would reach into later tests.
class PrefixFiles : public ::testing::Test {
protected:
    void SetUp() override { m_pArea = newPrefixArea(); ASSERT_NE(m_pArea, nullptr); }
    void TearDown() override { freePrefixArea(m_pArea); PlatHeapFailReset(); }
    // A packet holding the bytes.
    WORD Packet(int nFlags, const std::vector<BYTE>& data)
    {
        // The packet is made at its full size first and filled afterwards. Id 0 means that no
        // packet was made.
        const WORD wId = WORD(newPrefix(m_pArea, 7, BYTE(nFlags), LONG(data.size())));
        EXPECT_NE(wId, 0);
        // An empty vector may have a null data pointer and has nothing to write, so the packet
        // stays as it was made.
        if (!data.empty()) {
            EXPECT_EQ(writePrefixData(m_pArea, wId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        }
        return wId;
    }
    // A file with the text, and its path as 16-bit characters without a terminator.
    static std::vector<BYTE> FileNamed(const std::string& strLeaf, const std::string& strText)
    {
        const std::string strPath = TestHome() + "/" + strLeaf;
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before a test opens the path.
        std::ofstream(strPath, std::ios::binary) << strText;
        std::vector<BYTE> name;
        // Each character becomes a low byte and a zero high byte: "ab" gives 61 00 62 00. This
        // suits plain ASCII paths only.
        for (char ch : strPath) {
            name.push_back(BYTE(ch));
            name.push_back(0);
        }
        return name;
    }
    // Reads at most 64 bytes, so longer test texts would come back cut. A read that fails gives an
    // empty string. The file is closed here and the caller must not use it again.
    static std::string ReadAll(WFILE* pFile)
    {
        std::string s(64, '\0');
        const LONG cb = wread(pFile, s.data(), DWORD(s.size()));
        s.resize(cb > 0 ? size_t(cb) : 0);
        wclose(pFile);
        return s;
    }
    // Lays out a count word, then all the ids, then all the kinds, low byte first. The entries {5,
    // 3} and {6, 1} give 02 00, 05 00 06 00, 03 00 01 00. The count's high byte is fixed at zero,
    // so a table can hold at most 255 entries.
    static std::vector<BYTE> Table(std::initializer_list<std::pair<WORD, WORD>> entries)
    {
        std::vector<BYTE> t = {BYTE(entries.size()), 0};
        for (const auto& e : entries)
            t.insert(t.end(), {BYTE(e.first), BYTE(e.first >> 8)});
        for (const auto& e : entries)
            t.insert(t.end(), {BYTE(e.second), BYTE(e.second >> 8)});
        return t;
    }
    PFXAREA* m_pArea = nullptr;
};

TEST_F(PrefixFiles, WhatAPacketOpens)
{
    EXPECT_EQ(FrmOpenPrefixSubfile(m_pArea, 0, kWioRead), nullptr) << "id 0 gives none";

    // A table entry of kind 1 names the packet that holds the file.
    const WORD wData = Packet(0, {'c', 'l', 'i', 'p'});
    const WORD wOther = Packet(0, {'x'});
    // The entry of kind 3 stands first, so an opener that simply took the first entry would read
    // "x" instead of "clip".
    const WORD wTable = Packet(1, Table({{wOther, 3}, {wData, 1}}));
    WFILE* pFile = FrmOpenPrefixSubfile(m_pArea, wTable, kWioRead);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(ReadAll(pFile), "clip");

    // Without a kind-1 entry the name after the table is opened.
    std::vector<BYTE> named = Table({{wOther, 3}});
    const std::vector<BYTE> name = FileNamed("after-table.txt", "named file");
    // The name starts directly behind the table, here at byte 6: two bytes of count, two of id and
    // two of kind.
    named.insert(named.end(), name.begin(), name.end());
    pFile = FrmOpenPrefixSubfile(m_pArea, Packet(1, named), kWioRead);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(ReadAll(pFile), "named file");

    // Any other packet is a name as a whole, even without its terminator.
    pFile = FrmOpenPrefixSubfile(m_pArea, Packet(0, FileNamed("whole.txt", "whole")), kWioRead);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(ReadAll(pFile), "whole");
}

TEST_F(PrefixFiles, DamagedPacketsAndNoMemoryGiveNone)
{
    struct ROW {
        const char* name;
        std::vector<BYTE> data;
    };
    // A count of 200 needs 2 + 200 * 4 = 802 bytes, but the packet has 6. One entry needs 2 + 4 =
    // 6 bytes, which is the whole third packet, so the name behind it has no length.
    const ROW rows[] = {
        {"a count past the packet", {200, 0, 1, 0, 1, 0}},
        {"no room for the count", {5}},
        {"the table fills the packet, no name", {1, 0, 9, 0, 3, 0}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FrmOpenPrefixSubfile(m_pArea, Packet(1, row.data), kWioRead), nullptr);
    }
    // The file does exist, so a null result below comes from the lack of memory and not from a
    // missing file.
    const WORD wName = Packet(0, FileNamed("nomem.txt", "x"));
    commonerr = 0;
    // Armed only after the packet is built, so that the failure meets the open and not the
    // preparation. The error is cleared before it, so the code checked below must come from this
    // open.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(FrmOpenPrefixSubfile(m_pArea, wName, kWioRead), nullptr);
    EXPECT_EQ(commonerr, kWioErrNoMemory);
}

TEST_F(SmallHandlers, ModelessDialogsHideAndShow)
{
    const HWND hModeless = CreateWindowExA(0, "STATIC", "modeless", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                           nullptr, nullptr);
    const HWND hModal = CreateWindowExA(0, "STATIC", "modal", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                        nullptr);
    const HWND hPlain = CreateWindowExA(0, "STATIC", "plain", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                        nullptr);
    ASSERT_TRUE(hModeless != nullptr && hModal != nullptr && hPlain != nullptr);
    // The second argument tells a modal dialog from a modeless one. The plain window is not marked
    // at all, so the walk has one window to change and two to leave alone.
    DBMMarkDialogForTest(hModeless, FALSE);
    DBMMarkDialogForTest(hModal, TRUE);
    DBMSetActiveForTest(TRUE);

    // Starts empty, so the first call runs outside a special window. Once filled, the scope lasts
    // until the test ends and covers all the later calls.
    std::optional<CPartWindowScope> part;
    AppShowModelessDialogs(FALSE);
    EXPECT_TRUE(IsWindowVisible(hModeless)) << "only in a special window";

    part.emplace();
    AppShowModelessDialogs(FALSE);
    EXPECT_FALSE(IsWindowVisible(hModeless));
    EXPECT_FALSE(IsWindowEnabled(hModeless));
    EXPECT_TRUE(IsWindowVisible(hModal));
    EXPECT_TRUE(IsWindowVisible(hPlain));

    // The window is still hidden from the call above, so a show request that is ignored can be
    // told from one that is carried out.
    DBMSetActiveForTest(FALSE);
    AppShowModelessDialogs(TRUE);
    EXPECT_FALSE(IsWindowVisible(hModeless)) << "only while the dialog manager is active";
    DBMSetActiveForTest(TRUE);
    AppShowModelessDialogs(TRUE);
    EXPECT_TRUE(IsWindowVisible(hModeless));
    EXPECT_TRUE(IsWindowEnabled(hModeless));

    DBMSetActiveForTest(FALSE);
    DBMMarkDialogForTest(nullptr, FALSE);
    DestroyWindow(hModeless);
    DestroyWindow(hModal);
    DestroyWindow(hPlain);
}

// A hosted object and interface that count what happens to them.
struct HOSTCOUNTS {
    int cReleased = 0;
    int cClosed = 0;
    int cDeleted = 0;
};
class CCountedObject : public CHostedObject {
public:
    explicit CCountedObject(HOSTCOUNTS* p) : m_p(p) {}
    ~CCountedObject() override { ++m_p->cDeleted; }
    void Close(HWND) override { ++m_p->cClosed; }
    HOSTCOUNTS* m_p;
};
// Lives on the test's stack, so Release must not delete it. Release returns the running total of
// releases and not a reference count, and AddRef counts nothing.
struct CCountedInterface : IUnknown {
    explicit CCountedInterface(HOSTCOUNTS* p) : m_p(p) {}
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return ULONG(++m_p->cReleased); }
    HOSTCOUNTS* m_p;
};

TEST(HostedObjects, ThreeEntriesAreAllReleased)
{
    HOSTCOUNTS counts;
    CCountedInterface a(&counts), b(&counts), c(&counts);
    // The interfaces stay with the test, while the objects made with new pass to the table, which
    // has to delete them.
    for (IUnknown* p : {static_cast<IUnknown*>(&a), static_cast<IUnknown*>(&b), static_cast<IUnknown*>(&c)})
        ASSERT_TRUE(AppAddHostedObject(new CCountedObject(&counts), p));
    g_pHostedObjects[1].dwKeep = 1;   // a keep flag left over is cleared first
    ASSERT_EQ(g_cHostedObjects, 3);
    AppReleaseHostedObjects();
    // The flagged entry is the middle one of three. Had the flag kept it back, the counts would
    // stop at 2.
    EXPECT_EQ(counts.cReleased, 3);
    EXPECT_EQ(counts.cClosed, 3);
    EXPECT_EQ(counts.cDeleted, 3);
    EXPECT_EQ(g_pHostedObjects, nullptr);
    EXPECT_EQ(g_cHostedObjects, 0);
}

// Builds a prefix area inside freshly shut-down engine state, since the copier makes its packets
// in the global area. The area is made after the shutdown that clears the state.
class SystemStyleCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        EngStateShutdown();
        g_fntSeams = {};
        g_eng.pfx.pArea = newPrefixArea();
        ASSERT_NE(g_eng.pfx.pArea, nullptr);
    }
    void TearDown() override
    {
        freePrefixArea(g_eng.pfx.pArea);
        // Cleared before the shutdown below, so that the engine state does not still point to the
        // freed area.
        g_eng.pfx.pArea = nullptr;
        g_fntSeams = {};
        EngStateShutdown();
    }
    // A code of the group and subgroup with one listed id and two data bytes.
    static std::vector<BYTE> CodeWithId(BYTE bGroup, BYTE bSub, WORD wId)
    {
        const WORD ids[] = {wId};
        const BYTE data[] = {0x11, 0x22};
        return EngVarCodeMake({bGroup, bSub, 0x80, ids, 1, data, 2});
    }
    static WORD IdOf(const BYTE* p) { return WdsGetU16(p + kVarOffIds); }
};

TEST_F(SystemStyleCodes, FontsAndBordersBecomeTheDocumentsPackets)
{
    const std::vector<BYTE> face = CodeWithId(0xD4, 0x1A, 1);
    const std::vector<BYTE> alt = CodeWithId(0xD4, 0x4E, 0x0900);
    const std::vector<BYTE> border = CodeWithId(0xD3, 0x0F, 3);
    const std::vector<BYTE> noBorder = CodeWithId(0xD3, 0x0F, 0);
    // These three bytes are the run, and two of them are written: the leading 0x00 is dropped and
    // 0x05 becomes the first output byte.
    std::vector<BYTE> src = {0x00, 0x05, 0x00};
    for (const auto* code : {&face, &alt, &border, &noBorder})
        src.insert(src.end(), code->begin(), code->end());
    src.push_back(0x80);   // a single-byte code

    std::vector<BYTE> dst(src.size() + 16, 0xCC);
    // Goes in as the length of the source and comes back as the number of bytes written. Both
    // pointers are moved on by the copier, so the test keeps to src and dst for its own offsets.
    DWORD cb = DWORD(src.size());
    const BYTE* pSrc = src.data();
    BYTE* pDst = dst.data();
    ASSERT_TRUE(StyCopyBuiltInCodes(&cb, &pSrc, &pDst, dst.size()));
    EXPECT_EQ(pSrc, src.data() + src.size());
    // Two bytes for the run, the four codes at their old lengths and one for the single-byte code,
    // which is one byte less than the source.
    const size_t cbWritten = 2 + face.size() + alt.size() + border.size() + noBorder.size() + 1;
    EXPECT_EQ(cb, cbWritten);
    EXPECT_EQ(pDst, dst.data() + cbWritten);

    // The run, then the face code with its new packet.
    EXPECT_EQ(dst[0], 0x05);
    const BYTE* pFace = dst.data() + 2;
    ASSERT_EQ(g_fntSeams.calls.size(), 3u) << "the face, the alternate face's companion, the alternate face";
    EXPECT_EQ(IdOf(pFace), g_fntSeams.calls[0].wId);
    EXPECT_EQ(g_fntSeams.calls[0].nParams, 8);
    EXPECT_EQ(g_fntSeams.calls[0].nSize, 600);
    EXPECT_EQ(g_fntSeams.calls[0].values, (std::vector<LONG>{0x3900, 0, 96, 0, 20, 139, 0}));
    EXPECT_FALSE(g_fntSeams.calls[0].fAlternate);
    EXPECT_EQ(pFace[kVarOffIds + 2 + 2], 0x11) << "the rest of the code is copied as it was";

    // Replacing an id changes a word in place and not the length of the code, so the source
    // lengths also locate the codes in the output.
    const BYTE* pAlt = pFace + face.size();
    EXPECT_EQ(g_fntSeams.calls[2].values[0], 1) << "an alternate face 0x0900";
    // The alternate face stores its companion's id, so the companion has to be made first. That is
    // why it is call 1 and the alternate face call 2.
    EXPECT_EQ(g_fntSeams.calls[2].values[6], g_fntSeams.calls[1].wId) << "its companion packet";
    EXPECT_TRUE(g_fntSeams.calls[2].fAlternate);
    EXPECT_EQ(IdOf(pAlt), g_fntSeams.calls[2].wId);

    const BYTE* pBorder = pAlt + alt.size();
    const WORD wBorder = IdOf(pBorder);
    EXPECT_NE(wBorder, 0);
    // The 3 in the source is only a reference to a built-in border. Finding it in the output would
    // mean that it was copied without being replaced.
    EXPECT_NE(wBorder, 3);
    EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, wBorder), 2) << "made with one use, raised once";
    EXPECT_EQ(IdOf(pBorder + border.size()), 0) << "no reference, no packet";
    EXPECT_EQ(dst[cbWritten - 1], 0x80);
}

TEST_F(SystemStyleCodes, DamagedOrFullStops)
{
    const std::vector<BYTE> face = CodeWithId(0xD4, 0x1A, 1);
    struct ROW {
        const char* name;
        std::vector<BYTE> src;
        size_t cbDst;
        DWORD cbWritten;
    };
    std::vector<BYTE> cut(face.begin(), face.end() - 1);
    // The byte count shows how far the copy came. In the third row the single-byte code 0x80 is
    // written before the cut code is met, so 1 is reported; the other rows fail on their first
    // item and report 0.
    const ROW rows[] = {
        {"a code cut short", cut, 64, 0},
        {"a run cut short", {0xFF, 0x01}, 64, 0},
        {"a size word cut short", {0x80, 0xD4, 0x1A}, 64, 1},
        {"no room for the code", face, face.size() - 1, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // One byte longer than the limit passed in, so it is the limit that must stop the copy. In
        // the last row the code would just fit the buffer but not the limit.
        std::vector<BYTE> dst(row.cbDst + 1);
        DWORD cb = DWORD(row.src.size());
        const BYTE* pSrc = row.src.data();
        BYTE* pDst = dst.data();
        EXPECT_FALSE(StyCopyBuiltInCodes(&cb, &pSrc, &pDst, row.cbDst));
        EXPECT_EQ(cb, row.cbWritten);
    }
}

TEST(OneLineAnswers, DropEffectsAndScrollHold)
{
    // The top bit does not count: 0x81 is answered like 1, with 2, and 0x80 like 0, with 1. Values
    // other than 0, 1 and 2 in the low bits give -1, as 3 and 0x7F show.
    const std::pair<BYTE, int> rows[] = {{0, 1}, {1, 2}, {2, 0}, {3, -1}, {0x80, 1}, {0x81, 2}, {0x7F, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        EXPECT_EQ(AppDropEffectFromResult(row.first), row.second);
    }
    g_wDspScrollHold = 0;
    EXPECT_FALSE(AppScrollHoldActive());
    // A value other than 1 shows that the hold is not compared with TRUE.
    g_wDspScrollHold = 2;
    EXPECT_TRUE(AppScrollHoldActive());
    g_wDspScrollHold = 0;
}

TEST_F(SmallHandlers, RevealPageOffersThePaneOptionWithoutPanes)
{
    const HWND hPage = CreateWindowExA(0, "STATIC", "page", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // For a child window the menu argument carries the control id, by which the page's option can
    // be found.
    const HWND hOption = CreateWindowExA(0, "BUTTON", "option", WS_CHILD, 0, 0, 10, 10, hPage,
                                         reinterpret_cast<HMENU>(INT_PTR(kIdcRevealPaneOption)), nullptr, nullptr);
    ASSERT_NE(hOption, nullptr);
    // The window has panes while its record holds a facing-pages record.
    DOCWNDINFO info{};
    FACINGSTATE facing{};
    // The record set below is a local variable, so the earlier one must be put back before the
    // test returns or the frame would keep a dangling pointer.
    DOCWNDINFO* pSaved = FrmCurDocWndInfo();
    FrmSetCurDocWndInfo(&info);
    info.facingPages = &facing;
    AppRevealPageEnableControls(hPage);
    EXPECT_FALSE(IsWindowEnabled(hOption));
    info.facingPages = nullptr;
    AppRevealPageEnableControls(hPage);
    EXPECT_TRUE(IsWindowEnabled(hOption));
    FrmSetCurDocWndInfo(pSaved);
    // Destroying the page also destroys its child, the option button.
    DestroyWindow(hPage);
}

}  // namespace
