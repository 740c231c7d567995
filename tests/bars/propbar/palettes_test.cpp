// palettes_test.cpp: what the property bar's palettes are filled with: the picture grids in
// their message order, and the zoom, columns, spacing and rotation builders' entries and marks.
#include "palfixture.h"

#include "bars/propbar/listentry.h"
#include "bars/propbar/palettes.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/regkey.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "dialogs/21/measuretext.h"
#include "print/paper.h"
#include "print/printsettings.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/atom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The palette builders take their state from program globals, so the fixture saves the engine's
// current document and both format states, puts a blank document and window info in their place,
// and gives everything back afterwards. A test then sets just the fields its palette depends on.
class PaletteFillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The helper's assertions return from the helper alone, so after a failed load the rest of
        // SetUp still runs. The globals are saved by then, and TearDown has real values to put
        // back.
        PalTestUseStrings();
        m_hWasDoc = g_eng.hDocCurrent;
        m_fmt = g_fmt;
        m_pg = g_fmtPg;
        g_eng.hDocCurrent = &m_doc;
        g_eng.doc.bTableState = 0;
        g_fmt.iColumn = 0;
        g_barZoomMode = 0;
        m_info = DOCWNDINFO{};
        // The address of the member is handed over, not a finished setting: tests change m_info
        // later, as the zoom test does with zoomPercent, and expect the next fill to see it.
        // TearDown has to clear the pointer before the fixture goes away.
        FrmSetCurDocWndInfo(&m_info);
    }
    void TearDown() override
    {
        // Drops whichever resource set is in use, be it the plain strings from SetUp or a fuller
        // file the test changed to, so no test inherits another's texts.
        WresReset();
        FrmSetCurDocWndInfo(nullptr);
        g_eng.hDocCurrent = m_hWasDoc;
        g_fmt = m_fmt;
        g_fmtPg = m_pg;
        g_barZoomMode = 0;
        g_barRotateCustomAngle = 0;
        // The zoom mode and the two rotation values go back to fixed values instead of saved ones.
        // The rotation fill can itself change the custom angle, so it must not carry over to the
        // next test.
        g_barRotatePosition = -2;
    }
    // BARN_PALETTECREATE for the palette of the command; BarFillPalette's answer.
    static LRESULT Create(CRecordingPalette& pal, WORD wCommand)
    {
        // The control carries the recording palette's window and the notification points to the
        // control. That chain is how the fill finds the window whose messages are written down.
        BARCONTROL control;
        control.wCommand = wCommand;
        control.hWnd = pal.Wnd();
        BARNOTIFY n;
        n.wCommand = wCommand;
        n.pControl = &control;
        // The answer tells two kinds of fill apart. The tests expect 1 for the picture grids, the
        // rotation and the table palettes, and 0 for the zoom, hypertext and page-number lists.
        return BarFillPalette(&n, nullptr);
    }
    DOCSTATE m_doc{};
    DOCSTATE* m_hWasDoc = nullptr;
    FMTSTATE m_fmt{};
    FMTPAGESTATE m_pg{};
    DOCWNDINFO m_info{};
};

