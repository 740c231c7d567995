// clipwrite_test.cpp: selections written into clip files, compared byte for byte with streams
// built by the code writer: the initial group, the format brackets, the filter, paired codes,
// the prefix packets, several buffer writes; the state codes and the copy handler.
#include "edittest.h"

#include "codes/copy.h"
#include "commands/clipboard.h"
#include "commands/clipwrite.h"
#include "docwnd/clipfile.h"
#include "objects/clipseams.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "support/seamcalls.h"
#include "sgml/seams.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const BYTES kOn12 = {0xF2, 0x0C, 0xF2};
const BYTES kOff12 = {0xF3, 0x0C, 0xF3};

BYTES Marker(BYTE bValue)
{
    return V(0xD4, 0x17, 0, {bValue, 0x54, 0x53});
}
BYTES InitialGroup()
{
    return Txt({V(0xDD, 0x0A, 0, {33}), V(0xDD, 0x0B, 0, {33})});
}

// A 0xD0 break code whose table flags (0x70 of its break flags) are exactly bTableFlags; 0 none.
BYTE TableBreakSubgroup(BYTE bTableFlags)
{
    for (UINT sub = 0; sub < 256; ++sub) {
        const UINT i = EngBreakIndex(EngMakeCodeWord(kEngBreakGroup, BYTE(sub)));
        if (i != kEngNoBreak && (EngBreakFlags(i) & kEngBreakTable) == bTableFlags)
            return BYTE(sub);
    }
    return 0;
}

class ClipWriteTest : public ClipTest {
protected:
    void TearDown() override
    {
        for (WFILE* p : m_files)
            wclose(p);
        ClipTest::TearDown();
    }
    static BYTES FileBytes(WFILE* p)
    {
        BYTES v(size_t(std::max<LONG>(wfsize(p), 0)));
        EXPECT_EQ(wseek(p, 0, 0), 0);
        if (!v.empty()) {
            EXPECT_EQ(wread(p, v.data(), DWORD(v.size())), LONG(v.size()));
        }
        return v;
    }
    // Writes the selection into a new temporary file and answers the file's code stream: what
    // follows the prefix, from the initial-codes group that begins it.
    BYTES Written(int nOptions, PFXAREA* pArea = nullptr)
    {
        WFILE* p = wtopen(kWioRead | kWioWrite);
        EXPECT_NE(p, nullptr);
        m_files.push_back(p);
        EXPECT_EQ(EdtWriteSelectionToFile(p, pArea, nOptions), 0);
        const BYTES all = FileBytes(p);
        const BYTES group = InitialGroup();
        const auto it = std::search(all.begin(), all.end(), group.begin(), group.end());
        EXPECT_NE(it, all.end()) << "no initial-codes group";
        return BYTES(it, all.end());
    }
    std::vector<WFILE*> m_files;
};

TEST_F(ClipWriteTest, EmptySelectionWritesNothing)
{
    Make({Ch("abcd")}, 0);
    WFILE* p = wtopen(kWioRead | kWioWrite);
    m_files.push_back(p);
    EXPECT_EQ(EdtWriteSelectionToFile(p, nullptr, 0), 0) << "no selection";
    Select(2, 2);
    EXPECT_EQ(EdtWriteSelectionToFile(p, nullptr, 0), 0);
    EXPECT_EQ(wfsize(p), 0);
}

// A whole document that begins with its own initial-codes group gives the clip that group, once;
// a part of it gets an empty group before its codes. A markup document's clip asks the markup
// layer for its element packet, of the whole document or of the range.
TEST_F(ClipWriteTest, AWholeDocumentGivesItsOwnInitialGroupAndAMarkupDocumentItsElementPacket)
{
    const BYTES own = Txt({V(0xDD, 0x0A, 0, {34}), Ch("q"), V(0xDD, 0x0B, 0, {34})});
    const auto stream = [this]() {
        WFILE* p = wtopen(kWioRead | kWioWrite);
        m_files.push_back(p);
        EXPECT_EQ(EdtWriteSelectionToFile(p, nullptr, kClipOptRaw | kClipOptHeader), 0);
        const BYTES all = FileBytes(p);
        const size_t off = all.size() >= 8 ? size_t(all[4] | (all[5] << 8) | (all[6] << 16) | (all[7] << 24)) : 0;
        return off <= all.size() ? BYTES(all.begin() + long(off), all.end()) : BYTES{};
    };
    const struct ROW {
        const char* pszName;
        bool fWhole;
        BOOL fMarkup;
    } rows[] = {{"whole document", true, FALSE}, {"part of it", false, FALSE}, {"whole markup document", true, TRUE},
                {"part of a markup document", false, TRUE}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Make({own, Ch("xab")}, 0);
        if (row.fWhole)
            ASSERT_EQ(EdtSelectOn(/*nCommand=*/3, kSelDocument, /*lExtent=*/0, kSelOptExtent), 0);
        else
            Select(DWORD(own.size() + 1), DWORD(own.size() + 3));
        g_sgcSeams.fSgmlDocument = row.fMarkup;
        EngSeamCallsClear();
        const BYTES got = stream();
        g_sgcSeams.fSgmlDocument = FALSE;
        EXPECT_EQ(got, row.fWhole ? Txt({own, Ch("xab")}) : Txt({InitialGroup(), Ch("ab")}));
        EXPECT_EQ(EngSeamLastValue("SgmBuildClipElementPacket"), row.fMarkup ? LONG(row.fWhole) : -1);
        CQMToken off(0x0005);
        (void)SelectOff(&off);
    }
}

