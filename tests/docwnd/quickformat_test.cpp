// quickformat_test.cpp: QuickFormat: its commands' checks and tokens, the picked-up styles and
// the unique style names, the uniformity of picked-up cell formatting and its application, the
// application of every mode, and the save and restore across the focus.
#include "docwnd/quickformat.h"

#include "buildpaths.h"

#include "codes/quickstyles.h"
#include "codes/styledefs.h"
#include "commands/ctseams.h"
#include "commands/undo.h"
#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "display/driver/errstack.h"
#include "docwnd/cursors.h"
#include "docwnd/mouse.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/notices.h"
#include "engine/pfxcontext.h"
#include "engine/fmtsupport.h"
#include "format/fmtstate.h"
#include "support/tblrange.h"
#include "support/seamcalls.h"
#include "engine/tokenparam.h"
#include "frame/hostdlgstage.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/paneseams.h"
#include "frame/zoomseams.h"
#include "graphics/qfseams.h"
#include "graphics/seams.h"
#include "tables/qfseams.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"
#include "support/currenttext.h"
#include "platform/win/cursor.h"
#include "platform/win/win32.h"
#include "tables/seams.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Follows QuickFormat through picking up a format, keeping it in g_vwQf under a mode, and applying
// it to a target. The QuickFormat commands themselves run for real, while the commands they send
// go to a recorder that writes each as a line of text, so most tests compare lists of such lines.
// Tables, fonts and graphics boxes are played by the seam structures, which tests fill before a
// pick-up and read after an apply. Styles are real packets in a prefix area that must be bound
// before a style is made and unbound before it is freed.
constexpr WORD kQfCellSelection = 0x0100;   // a selection of table cells
std::vector<std::string> g_qfTokens;   // "0xNNNN a b ..." with texts as they stand
int g_nEditBeginAnswer = 0;

// Compares whole names, so FntObjectApply does not count FntObjectApplyAttributes as well.
int SeamCount(const char* pszName)
{
    int n = 0;
    for (const SEAMCALL& c : EngSeamCalls())
        n += std::strcmp(c.pszName, pszName) == 0 ? 1 : 0;
    return n;
}

// Cuts each character to one byte, which is enough for the plain names used here.
std::string Narrow(const std::u16string& s)
{
    return std::string(s.begin(), s.end());
}