// Each row runs one command through a new palette and compares the whole sequence of fill
// messages, so a message added, dropped or moved fails the row. The line thickness palette differs
// in order: its face comes first, where others send it after the insertion.
TEST_F(PaletteFillTest, PictureGridsGetTheirCellGridFaceAndMoreButtonInOrder)
{
    struct Row {
        WORD wCommand;
        WORD cx, cy, cols, rows;
        std::vector<UINT> kinds;
        const char* pszMore;     // null: no more-button
    } const rows[] = {
        {kCmdPowerArrowEnd, 30, 20, 3, 6, {kPalMsgTransparent, kPalMsgCellSize, kPalMsgGrid, kPalMsgInsert}, nullptr},
        {kCmdPowerDropCapStyle, 34, 34, 4, 1,
         {kPalMsgTransparent, kPalMsgCellSize, kPalMsgGrid, kPalMsgInsert, kPalMsgFace, kPalMsgMoreText}, "Drop Cap..."},
        {kCmdPowerTableChangeFill, 25, 25, 6, 5,
         {kPalMsgTransparent, kPalMsgCellSize, kPalMsgGrid, kPalMsgInsert, kPalMsgFace, kPalMsgMoreText}, "More..."},
        {kCmdPowerTableChangeTopLine, 25, 25, 8, 4,
         {kPalMsgTransparent, kPalMsgCellSize, kPalMsgGrid, kPalMsgInsert, kPalMsgFace, kPalMsgMoreText}, "More..."},
        {kCmdPowerLinePattern, 43, 20, 2, 8, {kPalMsgTransparent, kPalMsgCellSize, kPalMsgGrid, kPalMsgInsert, kPalMsgDrawMode}, nullptr},
        {kCmdPowerEditLineThickness, 39, 15, 2, 5,
         {kPalMsgFace, kPalMsgTransparent, kPalMsgCellSize, kPalMsgGrid, kPalMsgInsert}, nullptr},
        {kCmdSmartShapeArrow, 22, 22, 7, 3, {kPalMsgTransparent, kPalMsgCellSize, kPalMsgGrid, kPalMsgInsert}, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.wCommand);
        // A new palette for each row keeps the recorded list free of the previous row's messages.
        // Recording starts after the window is created, so messages sent during creation do not
        // appear in the sequence.
        CRecordingPalette pal(r.wCommand);
        EXPECT_EQ(Create(pal, r.wCommand), 1);
        // Kinds holds just the messages the fixture counts as filling. A builder may add queries
        // such as a count without upsetting this comparison.
        EXPECT_EQ(pal.Kinds(), r.kinds);
        const PALMSG* pCell = pal.Last(kPalMsgCellSize);
        const PALMSG* pGrid = pal.Last(kPalMsgGrid);
        ASSERT_NE(pCell, nullptr);
        ASSERT_NE(pGrid, nullptr);
        // Both sizes travel packed in one wParam, the horizontal figure in the low word. A cell of
        // 30 by 20 is 0x0014001E, and a grid of 3 columns by 6 rows is 0x00060003.
        EXPECT_EQ(pCell->wParam, WPARAM(MAKEWPARAM(r.cx, r.cy)));
        EXPECT_EQ(pGrid->wParam, WPARAM(MAKEWPARAM(r.cols, r.rows)));
        const PALMSG* pMore = pal.Last(kPalMsgMoreText);
        if (r.pszMore == nullptr) {
            EXPECT_EQ(pMore, nullptr);
        } else {
            ASSERT_NE(pMore, nullptr);
            EXPECT_EQ(pMore->text, r.pszMore);
        }
        // The grid's one entry carries no text.
        EXPECT_TRUE(pal.Last(kPalMsgInsert)->text.empty());
    }
}

// The rows cover the places a percentage can fall. 120 goes between 100% and 150% at position 6;
// 30 goes before 50% but after the three named entries, at 3; 400 goes last, at 8. 100 is already
// a step, so it adds nothing and marks position 5.
TEST_F(PaletteFillTest, ZoomListsItsStepsWithAnOwnEntryForAPerCentBetweenThem)
{
    struct Row {
        WORD wPercent;
        std::vector<std::string> texts;
        int nCurrent;
    } const rows[] = {
        {120, {"Margin Width", "Page Width", "Full Page", "50%", "75%", "100%", "120%", "150%", "200%"}, 6},
        {100, {"Margin Width", "Page Width", "Full Page", "50%", "75%", "100%", "150%", "200%"}, 5},
        {30, {"Margin Width", "Page Width", "Full Page", "30%", "50%", "75%", "100%", "150%", "200%"}, 3},
        {400, {"Margin Width", "Page Width", "Full Page", "50%", "75%", "100%", "150%", "200%", "400%"}, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.wPercent);
        m_info.zoomPercent = r.wPercent;
        CRecordingPalette pal(kCmdPowerZoom);
        EXPECT_EQ(Create(pal, kCmdPowerZoom), 0) << "a builder built it";
        EXPECT_EQ(pal.Texts(), r.texts);
        EXPECT_EQ(pal.Current(), r.nCurrent);
        // The grid has to grow with the list: nine rows when the percentage has its own entry,
        // eight when it matches a step.
        EXPECT_EQ(pal.GridRows(), int(r.texts.size()));
        // Here "Other..." is the text of the more-button and no entry, which is why it is missing
        // from the expected texts and from the row count. The spacing palette has it as an
        // ordinary last entry.
        ASSERT_NE(pal.Last(kPalMsgMoreText), nullptr);
        EXPECT_EQ(pal.Last(kPalMsgMoreText)->text, "Other...");
    }
    // A whole-page choice marks its own entry whatever the per cent.
    g_barZoomMode = 2;
    m_info.zoomPercent = 120;
    CRecordingPalette pal(kCmdPowerZoom);
    (void)Create(pal, kCmdPowerZoom);
    // Mode 2 marks position 1, "Page Width". The percentage is 120 as in the first row, yet the
    // list has eight entries, not nine: with this mode set, the percentage gets no entry of its
    // own.
    EXPECT_EQ(pal.Current(), 1);
    EXPECT_EQ(pal.Texts().size(), 8u);
}