TEST_F(ClipWriteTest, BracketsCarryTheFormattingAtBothEnds)
{
    // "d" lies inside bold (attribute 12), the selection ends after it: the clip opens with
    // bold on and, bold being off at its end, closes with no attribute code.
    const std::initializer_list<BYTES> parts = {Ch("abc"), kOn12, Ch("de"), kOff12, Ch("fg")};
    Make(parts, 0);
    Select(At(parts, 2) + 1, At(parts, 4) + 1);
    EXPECT_EQ(Written(0), Txt({InitialGroup(), Marker(1), kOn12, Marker(0), Ch("e"), kOff12, Ch("f"), Marker(1),
                               Marker(0)}));
    // The marker is the 13-byte code of the one layout.
    EXPECT_EQ(Marker(1), (BYTES{0xD4, 0x17, 0x0D, 0x00, 0x00, 0x03, 0x00, 0x01, 0x54, 0x53, 0x0D, 0x00, 0xD4}));
    // Raw: no brackets.
    EXPECT_EQ(Written(kClipOptRaw), Txt({InitialGroup(), Ch("e"), kOff12, Ch("f")}));
}

// Letters are word characters (class 0x04), a space separates (0x08).
void WordSpaceClasses(ENGCHARCLASSREQ* pReq)
{
    pReq->dwOut = pReq->ch == ' ' ? 0x08 : (pReq->ch >= 'a' && pReq->ch <= 'z') ? 0x04 : 0;
    pReq->dwKind = 0;
}