// A style of the bound area made by StyleCreate (its Type): its id.
WORD QfMakeStyle(const std::u16string& name, LONG lType)
{
    // Handed straight to StyleCreate and not sent, so the recorder that stands in for 0x00D9 does
    // not log the styles a test prepares.
    CQMToken tok(0x00D9);
    EXPECT_NE(tok.SetParamCount(2), 0);
    (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
    (void)tok.SetParamInteger(1, lType);
    EXPECT_EQ(StyleCreate(&tok), 0);
    // StyleCreate returns only a status, so the id has to be looked up by name; 0 would mean that
    // there is no such style.
    const WORD wId = StyIdOfName(name);
    EXPECT_NE(wId, 0);
    return wId;
}

// The automatic flag (the QuickFormat link) of style wId.
bool QfLinked(WORD wId)
{
    STYRECORD rec{};
    // A style that cannot be read counts as not linked.
    return PfxReadEntryDescriptor(wId, &rec) == 0 && (rec.bFlags & kStyFlagAutomatic) != 0;
}

// Writes the number as four hex digits and then the parameters, and afterwards imitates the two
// effects the pick-up depends on: a style turned on by name exists, and an edit may fail to begin.
int QfRecordToken(CQMToken* pToken)
{
    char sz[8];
    std::snprintf(sz, sizeof sz, "%04X", pToken->m_wNumber);
    std::string s = sz;
    for (DWORD i = 0; i < pToken->m_cParams; ++i) {
        const TOKENPARAM& c = pToken->Param(i);
        if (c.IsString()) {
            std::string t;
            for (auto p = static_cast<const WCHAR16*>(c.GetPointer()); p != nullptr && *p != 0; ++p)
                t += char(*p);
            s += " '" + t + "'";
        } else if (c.dwType == kTpPointer) {
            // An address differs from run to run, so only the fact that there is one is written.
            s += " ptr";
        } else {
            s += " " + std::to_string(pToken->ParamValue(i));
        }
    }
    g_qfTokens.push_back(s);
    // A style turned on by name is a style of the document from then on (a real style packet,
    // made by the style definition command).
    if (pToken->m_wNumber == 0x00D7 && pToken->m_cParams > 0 && pToken->Param(0).IsString()) {
        std::u16string name;
        for (auto p = static_cast<const WCHAR16*>(pToken->Param(0).GetPointer()); *p != 0; ++p)
            name += char16_t(*p);
        // A name already known gets no second style. A new one is made with type 3 whatever the
        // 00D9 line asked for, as the tests compare only its id and its link.
        if (StyIdOfName(name) == 0)
            QfMakeStyle(name, 3);
    }
    // A style edit that cannot begin reports an engine error.
    if (pToken->m_wNumber == 0x00E2 && g_nEditBeginAnswer != 0)
        DspPushError(WORD(g_nEditBeginAnswer), nullptr);
    // Also 0 when an error was pushed: the sender learns of the failure from the error stack and
    // not from this result.
    return 0;
}

// Query 0x4162: two style cells.
TOKENPARAM* QfStyleCells(WORD, TOKENPARAM*, int, int* pnCount)
{
    *pnCount = 2;
    // The 41 comes back as the first parameter of the 00E8 line that the discontinue test expects.
    TOKENPARAM* p = EngParamArrayAlloc(2);
    (void)p[0].SetInteger(41, 0);
    (void)p[1].SetInteger(0, 0);
    return p;
}

// Takes the base from the same resource text, cut to the same length, so the expected names follow
// the resource file's wording.
std::u16string NameBase()
{
    const std::string s = WresLoadText(0, kStrQuickFormatStyle).substr(0, kVwQfNameBaseChars);
    return std::u16string(s.begin(), s.end());
}

class QuickFormatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        VwQuickFormatReset();
        EngSeamCallsClear();
        m_savedDoc = g_eng.hDocCurrent;
        m_savedView = g_dsp.pView;
        // An empty document state stands in for the current document, so a test sets the selection
        // in m_doc and the code reads it through g_eng.
        g_eng.hDocCurrent = &m_doc;
        g_dsp.pView = nullptr;
        g_eng.wRefreshWord = 0;
        g_eng.redraw.flags = 0;
        g_qfTokens.clear();
        g_nEditBeginAnswer = 0;
        // The area must be bound before the first QfMakeStyle, since style names and ids are
        // looked up in the bound area.
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        PfxBindCacheReaders(m_pArea);
        m_pText = std::make_unique<CTestCurrentText>(std::initializer_list<BYTE>{'a', 'b'});
        g_eng.wOpenStyle = 0;
        g_fmt.openStyles.clear();
        g_tblQfSeams = TBLQFSEAMS{};
        SetTableCellRange(FALSE);
        g_gfxQfSeams = GFXQFSEAMS{};
        g_fntQfSeams = FNTQFSEAMS{0, {}, {}, FALSE, {0xFF, 0xFF, 0xFF}, -1};
        g_gfxSel.bState = 0;
        g_edtCtSeams = EDTCTSEAMS{};
        // These are the commands QuickFormat sends. Its own, 0x82B4, 0x810C and 0x84DA, are
        // missing from the list on purpose of the tests: Send reaches their real code.
        for (WORD w : {0x0003, 0x00BF, 0x00D7, 0x00D9, 0x00DF, 0x00E2, 0x00E3, 0x00E8, 0x0423, 0x0429, 0x0436,
                       0x8061, 0x8532})
            m_handlers.push_back(std::make_unique<CTokTestHandler>(w, QfRecordToken));
        m_handlers.push_back(std::make_unique<CTokTestHandler>(WORD(0x4162), ENVENTRY{QfStyleCells, 0, 0}));
    }
    void TearDown() override
    {
        // The recorders go first, so that none is in place while the text, the style edit and the
        // area are taken down.
        m_handlers.clear();
        g_eng.wOpenStyle = 0;
        g_fmt.openStyles.clear();
        m_pText.reset();
        StyEditFree();
        EngFreeWorkBuffer();
        // Unbound before it is freed, so that the cache readers do not point into freed memory.
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pArea);
        WORD w = 0;
        // Empties the notice queue, which would otherwise carry over into the next test.
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        }
        g_eng.hDocCurrent = m_savedDoc;
        g_dsp.pView = m_savedView;
        g_eng.wRefreshWord = 0;
        SetTableCellRange(FALSE);
        VwQuickFormatReset();
        WresReset();
    }
    // The document's styles start again: a new empty area bound.
    void FreshArea()
    {
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pArea);
        m_pArea = newPrefixArea();
        // In a helper a fatal assertion leaves only the helper; the test that called it goes on.
        ASSERT_NE(m_pArea, nullptr);
        PfxBindCacheReaders(m_pArea);
    }
    // Goes through the dispatcher with integer parameters and returns the command's result, so the
    // checks on the number of parameters are tested too.
    static int Send(WORD wNumber, std::vector<LONG> values)
    {
        CQMToken tok(wNumber);
        EXPECT_NE(tok.SetParamCount(UINT(values.size())), 0);
        for (UINT i = 0; i < values.size(); ++i)
            (void)tok.SetParamInteger(i, values[i]);
        return tok.Send();
    }
    // A 3 x 3 table, every cell alike, the whole of it selected.
    static void Table()
    {
        g_eng.wRefreshWord = 0x01;
        // The range is first and last column, first and last row, then the table's columns and
        // rows. A middle row of this table is therefore 0, 2, 1, 1, 3, 3.
        SetTableCellRange(TRUE, TBLCELLRANGE{0, 2, 0, 2, 3, 3});
        g_tblQfSeams.cRows = g_tblQfSeams.cCols = 3;
        TBLQFCELL c{};
        c.fOwnStart = TRUE;
        // The borders are in the order left, top, right, bottom, and the tests index them by that.
        c.asBorder = {1, 1, 1, 1};
        c.sInside = 3;
        c.wFill = 7;
        c.adwColour = {0x10, 0x20, 0x30};
        g_tblQfSeams.cells.assign(9, c);
        g_tblQfSeams.fOneBlock = TRUE;
    }
    // The cells lie row by row, so row 1, column 2 is index 5, the number that the list of written
    // cells uses.
    static TBLQFCELL& Cell(int iRow, int iCol) { return g_tblQfSeams.cells[size_t(iRow * 3 + iCol)]; }

    DOCSTATE m_doc{};
    PFXAREA* m_pArea = nullptr;
    std::unique_ptr<CTestCurrentText> m_pText;
    DOCSTATE* m_savedDoc = nullptr;
    VIEWSTATE* m_savedView = nullptr;
    std::vector<std::unique_ptr<CTokTestHandler>> m_handlers;
};