TEST_F(PaletteFillTest, SixColumnsGetTheirOwnEntryAndATableShowsNeitherBreakNorType)
{
    // Three settings steer this palette: the column index, the column count and the column type.
    // Six is a count the standard list lacks, so it brings an extra entry.
    g_fmt.iColumn = 1;
    g_fmtPg.colCount = 6;
    g_fmtPg.colType = 1;
    {
        // The inner scope destroys this palette before the next is made. The fixture keeps a
        // single static pointer to the current recorder, and a palette's destructor clears it, so
        // two of them must not overlap.
        CRecordingPalette pal(kCmdPowerColumn);
        (void)Create(pal, kCmdPowerColumn);
        const std::vector<std::string> texts = pal.Texts();
        ASSERT_EQ(texts.size(), 9u);
        EXPECT_EQ(texts[5], "6 Columns");
        EXPECT_EQ(pal.Data(5), 1u);
        EXPECT_EQ(pal.Current(), 5);
        EXPECT_EQ(texts[7], "Column Break");
        EXPECT_EQ(texts[8], "Balanced Newspaper") << "the type's words from text 5820";
        EXPECT_EQ(pal.Data(8), 2u);
    }
    // The column index and type stay as they were, so the shorter list comes from the table state
    // and the new count. Nine entries less the "6 Columns" one, the break and the type leave six.
    g_eng.doc.bTableState = kEngTableIn;
    g_fmtPg.colCount = 3;
    CRecordingPalette pal(kCmdPowerColumn);
    (void)Create(pal, kCmdPowerColumn);
    const std::vector<std::string> texts = pal.Texts();
    EXPECT_EQ(texts.size(), 6u);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Column Break"), 0);
    EXPECT_EQ(pal.Current(), 2) << "three columns";
}

// Spacings are 16.16 fixed point: 0x14000 is 1.25, 0x30000 is 3 and 0x08000 is 0.5. 0x18000 is
// 1.5, which the list already has, so that row keeps four texts and marks the existing entry at
// position 1.
TEST_F(PaletteFillTest, ASpacingOfItsOwnGoesBetweenItsNeighboursAndIsMarked)
{
    struct Row {
        DWORD dwSpacing;
        std::vector<std::string> texts;
        int nCurrent;
    } const rows[] = {
        {0x14000, {"1.0", "1.25", "1.5", "2.0", "Other..."}, 1},
        {0x30000, {"1.0", "1.5", "2.0", "3", "Other..."}, 3},
        {0x08000, {"0.5", "1.0", "1.5", "2.0", "Other..."}, 0},
        {0x18000, {"1.0", "1.5", "2.0", "Other..."}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dwSpacing);
        g_fmt.settings.dwLineSpacing = r.dwSpacing;
        CRecordingPalette pal(kCmdPowerSpacing);
        (void)Create(pal, kCmdPowerSpacing);
        EXPECT_EQ(pal.Texts(), r.texts);
        EXPECT_EQ(pal.Current(), r.nCurrent);
        // Five texts mean that the spacing got its own entry, and that entry is the marked one.
        // Its data packs the command in the low word and the spacing, shifted right by 8, in the
        // high word: 0x14000 becomes 0x0140. The lowest eight bits of the fraction are lost on the
        // way.
        if (r.texts.size() == 5) {
            EXPECT_EQ(pal.Data(r.nCurrent), DWORD_PTR(MAKELONG(kBarEntryCustomSpacing, WORD(r.dwSpacing >> 8))));
        }
    }
}