TEST_F(ClipWriteTest, CleanupMarkersStandWhereAWordEdgeMeetsNoSpace)
{
    const ENGCHARCLASSHOOK kept = g_eng.charClass;
    g_eng.charClass = ENGCHARCLASSHOOK{WordSpaceClasses, nullptr};
    const BYTES cleanup = {kClipCleanupMarker};
    const struct ROW {
        const char* pszName;
        DWORD dwFrom, dwTo;
        DWORD fCleanUp;
        bool bOpen, bClose;
        bool bDriver = false;   // a language driver serves the language: no clean-up here
    } rows[] = {
        {"a whole word between spaces", 3, 7, 1, false, false},
        {"the middle of a word", 4, 6, 1, true, true},
        {"from a word's middle to its end", 4, 7, 1, true, false},
        {"spaces at both edges, words outside", 2, 8, 1, true, true},
        {"cleanup off", 4, 6, 0, false, false},
        {"a language driver serves the language", 4, 6, 1, false, false, true},
        {"a driver, spaces at both edges", 2, 8, 1, false, false, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Make({Ch("ab word cd")}, 0);
        g_eng.doc.fCleanUpSpaces = row.fCleanUp;
        Select(row.dwFrom, row.dwTo);
        UseProofwell(!row.bDriver);
        const BYTES text = Ch(std::string("ab word cd").substr(row.dwFrom, row.dwTo - row.dwFrom));
        EXPECT_EQ(Written(kClipOptCleanup), Txt({InitialGroup(), Marker(1), row.bOpen ? cleanup : BYTES{}, Marker(0), text,
                                                 Marker(1), row.bClose ? cleanup : BYTES{}, Marker(0)}));
        UseProofwell(true);
        CQMToken off(0x0005);
        (void)SelectOff(&off);
    }
    g_eng.doc.fCleanUpSpaces = 1;
    g_eng.charClass = kept;
}

TEST_F(ClipWriteTest, ARectangleIsWrittenLineByLineAndTheTextStaysAsItWas)
{
    // Three lines of four letters, the columns from the second on selected: each line has its
    // own brackets and a hard return, and nothing is left in the document.
    const BYTES kCr = {0xCC};
    const struct ROW {
        const char* pszName;
        DWORD dwTo;
        BYTES lastLine;
    } rows[] = {
        {"a column", 12, Ch("j")},
        {"up to the line ends", 14, Ch("jkl")},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        MakeBlock(1, row.dwTo, kSelRectangle);
        const BYTES before = Txt({Ch("abcd"), kCr, Ch("efgh"), kCr, Ch("ijkl")});
        const BYTES first = row.dwTo == 12 ? Ch("b") : Ch("bcd");
        const BYTES second = row.dwTo == 12 ? Ch("f") : Ch("fgh");
        EXPECT_EQ(Written(0), Txt({InitialGroup(), Marker(1), Marker(0), first, kCr, Marker(1), Marker(0),
                                   Marker(1), Marker(0), second, kCr, Marker(1), Marker(0),
                                   Marker(1), Marker(0), row.lastLine, kCr, Marker(1), Marker(0)}));
        EXPECT_EQ(Text(), before);
        CQMToken off(0x0005);
        (void)SelectOff(&off);
    }
}

TEST_F(ClipWriteTest, HiddenTextUndoCodesAndToolsCodesStayOut)
{
    const std::initializer_list<BYTES> parts = {Ch("a"),     Br(0, 3), Ch("gone"), Br(1, 3), Br(2, 4),
                                                Ch("kept"), Br(3, 4), W(0x5FD4, 0, {2, 0, 0, 0, 0, 1}), Ch("z")};
    Make(parts, 0);
    Select(0, At(parts, 9));
    EXPECT_EQ(Written(kClipOptRaw), Txt({InitialGroup(), Ch("a"), Ch("kept"), Ch("z")}));
}

TEST_F(ClipWriteTest, FilterSkipsMarkersAndReviewCodesAndTurnsCellBreaksIntoCodes)
{
    // Single-byte breaks are copied with the characters; the 0xD0 table breaks go through the
    // filter.
    const BYTE bCell = TableBreakSubgroup(0x10);
    const BYTE bRow = TableBreakSubgroup(0x30);
    ASSERT_NE(bCell, 0);
    ASSERT_NE(bRow, 0);
    const BYTES cellBreak = V(kEngBreakGroup, bCell);
    const BYTES rowBreak = V(kEngBreakGroup, bRow);
    const std::initializer_list<BYTES> parts = {Ch("a"), W(0x17D4), W(0x56D4), W(0x60D4), cellBreak, Ch("b"),
                                                rowBreak, Ch("c"), rowBreak, Ch("d")};
    for (int nOptions : {int(kClipOptRaw), int(kClipOptRaw | kClipOptFilter8)}) {
        SCOPED_TRACE(nOptions);
        Make(parts, 0);
        Select(0, At(parts, 10));
        const BYTES cell = {0xE0, 0x11, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0xE0};
        const BYTES w60 = nOptions & kClipOptFilter8 ? BYTES{} : W(0x60D4);
        // With an end of the selection in a table (its anchor), the table goes in as its text:
        // the first row break raises the row counter; the second is preceded by a hard return.
        g_eng.doc.selAnchor.fInTable = 1;
        EXPECT_EQ(Written(nOptions), Txt({InitialGroup(), Ch("a"), w60, cell, Ch("b"), Ch("c"), B(0xCC), Ch("d")}));
        // With neither end in a table every table met lies whole inside the selection: its breaks
        // go in as they stand.
        g_eng.doc.selAnchor.fInTable = 0;
        EXPECT_EQ(Written(nOptions), Txt({InitialGroup(), Ch("a"), w60, cellBreak, Ch("b"), rowBreak, Ch("c"), rowBreak, Ch("d")}));
        EXPECT_EQ(g_eng.doc.bTableState & 0x10, 0) << "the writer's table bit is clear again";
    }
}

TEST_F(ClipWriteTest, PairsAreBalancedInTheClip)
{
    // 0x10D4 begins a pair of kind 1 ended by 0x11D4. The end of a pair begun before the
    // selection is left out; a pair begun inside and not ended there is closed at the end.
    const BYTES begin = W(0x10D4, 1, {7});
    const BYTES end = W(0x11D4, 1, {7});
    const std::initializer_list<BYTES> parts = {begin, Ch("a"), end, Ch("b"), begin, Ch("c"), end};
    Make(parts, 0);
    Select(At(parts, 1), At(parts, 6));
    EXPECT_EQ(Written(0), Txt({InitialGroup(), Marker(1), Marker(0), Ch("a"), Ch("b"), begin, Ch("c"), end, Marker(1),
                               Marker(0)}));
}

TEST_F(ClipWriteTest, LongSelectionIsWrittenInPiecesAndEqualsTheWholeStream)
{
    std::string s;
    for (int i = 0; i < 3000; ++i)
        s.push_back(char('a' + i % 26));
    Make({Ch(s)}, 0);
    Select(10, 2900);
    EXPECT_EQ(Written(kClipOptRaw), Txt({InitialGroup(), Ch(s.substr(10, 2890))}));
}

// Past 64 KB the clip still holds exactly the selected text, whichever end the cursor stands at,
// and the cursor comes back where it was.
TEST_F(ClipWriteTest, ASelectionPastSixtyFourKilobytesIsWrittenAsItStands)
{
    std::string s;
    for (int i = 0; i < 150000; ++i)
        s.push_back(char('a' + i % 26));
    // A mark every 1000 letters, so a range read from the wrong place cannot match.
    for (size_t i = 0; i < s.size(); i += 1000)
        s[i] = char('A' + (i / 1000) % 26);
    const struct ROW {
        const char* pszName;
        DWORD dwFrom, dwTo;
    } rows[] = {
        {"beyond 64 KB, selected forward", 80000, 80300},
        {"beyond 64 KB, selected backward", 130500, 70010},
        {"across 64 KB", 65000, 66500},
        {"longer than 64 KB", 100, 140000},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Make({Ch(s)}, 0);
        Select(row.dwFrom, row.dwTo);
        const DWORD dwFrom = std::min(row.dwFrom, row.dwTo), dwTo = std::max(row.dwFrom, row.dwTo);
        const BYTES written = Written(kClipOptRaw);
        EXPECT_TRUE(written == Txt({InitialGroup(), Ch(s.substr(dwFrom, dwTo - dwFrom))}))
            << "written " << written.size() << " bytes for " << dwTo - dwFrom;
        EXPECT_EQ(EngTextCursorOffset(), row.dwTo);
        CQMToken off(0x0005);
        (void)SelectOff(&off);
    }
}

TEST_F(ClipWriteTest, PrefixHoldsTheFixedPacketsAndThoseTheCodesList)
{
    const DWORD idMap = forceNewPrefix(m_pArea, 20, 6, 0, 4);
    const DWORD idFonts = forceNewPrefix(m_pArea, 21, 37, 0, 4);
    const DWORD idUnused = forceNewPrefix(m_pArea, 22, 40, 0, 4);
    Packet(5);
    ASSERT_NE(idMap, 0u);
    ASSERT_NE(idFonts, 0u);
    ASSERT_NE(idUnused, 0u);
    const std::initializer_list<BYTES> parts = {Ch("a"), VI(0x0CD4, {5}), Ch("b")};
    Make(parts, 0);
    Select(0, At(parts, 3));
    PFXAREA* pClip = newPrefixArea();
    (void)Written(kClipOptRaw, pClip);
    EXPECT_EQ(getPrefixType(pClip, 20), 6);
    EXPECT_EQ(getPrefixType(pClip, 21), 37);
    EXPECT_NE(getPrefixType(pClip, 5), 0) << "the packet the code lists";
    EXPECT_EQ(getPrefixType(pClip, 22), 0) << "a packet nothing needs stays out";
    freePrefixArea(pClip);
}

// The initial-font records come with the font packets their child lists name, each with the
// use the list holds: the clip reads back with the document's initial font, not the default.
TEST_F(ClipWriteTest, InitialFontRecordsBringTheFontPacketsTheyName)
{
    const DWORD idFont = forceNewPrefix(m_pArea, 30, 85, 0, 24);
    const DWORD idFont2 = forceNewPrefix(m_pArea, 31, 85, 0, 24);
    const DWORD idInitial = forceNewPrefix(m_pArea, 32, 37, 9, 0);
    const DWORD idSecond = forceNewPrefix(m_pArea, 33, 53, 9, 0);
    ASSERT_NE(idFont, 0u);
    ASSERT_NE(idFont2, 0u);
    const BYTE abInitial[6] = {1, 0, 30, 0, 0x58, 0x02};
    const BYTE abSecond[6] = {1, 0, 31, 0, 0x58, 0x02};
    ASSERT_EQ(writePrefixData(m_pArea, idInitial, 0, abInitial, 6), 6);
    ASSERT_EQ(writePrefixData(m_pArea, idSecond, 0, abSecond, 6), 6);
    const std::initializer_list<BYTES> parts = {Ch("ab")};
    Make(parts, 0);
    Select(0, 2);
    PFXAREA* pClip = newPrefixArea();
    (void)Written(kClipOptRaw, pClip);
    for (DWORD id : {idInitial, idSecond}) {
        EXPECT_NE(getPrefixType(pClip, id), 0) << "record " << id;
    }
    for (DWORD id : {idFont, idFont2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(getPrefixType(pClip, id), 85) << "the font packet the record names";
        EXPECT_EQ(getPrefixSize(pClip, id), 24);
        EXPECT_EQ(getPrefixCount(pClip, id), 1) << "one use: the record's";
    }
    freePrefixArea(pClip);
}

TEST_F(ClipWriteTest, StateCodesAreTheOneLayout)
{
    EDTFORMATSTATE st{};
    st.wAttrs = 0x0005;
    st.wFont = 9;
    st.wSize = 240;
    st.abColour[0] = 1;
    st.abColour[1] = 2;
    st.abColour[2] = 3;
    st.w1C = 0x0102;
    st.abFB[0] = 4;
    st.abFB[3] = 7;
    st.bHas = kFmtSetFont | kFmtSetSize | kFmtSetColour | kFmtSet1C | kFmtSetFB;
    BYTES out;
    const UINT cb = EdtWriteStateCodes(st, TRUE, 0xFF, &out, FALSE);
    const BYTES want = Txt({{0xF2, 0, 0xF2, 0xF2, 2, 0xF2}, VI(0x1AD4, {9}, {0, 0, 0, 0, 0xFF, 0xFF, 0, 0}, 135),
                            VI(0x1BD4, {0}, {240, 0, 0, 0, 0xFF, 0xFF, 0, 0}, 135), W(0x18D4, 7, {1, 2, 3}),
                            {0xFB, 4, 0, 0, 7, 0xFB}, W(0x1CD4, 7, {2, 1})});
    EXPECT_EQ(out, want);
    EXPECT_EQ(cb, want.size());
    EXPECT_EQ(VI(0x1AD4, {9}, {0, 0, 0, 0, 0xFF, 0xFF, 0, 0}, 135).size(), 21u);
    EXPECT_EQ(W(0x18D4, 7, {1, 2, 3}).size(), 13u);
    EXPECT_EQ(W(0x1CD4, 7, {2, 1}).size(), 12u);
    // The restricted-format flag leaves only 0xD4 0x1C.
    g_eng.fRestrictedFormat = 1;
    out.clear();
    (void)EdtWriteStateCodes(st, FALSE, 0xFF, &out, TRUE);
    g_eng.fRestrictedFormat = 0;
    EXPECT_EQ(out, W(0x1CD4, 6, {2, 1}));
    // Exactly the seven state codes.
    for (WORD w : {0x00FB, 0x18D4, 0x1AD4, 0x1BD4, 0x1CD4, 0x4ED4, 0x4FD4})
        EXPECT_EQ(EdtIsStateCode(w), 1) << std::hex << w;
    for (WORD w : {0x00FC, 0x19D4, 0x17D4, 0x1AD3, 0x00F2})
        EXPECT_EQ(EdtIsStateCode(w), 0) << std::hex << w;
}

TEST_F(ClipWriteTest, CopySetsTheClipKindAndWritesTheCurrentClip)
{
    Make({Ch("abcdef")}, 0);
    Select(1, 4);
    CQMToken copy(0x000C);
    EXPECT_EQ(Copy(&copy), 0);
    EXPECT_EQ(g_edtClip.bKind, kClipKindText);
    ASSERT_NE(g_vwClip.pCurrentClip, nullptr);
    EXPECT_TRUE(WioHasQMCHeader(g_vwClip.pCurrentClip));
    EXPECT_NE(g_eng.doc.wSelection, 0) << "Copy keeps the selection";
    // CopyAndPaste ends it; ClipboardSaveTo without one selects the whole document and ends it.
    CQMToken copyPaste(0x001E);
    EXPECT_EQ(Copy(&copyPaste), 0);
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    g_edtClip.bKind = 0;
    CQMToken saveTo(0x000D);
    EXPECT_EQ(Copy(&saveTo), 0);
    EXPECT_EQ(g_edtClip.bKind, kClipKindText);
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    const struct ROW {
        WORD wSelection;
        BYTE bKind;
    } rows[] = {{0x0001, 1}, {0x0080, 1}, {0x0800, 1}, {0x0400, 8}, {0x0020, 2}, {0x0040, 4}, {0, 0}};
    for (const ROW& row : rows)
        EXPECT_EQ(EdtClipKindFor(row.wSelection), row.bKind) << std::hex << row.wSelection;
}

}  // namespace