TEST_F(QuickFormatTest, TheCommandChecksItsParametersAndKeepsTheMode)
{
    struct Row {
        const char* name;
        std::vector<LONG> params;
        int result;
        BYTE mode;       // the mode afterwards
    };
    // The rows share one state and their order matters: after mode 1 is set, three refused
    // commands must leave it at 1. Too many parameters give -96 and a mode outside the range gives
    // -95, while a missing parameter counts as 0.
    const Row rows[] = {
        {"attributes", {1}, 0, 1},
        {"a third parameter", {2, 0, 0}, -96, 1},
        {"mode 8 names nothing", {8}, -95, 1},
        {"a negative mode", {-1}, -95, 1},
        {"two parameters are taken", {2, 0}, 0, 2},
        {"off", {0}, 0, 0},
        {"no parameter is off", {}, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Send(0x82B4, r.params), r.result);
        EXPECT_EQ(VwQuickFormatMode(), r.mode);
    }
}

TEST_F(QuickFormatTest, StyleNamesCountPastEveryNameTaken)
{
    const std::u16string base = NameBase();
    ASSERT_FALSE(base.empty());
    ASSERT_LE(base.size(), kVwQfNameBaseChars);
    EXPECT_EQ(VwQuickFormatStyleName(), base + u"1");
    // 1 to 30 taken, 31 too: the user's styles are never reused.
    for (int i = 1; i <= 31; ++i) {
        // The number is appended digit by digit because std::to_string gives narrow characters.
        std::u16string name = base;
        for (char c : std::to_string(i))
            name += char16_t(c);
        (void)QfMakeStyle(name, 3);
    }
    // The search has no end at a fixed count and does not reuse a taken name: with 1 to 31 in use
    // the next is 32.
    EXPECT_EQ(VwQuickFormatStyleName(), base + u"32");
}