// The limit includes 360 itself: 360 and 75 each add a seventh entry and keep their value. 400
// leaves the six standard entries and the fill sets the stored angle to 0, so building this
// palette can change a global.
TEST_F(PaletteFillTest, ACustomRotationOver360IsLeftOutAndForgotten)
{
    struct Row {
        int nAngle;
        int cRows;
        int nAngleAfter;
    } const rows[] = {{400, 6, 0}, {75, 7, 75}, {360, 7, 360}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nAngle);
        g_barRotateCustomAngle = r.nAngle;
        CRecordingPalette pal(kCmdPowerBoxRotate);
        EXPECT_EQ(Create(pal, kCmdPowerBoxRotate), 1);
        EXPECT_EQ(pal.GridRows(), r.cRows);
        EXPECT_EQ(int(pal.Texts().size()), r.cRows);
        const std::string own = std::to_string(r.nAngle) + " Degrees";
        const std::vector<std::string> texts = pal.Texts();
        // Looks for the exact text, such as "75 Degrees". The row count alone would not show that
        // the seventh entry is the custom angle.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), own), r.cRows == 7 ? 1 : 0);
        EXPECT_EQ(g_barRotateCustomAngle, r.nAngleAfter);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), "No Rotation");
    }
}

// The formatter drops trailing zeros and a bare decimal point, so 0x10000 reads "1". 0x1199A is 1
// + 6554/65536, about 1.100006, and must come out as "1.1", which shows the fraction being rounded
// to a few places.
TEST(BarFormatFixedDecimal, SpacingsReadAsTheirDecimals)
{
    const struct {
        DWORD dw;
        const char* psz;
    } rows[] = {{0x10000, "1"}, {0x14000, "1.25"}, {0x18000, "1.5"}, {0x30000, "3"}, {0x1199A, "1.1"}};
    for (const auto& r : rows) {
        char sz[32];
        BarFormatFixedDecimal(r.dw, '.', sz, sizeof sz);
        EXPECT_STREQ(sz, r.psz) << std::hex << r.dw;
    }
}

}  // namespace

