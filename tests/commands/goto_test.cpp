// goto_test.cpp: the search for a substructure's anchor code by note number, and the go-to
// commands sent through the product-command executor over fixture texts.
#include "cmdnumbers.h"
#include "movetest.h"

#include "commands/cmdframe.h"
#include "boxes/commands/executor.h"
#include "boxes/edit/boxroutines.h"
#include "boxes/gotoseams.h"
#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "support/boxcounts.h"
#include "commands/goto.h"
#include "core/dispatch.h"
#include "core/qmexception.h"
#include "display/viewstate.h"
#include "boxes/attrs/boxattr.h"
#include "engine/pfxbuild.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "format/handlers/notes.h"
#include "engine/notices.h"
#include "reference/bookmarkseams.h"
#include "tools/moveseams.h"
#include "tools/seams.h"

#include <optional>
#include <vector>

namespace {

// The build stops here if a change to CHANGEREC alters its size, so a new field or different
// padding cannot slip in unseen.
static_assert(sizeof(CHANGEREC) == 80, "the go-to target record is 80 bytes");

// Where the fixture's view stands: the caret's band at 2400 lies above it.
constexpr LONG kGotoViewTop = 10000;

// A test builds a text from pieces with Doc, sends a command with Go and compares Cursor() with
// At(piece). Pieces rather than byte offsets name the places, so the length of a code's bytes
// never enters a test table. Doc has to run before At or MoveTo means anything, since it creates
// the text and fills m_offsets; calling it again starts over with a new text, which is how table
// rows stay independent of each other.
class Goto : public Moves {
protected:
    void SetUp() override
    {
        Moves::SetUp();
        // The note anchors in the texts name packets 10 to 13, so these must exist before a text
        // refers to them.
        for (DWORD dwId : {10u, 11u, 12u, 13u})
            Packet(dwId);
        // The readers are bound to this test's packet area; TearDown unbinds them before the base
        // class takes its own state down.
        PfxBindCacheReaders(m_pArea);
        // The window top is put at 10000 while the caret stands at 2400, so the caret is out of
        // sight above. A command that scrolls to the caret therefore has to change lTopPos, and
        // one that leaves the window alone is recognised by the unchanged 10000.
        VIEWSTATE& view = ScrollingView(kGotoViewTop);
        view.dwCaretPlacement = 200;
        view.lCaretY = 2400;
        g_eng.fNavFound = 0;
        // Notices queued earlier are popped unread, so that a later Notices() returns just what
        // this test caused.
        while (EngPopNotice(nullptr, nullptr, 0, FALSE) != 0) {
        }
    }
    void TearDown() override
    {
        // The record is freed by way of the current document's handle, hence before
        // Moves::TearDown.
        EdtChangeRecordFree(g_eng.hDocCurrent);
        PfxBindCacheReaders(nullptr);
        Moves::TearDown();
    }
    // A style packet under the id whose name carries a system-style number.
    void SystemStyle(DWORD dwId, UINT uNumber)
    {
        // The packet is created at the exact size of the style data and then filled in one write.
        // A failed ASSERT leaves only this helper, not the calling test, though the test is still
        // marked as failed.
        const BYTES data = pfxbuild::Style(0, 0, 0, pfxbuild::Packed(uNumber));
        ASSERT_EQ(forceNewPrefix(m_pArea, dwId, kPfxTypeStyle, 0, LONG(data.size())), dwId);
        ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
    }
    // The codes of the notices queued, newest first; the queue ends empty.
    static std::vector<WORD> Notices()
    {
        // Popping removes each notice, so two checks in one test do not see each other's notices:
        // the second vector holds only what was queued after the first call.
        std::vector<WORD> v;
        WORD w = 0;
        char ach[4];
        while (EngPopNotice(&w, ach, sizeof ach, FALSE) != 0)
            v.push_back(w);
        return v;
    }
    // A note anchor naming its text packet.
    BYTES Note(WORD wCode, WORD wPacket) { return VI(wCode, {wPacket}); }
    // The text of the pieces, the cursor at the start of piece iCursor (the end for the count).
    void Doc(const std::vector<BYTES>& parts, size_t iCursor)
    {
        BYTES all;
        m_offsets.clear();
        for (const BYTES& p : parts) {
            // The offset is taken before the piece is appended, which makes entry i the start of
            // piece i. For "ab", a hard return and "cd" the entries are 0, 2 and 3.
            m_offsets.push_back(DWORD(all.size()));
            all.insert(all.end(), p.begin(), p.end());
        }
        // One entry more than there are pieces: the total length. It makes the piece count itself
        // a valid index, so piece 9 of a nine-piece text is its end.
        m_offsets.push_back(DWORD(all.size()));
        MakeTextWith(all, 0);
        MoveTo(m_offsets[iCursor]);
    }
    // The index may run from 0 up to and including the piece count of the last Doc; it is not
    // checked.
    DWORD At(size_t iPiece) const { return m_offsets[iPiece]; }
    // Sends a go-to command and answers whether it reached its target.
    static bool Go(WORD wCommand, std::initializer_list<LONG> params = {})
    {
        // Two answers are kept apart here. The executor must return 0 even when nothing is found,
        // and whether the target was reached is read from fNavFound afterwards.
        EXPECT_EQ(Exec(wCommand, params), 0);
        return g_eng.fNavFound != 0;
    }
    std::vector<DWORD> m_offsets;
};

// The search gets the wanted number, the note code and the running number of that code. It returns
// 0 with the cursor right before the anchor, or 1 with the cursor back at its start.
TEST_F(Goto, FindSubstructureCodeGoesToANoteByItsNumber)
{
    // "a" F1 "b" E1 "c" F2 "d" F3 "e": footnotes at pieces 1, 5 and 7, an endnote at piece 3.
    const std::vector<BYTES> doc = {Ch("a"), Note(kEdtCodeFootnote, 10), Ch("b"), Note(kEdtCodeEndnote, 11), Ch("c"),
                                    Note(kEdtCodeFootnote, 12), Ch("d"), Note(kEdtCodeFootnote, 13), Ch("e")};
    // Footnotes and endnotes are counted separately. Footnote 2 is piece 5, although the endnote
    // at piece 3 is the second note in the text, and endnote 1 is piece 3, although a footnote
    // precedes it.
    struct ROW {
        const char* pszName;
        size_t iStart;
        WORD wCode;
        LONG lTarget;
        int iResult;
        size_t iEnd;   // the piece before which the cursor ends
    } rows[] = {
        {"forward from the top to footnote 2", 0, kEdtCodeFootnote, 2, 0, 5},
        {"forward to the last footnote", 0, kEdtCodeFootnote, 3, 0, 7},
        {"standing right before footnote 2, asked for it", 5, kEdtCodeFootnote, 2, 0, 5},
        {"back from the end to footnote 1", 9, kEdtCodeFootnote, 1, 0, 1},
        {"back to the footnote just before the cursor", 6, kEdtCodeFootnote, 2, 0, 5},
        {"from after footnote 3 back to footnote 2", 8, kEdtCodeFootnote, 2, 0, 5},
        {"an endnote is found among footnotes", 9, kEdtCodeEndnote, 1, 0, 3},
        {"beyond the last footnote fails, cursor back", 2, kEdtCodeFootnote, 4, 1, 2},
        {"number 0 fails", 4, kEdtCodeFootnote, 0, 1, 4},
        {"a second endnote that is not there fails", 0, kEdtCodeEndnote, 2, 1, 0},
        {"header codes carry no number", 4, 0x00D6, 1, 1, 4},
        {"a comment code is no note", 4, 0x1DD4, 1, 1, 4},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Doc(doc, row.iStart);
        // The running number is fetched after Doc has placed the cursor and for the row's own
        // code, because the search uses it as the count from which it decides where the target
        // lies.
        const DWORD dwRunning = FmtRunningNoteNumber(row.wCode);
        EXPECT_EQ(EdtFindSubstructureCode(row.lTarget, row.wCode, dwRunning), row.iResult);
        EXPECT_EQ(Cursor(), At(row.iEnd));
    }
}

// The same code as the word 0x1DD4 in the table above: the low byte 0xD4 comes first in the text,
// then 0x1D.
const BYTES kGotoComment = V(0xD4, 0x1D);

// The query is told by number what to look for: 2 asks for footnotes and 3 for endnotes, each
// answered without regard to the other, so a text with both gives 1 twice. A number it does not
// know gives 0.
TEST_F(Goto, TheContentsQueryFindsFootnotesAndEndnotesInTheText)
{
    struct ROW {
        const char* pszName;
        std::vector<BYTES> doc;
        int iFootnotes, iEndnotes;
    } rows[] = {
        {"plain text", {Ch("ab")}, 0, 0},
        {"a footnote after the cursor", {Ch("a"), Note(kEdtCodeFootnote, 10), Ch("b")}, 1, 0},
        {"an endnote only", {Ch("a"), Note(kEdtCodeEndnote, 11)}, 0, 1},
        {"both", {Note(kEdtCodeEndnote, 11), Ch("a"), Note(kEdtCodeFootnote, 12)}, 1, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        // The cursor is put at the end of the text, so whatever note there is lies before it and
        // the query cannot answer by looking forward alone.
        Doc(row.doc, row.doc.size());
        const DWORD dwAt = Cursor();
        EXPECT_EQ(EdtDocumentHasContent(2), row.iFootnotes);
        EXPECT_EQ(EdtDocumentHasContent(3), row.iEndnotes);
        EXPECT_EQ(EdtDocumentHasContent(5), 0) << "a kind the query does not know";
        EXPECT_EQ(Cursor(), dwAt) << "the cursor stays";
    }
}


// 0x443 goes to the next comment and 0x442 to the previous one. Both end right before the comment,
// so "next" has to pass a comment standing at the cursor: from piece 1 it goes to piece 3.
// Otherwise a repeated command would never move on. "Previous" from piece 2 takes the comment just
// passed, at piece 1.
TEST_F(Goto, CommentsAreFoundBeyondTheStartInBothDirections)
{
    // "a" C "b" C "c": the comments at pieces 1 and 3.
    const std::vector<BYTES> doc = {Ch("a"), kGotoComment, Ch("b"), kGotoComment, Ch("c")};
    struct ROW {
        const char* pszName;
        size_t iStart;
        WORD wCommand;
        bool bFound;
        size_t iEnd;
    } rows[] = {
        {"next from the top", 0, 0x443, true, 1},
        {"next standing right before one goes to the one after", 1, 0x443, true, 3},
        {"next after the last: nothing", 4, 0x443, false, 4},
        {"previous from the end", 5, 0x442, true, 3},
        {"previous standing right after one takes it", 2, 0x442, true, 1},
        {"previous before the first: nothing", 1, 0x442, false, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Doc(doc, row.iStart);
        (void)Calls();
        EXPECT_EQ(Go(row.wCommand), row.bFound);
        EXPECT_EQ(Cursor(), At(row.iEnd));
        EXPECT_EQ(m_scrollView.lTopPos, row.bFound ? 2400 : kGotoViewTop) << "the caret's band brought to the top";
        // A successful row has scrolled the window to 2400; without this reset, a following row
        // that finds nothing would not read 10000.
        m_scrollView.lTopPos = kGotoViewTop;
    }
}

// The codes in the text carry only a style's packet id; its level follows from the system number
// stored in the packet. Numbers 68, 69 and 70 stand for levels 1, 2 and 3, and 113 counts as a
// heading when any level is asked for. The style packets are therefore made before the texts that
// use them.
TEST_F(Goto, HeadingsAreTakenByLevelAndEndInsideTheHeading)
{
    // Styles: 20 heading 1, 21 heading 2, 22 heading 3, 23 the document heading, 24 no heading.
    SystemStyle(20, 68);
    SystemStyle(21, 69);
    SystemStyle(22, 70);
    SystemStyle(23, 113);
    SystemStyle(24, 16);
    // The codes that open and close a style differ in their high byte, 04 against 05, and both
    // name the style's packet.
    const auto on = [this](WORD wStyle) { return VI(0x04DD, {wStyle}); };
    const auto off = [this](WORD wStyle) { return VI(0x05DD, {wStyle}); };
    // x, then five styled runs: another style (pieces 1-3), H1 (4-6), H3 (7-9), H2 (10-12) and
    // the document heading (13-15), then y.
    const std::vector<BYTES> doc = {Ch("x"), on(24), Ch("s"), off(24), on(20), Ch("a"), off(20), on(22), Ch("b"), off(22),
                                    on(21), Ch("c"), off(21), on(23), Ch("d"), off(23), Ch("y")};
    // Level 0 asks for any level. Asking for level 2 from the top passes the opening codes at
    // pieces 1, 4 and 7, stops at the one at piece 10 and leaves the cursor after it, at piece 11.
    // Going back from the end for level 3 likewise ends after the opening code, at piece 8, not at
    // the closing one.
    struct ROW {
        const char* pszName;
        size_t iStart;
        WORD wCommand;
        LONG lLevel;
        bool bFound;
        size_t iEnd;   // the piece before which the cursor ends (inside the heading)
    } rows[] = {
        {"level 2 passes levels 1 and 3", 0, 0x440, 2, true, 11},
        {"any level: the first heading, not another style", 0, 0x440, 0, true, 5},
        {"any level takes the document heading", 12, 0x440, 0, true, 14},
        {"level 3 backwards", 17, 0x43F, 3, true, 8},
        {"level 4: none", 0, 0x440, 4, false, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Doc(doc, row.iStart);
        EXPECT_EQ(Go(row.wCommand, {row.lLevel}), row.bFound);
        EXPECT_EQ(Cursor(), At(row.iEnd));
    }
}

// Commands 0x444 to 0x446 look for a list's definition in the whole text, wherever the cursor is;
// 0x447 and 0x448 go back and forward from the cursor to a table of contents mark.
TEST_F(Goto, MarksAndDefinitionsOfTheGeneratedLists)
{
    const auto def = [](BYTE bKind) { return V(0xD3, 0x16, 0, {bKind}); };
    // The mark stores its level less one while the command takes the level itself, so asking for
    // level 2 matches toc(1) at piece 11. Level 0 in the command means any level and matches no
    // stored value directly.
    const auto toc = [](BYTE bLevelLess1) { return V(0xD4, 0x0A, 0, {bLevelLess1}); };
    // a TOC-def(0) b index-def(2) c TOA-def(3) d index-def(2) e TOC1 f TOC2 g
    const std::vector<BYTES> doc = {Ch("a"), def(0), Ch("b"), def(2), Ch("c"), def(3), Ch("d"), def(2), Ch("e"),
                                    toc(0), Ch("f"), toc(1), Ch("g")};
    // Where a kind of definition occurs twice, as the index definition does at pieces 3 and 7, the
    // last one is taken: the command ends at piece 7.
    struct ROW {
        const char* pszName;
        size_t iStart;
        WORD wCommand;
        LONG lLevel;
        size_t iEnd;
    } rows[] = {
        {"the first TOC definition, from anywhere", 12, 0x444, 0, 1},
        {"the first TOA definition", 0, 0x445, 0, 5},
        {"the last index definition, not the first", 0, 0x446, 0, 7},
        {"the next TOC mark of level 2 passes level 1", 0, 0x448, 2, 11},
        {"the next TOC mark of any level", 0, 0x448, 0, 9},
        {"the previous TOC mark of level 1", 12, 0x447, 1, 9},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Doc(doc, row.iStart);
        EXPECT_TRUE(Go(row.wCommand, {row.lLevel}));
        EXPECT_EQ(Cursor(), At(row.iEnd));
    }
    // Every row above succeeds, so the failing case stands apart. The cursor starts at the end of
    // the text, which shows that the search puts it back rather than leaving it at the top.
    Doc({Ch("ab")}, 1);
    EXPECT_FALSE(Go(0x446));
    EXPECT_EQ(Cursor(), At(1)) << "no index definition: back where it was";
}

// 0x439 goes to the previous footnote, 0x43A to the next one and 0x43B to the one with the given
// number. In this text, note 1 is piece 1 and note 2 is piece 3.
TEST_F(Goto, NoteCommandsGoByRunningNumberAndQueueTheNoticeWhenThereIsNone)
{
    const std::vector<BYTES> doc = {Ch("a"), Note(kEdtCodeFootnote, 10), Ch("b"), Note(kEdtCodeFootnote, 12), Ch("c")};
    Doc(doc, 0);
    EXPECT_FALSE(Go(0x439)) << "no footnote before the cursor";
    EXPECT_EQ(Cursor(), 0u);
    // A previous-note command that finds nothing stays silent, whereas the next-note and numbered
    // commands below queue kEdtNoticeNoSubstructure when they fail.
    EXPECT_TRUE(Notices().empty());

    Doc(doc, 1);
    EXPECT_TRUE(Go(0x43A)) << "standing before note 1: the next is note 2";
    EXPECT_EQ(Cursor(), At(3));

    Doc(doc, 4);
    EXPECT_TRUE(Go(0x439));
    EXPECT_EQ(Cursor(), At(3)) << "the note at or before the cursor";

    Doc(doc, 2);
    // The commands before this one may already have moved the window, so its top is set again to
    // make the comparison below tell something about 0x43B alone.
    m_scrollView.lTopPos = kGotoViewTop;
    EXPECT_TRUE(Go(0x43B, {2}));
    EXPECT_EQ(Cursor(), At(3));
    EXPECT_NE(m_scrollView.lTopPos, kGotoViewTop) << "the window follows to the numbered note";

    Doc(doc, 2);
    EXPECT_FALSE(Go(0x43B, {5}));
    EXPECT_EQ(Cursor(), At(2));
    // Reading the queue also empties it, so the same check at the end of the test proves that
    // 0x43A queued a notice of its own.
    EXPECT_EQ(Notices(), std::vector<WORD>{kEdtNoticeNoSubstructure});

    Doc(doc, 4);
    EXPECT_FALSE(Go(0x43A)) << "after the last note";
    EXPECT_EQ(Cursor(), At(4));
    EXPECT_EQ(Notices(), std::vector<WORD>{kEdtNoticeNoSubstructure});
}

TEST_F(Goto, PosLineGoesToTheStartOfALineAndHoldsTheDisplayMeanwhile)
{
    const std::vector<BYTES> doc = {Ch("ab"), B(kHrt), Ch("cd"), B(kHrt), Ch("ef")};
    struct ROW {
        const char* pszName;
        LONG lLine;
        bool bFound;
        DWORD dwEnd;
    } rows[] = {
        {"line 1 is the top", 1, true, 0},
        {"line 3", 3, true, 6},
        {"beyond the last line: the last line", 9, false, 6},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Doc(doc, 1);
        MoveTo(4);
        // The display hold is a count, so the command must lower it as often as it raised it, also
        // when the line does not exist. One left over would keep the display held after the
        // command.
        const WORD cHold = g_eng.cRefreshHold;
        EXPECT_EQ(Go(0x438, {row.lLine}), row.bFound);
        EXPECT_EQ(Cursor(), row.dwEnd);
        EXPECT_EQ(g_eng.cRefreshHold, cHold);
    }
    Doc(doc, 1);
    MoveTo(4);
    g_eng.fNavFound = 1;
    EXPECT_EQ(Exec(0x438, {0}), 0);
    EXPECT_EQ(Cursor(), 4u) << "line 0 only records the history";
}

// Some kinds are answered from the use counts of packets and some from the text. The packet
// answers are recorded and stay as they are until CmdRefreshAfterChange drops them, so a test that
// changes a count must call it before asking again.
TEST_F(Goto, ThePresenceQueryAnswersFromThePacketsAndTheText)
{
    Doc({Ch("ab")}, 1);
    // Numbers outside the known kinds are answered with 1, so a caller cannot take 1 as proof that
    // the kind exists.
    EXPECT_EQ(EdtGotoTargetPresent(19), 1) << "a kind outside 0 to 18";
    EXPECT_EQ(EdtGotoTargetPresent(-1), 1);

    ASSERT_EQ(forceNewPrefix(m_pArea, 30, 0x60, 0, 4), 30u);
    ASSERT_EQ(setPrefixCount(m_pArea, 30, 1), 0);
    SystemStyle(31, 16);
    ASSERT_EQ(setPrefixCount(m_pArea, 31, 1), 0);
    SystemStyle(32, 113);
    ASSERT_EQ(setPrefixCount(m_pArea, 32, 0), 0);   // not used: not counted
    // A hidden bookmark needs a use count above 1 to be present: with 1 it is passed over here,
    // and with 2 it counts further down.
    ASSERT_EQ(forceNewPrefix(m_pArea, 33, 9, 0x08, 4), 33u);
    ASSERT_EQ(setPrefixCount(m_pArea, 33, 1), 0);   // hidden and used once: not counted
    CmdRefreshAfterChange();
    EXPECT_EQ(EdtGotoTargetPresent(0), 1);
    EXPECT_EQ(EdtGotoTargetPresent(1), 0);
    EXPECT_EQ(EdtGotoTargetPresent(2), 1) << "a style with system number 16";
    EXPECT_EQ(EdtGotoTargetPresent(4), 0) << "the heading style is not used";
    EXPECT_EQ(EdtGotoTargetPresent(12), 0) << "the hidden bookmark used once";
    ASSERT_EQ(setPrefixCount(m_pArea, 33, 2), 0);
    EXPECT_EQ(EdtGotoTargetPresent(12), 0) << "the record stays until a change invalidates it";
    CmdRefreshAfterChange();
    EXPECT_EQ(EdtGotoTargetPresent(12), 1);

    // Kinds 7, 17 and 18 are looked up in the text each time, leaving the cursor alone.
    Doc({Ch("a"), V(0xD4, 0x0A, 0, {0}), Ch("b"), F(0xF2, {10}), Ch("c")}, 2);
    // With a selection open, moving the cursor to search could change the selection's kind or its
    // anchor. Both are noted here and compared after the three questions.
    ASSERT_EQ(Send(0x0003, {1}), 0);   // a selection the question must leave alone
    const DWORD dwAt = Cursor();
    const WORD wKind = g_eng.doc.wSelection;
    const DWORD dwAnchor = AnchorAt();
    (void)Calls();
    // The cursor stands at piece 2, with one code before it at piece 1 and one after it at piece
    // 3, so the questions need a look in both directions.
    EXPECT_EQ(EdtGotoTargetPresent(7), 1);
    EXPECT_EQ(EdtGotoTargetPresent(17), 1);
    EXPECT_EQ(EdtGotoTargetPresent(18), 0);
    EXPECT_EQ(Cursor(), dwAt);
    EXPECT_EQ(g_eng.doc.wSelection, wKind);
    EXPECT_EQ(AnchorAt(), dwAnchor);
    // A question is not a go-to, so it must leave no entry in the cursor history.
    EXPECT_EQ(CountCalls("EdtRecordCursorHistory"), 0);
    (void)Send(0x0005, {});
    Doc({Ch("abc")}, 2);
    // The changed text is seen although this test does not call CmdRefreshAfterChange in between,
    // as it had to for kind 12.
    EXPECT_EQ(EdtGotoTargetPresent(7), 0);
}

// 0x47D goes to the next subdocument and 0x47C to the previous one, ending before its opening code
// 0x34D4. The name is not in the text: the code names a packet, and the name asked for is compared
// with the one stored there.
TEST_F(Goto, SubdocumentsAreFoundByTheirFileNamesIgnoringCase)
{
    const auto fileName = [this](DWORD dwId, const std::u16string& name) {
        BYTES b;
        for (char16_t c : name) {
            // The name is stored as 16-bit characters, low byte first, and closed by a zero
            // character that belongs to the packet's size: "Alpha.doc" takes 18 + 2 = 20 bytes.
            b.push_back(BYTE(c & 0xFF));
            b.push_back(BYTE(c >> 8));
        }
        b.push_back(0);
        b.push_back(0);
        ASSERT_EQ(forceNewPrefix(m_pArea, dwId, 12, 0, LONG(b.size())), dwId);
        ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, b.data(), LONG(b.size())), LONG(b.size()));
    };
    fileName(40, u"Alpha.doc");
    fileName(41, u"file://Beta.doc");
    const std::vector<BYTES> doc = {Ch("a"), VI(0x34D4, {40}), Ch("x"), VI(0x37D4, {40}), Ch("b"),
                                    VI(0x34D4, {41}), Ch("y"), VI(0x37D4, {41}), Ch("c")};
    struct ROW {
        const char* pszName;
        size_t iStart;
        WORD wCommand;
        const char16_t* pszAsk;   // null: no name
        bool bFound;
        size_t iEnd;
    } rows[] = {
        {"the next one without a name", 0, 0x47D, nullptr, true, 1},
        {"by name, ignoring case", 0, 0x47D, u"ALPHA.DOC", true, 1},
        {"by name with the prefix put in front", 0, 0x47D, u"beta.doc", true, 5},
        {"a name that has the prefix already is compared as it is", 0, 0x47D, u"FILE://beta.doc", true, 5},
        {"no such name", 0, 0x47D, u"gamma", false, 0},
        {"the previous one without a name", 9, 0x47C, nullptr, true, 5},
        {"the previous one by name", 9, 0x47C, u"alpha.doc", true, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Doc(doc, row.iStart);
        // The token is built by hand because Go passes only numbers. In the rows without a name
        // the token has no parameter at all, which differs from passing an empty string.
        CQMToken tok(row.wCommand);
        if (row.pszAsk != nullptr) {
            (void)tok.SetParamCount(1);
            (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(row.pszAsk));
        }
        EXPECT_EQ(TokExecProductCommand(&tok), 0);
        EXPECT_EQ(g_eng.fNavFound != 0, row.bFound);
        EXPECT_EQ(Cursor(), At(row.iEnd));
    }
}

// What the find and bookmark tokens sent by the go-to commands carried: the number and the
// first character of a text (or the integer) of each.
struct GOTOSENT {
    WORD wNumber;
    LONG lValue;
    bool operator==(const GOTOSENT&) const = default;
};
// Shared by all the recording handlers, so it holds the tokens in the order they were sent,
// whatever their number. It has to be cleared before each command whose tokens are compared.
std::vector<GOTOSENT> g_gotoSent;

int RecordGotoSent(CQMToken* pToken)
{
    // -1 marks a token without parameters. For a string, only its first 16-bit character is kept,
    // which is enough to tell the one-letter bookmark names and the search codes apart.
    LONG l = -1;
    if (pToken->HasParam(0))
        l = pToken->ParamIsString(0) ? LONG(static_cast<LPCWSTR16>(pToken->ParamPointer(0))[0]) : pToken->ParamValue(0);
    g_gotoSent.push_back({pToken->m_wNumber, l});
    return 0;
}

// The find, search and bookmark commands are answered by handlers that only record, so what a
// go-to command sends can be compared token by token while nothing is searched. The handlers are
// members and so exist before SetUp and until after TearDown.
class GotoSends : public Goto {
protected:
    void SetUp() override
    {
        Goto::SetUp();
        g_gotoSent.clear();
        g_fndMoveSeams = FNDMOVESEAMS{};
        g_refBookmarkListSeams = REFBOOKMARKLISTSEAMS{};
        g_prfSeams.fFindCode = TRUE;   // the search string the commands set
    }
    void TearDown() override
    {
        // The seams are globals; they go back to their defaults so that a later test does not
        // inherit a forced search result or bookmark list.
        g_prfSeams = PRFSEAMS{};
        g_fndMoveSeams = FNDMOVESEAMS{};
        g_refBookmarkListSeams = REFBOOKMARKLISTSEAMS{};
        Goto::TearDown();
    }
    // A bookmark packet: two bytes, the flags, then its 16-bit name.
    void Bookmark(DWORD dwId, char16_t chName, BYTE bFlags = 0)
    {
        // Seven bytes: the flags at offset 2, the name's character at 3 and 4, and its closing
        // zero at 5 and 6. The character's high byte is fixed at 0, so names are limited to
        // characters up to 0xFF.
        const BYTES b = {0, 0, bFlags, BYTE(chName), 0, 0, 0};
        ASSERT_EQ(forceNewPrefix(m_pArea, dwId, kRefPacketBookmark, 0, LONG(b.size())), dwId);
        ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, b.data(), LONG(b.size())), LONG(b.size()));
    }
    CTokTestHandler m_find{0x0172, RecordGotoSent};
    CTokTestHandler m_block{kCmdBookmarkBlock, RecordGotoSent};
    CTokTestHandler m_string{kCmdSearchString, RecordGotoSent};
    CTokTestHandler m_wrap{kCmdSearchWrap, RecordGotoSent};
    CTokTestHandler m_extend{kCmdMatchExtendSelection, RecordGotoSent};
    CTokTestHandler m_before{kCmdMatchPositionBefore, RecordGotoSent};
    CTokTestHandler m_after{kCmdMatchPositionAfter, RecordGotoSent};
    CTokTestHandler m_next{kCmdSearchNext, RecordGotoSent};
    CTokTestHandler m_previous{kCmdSearchPrevious, RecordGotoSent};
};

TEST_F(GotoSends, BookmarksAreFoundByCodeAndSoughtByName)
{
    Bookmark(50, u'p');
    Bookmark(51, u'q');
    Bookmark(52, u'r', kRefBookmarkHidden);
    // a B50 b B51(kind 6) c B52 d B50(kind 7) e
    const std::vector<BYTES> doc = {Ch("a"), VI(0x25D4, {50}), Ch("b"), VI(0x25D4, {51}, {}, 6), Ch("c"),
                                    VI(0x25D4, {52}), Ch("d"), VI(0x25D4, {50}, {}, 7), Ch("e")};
    // A plain bookmark is sought by name with 0x0172, a block code of kind 6 or 7 with
    // kCmdBookmarkBlock. Forward from piece 2 with 51 listed, the kind 6 code at piece 3 is
    // passed, then the hidden bookmark at 5, and the kind 7 code at 7 is taken, sending 'p'. Back
    // from the end with 50 listed, pieces 7 and 5 are passed and piece 3 sends 'q'.
    struct ROW {
        const char* pszName;
        size_t iStart;
        WORD wCommand;
        std::vector<WORD> listed;
        int nAnswer;
        std::vector<GOTOSENT> sent;
        size_t iEnd;
    } rows[] = {
        {"the next one by name", 0, 0x464, {}, 0, {{0x0172, 'p'}}, 1},
        {"an unlisted block end is taken as a block", 2, 0x464, {}, 0, {{kCmdBookmarkBlock, 'q'}}, 3},
        {"a listed block end is passed going forward; so is an unusable one", 2, 0x464, {51}, 0, {{kCmdBookmarkBlock, 'p'}}, 7},
        {"a listed block start is passed going back", 9, 0x463, {50}, 0, {{kCmdBookmarkBlock, 'q'}}, 3},
        {"no bookmark before the first", 1, 0x463, {}, 0, {}, 1},
        {"the find is refused: back where it was", 0, 0x464, {}, 1, {}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Doc(doc, row.iStart);
        g_refBookmarkListSeams.ids = row.listed;
        g_gotoSent.clear();
        // A find that is refused answers the sender; a handler's own answer is not read.
        std::optional<CTokTestHandler> refuse;
        // For this row a second handler for 0x0172 refuses the token before RecordGotoSent is
        // reached, which is why the row expects nothing recorded. It lasts until the end of the
        // loop body.
        if (row.nAnswer != 0)
            refuse.emplace(WORD(0x0172), CMDENTRY{RecordGotoSent, 0, 0, [](CQMToken*) { return 1; }, 0});
        // The target counts as reached when a token was sent and not refused.
        EXPECT_EQ(Go(row.wCommand), row.nAnswer == 0 && !row.sent.empty());
        EXPECT_EQ(g_gotoSent, row.sent);
        EXPECT_EQ(Cursor(), At(row.iEnd));
    }
}

// A run is selected in two searches: the first finds the near edge, the second looks for the
// opposite edge with the selection extended.
TEST_F(GotoSends, RedlineAndStrikeoutRunsAreSelectedThroughTheFindEngine)
{
    Doc({Ch("ab")}, 0);
    const LONG lOn = kEdtFindAttrOn;
    const LONG lOff = kEdtFindAttrOff;
    // The recording handlers find nothing themselves, so the result of the search is set here for
    // the command to read.
    g_fndMoveSeams.fFound = TRUE;
    EXPECT_TRUE(Go(0x470));
    EXPECT_EQ(g_gotoSent, (std::vector<GOTOSENT>{{kCmdSearchString, lOn + 10}, {kCmdSearchWrap, 0}, {kCmdMatchPositionAfter, -1},
                                         {kCmdSearchNext, 0}, {kCmdSearchString, lOff + 10}, {kCmdMatchExtendSelection, -1},
                                         {kCmdSearchNext, 0}, {kCmdMatchPositionAfter, -1}}));
    EXPECT_EQ(g_eng.fNavSearch, 0);

    g_gotoSent.clear();
    // The only effect expected on the tokens is the parameter of the search commands, which is 1
    // here and was 0 in the main text. Going backwards, the end of a run is met first, so the
    // "off" code is sought before the "on" code.
    g_eng.doc.wContextKind = 1;   // in a note: the search mode of a sub-document
    EXPECT_TRUE(Go(0x471));
    g_eng.doc.wContextKind = 0;
    EXPECT_EQ(g_gotoSent, (std::vector<GOTOSENT>{{kCmdSearchString, lOff + 13}, {kCmdSearchWrap, 0}, {kCmdMatchPositionBefore, -1},
                                         {kCmdSearchPrevious, 1}, {kCmdSearchString, lOn + 13}, {kCmdMatchExtendSelection, -1},
                                         {kCmdSearchPrevious, 1}, {kCmdMatchPositionBefore, -1}}));

    g_gotoSent.clear();
    g_fndMoveSeams.fFound = FALSE;
    EXPECT_FALSE(Go(0x472));
    // The first four tokens are the first search; the other four, which extend the selection, must
    // not follow when it fails.
    EXPECT_EQ(g_gotoSent.size(), 4u) << "no run: the selection is not extended";
}

// The boxes of the box tests: content type and equation flag of boxes 1 to 5.
struct GOTOBOXSPEC {
    LONG lType;
    BOOL fEquation;
    const char* pszClass;
};
// Box n is entry n - 1, since box numbers start at 1 and 0 means the text.
std::vector<GOTOBOXSPEC> g_gotoBoxes;
// The box being edited, as the box queries read it: its content type.
BOXINST g_gotoBox{};

// Box n (from 1) becomes the current box of the document; 0 none. It is a box of the text whose
// edit changed nothing, so that ending it (the walk's BoxEndEditing) only closes it.
void GotoCurrentBox(WORD n, LONG lType)
{
    // A single instance serves for whichever box is current and is rewritten at each step, so a
    // pointer kept from an earlier box shows the new one.
    g_gotoBox = BOXINST{};
    g_gotoBox.working.content.bType = BYTE(lType);
    g_gotoBox.wFlags = kBoxInstFromCode;
    // An undo serial equal to the document's marks the box as unchanged since it was opened.
    g_gotoBox.wUndoSerial = g_eng.doc.wSerial;
    g_gotoBox.hStartMark = g_gotoBox.hCurrentMark = g_gotoBox.hSpareMark = kEngMarkNone;
    BoxLists().pCurrent = n != 0 ? &g_gotoBox : nullptr;
    BoxLists().pUnderEdit = BoxLists().pCurrent;
}

void GotoEditBox(WORD n)
{
    // Number, instance and seams are set together, because the box queries read all three. Number
    // 0 or one past the list gets content type 0, which is none of the kinds looked for.
    BoxLists().wCurrentBox = n;
    const GOTOBOXSPEC b = n >= 1 && n <= g_gotoBoxes.size() ? g_gotoBoxes[n - 1] : GOTOBOXSPEC{0, FALSE, ""};
    GotoCurrentBox(n, b.lType);
    g_boxGotoSeams.fEquation = b.fEquation;
    g_boxGotoSeams.className = b.pszClass;
}

// BoxEditNext and BoxEditPrevious step through the boxes; past the last (before the first) they
// raise 20523 (no box) with the open box still open, as the box list does. BoxEdit opens box n.
int GotoBoxNext(CQMToken*)
{
    // The check comes before anything is changed, so the open box stays open when the exception is
    // raised. From the text, number 0, the first step leads to box 1.
    if (BoxLists().wCurrentBox >= g_gotoBoxes.size())
        throw CQuillmarkException(kBoxErrNoBox);
    GotoEditBox(WORD(BoxLists().wCurrentBox + 1));
    return 0;
}
int GotoBoxPrevious(CQMToken*)
{
    // Box 1 and the text both have nothing before them, so 0 raises the exception as well instead
    // of wrapping round.
    if (BoxLists().wCurrentBox <= 1)
        throw CQuillmarkException(kBoxErrNoBox);
    GotoEditBox(WORD(BoxLists().wCurrentBox - 1));
    return 0;
}
int GotoBoxEdit(CQMToken* pToken)
{
    GotoEditBox(WORD(pToken->ParamValue(0)));
    return 0;
}

// The list and edit commands for boxes are answered by the three functions above, so a go-to
// command walks g_gotoBoxes by way of the same tokens it sends in the program.
class GotoBoxes : public Goto {
protected:
    void SetUp() override
    {
        Goto::SetUp();
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        g_boxUi = BOXUISTATE{};
        g_boxGotoSeams = BOXGOTOSEAMS{};
        // 1 text, 2 image, 3 image holding an equation object, 4 equation, 5 image.
        g_gotoBoxes = {{1, FALSE, ""}, {3, FALSE, "Picture"}, {3, FALSE, "Quill.Equation.3"}, {4, FALSE, ""}, {3, FALSE, ""}};
    }
    // A document of the five boxes, the cursor at offset 2 of its text.
    void BoxDoc()
    {
        // The previous row may have left a box open; the pointers are cleared before a new text is
        // made, so that it starts with no box being edited.
        BoxLists().pCurrent = BoxLists().pUnderEdit = nullptr;
        Doc({Ch("abc")}, 0);
        ASSERT_NE(TestBoxesInDocument(LONG(g_gotoBoxes.size())), 0u);
        // Offset 2 is neither the start nor the end of "abc", so returning to it cannot be
        // mistaken for a cursor simply left at an edge.
        MoveTo(2);
    }
    void TearDown() override
    {
        BoxLists().pCurrent = BoxLists().pUnderEdit = nullptr;
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        g_boxUi = BOXUISTATE{};
        g_boxGotoSeams = BOXGOTOSEAMS{};
        Goto::TearDown();
    }
    CTokTestHandler m_next{kBoxCmdListNext, GotoBoxNext};
    CTokTestHandler m_previous{kBoxCmdListPrevious, GotoBoxPrevious};
    CTokTestHandler m_edit{kBoxCmdEditNumber, GotoBoxEdit};
};

// By content, box 1 is text, 2 and 5 are images, and 3 and 4 are equations. The numbered commands
// count from the first box whatever box is open: image 2 asked from box 4 is box 5, and 0 is taken
// as 1, giving box 2. Equation 3 fails, as there are just two.
TEST_F(GotoBoxes, BoxesOfAKindAreFoundByTheirContent)
{
    struct ROW {
        const char* pszName;
        WORD wStartBox;   // 0: in the text
        WORD wCommand;
        std::initializer_list<LONG> params;
        bool bFound;
        WORD wEndBox;
    } rows[] = {
        {"the next image box from the text", 0, 0x474, {}, true, 2},
        {"an image holding an equation is no image", 2, 0x474, {}, true, 5},
        {"it is an equation", 2, 0x477, {}, true, 3},
        {"the previous text box", 4, 0x479, {}, true, 1},
        {"the next text box: none, the box at the start is edited again", 2, 0x47A, {}, false, 2},
        {"the next text box from the text", 0, 0x47A, {}, true, 1},
        {"the second image box", 4, 0x475, {2}, true, 5},
        {"image box 0 is the first", 4, 0x475, {0}, true, 2},
        {"a third equation box is not there: editing ends", 0, 0x478, {3}, false, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        BoxDoc();
        // This must follow BoxDoc, which closes any open box.
        GotoEditBox(row.wStartBox);
        const WORD cHold = g_eng.cRefreshHold;
        EXPECT_EQ(Go(row.wCommand, row.params), row.bFound);
        EXPECT_EQ(BoxCurrentNumber(), row.wEndBox);
        EXPECT_EQ(g_eng.cRefreshHold, cHold);
        if (!row.bFound && row.wStartBox == 0) {
            EXPECT_EQ(Cursor(), 2u) << "back in the text where it was";
        }
    }
}

// The walk opens boxes as it goes, so it has to restore what was being edited. It starts at the
// open box and only looks forward: from box 4 the text box 1 is not seen, but the image box 5 is.
TEST_F(GotoBoxes, ThePresenceOfBoxKindsWalksTheBoxesAndPutsTheEditedOneBack)
{
    BoxDoc();
    GotoEditBox(0);
    EXPECT_EQ(EdtGotoTargetPresent(15), 1);
    EXPECT_EQ(BoxCurrentNumber(), 0) << "box editing ended again";
    EXPECT_EQ(Cursor(), 2u);
    GotoEditBox(4);
    EXPECT_EQ(EdtGotoTargetPresent(13), 0) << "no text box from box 4 on";
    EXPECT_EQ(BoxCurrentNumber(), 4);
    EXPECT_EQ(EdtGotoTargetPresent(14), 1);
    EXPECT_EQ(BoxCurrentNumber(), 4);
}

// Content type 3 is an image unless either the equation flag or the object's class name says
// otherwise; one of the two is enough, as the third and fourth rows show. Type 4 is an equation by
// itself, and type 2 is none of the three kinds.
TEST(GotoBoxKinds, TheKindOfABoxFollowsItsContentTypeAndObject)
{
    struct ROW {
        LONG lType;
        BOOL fEquation;
        const char* pszClass;
        bool bText, bImage, bEquation;
    } rows[] = {
        {1, FALSE, "", true, false, false},
        {3, FALSE, "Picture", false, true, false},
        {3, TRUE, "", false, false, true},
        {3, FALSE, "Quill.Equation.3", false, false, true},
        {4, FALSE, "", false, false, true},
        {2, FALSE, "", false, false, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.lType);
        GotoCurrentBox(1, row.lType);
        g_boxGotoSeams.fEquation = row.fEquation;
        g_boxGotoSeams.className = row.pszClass;
        EXPECT_EQ(EdtBoxIsOfKind(13), row.bText);
        EXPECT_EQ(EdtBoxIsOfKind(14), row.bImage);
        EXPECT_EQ(EdtBoxIsOfKind(15), row.bEquation);
    }
    // There is no fixture here to tidy up, so the test closes its box and resets the box globals
    // itself.
    GotoCurrentBox(0, 0);
    g_boxSeams = BOXSEAMS{};
    g_boxEdit = BOXEDITSTATE{};
    g_boxUi = BOXUISTATE{};
    g_boxGotoSeams = BOXGOTOSEAMS{};
}

}  // namespace