TEST_F(QuickFormatTest, PickingUpAStyleMakesOneWhenNoneIsUsable)
{
    const std::u16string made = NameBase() + u"1";
    const std::string name = Narrow(made);
    // kOpen is an open style of type 1, which lives in the same word as a paragraph style;
    // kCharacter lives in the list of open styles.
    enum Current { kNone, kParagraph, kOpen, kCharacter };
    struct Row {
        const char* name;
        LONG mode;
        Current current;     // the style in force at the cursor
        bool fSelection;
        int nEditBegin;
        std::vector<std::string> tokens;
        bool fMade;          // the style linked is the one made (else the current one, if any)
    };
    // Making a style is a fixed run of commands: create it, begin its edit, put in the formatting,
    // end the edit, turn it on. If the edit does not begin, the two in the middle are left out, as
    // ending an edit that never began would be wrong.
    const std::vector<std::string> paragraphMade = {"00D9 '" + name + "' 3 1 0", "00E2 '" + name + "'", "00DF 4",
                                                    "00E3 1", "00D7 '" + name + "'"};
    const Row rows[] = {
        {"a paragraph style in force is taken", 3, kParagraph, true, 0, {}, false},
        {"no style in force: one is made", 3, kNone, true, 0, paragraphMade, true},
        {"an open style is no paragraph style: one is made", 3, kOpen, true, 0, paragraphMade, true},
        {"a character style on is taken", 7, kCharacter, true, 0, {}, false},
        {"character style made, the word selected", 7, kNone, false, 0,
         {"00D9 '" + name + "' 2 1 0", "00E2 '" + name + "'", "00DF 0", "00E3 1", "0003 2", "00D7 '" + name + "'"}, true},
        {"an edit that does not begin is not ended", 3, kNone, true, 1,
         {"00D9 '" + name + "' 3 1 0", "00E2 '" + name + "'", "00D7 '" + name + "'"}, true},
        {"mode 2 takes the open style as it is, unlinked", 2, kOpen, true, 0, {}, false},
        {"mode 2 without a style takes none", 2, kNone, true, 0, {}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Without a new area the style made for an earlier row would still exist, and the next one
        // would get the number 2 instead of 1.
        FreshArea();
        VwQuickFormatReset();
        g_qfTokens.clear();
        const WORD wBody = QfMakeStyle(u"Body", 3);
        const WORD wOpen = QfMakeStyle(u"Letterhead", 1);
        const WORD wEm = QfMakeStyle(u"Em", 2);
        // One word holds either a paragraph or an open style, so the pick-up must look at the
        // style's type to tell them apart.
        g_eng.wOpenStyle = r.current == kParagraph ? wBody : r.current == kOpen ? wOpen : WORD(0);
        g_fmt.openStyles.clear();
        if (r.current == kCharacter)
            g_fmt.openStyles.push_back(FMTSTATE::OPENSTYLE{wEm, 0});
        m_doc.wSelection = r.fSelection ? 1 : 0;
        g_nEditBeginAnswer = r.nEditBegin;
        EXPECT_EQ(Send(0x82B4, {r.mode}), 0);
        EXPECT_EQ(g_qfTokens, r.tokens);
        const WORD wCurrent = r.current == kParagraph ? wBody : r.current == kCharacter ? wEm : WORD(0);
        // The made style wins where one is made. Mode 2 takes the open style as it is; otherwise
        // it is the paragraph or character style in force, or 0.
        const WORD wWant = r.fMade ? StyIdOfName(made) : r.mode == 2 && r.current == kOpen ? wOpen : wCurrent;
        EXPECT_EQ(g_vwQf.wStyleId, wWant);
        // Modes 3 and 7 link the style they take (its automatic flag); mode 2 links nothing.
        for (WORD w : {wBody, wOpen, wEm, StyIdOfName(made)})
            EXPECT_EQ(w != 0 && QfLinked(w), r.mode != 2 && w == wWant) << "style " << w;
    }
}

TEST_F(QuickFormatTest, CellUniformityMask)
{
    struct Row {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and change the
        // table through the global seams.
        void (*change)();
        WORD mask;
    };
    // A set bit means that the property is alike in the cells compared, and a difference clears
    // it. The left borders of the first column become 1, 2, 1 in the second row, so 0x0040 goes.
    // The same change at row 1, column 1 is inside the table and clears nothing. The empty
    // TBLQFCELL has fOwnStart false, which marks it as joined to another cell.
    const Row rows[] = {
        {"every cell alike", [] {}, 0xFFFF},
        {"first-column left borders differ", [] { Cell(1, 0).asBorder[0] = 2; }, WORD(~0x0040)},
        {"a left border inside the table does not count", [] { Cell(1, 1).asBorder[0] = 2; }, 0xFFFF},
        {"top borders of the first row", [] { Cell(0, 2).asBorder[1] = 5; }, WORD(~0x0100)},
        {"right borders of the last column", [] { Cell(2, 2).asBorder[2] = 5; }, WORD(~0x0080)},
        {"bottom borders of the last row", [] { Cell(2, 0).asBorder[3] = 5; }, WORD(~0x0200)},
        {"inside lines", [] { Cell(2, 2).sInside = 4; }, WORD(~0x0800)},
        {"inside lines marked none compare as -2", [] { Cell(1, 1).fInsideNone = TRUE; }, WORD(~0x0800)},
        {"inside lines of the first row do not count", [] { Cell(0, 1).sInside = 9; }, 0xFFFF},
        {"fill", [] { Cell(2, 1).wFill = 1; }, WORD(~0x0400)},
        {"the next field", [] { Cell(2, 1).wNext = 1; }, WORD(~0x0001)},
        {"first alignment", [] { Cell(1, 2).bAlign1 = 1; }, WORD(~0x0010)},
        {"second alignment", [] { Cell(1, 2).bAlign2 = 1; }, WORD(~0x0020)},
        {"colour groups", [] { Cell(1, 2).adwColour = {0, 0, 0}; }, WORD(~0x000E)},
        {"a joined cell is not compared", [] { Cell(1, 1) = TBLQFCELL{}; }, 0xFFFF},
        {"not one block", [] { g_tblQfSeams.fOneBlock = FALSE; }, WORD(~0x1000)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Built anew for each row, so that one change does not add to the next.
        Table();
        r.change();
        m_doc.wSelection = kEngSelCellKind;
        EXPECT_EQ(Send(0x82B4, {4}), 0);
        EXPECT_EQ(g_vwQf.wMask, r.mask);
    }
    // A one-column selection has no inside lines and never sees them.
    Table();
    SetTableCellRange(TRUE, TBLCELLRANGE{0, 0, 0, 2, 3, 3});
    m_doc.wSelection = kEngSelCellKind;
    // Called directly, as only the mask matters here and the mode is already 4.
    VwQuickFormatPickUpCells();
    EXPECT_EQ(g_vwQf.wMask, WORD(~0x0800));
}

TEST_F(QuickFormatTest, CellsTakeWhatTheMaskAllows)
{
    Table();
    // The first column now holds 1, 2, 1, so bit 0x0040 is cleared and the left borders may not be
    // applied.
    Cell(1, 0).asBorder[0] = 2;   // the left borders differ
    m_doc.wSelection = kEngSelCellKind;
    ASSERT_EQ(Send(0x82B4, {4}), 0);
    ASSERT_EQ(g_vwQf.wMask & 0x0040, 0);
    // The targets: another table with other borders, fill and colours; its middle row selected.
    Table();
    // The targets get values that differ from the picked-up ones, so a value that was copied can
    // be told from one that stayed.
    for (TBLQFCELL& c : g_tblQfSeams.cells) {
        c.asBorder = {6, 6, 6, 6};
        c.wFill = 9;
        c.adwColour = {0, 0, 0};
    }
    // The middle cell counts as joined to another and must be passed over.
    Cell(1, 1).fOwnStart = FALSE;
    SetTableCellRange(TRUE, TBLCELLRANGE{0, 2, 1, 1, 3, 3});
    m_doc.wSelection = kEngSelCellKind;
    g_qfTokens.clear();
    VwQuickFormatApply();
    // Row 1 of three columns is 3, 4 and 5; the joined cell 4 is missing.
    EXPECT_EQ(g_tblQfSeams.written, (std::vector<int>{3, 5}));
    // Left borders stay; the top and bottom edges of the selected row take the picked-up ones.
    EXPECT_EQ(Cell(1, 0).asBorder[0], 6);
    // The selection is one row high, so its cells take the picked-up top edge and the bottom edge
    // alike.
    EXPECT_EQ(Cell(1, 0).asBorder[1], 1);
    EXPECT_EQ(Cell(1, 2).asBorder[2], 1);
    EXPECT_EQ(Cell(1, 2).asBorder[3], 1);
    EXPECT_EQ(Cell(1, 0).wFill, 7);
    EXPECT_EQ(Cell(1, 2).adwColour[2], 0x30u);
    // Each written cell gets the cell font; mode 4 leaves the redraw word alone.
    EXPECT_EQ(std::count_if(g_qfTokens.begin(), g_qfTokens.end(), [](const std::string& s) { return s.rfind("00BF", 0) == 0; }), 2);
    EXPECT_EQ(g_eng.redraw.flags & 0x04, 0);
    // The apply ends with the selection taken off.
    EXPECT_EQ(m_doc.wSelection, 0);
}

TEST_F(QuickFormatTest, ToggleChoosesTheMode)
{
    struct Row {
        const char* name;
        std::vector<LONG> params;
        DWORD dwMode;
        WORD wSelection;
        TBLCELLRANGE range;
        BYTE bBox;
        int result;
        std::vector<std::string> tokens;
    };
    // Four columns and five rows. The first range covers them all; the second begins at column 1
    // and so is only a part.
    const TBLCELLRANGE whole{0, 3, 0, 4, 4, 5};
    const TBLCELLRANGE part{1, 3, 0, 4, 4, 5};
    // The checks come in order: a parameter is refused, a mode in force is switched off, cells
    // give mode 5 or 4, a box gives 6, and with none of these the dialog command 0x8061 is sent.
    const Row rows[] = {
        {"parameters", {1}, 0, 0, {}, 0, -96, {}},
        {"on: off", {}, 2, 0, {}, 0, 0, {"82B4 0"}},
        {"the whole table: structure", {}, 0, kQfCellSelection, whole, 0, 0, {"82B4 5"}},
        {"part of a table: cells", {}, 0, kQfCellSelection, part, 0, 0, {"82B4 4"}},
        {"rows and columns selected: structure", {}, 0, WORD(kQfCellSelection | 0x0600), part, 0, 0, {"82B4 5"}},
        {"a box of this document: graphics", {}, 0, 0, {}, 1, 0, {"82B4 6"}},
        {"otherwise the dialog", {}, 0, 0, {}, 0, 0, {"8061"}},
    };
    // For this test alone 0x82B4 is recorded as well, so the mode chosen is seen and not carried
    // out.
    const CTokTestHandler quickFormat(0x82B4, QfRecordToken);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_qfTokens.clear();
        g_vwQf.dwMode = r.dwMode;
        m_doc.wSelection = r.wSelection;
        SetTableCellRange(r.wSelection != 0, r.range);
        g_gfxSel.bState = r.bBox;
        // The box state counts for the document that owns the box, here the current one.
        g_gfxSel.hSelectedDoc = &m_doc;
        EXPECT_EQ(Send(0x810C, r.params), r.result);
        EXPECT_EQ(g_qfTokens, r.tokens);
    }
    g_gfxSel.bState = 0;
    g_gfxSel.hSelectedDoc = nullptr;
}

TEST_F(QuickFormatTest, DiscontinueEndsTheLinkOrMovesTheOthersToACopy)
{
    // No style is in force yet, so there is nothing to unlink and the answer is -95.
    EXPECT_EQ(Send(0x84DA, {1}), -95);
    const WORD wBody = QfMakeStyle(u"Body", 3);
    g_eng.wOpenStyle = wBody;
    StyQuickFormatLink(wBody, TRUE);
    ASSERT_TRUE(QfLinked(wBody));
    EXPECT_EQ(Send(0x84DA, {1, 0}), -96);
    EXPECT_TRUE(QfLinked(wBody)) << "a refused command keeps the link";
    // Without a parameter the link of the style in force ends and no command is sent.
    EXPECT_EQ(Send(0x84DA, {}), 0);
    EXPECT_FALSE(QfLinked(wBody));
    EXPECT_TRUE(g_qfTokens.empty());
    StyQuickFormatLink(wBody, TRUE);
    const std::string name = Narrow(NameBase() + u"1");
    // With 0 the style is copied under the next free QuickFormat name and the copy is turned on;
    // the old style loses its link here too.
    EXPECT_EQ(Send(0x84DA, {0}), 0);
    EXPECT_EQ(g_qfTokens, (std::vector<std::string>{"00E8 41 0 0 0 '" + name + "'", "00D7 '" + name + "'"}));
    EXPECT_FALSE(QfLinked(wBody));
}

TEST_F(QuickFormatTest, ApplyingEachMode)
{
    const WORD wHeading = QfMakeStyle(u"Heading", 3);
    // System style 17 as the document holds it: a style packet named by its packed number.
    WCHAR16 wzPacked[2] = {};
    // A packed name is one character made from the number, which with its closing zero fills the
    // two places of the buffer.
    PfxPackedName(17, wzPacked);
    STYRECORD rec{};
    rec.bKind = kStyKindParagraph;
    ASSERT_EQ(StyDefSetText(&rec, wzPacked, reinterpret_cast<LPCWSTR16>(u"")), 0);
    WORD wBuiltin = 0;
    ASSERT_EQ(StyWriteStyle(&rec, {}, &wBuiltin, FALSE), 0);
    // The 8 is the box that exists, so a source box of 8 is found below and 9 is not.
    g_gfxQfSeams = GFXQFSEAMS{u"Figure", 3, 8};
    g_fntQfSeams.font = FNTQFFONT{u"Serif", 2400, {1, 2, 3, 4, 5}, 6};
    g_fntQfSeams.dwAttributes = 0x0005;
    g_fntQfSeams.abUnderline = {1, 0, 2};
    g_fntQfSeams.sUnderlineColour = 4;
    struct Row {
        const char* name;
        DWORD dwMode;
        WORD wStyle;
        LONG lBox;
        std::vector<std::string> tokens;
    };
    // A named style is sent by its name and a built-in one by its number 17, although both are
    // picked up as an id. Style 0 sends 00D7 with 0 and no second parameter.
    const Row rows[] = {
        {"a named style", 2, wHeading, 0, {"00D7 'Heading' 1"}},
        {"a built-in style by its index", 3, wBuiltin, 0, {"00D7 17 1"}},
        {"no style picked up", 7, 0, 0, {"00D7 0"}},
        {"attributes", 1, 0, 0, {"00BF 'Serif' 2400 1 2 3 4 5 6", "0429 1", "0436 4"}},
        {"the source box still exists", 6, 0, 8, {"0423 'Figure' ptr"}},
        {"the source box is gone", 6, 0, 9, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        VwQuickFormatReset();
        g_vwQf.dwMode = r.dwMode;
        g_vwQf.wStyleId = r.wStyle;
        g_vwQf.lSourceBox = r.lBox;
        // The pick-up state is filled by hand from the font seams, so the apply is tested without
        // a pick-up before it.
        FntUnderlineSettings(&g_vwQf.abUnderline, &g_vwQf.sUnderlineColour);
        g_vwQf.dwAttributes = FntAttributeSwitches();
        FntCurrentFont(&g_vwQf.font, FALSE);
        g_qfTokens.clear();
        EngSeamCallsClear();
        g_eng.redraw.flags = 0;
        VwQuickFormatApply();
        EXPECT_EQ(g_qfTokens, r.tokens);
        // The redraw bit is set even where no command was sent, as in the row with the missing
        // box.
        EXPECT_EQ(g_eng.redraw.flags & 0x04, 0x04);
        EXPECT_EQ(g_vwMouse.clickNesting, 0);
        EXPECT_EQ(g_edtUndo.wKindOverride, 0) << "the step's kind is set for the apply and cleared";
    }
    // Mode 1 hands the font object a third of the stored size and the attributes.
    EXPECT_EQ(SeamCount("FntObjectApply"), 0);
    // The last row cleared the log and ran mode 6, hence the count of 0 above. Mode 1 runs once
    // more here so that its calls are the last ones in the log.
    VwQuickFormatReset();
    g_vwQf.dwMode = 1;
    FntCurrentFont(&g_vwQf.font, FALSE);
    g_vwQf.dwAttributes = FntAttributeSwitches();
    VwQuickFormatApply();
    // The stored size 2400 divided by 3 is 800, which the log shows as 800000.
    EXPECT_EQ(EngSeamLastValue("FntObjectApply"), 800000);
    EXPECT_EQ(EngSeamLastValue("FntObjectApplyAttributes"), 5);
}

TEST_F(QuickFormatTest, TableStructureIsCopiedAsTheFlagsAllow)
{
    Table();
    g_tblQfSeams.fTableFlag = TRUE;
    // The second group says which of the three fields was saved: 10 and 20 are, 30 is not. The
    // flag 0x08 then holds back the first one, so only 20 will reach the target.
    g_tblQfSeams.structure = TBLQFSTRUCT{{10, 20, 30}, {TRUE, TRUE, FALSE}, 0x08, {100, 200}, 0x00FF00, TRUE, {1, 2, 3}};
    ASSERT_EQ(Send(0x82B4, {5}), 0);
    // The target table.
    g_tblQfSeams.structure = TBLQFSTRUCT{{1, 2, 3}, {TRUE, TRUE, TRUE}, 0, {7, 8}, 0, FALSE, {9}};
    // Field by field: 1 stays because of the flag, 2 becomes 20, and 3 stays as it was not saved.
    // Sizes, colour and record are replaced whole.
    VwQuickFormatApply();
    const TBLQFSTRUCT& st = g_tblQfSeams.structure;
    EXPECT_EQ(st.awField[0], 1) << "masked by the saved flag 0x08";
    EXPECT_EQ(st.awField[1], 20);
    EXPECT_EQ(st.awField[2], 3) << "not saved";
    EXPECT_EQ(st.bFlags, 0x08);
    EXPECT_EQ(st.awSize, (std::array<WORD, 2>{100, 200}));
    EXPECT_TRUE(st.fColour);
    EXPECT_EQ(st.dwColour, 0x00FF00u);
    EXPECT_EQ(st.record, (std::vector<BYTE>{1, 2, 3}));
    // Picking up again frees the saved structure when the table engine has none to give.
    g_tblQfSeams.fTableFlag = FALSE;
    // With the table flag off there is no structure to read, and the one saved before must not
    // survive as if it were new.
    ASSERT_EQ(Send(0x82B4, {5}), 0);
    EXPECT_FALSE(g_vwQf.fStructure);
}

TEST_F(QuickFormatTest, TheFocusSavesAndRestoresAndReadingModeHighlights)
{
    g_vwQf.dwMode = 3;
    // Save comes before End, which sets the mode to 0; Restore brings back the saved mode.
    VwQuickFormatSave();
    VwQuickFormatEnd();
    EXPECT_EQ(VwQuickFormatMode(), 0);
    VwQuickFormatRestore();
    EXPECT_EQ(VwQuickFormatMode(), 3);
    // Goes through the same three calls, but a structure mode is left at 0 by the restore.
    g_vwQf.dwMode = 5;
    VwQuickFormatSave();
    VwQuickFormatEnd();
    VwQuickFormatRestore();
    EXPECT_EQ(VwQuickFormatMode(), 0) << "a table-structure mode is not kept";

    // A document window that shows its document in the reading mode.
    const HWND hSavedWnd = g_vwWnd.hCurWnd;
    g_vwWnd.hCurWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DOCWNDINFO reading{};
    reading.frameWnd = g_vwWnd.hCurWnd;
    reading.readingMode = 1;
    const CHostDlgStage hostDlg(&reading);
    m_doc.wSelection = 0;
    ASSERT_EQ(Send(0x82B4, {1}), 0);
    // In the reading mode a pick-up without a selection sends 0x8532. With a selection nothing is
    // sent, as the next step shows.
    EXPECT_EQ(g_qfTokens, (std::vector<std::string>{"8532"}));
    g_qfTokens.clear();
    m_doc.wSelection = 1;
    ASSERT_EQ(Send(0x82B4, {1}), 0);
    EXPECT_TRUE(g_qfTokens.empty());
    // The same window out of the reading mode sends nothing either way.
    reading.readingMode = 0;
    m_doc.wSelection = 0;
    ASSERT_EQ(Send(0x82B4, {1}), 0);
    EXPECT_TRUE(g_qfTokens.empty());
    DestroyWindow(g_vwWnd.hCurWnd);
    g_vwWnd.hCurWnd = hSavedWnd;
}

// Switching QuickFormat on over the active document window shows its cursor; switching it off
// posts a mouse move at the pointer so that the window sets its own again.
TEST_F(QuickFormatTest, SwitchingShowsTheCursorOrAsksTheWindowForItsOwn)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "QuickFormatTestWnd";
    RegisterClassA(&wc);
    // A popup without a border, so its client area begins at 100, 100 and the pointer at 150, 130
    // is at 50, 30 inside it.
    const HWND hWnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                      nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    const HWND hSaved = g_vwWnd.hCurWnd;
    g_vwWnd.hCurWnd = hWnd;
    ASSERT_TRUE(SetCursorPos(150, 130));
    // The resource shapes as if loaded, each a handle of its own.
    VwResetCursors();
    for (VWCURSORREC& rec : g_vwCursor.table)
        if (rec.hCursor == nullptr)
            rec.hCursor = reinterpret_cast<HCURSOR>(static_cast<UINT_PTR>(0x5000 + rec.dwId));
    struct Row {
        const char* name;
        LONG mode;
        int kind;
    };
    // Modes 1 and 7 show cursor kind 18, modes 2 and 4 show kind 17.
    const Row rows[] = {{"attributes", 1, 18}, {"character style", 7, 18}, {"styles", 2, 17}, {"table cells", 4, 17}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(Send(0x82B4, {r.mode}), 0);
        EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, r.kind), 1u);
        // 35 is 17 + 18, so the difference names the other of the two kinds.
        EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, 35 - r.kind), 0u) << "the other QuickFormat cursor";
        MSG msg{};
        ASSERT_EQ(Send(0x82B4, {0}), 0);
        // PM_REMOVE takes the message out, so the next row finds only the one it caused itself.
        ASSERT_TRUE(PeekMessageA(&msg, hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
        EXPECT_EQ(msg.lParam, MAKELPARAM(50, 30));
    }
    // Switching from one mode to another changes nothing.
    ASSERT_EQ(Send(0x82B4, {1}), 0);
    // Puts up an arrow that a change of cursor would replace; it must still be there after the
    // step from mode 1 to mode 2.
    VwSetMouseCursor(kVwCursorArrow);
    ASSERT_EQ(Send(0x82B4, {2}), 0);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, kVwCursorArrow), 1u);
    g_vwWnd.hCurWnd = hSaved;
    DestroyWindow(hWnd);
    // The cursor and the table may still hold the made-up handles, so both are cleared before
    // other tests use them.
    SetCursor(nullptr);
    VwResetCursors();
}

}  // namespace