namespace {

// Writes an address as the envelope settings keep it: 16-bit characters, low byte first.
void WriteAddress(CSysRegKey& key, const char* pszName, const std::vector<WCHAR16>& text)
{
    // The bytes are split by hand, so the stored layout does not depend on the machine: 0xF90A is
    // stored as 0A F9. No terminating zero is written, so the reader has to add the one the test
    // expects.
    std::vector<BYTE> raw;
    for (WCHAR16 ch : text) {
        raw.push_back(BYTE(ch & 0xFF));
        raw.push_back(BYTE(ch >> 8));
    }
    ASSERT_EQ(key.SetValue(pszName, REG_BINARY, raw.data(), DWORD(raw.size()), FALSE, TRUE), 0);
}

// Widens each char by itself without any code page, which is enough for the plain ASCII texts used
// here.
std::vector<WCHAR16> Text16(const std::string& s)
{
    return std::vector<WCHAR16>(s.begin(), s.end());
}

TEST_F(PaletteFillTest, EnvelopeAddressesAreBoundedToTenAndToTheirBuffer)
{
    const char* pszKey = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Envelope";
    {
        // The scope ends the key object before the addresses are read back through the program's
        // own reader.
        CSysRegKey key(pszKey);
        ASSERT_TRUE(key.IsOpen());
        // The count claims 50, twelve values are written and ten are read. Values 10 and 11 exist
        // so that a reader going past the limit would find something and return too many.
        const DWORD dwCount = 50;   // more than the settings may hold
        ASSERT_EQ(key.SetValue("Number of Return Addresses", REG_DWORD, reinterpret_cast<const BYTE*>(&dwCount),
                               sizeof dwCount, FALSE, TRUE), 0);
        for (int i = 0; i < 12; ++i) {
            const std::string name = "Return Address" + std::to_string(i);
            if (i == 0) {
                WriteAddress(key, name.c_str(), Text16("A"));            // too short: left out
            } else if (i == 1) {
                std::vector<WCHAR16> t = Text16("Jane Doe");
                // This character ends the first line of the address. The street after it must not
                // come back, so the result is "Jane Doe" and a zero.
                t.push_back(0xF90A);                                      // the first line only
                for (WCHAR16 c : Text16("12 Main St"))
                    t.push_back(c);
                WriteAddress(key, name.c_str(), t);
            } else if (i == 2) {
                WriteAddress(key, name.c_str(), std::vector<WCHAR16>(1000, 'x'));   // cut to the buffer
            } else {
                WriteAddress(key, name.c_str(), Text16("Address " + std::to_string(i)));
            }
        }
    }
    const std::vector<std::vector<WCHAR16>> got = BarReadEnvelopeAddresses(TRUE);
    // The first value is dropped and not kept as an empty place, so results sit one lower than
    // their value numbers: got[0] is value 1 and got[8] is value 9.
    ASSERT_EQ(got.size(), 9u) << "ten read, the one-character one left out";
    EXPECT_EQ(got[0], (std::vector<WCHAR16>{'J', 'a', 'n', 'e', ' ', 'D', 'o', 'e', 0}));
    // The thousand characters are cut to kBarAddressChars, and the terminating zero comes on top
    // of that, not out of it.
    EXPECT_EQ(got[1].size(), kBarAddressChars + 1);
    EXPECT_EQ(got[1].back(), 0);
    const std::vector<WCHAR16> nine = Text16("Address 9");
    // Compares just the length of the expected text, because the stored result also has its
    // terminating zero.
    EXPECT_TRUE(std::equal(nine.begin(), nine.end(), got[8].begin())) << "the tenth value is the last read";

    CRecordingPalette pal(kCmdEnvelopeReturnAddressesMenu);
    (void)Create(pal, kCmdEnvelopeReturnAddressesMenu);
    const std::vector<std::string> texts = pal.Texts();
    // Nine addresses are followed by two fixed entries, so "No Return Address" is at 9 and
    // "Address Book..." at 10.
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[0], "Jane Doe");
    EXPECT_EQ(pal.Data(0), DWORD_PTR(kBarEntryReturnFirst));
    EXPECT_EQ(texts[9], "No Return Address");
    EXPECT_EQ(pal.Data(9), DWORD_PTR(kBarEntryNoReturn));
    EXPECT_EQ(texts[10], "Address Book...");
    // Removes the values written above, once the palette has been checked, so that later tests and
    // runs do not find them.
    SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Envelope");
}

}  // namespace

namespace {

TEST_F(PaletteFillTest, AwayFromALinkTheHypertextPaletteOffersToMakeOne)
{
    // Nothing is set up for this case: the fixture's blank document counts as being away from a
    // link.
    CRecordingPalette pal(kCmdIntPubHypertext);
    EXPECT_EQ(Create(pal, kCmdIntPubHypertext), 0);
    EXPECT_EQ(pal.Texts(), (std::vector<std::string>{"Create Link...", "Link Options..."}));
    EXPECT_EQ(pal.Data(0), DWORD_PTR(kCmdHypertextCreateDlg));
    EXPECT_EQ(pal.Data(1), DWORD_PTR(0x8088));
    EXPECT_EQ(pal.GridRows(), 2);
}

// The justification list names each entry after the way it sets the lines and shows the
// picture of its command; a table offers the first three only.
TEST_F(PaletteFillTest, JustificationEntriesCarryTheirCommandsNamesAndPictures)
{
    // Replaces the strings from SetUp with the built resource file, because the entries need
    // pictures as well as texts.
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    const std::vector<WORD> commands = {kCmdJustifyLeft, kCmdJustifyRight, kCmdJustifyCenter, kCmdJustifyFull,
                                        kCmdJustifyAll};
    const std::vector<std::string> names = {"Left", "Right", "Centre", "Full", "All"};
    for (const bool fInTable : {false, true}) {
        SCOPED_TRACE(fInTable);
        g_eng.doc.bTableState = fInTable ? kEngTableIn : 0;
        CRecordingPalette pal(kCmdPowerJustify);
        (void)Create(pal, kCmdPowerJustify);
        const size_t c = fInTable ? 3 : 5;
        EXPECT_EQ(pal.Texts(), std::vector<std::string>(names.begin(), names.begin() + ptrdiff_t(c)));
        int cInserted = 0;
        // Pictures can be checked in the recorded insertions alone, since Texts asks the window
        // for nothing but text. The insertions must also follow the order of the commands.
        for (const PALMSG& m : pal.msgs) {
            if (m.uMsg != kPalMsgInsert)
                continue;
            // Stops the test before an extra insertion could index past the expected commands. The
            // count after the loop catches the opposite case, too few insertions or none.
            ASSERT_LT(size_t(cInserted), c);
            EXPECT_EQ(m.dwData, DWORD_PTR(commands[size_t(cInserted)]));
            EXPECT_TRUE(m.fPicture) << names[size_t(cInserted)];
            ++cInserted;
        }
        EXPECT_EQ(size_t(cInserted), c);
    }
}

// The page-number palette lists the number displays by their bar texts, each standing for its
// command, under the face of the page-numbering dialog; a display without a bar text is left
// out. It is built again as it opens.
TEST_F(PaletteFillTest, PageNumbersAreListedByTheirDisplaysBarTexts)
{
    // The product's atom, which the settings' start adds in the program.
    const ATOM atom = GlobalAddAtomA("Quillmark");
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        CRecordingPalette pal(kCmdPowerPageNumberingMru);
        EXPECT_EQ(Create(pal, kCmdPowerPageNumberingMru), 0) << "a builder built it";
        EXPECT_EQ(pal.Texts(), (std::vector<std::string>{"Page Number", "Secondary Page Number", "Chapter Number",
                                                         "Volume Number", "Total Pages"}));
        const std::vector<WORD> commands = {kCmdPageNumberDisplay, kCmdSecondaryPageNumberDisplay, kCmdChapterNumberDisplay,
                                            kCmdVolumeNumberDisplay, kCmdTotalPagesDisplay};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(pal.Data(i), DWORD_PTR(commands[size_t(i)]));
        ASSERT_NE(pal.Last(kPalMsgFace), nullptr);
        EXPECT_NE(pal.Last(kPalMsgFace)->lParam, 0) << "the dialog's picture";
        ASSERT_NE(pal.Last(kPalMsgDrawMode), nullptr);
        EXPECT_EQ(pal.Last(kPalMsgDrawMode)->wParam, 4u);
        EXPECT_EQ(pal.GridRows(), 5);
        // Opened again: the same five, not ten.
        BarFillPageNumberPalette(pal.Wnd(), FALSE);
        // Texts asks the window what it holds now, while the recorded messages pile up over both
        // fills. Five here means that the second fill replaced the earlier entries.
        EXPECT_EQ(pal.Texts().size(), 5u);
    }
    // Without the bars' texts (the test's own strings only) there is no entry.
    WresReset();
    // Goes back to the language texts alone, which lack the bar texts of the displays. Every
    // display is then left out and the list is empty, not filled with blank entries.
    PalTestUseStrings();
    CRecordingPalette pal(kCmdPowerPageNumberingMru);
    (void)Create(pal, kCmdPowerPageNumberingMru);
    EXPECT_TRUE(pal.Texts().empty());
    GlobalDeleteAtom(atom);
}

// The query handler is a plain function with no context argument, so each row passes its answer
// through these two globals.
LONG g_lTablePaletteAnswer = 0;
bool g_fTablePaletteAnswers = true;
// Stands in for the engine's table queries. The count is set to zero before anything else, so the
// "no answer" case gives a null pointer together with a count of 0; otherwise one integer cell
// goes back.
TOKENPARAM* TablePaletteQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (!g_fTablePaletteAnswers)
        return nullptr;
    TOKENPARAM* p = EngParamCells(1, pnCount);
    if (p != nullptr)
        (void)p[0].SetInteger(g_lTablePaletteAnswer, 0);
    return p;
}

// The table palettes open on the table's own setting: the alternating fill is read inside a
// border edit and its entry highlighted (position 4 when none matches), the cell's vertical
// alignment highlights its entry (none when no entry shows it or there is no cell).
TEST_F(PaletteFillTest, TheTablePalettesHighlightTheTablesOwnSetting)
{
    struct Row {
        const char* name;
        WORD wPalette;
        WORD wQuery;
        bool fAnswers;
        LONG lAnswer;
        LPARAM iHighlighted;
        std::vector<WORD> sent;
    };
    // The alternating fill must send the begin and end commands in this order, even when the query
    // gives no answer. The vertical alignment rows expect neither.
    const std::vector<WORD> edit = {kCmdTableBorderEditBegin, kCmdTableBorderEditEnd};
    // Answers are not positions. For the fill, 2 highlights entry 1, 1 highlights entry 3, and an
    // unknown 9 gives 4, one past the last of its four entries. For the alignment, 4 highlights
    // entry 2 of three, while 6 and 0 give -1.
    const std::vector<Row> rows = {
        {"alternating rows", kCmdPowerTableAlternatingFillMru, kCmdEnvTableAlternateFill, true, 2, 1, edit},
        {"alternating columns", kCmdPowerTableAlternatingFillMru, kCmdEnvTableAlternateFill, true, 1, 3, edit},
        {"no alternation", kCmdPowerTableAlternatingFillMru, kCmdEnvTableAlternateFill, true, 0, 0, edit},
        {"an unknown alternation", kCmdPowerTableAlternatingFillMru, kCmdEnvTableAlternateFill, true, 9, 4, edit},
        {"no table answer", kCmdPowerTableAlternatingFillMru, kCmdEnvTableAlternateFill, false, 0, 4, edit},
        {"top", kCmdPowerTableVerticalAlignMru, kCmdEnvCellAlignment, true, 1, 0, {}},
        {"bottom", kCmdPowerTableVerticalAlignMru, kCmdEnvCellAlignment, true, 4, 2, {}},
        {"justified, not shown", kCmdPowerTableVerticalAlignMru, kCmdEnvCellAlignment, true, 6, -1, {}},
        {"outside a table", kCmdPowerTableVerticalAlignMru, kCmdEnvCellAlignment, true, 0, -1, {}},
    };
    // The entries carry the program's pictures: without one an entry is left out.
    {
        std::ifstream in(QM_SOURCE_DIR "/res/en/strings.txt", std::ios::binary);
        const std::string strStrings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ifstream inBitmaps(QM_SOURCE_DIR "/res/en/bitmaps.txt", std::ios::binary);
        const std::string strBitmaps((std::istreambuf_iterator<char>(inBitmaps)), std::istreambuf_iterator<char>());
        RESMODULE language{kWresModuleLanguage, {}};
        RESMODULE bitmaps{0x102, {}};
        std::string strErrors;
        ASSERT_TRUE(ResParseSource(strStrings, "strings.txt", language.texts, strErrors)) << strErrors;
        ASSERT_TRUE(ResParseSource(strBitmaps, "bitmaps.txt", bitmaps.texts, strErrors)) << strErrors;
        // Takes the place of the strings loaded by SetUp, so the language texts have to be
        // included again beside the bitmaps.
        ASSERT_TRUE(WresTestUseModules({language, bitmaps}, "table-palettes-test.qrs"));
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_fTablePaletteAnswers = r.fAnswers;
        g_lTablePaletteAnswer = r.lAnswer;
        // The query handler and the recorder must be in place before the palette is filled,
        // because the fill itself asks the query and sends the border edit commands. The recorder
        // empties its list when made and when destroyed, so a row sees its own tokens alone.
        CTokTestHandler query(r.wQuery, ENVENTRY{TablePaletteQuery, 0, 0});
        CTokenRecorder rec({kCmdTableBorderEditBegin, kCmdTableBorderEditEnd});
        CRecordingPalette pal(r.wPalette);
        EXPECT_EQ(Create(pal, r.wPalette), 1);
        ASSERT_EQ(pal.Texts().size(), r.wPalette == kCmdPowerTableAlternatingFillMru ? 4u : 3u);
        const PALMSG* pHighlight = pal.Last(kPalMsgHighlight);
        // The highlight message is required even where nothing is highlighted: that case is sent
        // as position -1, not left unsent.
        ASSERT_NE(pHighlight, nullptr);
        EXPECT_EQ(pHighlight->wParam, WPARAM(1));
        EXPECT_EQ(pHighlight->lParam, r.iHighlighted);
        EXPECT_EQ(CTokenRecorder::Numbers(), r.sent);
    }
    g_fTablePaletteAnswers = true;
}

// The envelope-size palette lists the printer's forms as "name  short x long" in the display unit
// (inches here), each entry naming its form, then the page setup; a choice makes the form the
// document's paper and the envelope follows it.
TEST_F(PaletteFillTest, TheEnvelopeSizePaletteListsThePrintersFormsAndAChoiceTakesOne)
{
    PrnReleaseProgramSettings();
    const std::vector<PAPERDEF> papers = PrnPaperList();
    ASSERT_FALSE(papers.empty()) << "the built-in printer has forms";
    // The list stops at kBarEnvelopeSizeMax however many forms the printer has, so later checks
    // count from cListed and not from the number of papers.
    const int cListed = int(std::min<size_t>(papers.size(), kBarEnvelopeSizeMax));
    CRecordingPalette pal(kCmdEnvelopeSizeMenu);
    (void)Create(pal, kCmdEnvelopeSizeMenu);
    const std::vector<std::string> texts = pal.Texts();
    ASSERT_EQ(texts.size(), size_t(cListed + 1));
    const PAPERDEF& p = papers[0];
    // The smaller side is put first whatever the form calls its width, so a form 9.5 wide and
    // 4.125 high is listed with 4.125 before the "x".
    EXPECT_EQ(texts[0], p.strName + "  " + DlgFormatMeasure(std::min(p.lWidth, p.lHeight), 0) + " x " +
                            DlgFormatMeasure(std::max(p.lWidth, p.lHeight), 0));
    EXPECT_EQ(pal.Data(0), DWORD_PTR(kBarEntryEnvelopeSizeFirst));
    // Entry numbers run on without gaps from the first, so an entry's number less
    // kBarEntryEnvelopeSizeFirst is its place in the list.
    EXPECT_EQ(pal.Data(cListed - 1), DWORD_PTR(kBarEntryEnvelopeSizeFirst + cListed - 1));
    EXPECT_EQ(texts.back(), "Page Setup...");
    EXPECT_EQ(pal.Data(cListed), DWORD_PTR(kBarEntryPageSetup));
    EXPECT_EQ(pal.GridRows(), 20);
    ASSERT_NE(pal.Last(kPalMsgFace), nullptr);
    ASSERT_NE(pal.Last(kPalMsgHighlight), nullptr);
    EXPECT_EQ(pal.Last(kPalMsgHighlight)->lParam, -1);

    const int iLast = cListed - 1;
    PRNFORM form{};
    // The fill above also recorded which printer form each place stands for. A choice is looked up
    // there, so the palette must have been filled before an entry is applied.
    ASSERT_NE(PrnGetFormByIndex(g_barEnvelopeForms[iLast], &form), 0);
    // The page setup command is recorded too, although choosing a form must not send it. The exact
    // comparison below would show it, and the last step needs it.
    CTokenRecorder rec({kCmdPaperSizeSelect, kCmdEnvelopeAddressPositionUpdate, kCmdEnvelopeSavePaperSize,
                        kCmdPageSetupDlg});
    (void)BarApplyListItem(WORD(kBarEntryEnvelopeSizeFirst + iLast), 0);
    ASSERT_EQ(CTokenRecorder::Numbers(), (std::vector<WORD>{kCmdPaperSizeSelect, kCmdEnvelopeAddressPositionUpdate,
                                                             kCmdEnvelopeSavePaperSize}));
    const SENTTOKEN& t = CTokenRecorder::Sent()[0];
    // The size check comes first because the values are then read by index: width, length, type
    // and orientation follow the first parameter.
    ASSERT_EQ(t.values.size(), 5u);
    EXPECT_EQ(t.values[1], form.lWidth);
    EXPECT_EQ(t.values[2], form.lLength);
    EXPECT_EQ(t.values[3], form.lType);
    EXPECT_EQ(t.values[4], 0) << "the orientation of the paper at the cursor: portrait";
    EXPECT_EQ(t.dwOrigin, DWORD(kTokOriginUser));

    // Empties the list so the next two checks see new tokens alone. The reference t is no longer
    // valid after this.
    CTokenRecorder::Sent().clear();
    (void)BarApplyListItem(WORD(kBarEntryEnvelopeSizeFirst + cListed), 0);
    EXPECT_TRUE(CTokenRecorder::Sent().empty()) << "past the forms listed: nothing";
    (void)BarApplyListItem(kBarEntryPageSetup, 0);
    EXPECT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdPageSetupDlg});
    PrnReleaseProgramSettings();
}

}  // namespace

