// quickfont_test.cpp: the current-font queries and the quick-font record the recent-font list
// keeps: its exact layout, the default size, and the list's order and limit.
#include "cmdnumbers.h"
#include "format/fonts/quickfont.h"

#include "bars/propbar/quickfonts.h"
#include "bars/stylename.h"
#include "boxes/content/equation/eqncontent.h"
#include "boxes/fontpacket.h"
#include "boxes/model/boxlist.h"
#include "format/fonts/fontboxes.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/cursorstate.h"
#include "format/fonts/fontcache.h"
#include "engine/fontlists.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/wds.h"
#include "bars/propbar/dropcap.h"
#include "engine/ctxseams.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "support/actualfonts.h"
#include "support/pixels.h"

#include <string>
#include <vector>

#include "core/dispatch.h"
#include "core/token.h"
#include "core/cmdtables.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The face and style as two consecutive 16-bit strings, as envFont answers them.
const char16_t kFaceStyle[] = u"Liberation Serif\0Bold";
// SizeAnswer reads this when the size is queried, so a test changes the answered size by assigning
// it. At 1200 units to the inch, 240 is 14.4 points, or 720 in the 1/3600 inch the font code
// answers in.
LONG g_lQfSize = 240;   // document units: 12 points is 200

// An envFont answer of one text cell.
template <const char16_t* pText>
TOKENPARAM* TextAnswer(WORD, TOKENPARAM*, int, int* pnCount)
{
    // One parameter cell goes back with the count set to match. The string is lent rather than
    // handed over, which holds because pText is a template argument and so has static storage.
    TOKENPARAM* p = EngParamArrayAlloc(1);
    (void)p[0].SetString(reinterpret_cast<LPCWSTR16>(pText), kTpfBorrowed);
    *pnCount = 1;
    return p;
}

// Answers a single numeric cell. The value is taken at the time of the call, so assigning
// g_lQfSize between two queries is enough to change the font size without a new handler.
TOKENPARAM* SizeAnswer(WORD, TOKENPARAM*, int, int* pnCount)
{
    TOKENPARAM* p = EngParamArrayAlloc(1);
    (void)p[0].SetTypeX(g_lQfSize, 0);
    *pnCount = 1;
    return p;
}

// Runs the font code against two scripted environment answers, a face and a size, instead of a
// real document. The answers feed the queries, the queries feed the quick-font record, and the
// records feed the recent list. A handler that a test declares for the same number answers in
// place of the fixture's.
class QuickFontRecord : public ::testing::Test {
protected:
    // The format state and the recent list are globals that outlive a test, so they are put back
    // to a known start here as well as afterwards.
    void SetUp() override
    {
        FmtStateReset();
        g_quickFonts = QUICKFONTS{};
        g_lQfSize = 240;
    }
    void TearDown() override
    {
        g_quickFonts = QUICKFONTS{};
        // Tests set attribute bits straight into the engine's document state; left on, they would
        // turn up in the attribute word of the next test's record.
        g_eng.doc.attrOnMask = 0;
        FmtStateReset();
    }
    // Reads a 16-bit field stored low byte first: 725 is 0x02D5, kept as D5 then 02. Going byte by
    // byte needs no alignment of the record.
    static WORD Word(const QUICKFONT& r, size_t i) { return WORD(r[i] | (r[i + 1] << 8)); }
    // The two queries behind a record: the face with its style, and the size. As members they are
    // in place before SetUp runs and stay until after TearDown.
    CTokTestHandler m_face{0x405A, ENVENTRY{TextAnswer<kFaceStyle>, 0, 0}};
    CTokTestHandler m_size{0x405B, ENVENTRY{SizeAnswer, 0, 0}};
};

TEST_F(QuickFontRecord, FieldsInTheirPlaces)
{
    // The answer is a single buffer holding two strings, so getting both names back shows that the
    // query reads on past the first terminator.
    std::u16string face;
    std::u16string style;
    EXPECT_TRUE(FntQueryFontName(&face, &style, 0));
    EXPECT_EQ(face, u"Liberation Serif");
    EXPECT_EQ(style, u"Bold");
    g_lQfSize = 241;   // 723 in 1/3600 inch: 725 in the record
    // Bits 12 and 8 must survive, while 0x41 sets bits 0 and 6, the two ends of the range that is
    // dropped. The mask 0x1141 therefore becomes 0x1100 in the record.
    g_eng.doc.attrOnMask = 0x1000 | 0x0100 | 0x0041;
    g_fmt.settings.abTextColor[0] = 0x11;
    g_fmt.settings.abTextColor[1] = 0x22;
    g_fmt.settings.abTextColor[2] = 0x33;
    g_fmt.settings.bUnderlineStyle = 3;
    // Four different values, so that a swapped or shifted byte of the underline colour would show.
    const BYTE abUnderline[4] = {1, 2, 3, 4};
    std::memcpy(g_fmt.settings.abUnderlineColor, abUnderline, 4);
    // The layout checked below is fixed by byte offset: the face name in 0 to 127, the size at
    // 128, the attributes at 130, the text colour from 132, the underline style at 139 and its
    // colour in 140 to 143. Moving a field breaks these numbers.
    const QUICKFONT r = FntQuickFontRecord();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data())), "Liberation Serif");
    // The name has 16 characters, so byte 16 is its terminator. The bytes behind it matter because
    // the list tests compare whole records: leftovers there would make two equal fonts differ.
    for (size_t i = 16; i < 128; ++i)
        ASSERT_EQ(r[i], 0) << "the face name is zero-filled behind, at " << i;
    EXPECT_EQ(Word(r, 128), 725);
    EXPECT_EQ(Word(r, 130), 0x1100) << "the size and position attributes 0 to 6 are left out";
    EXPECT_EQ(r[132], 0x11);
    EXPECT_EQ(r[134], 0x33);
    EXPECT_EQ(r[139], 3);
    EXPECT_EQ(r[140], 1);
    EXPECT_EQ(r[143], 4);
}

TEST_F(QuickFontRecord, TheSizeIsTwelvePointsWithoutAnAnswer)
{
    // 240 document units times 3 gives 720, already a multiple of 5.
    EXPECT_EQ(FntQueryFontSize(0), 720) << "240 document units";
    // A null handler takes the place of SizeAnswer, so the query finds no answer and must fall
    // back to the default size.
    CTokTestHandler none(0x405B, ENVENTRY{nullptr, 0, 0});
    EXPECT_EQ(FntQueryFontSize(0), kFntQueryDefaultSize);
}

TEST_F(QuickFontRecord, TheListKeepsTenAndMovesAnEqualRecordToTheFront)
{
    // Eleven sizes 300, 315, ... 450 (1/3600 inch).
    for (LONG k = 0; k < 11; ++k) {
        // The sizes 100, 105, ... 150 become 300, 315, ... 450 when multiplied by 3. All are
        // multiples of 5 already, so rounding leaves them distinct and no two records are equal.
        g_lQfSize = 100 + 5 * k;
        FntRememberQuickFont(FALSE);
    }
    // Eleven records went in and ten remain, which shows that the limit drops a record rather than
    // refusing the new one.
    ASSERT_EQ(g_quickFonts.cFonts, kQuickFontsMax);
    EXPECT_EQ(Word(g_quickFonts.aFonts[0], 128), 450) << "the newest first";
    EXPECT_EQ(Word(g_quickFonts.aFonts[9], 128), 315) << "300 fell off";
    // 110 units is 330, the third size remembered, which now stands at index 8 of 10.
    g_lQfSize = 110;
    FntRememberQuickFont(FALSE);
    ASSERT_EQ(g_quickFonts.cFonts, kQuickFontsMax);
    // The record moves from index 8 to 0 and those before it shift down by one, so 450 goes to
    // index 1. Index 9 lies behind the gap and keeps 315; adding a second copy instead would have
    // pushed it out.
    EXPECT_EQ(Word(g_quickFonts.aFonts[0], 128), 330);
    EXPECT_EQ(Word(g_quickFonts.aFonts[1], 128), 450);
    EXPECT_EQ(Word(g_quickFonts.aFonts[9], 128), 315) << "nothing fell off";
    // Each font change is saved: the history comes back from the registry as it stands.
    const QUICKFONTS kept = g_quickFonts;
    // The list in memory is emptied first, so whatever the load brings back must come from the
    // saved copy.
    g_quickFonts = QUICKFONTS{};
    ASSERT_TRUE(FntLoadRazazOvezo());
    ASSERT_EQ(g_quickFonts.cFonts, kQuickFontsMax);
    for (int i = 0; i < kQuickFontsMax; ++i)
        EXPECT_EQ(g_quickFonts.aFonts[i], kept.aFonts[i]) << i;
}

// A face name longer than the face box shows.
const char16_t kLongFace[] = u"Abcdefghijklmnopqrstuvwxyz Abcdefghijklmnopqrstuvwxyz\0";

TEST_F(QuickFontRecord, TheBarsBoxesShowTheFaceAndTheSize)
{
    // The request carries a command number in and the box's text out; the returned value tells
    // what kind of box it was.
    FNTBOXREQUEST r{kCmdPowerFont, {}};
    EXPECT_EQ(DspFontBoxText(&r), kBarBoxTextShown);
    EXPECT_EQ(r.text, "Liberation Serif");
    {
        // The inner scope limits the long face to this one check. The name has 53 characters, and
        // the text must come back cut to exactly the box's limit.
        CTokTestHandler longFace(0x405A, ENVENTRY{TextAnswer<kLongFace>, 0, 0});
        EXPECT_EQ(DspFontBoxText(&r), kBarBoxTextShown);
        EXPECT_EQ(r.text.size(), kBarFaceChars);
    }
    r = {kCmdPowerSize, {}};
    // 241 units is 723 in 1/3600 inch, or 14.46 points at 50 to the point; the box shows 14.5.
    g_lQfSize = 241;
    EXPECT_EQ(DspFontBoxText(&r), kBarBoxTextShown);
    EXPECT_EQ(r.text, "14.5");
    g_lQfSize = 0;
    EXPECT_EQ(DspFontBoxText(&r), kBarBoxTextShown);
    EXPECT_EQ(r.text, "12") << "a size of 0 shows 12 points";
    // The style boxes stand for the styles dialog; with no style in force they show no name (the
    // name of a style in force: tests/e2e/stylebox_test.cpp).
    r = {kCmdPowerStyleCB, {"stale"}};
    // The text went in as "stale", so the empty string checked next proves that the call clears it
    // rather than leaving it alone.
    EXPECT_EQ(DspFontBoxText(&r), kBarBoxStylesDlg);
    EXPECT_EQ(r.text, "");
    r = {kBarBoxSgmlElements, {}};
    EXPECT_EQ(DspFontBoxText(&r), kBarBoxElementsDlg);
}

// A font in force from the font library: the record and the boxes take its platform font and
// its own names.
class QuickFontLibrary : public QuickFontRecord {
protected:
    // The base set-up comes first because it resets the format state, which would otherwise lose
    // the font made current below. The prefix area must exist before the font lists that are
    // created with it.
    void SetUp() override
    {
        QuickFontRecord::SetUp();
        g_eng.fontSel.curFontDoc = &m_doc;
        m_pArea = newPrefixArea();
        ASSERT_EQ(EngFontListsCreate(&g_eng.pfx.fonts, m_pArea), 1);
        // Liberation Serif at weight 700, 12 points.
        OFTFontDescriptor d{};
        Q6azTowzN(d.szFace, "Liberation Serif", kOftFaceChars);
        // In these units 1200 make an inch, so 200 is 12 points. That differs on purpose from the
        // query's 240, letting a test tell which source a size came from.
        d.fSize = 200;
        d.nSizeUnits = kOftSizeUnitsQMU;
        d.desc[kOftDescWeight] = OftCodeFromWeight(700);
        // Makes the font the one in force and stores its number in m_wFont, which the tests pass
        // on as a font id.
        ASSERT_TRUE(TestMakeCurrentActualFont(m_doc, d, &m_wFont));
        CActualFont* pFont = m_doc.GetActualFont(d, 0);
        ASSERT_NE(pFont, nullptr);
        // The expected values are taken from the library itself, since the platform's pitch,
        // character set and metrics depend on the fonts installed on the machine.
        ASSERT_TRUE(m_doc.GetWindowsFontMetrics(pFont, &m_lf, &m_tm));
        ASSERT_TRUE(m_doc.GetFontMetrics(pFont, nullptr, &m_q, 0));
    }
    void TearDown() override
    {
        // Undoes the set-up from the inside out: the font lists are freed before the prefix area
        // they were created with, and the base class resets the format state last.
        g_eng.doc.wSelection = 0;
        g_eng.curFont = ENGCURFONT{};
        EngFontListsFree(&g_eng.pfx.fonts);
        freePrefixArea(m_pArea);
        // m_doc is a member and dies with the fixture, so the global pointer to it must not
        // outlast the test.
        g_eng.fontSel.curFontDoc = nullptr;
        QuickFontRecord::TearDown();
    }
    COFTDocument m_doc{nullptr, nullptr};
    PFXAREA* m_pArea = nullptr;
    // 0xFFFF means no library font; the tests write the same value to g_fmt.currentFont to take
    // the font away.
    WORD m_wFont = 0xFFFF;
    LOGFONTA m_lf{};
    TEXTMETRICA m_tm{};
    QMFM m_q{};
};

// A queried name that only begins with the library's face.
const char16_t kLongerFace[] = u"Liberation Serif Display\0";

TEST_F(QuickFontLibrary, TheRecordTakesThePlatformFontOfTheFontInForce)
{
    // The bold bit expected below is drawn from this weight, so a lighter substitute font on the
    // machine stops the test here instead of failing it later for an unclear reason.
    ASSERT_GE(m_lf.lfWeight, 700);
    // With no attributes on, a bold bit in the record can have come from nowhere but the platform
    // font.
    g_eng.doc.attrOnMask = 0;
    CTokTestHandler longer(0x405A, ENVENTRY{TextAnswer<kLongerFace>, 0, 0});
    const QUICKFONT r = FntQuickFontRecord();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data())), m_q.szFace)
        << "the library's face stands when the queried name begins with it";
    // 0x1000 is the same bit that the attribute mask uses for bold, so both sources meet in one
    // word of the record.
    EXPECT_EQ(Word(r, 130), 0x1000) << "bold from the platform font's weight";
    EXPECT_EQ(r[135], m_lf.lfPitchAndFamily);
    EXPECT_EQ(r[136], m_lf.lfCharSet);
    EXPECT_EQ(r[137], m_lf.lfOutPrecision);
    EXPECT_EQ(r[138], 139) << "a TrueType face";

    // Without a library font the platform fields stay 0.
    g_fmt.currentFont = 0xFFFF;
    // The same query now gives its longer name in full, since there is no library face to prefer.
    // The bold bit goes too, as the attribute mask is still 0.
    const QUICKFONT bare = FntQuickFontRecord();
    EXPECT_EQ(Word(bare, 130), 0);
    EXPECT_EQ(bare[138], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bare.data())), "Liberation Serif Display");
}

// Gives the two channels different sources, the query for the main one and a library font for the
// second, so that a record built from the wrong channel shows at once in its face and size.
TEST_F(QuickFontLibrary, TheSecondChannelsRecordIsItsOwnFont)
{
    CTokTestHandler other(0x405A, ENVENTRY{TextAnswer<kLongFace>, 0, 0});
    g_fmt.currentFont = 0xFFFF;   // the main channel has no library font
    g_eng.curFont2.wFontId = m_wFont;
    // 963 is no multiple of 5 and becomes 965 in the record, as 723 becomes 725 for the main
    // channel.
    g_eng.curFont2.wSize = 963;
    const QUICKFONT main = FntQuickFontRecord(FALSE);
    const QUICKFONT second = FntQuickFontRecord(TRUE);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(main.data())).substr(0, 5), "Abcde") << "the query's face";
    EXPECT_EQ(Word(main, 128), 720) << "the query's size";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.data())), "Liberation Serif");
    EXPECT_EQ(Word(second, 128), 965) << "the second font's size, to a multiple of 5";
    EXPECT_EQ(Word(second, 130), 0x1000) << "bold from its platform font";
    // The order of these two calls decides the list: the later record goes to the front, so the
    // second channel ends at index 0 and the main one at index 1.
    FntRememberQuickFont(FALSE);
    FntRememberQuickFont(TRUE);
    ASSERT_GE(g_quickFonts.cFonts, 2);
    EXPECT_EQ(g_quickFonts.aFonts[0], second) << "the second channel's record came last, to the front";
    EXPECT_EQ(g_quickFonts.aFonts[1], main);
    // The fixture's TearDown assigns curFont but not curFont2, so the second font is put back
    // here.
    g_eng.curFont2 = ENGCURFONT{};
}

TEST_F(QuickFontLibrary, TheBoxesShowTheSelectionStartFontByItsOwnNames)
{
    std::u16string face;
    std::u16string style;
    // The result is the font's size in 1/3600 inch: 12 points times 50 is 600. A result of 0 means
    // that there is no such font.
    EXPECT_EQ(DspGetFontFaceNames(m_wFont, &face, &style), 600u);
    EXPECT_EQ(face, u"Liberation Serif");
    EXPECT_EQ(style, u"Bold");
    EXPECT_EQ(DspGetFontFaceNames(WORD(m_wFont + 5), &face, &style), 0u) << "no such font";
    // The string still held "Liberation Serif" from the call before, so being empty shows that a
    // failed call clears it.
    EXPECT_TRUE(face.empty());

    g_lQfSize = 300;   // the query's size is not the selection start's
    // A selection switches the source from the query to the font at the selection's start. The
    // face box then adds the style to the name, and the size box gives 12, not the 18 that the
    // query's 300 units would make.
    g_eng.doc.wSelection = 1;
    FNTBOXREQUEST r{kCmdPowerFont, {}};
    EXPECT_EQ(DspFontBoxText(&r), kBarBoxTextShown);
    EXPECT_EQ(r.text, "Liberation Serif Bold");
    r = {kCmdPowerSize, {}};
    EXPECT_EQ(DspFontBoxText(&r), kBarBoxTextShown);
    EXPECT_EQ(r.text, "12");
    // Without a selection the query answers, its face checked against the library's.
    g_eng.doc.wSelection = 0;
    r = {kCmdPowerSize, {}};
    EXPECT_EQ(DspFontBoxText(&r), kBarBoxTextShown);
    // 300 units is 900 in 1/3600 inch, which is 18 points.
    EXPECT_EQ(r.text, "18");
}

// The box's equation font: the face of its font packet, then the actual font it is drawn with.
TEST_F(QuickFontLibrary, TheBoxsEquationFontIsTheActualFontItsAnswerNames)
{
    // The global prefix area is pointed at the fixture's own while the test runs, so that packet
    // ids made in m_pArea are looked up there. The old pointer is restored at the end.
    PFXAREA* pWasArea = g_eng.pfx.pArea;
    g_eng.pfx.pArea = m_pArea;
    // The equation box whose content is being edited: Liberation Serif at weight 700.
    CQMToken font(kCmdBoxEquationFont);
    // Four cells, of which the face in cell 0 and the weight code in cell 3 are filled in; the
    // others stay as they were allocated.
    ASSERT_EQ(font.SetParamCount(4), 1);
    (void)font.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Liberation Serif"));
    (void)font.SetParamInteger(3, OftCodeFromWeight(700));
    FONTENTRY entry{};
    ASSERT_EQ(BoxFontEntryFromParams(&font, 4, &entry), 1);
    WORD iEntry = 0;
    // A result of 2 stops the test; otherwise entry.wPacketId holds the id by which the equation
    // refers to its font.
    ASSERT_NE(EngFontPacketGetOrAdd(&entry, &iEntry, g_eng.pfx.fonts.apLists[0], m_pArea), 2);
    BOXINST box{};
    box.working.content.bType = kBoxCtEquation;
    box.working.content.pEqn = new EQNCONTENT{};
    box.working.content.pEqn->wFontId = entry.wPacketId;
    // Marks the equation as having a font of its own; the packet id and the size of 600, 12
    // points, are set beside it.
    box.working.content.pEqn->bRefPresence = kEqnRefFont;
    box.working.content.pEqn->wFontSize = 600;
    // The box is a local variable reached through a global list, so the pointer has to be nulled
    // before the test returns. What follows uses EXPECT and not ASSERT, so a failed check still
    // reaches that cleanup.
    BoxLists().pContentBox = &box;
    std::u16string face;
    std::u16string style;
    EXPECT_TRUE(FntQueryFontName(&face, &style, kFntWhichEquationBox));
    EXPECT_EQ(face, u"Liberation Serif") << "the actual font's names";
    EXPECT_EQ(style, u"Bold") << "the actual font's style, which the face cell does not give";
    EXPECT_NE(FntGetSelectedActualFont(kFntEquationBoxFont), nullptr);
    QMFM q{};
    EXPECT_TRUE(FntSelectedFontMetrics(kFntEquationBoxFont, &q, nullptr));
    EXPECT_STREQ(q.szFace, "Liberation Serif");
    // Looking up the box's font must not select it: an entry index unlike the default would mean
    // that the query had changed the current font.
    EXPECT_EQ(g_eng.curFont.iEntry, ENGCURFONT{}.iEntry) << "the font in effect is as it was";

    // A font packet that is not listed: no answer, no names and no font.
    box.working.content.pEqn->wFontId = WORD(newPrefix(m_pArea, 40, 0, 2));
    face.clear();
    EXPECT_FALSE(FntQueryFontName(&face, &style, kFntWhichEquationBox));
    EXPECT_EQ(FntGetSelectedActualFont(kFntEquationBoxFont), nullptr);
    // A selector of 6 gives no font either.
    EXPECT_EQ(FntGetSelectedActualFont(6), nullptr);
    BoxLists().pContentBox = nullptr;
    g_eng.pfx.pArea = pWasArea;
}

// The face and size boxes draw their items into a 32-bit bitmap: the background by selection,
// the text, the line under the recent faces and, in an open list, the item's own font.
class FontBoxItems : public QuickFontRecord {
protected:
    // The bitmap, the item rectangle and the pixel loops share this size. Items 20 lines high are
    // what the checks on tall fonts rely on.
    static constexpr int kCx = 160;
    static constexpr int kCy = 20;
    void SetUp() override
    {
        QuickFontRecord::SetUp();
        m_hParent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hParent, nullptr);
        // The box is owner-drawn yet keeps its strings, so the drawing code can ask it for an
        // item's text. It is not sorted: added strings keep their order, and item numbers 0, 1 and
        // 2 match the list below.
        m_hBox = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                 0, 0, 160, 120, m_hParent, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hBox, nullptr);
        for (const char* psz : {"Liberation Serif", "Liberation Mono", "DejaVu Sans"})
            SendMessageA(m_hBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
        ASSERT_NE(m_dib.bits, nullptr);
        m_hdc = m_dib.hdc;
        // With recent faces left over, a dividing line would be drawn and counted as ink.
        std::memset(g_eng.fontSel.curRecentFaces, 0, sizeof g_eng.fontSel.curRecentFaces);
        g_fntBoxDrawn = FNTBOXDRAWN{};
    }
    void TearDown() override
    {
        std::memset(g_eng.fontSel.curRecentFaces, 0, sizeof g_eng.fontSel.curRecentFaces);
        g_fntBoxDrawn = FNTBOXDRAWN{};
        // Destroying the parent destroys the combo box with it.
        DestroyWindow(m_hParent);
        QuickFontRecord::TearDown();
    }
    // Fakes the message Windows sends to the owner of a list item. The row is filled with grey
    // beforehand, so a part that the drawing code leaves unpainted keeps a colour the checks can
    // tell from the background.
    void Draw(UINT iItem, UINT uState, bool fFaceBox = true)
    {
        RECT all{0, 0, kCx, kCy};
        FillRect(m_hdc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_COMBOBOX;
        di.itemID = iItem;
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = uState;
        di.hwndItem = m_hBox;
        di.hDC = m_hdc;
        di.rcItem = all;
        FntDrawBoxItem(&di, fFaceBox);
        // GDI may hold drawing calls in a batch, and the bits of the bitmap are read directly, so
        // the batch has to be flushed first.
        GdiFlush();
    }
    COLORREF Pixel(int x, int y) const
    {
        // A pixel is stored as 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the bytes are taken
        // apart and put together again: 0x00112233 becomes RGB(0x11, 0x22, 0x33). At 32 bits a row
        // needs no padding, hence the plain y * kCx + x.
        const DWORD dw = m_dib.bits[y * kCx + x];
        return RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
    }
    // How many pixels of the bitmap differ from the colour.
    int Differing(COLORREF cr) const
    {
        int n = 0;
        for (int y = 0; y < kCy; ++y)
            for (int x = 0; x < kCx; ++x)
                n += Pixel(x, y) != cr ? 1 : 0;
        return n;
    }
    // The columns with ink of the text colour: how wide the text was drawn.
    int InkColumns(COLORREF crBack) const
    {
        int n = 0;
        for (int x = 0; x < kCx; ++x) {
            bool fInk = false;
            // The bottom row is left out because the line under the recent faces is drawn there
            // and would put ink in columns without text. Ink is any difference from the
            // background, so smoothed edges count.
            for (int y = 0; y < kCy - 1 && !fInk; ++y)
                fInk = Pixel(x, y) != crBack;
            n += fInk ? 1 : 0;
        }
        return n;
    }
    // The rows with ink: how tall the text was drawn.
    int InkRows(COLORREF crBack) const
    {
        int n = 0;
        // Leaves out the bottom row as InkColumns does; a test that cares about ink there has to
        // look at that row itself.
        for (int y = 0; y < kCy - 1; ++y) {
            bool fInk = false;
            for (int x = 0; x < kCx && !fInk; ++x)
                fInk = Pixel(x, y) != crBack;
            n += fInk ? 1 : 0;
        }
        return n;
    }
    HWND m_hParent = nullptr;
    HWND m_hBox = nullptr;
    // Owns the bitmap and its device context; m_hdc is a plain copy of that handle and is not
    // released separately.
    DibDc m_dib{kCx, kCy};
    HDC m_hdc = nullptr;
};

TEST_F(FontBoxItems, TheBackgroundFollowsTheSelectionAndTheTextIsDrawn)
{
    struct ROW {
        const char* name;
        UINT uState;
        int nBack;   // COLOR_*
    } rows[] = {
        {"selected", ODS_SELECTED, COLOR_HIGHLIGHT},
        {"not selected", 0, COLOR_WINDOW},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Draw(0, row.uState);
        const COLORREF crBack = GetSysColor(row.nBack);
        // Opposite corners stand for the whole background: text may cover the middle, but both
        // ends of the row must be filled.
        EXPECT_EQ(Pixel(0, 0), crBack);
        EXPECT_EQ(Pixel(kCx - 1, kCy - 1), crBack);
        EXPECT_GT(Differing(crBack), 0) << "the face name is drawn";
    }
    // An empty item and a focus-only action draw nothing.
    RECT all{0, 0, kCx, kCy};
    FillRect(m_hdc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    const COLORREF crGray = Pixel(0, 0);
    DRAWITEMSTRUCT di{};
    // An item number of -1 is how Windows asks for an empty combo box to be drawn. Draw is not
    // used here, since it always asks for the entire item and repaints the grey.
    di.itemID = UINT(-1);
    di.itemAction = ODA_DRAWENTIRE;
    di.hwndItem = m_hBox;
    di.hDC = m_hdc;
    di.rcItem = all;
    FntDrawBoxItem(&di, true);
    di.itemID = 0;
    di.itemAction = ODA_FOCUS;
    FntDrawBoxItem(&di, true);
    GdiFlush();
    // Not one pixel has left the grey, so both calls returned without even filling the background.
    EXPECT_EQ(Differing(crGray), 0);
}

TEST_F(FontBoxItems, ALineSetsTheRecentFacesApart)
{
    // Two entries in use make two recent faces, taking up items 0 and 1. The line therefore
    // belongs under item 1 alone, and the draws of items 0 and 2 check that it is missing there.
    g_eng.fontSel.curRecentFaces[0].face = 7;
    g_eng.fontSel.curRecentFaces[1].face = 9;
    const COLORREF crBack = GetSysColor(COLOR_WINDOW);
    Draw(1, 0);
    EXPECT_EQ(Pixel(kCx / 2, kCy - 1), RGB(0, 0, 0)) << "under the last recent face";
    Draw(0, 0);
    EXPECT_EQ(Pixel(kCx - 1, kCy - 1), crBack);
    Draw(2, 0);
    EXPECT_EQ(Pixel(kCx - 1, kCy - 1), crBack);
}

TEST_F(FontBoxItems, AnOpenListDrawsEachItemInItsOwnFontAndKeepsTheSelectedOne)
{
    const COLORREF crBack = GetSysColor(COLOR_WINDOW);
    Draw(0, 0);
    // With the list closed the item is drawn in the box's font. This width is the measure against
    // which the open list is compared.
    const int nClosed = InkColumns(crBack);
    SendMessageA(m_hBox, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_NE(SendMessageA(m_hBox, CB_GETDROPPEDSTATE, 0, 0), 0);
    Draw(0, 0);
    // The item just drawn was not selected, so the record still holds the -1 it was reset to.
    EXPECT_EQ(g_fntBoxDrawn.iItem, -1) << "only a selected item is kept";
    const int nOpen = InkColumns(crBack);
    EXPECT_NE(nOpen, nClosed) << "the face's own font, not the box's";
    Draw(2, ODS_SELECTED);
    EXPECT_EQ(g_fntBoxDrawn.iItem, 2);
    EXPECT_EQ(g_fntBoxDrawn.hBox, m_hBox);
    // The record keeps the item's rectangle as it was drawn, along with the box's handle and the
    // list's rectangle.
    EXPECT_EQ(g_fntBoxDrawn.rcItem.right, kCx);
    RECT rcList{};
    ASSERT_NE(SendMessageA(m_hBox, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rcList)), CB_ERR);
    EXPECT_EQ(g_fntBoxDrawn.rcList.bottom, rcList.bottom) << "the open list's rectangle is kept";
    EXPECT_GT(g_fntBoxDrawn.rcList.bottom, g_fntBoxDrawn.rcList.top);

    // The size box draws the current face at the item's size: 14 points is taller than 7.
    SendMessageA(m_hBox, CB_RESETCONTENT, 0, 0);
    // The box now holds sizes instead of faces, and the item's text is read as a number of points.
    SendMessageA(m_hBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("7"));
    SendMessageA(m_hBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("14"));
    Draw(0, 0, /*fFaceBox=*/false);
    const int nSmall = InkRows(crBack);
    Draw(1, 0, /*fFaceBox=*/false);
    // The margin of two rows keeps a difference caused by smoothing alone from passing as a larger
    // font.
    EXPECT_GT(InkRows(crBack), nSmall + 2);
    // A size taller than the row is held to what the row holds: its figures stay inside.
    SendMessageA(m_hBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("72"));
    // 72 points is a full inch, far taller than the 20-pixel row at usual screen resolutions, so
    // this draw cannot fit at its nominal size.
    Draw(2, 0, /*fFaceBox=*/false);
    const int nLarge = InkRows(crBack);
    EXPECT_GT(nLarge, nSmall);
    // Fewer than 16 of the 20 rows may have ink, while the check before demands more than the
    // 7-point item had: the size is reduced, but not down to nothing.
    EXPECT_LT(nLarge, kCy - 4) << "the figures fit the row";
    SendMessageA(m_hBox, CB_SHOWDROPDOWN, FALSE, 0);
}

// A face whose ascent and descent reach far beyond its letters (STIX Math's) is drawn whole inside
// its row of the open face list: no ink on the row's first or last pixel line (the glyphs cut off
// there), and letters still tall enough to read.
TEST_F(FontBoxItems, AFaceTallerThanItsRowIsDrawnWholeInsideIt)
{
    const COLORREF crBack = GetSysColor(COLOR_WINDOW);
    SendMessageA(m_hBox, CB_RESETCONTENT, 0, 0);
    for (const char* psz : {"Liberation Serif", "STIX Math"})
        SendMessageA(m_hBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    SendMessageA(m_hBox, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_NE(SendMessageA(m_hBox, CB_GETDROPPEDSTATE, 0, 0), 0);
    // InkRows skips the bottom row, so the two outer rows are counted separately. No recent faces
    // are set, so ink there can come from no dividing line.
    const auto edgeInk = [&](int y) {
        int n = 0;
        for (int x = 0; x < kCx; ++x)
            n += Pixel(x, y) != crBack ? 1 : 0;
        return n;
    };
    Draw(0, 0);
    // The plain face gives the usual letter height in this row; half of it, rounded down, is the
    // least that either face may show.
    const int nPlain = InkRows(crBack);
    for (UINT i : {0u, 1u}) {
        SCOPED_TRACE(i == 0 ? "Liberation Serif" : "STIX Math");
        Draw(i, 0);
        EXPECT_EQ(edgeInk(0), 0) << "the row's top line";
        EXPECT_EQ(edgeInk(kCy - 1), 0) << "the row's bottom line";
        EXPECT_GE(InkRows(crBack), nPlain / 2) << "the letters stay readable";
    }
    SendMessageA(m_hBox, CB_SHOWDROPDOWN, FALSE, 0);
}

// Holds the commands sent by the preview, in order, as pairs of number and first parameter, with
// -1 where a command has no parameter.
std::vector<std::pair<WORD, LONG>> g_previewSent;

// Stands in for both drop-cap commands. It writes to two logs: the seam list gives the order as
// text, and g_previewSent keeps the parameter that the seam list does not carry.
int RecordPreviewSent(CQMToken* pToken)
{
    g_previewSent.emplace_back(pToken->m_wNumber, pToken->m_cParams > 0 ? pToken->ParamValue(0) : -1);
    EngSeamRecord("Sent", pToken->m_wNumber);
    return 0;
}

TEST(FontBoxes, TheFaceBoxComparesWithoutCase)
{
    EXPECT_EQ(FntFaceBoxCompare("arial", "ARIAL"), 0);
    // The sign gives the order, as with strcmp, so the function can serve for sorting.
    EXPECT_LT(FntFaceBoxCompare("Arial", "courier"), 0);
    EXPECT_GT(FntFaceBoxCompare("times", "Arial"), 0);
}

TEST(FontBoxes, TheFacePreviewIsWrappedInDropCapEditingWithNothingSelected)
{
    // The two commands are replaced by the recorder, so the timer's calls are seen without a drop
    // cap being edited.
    CTokTestHandler begin(kCmdDropCapBegin, RecordPreviewSent);
    // Recorded without the drop cap state check: the recorded begin opens no edit.
    CTokTestHandler end(kCmdDropCapEnd, CMDENTRY{&RecordPreviewSent, 0, 0, nullptr, 0});
    struct ROW {
        const char* name;
        bool fFaceBox;
        BOOL fDropCap;
        WORD wSelection;
        std::string calls;
    } rows[] = {
        // Without an open preview the preview between them applies nothing.
        {"face box in drop-cap editing", true, TRUE, 0, "Sent:861 Sent:862"},
        {"with a selection", true, TRUE, 1, ""},
        {"the size box", false, TRUE, 0, ""},
        {"no drop-cap editing", true, FALSE, 0, ""},
    };
    // The first row meets all three conditions, the face box, drop-cap editing and no selection;
    // the other three each break one of them and must send nothing.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_previewSent.clear();
        EngSeamCallsClear();
        g_engCtxSeams.fDropCapEditing = row.fDropCap;
        g_eng.doc.wSelection = row.wSelection;
        // Called directly in place of the timer, so the test does not wait.
        FntBoxPreviewTimer(row.fFaceBox);
        std::string calls;
        for (const SEAMCALL& c : EngSeamCalls())
            calls += (calls.empty() ? "" : " ") + std::string(c.pszName) + ":" + std::to_string(c.lValue);
        EXPECT_EQ(calls, row.calls);
        if (!g_previewSent.empty()) {
            // The last command must be the end, with 1 as its parameter. Rows that sent nothing
            // skip this check.
            EXPECT_EQ(g_previewSent.back(), (std::pair<WORD, LONG>{kCmdDropCapEnd, 1}));
        }
    }
    // These tests have no fixture, so the globals are put back by hand.
    g_engCtxSeams = ENGCTXSEAMS{};
    g_eng.doc.wSelection = 0;
}

TEST(FontBoxes, MenuItemsAreMeasuredByTheirTextAndTheCheckMark)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    ASSERT_NE(hdc, nullptr);
    SIZE text{};
    // The text is measured in the same device context as the item, so the expected size follows
    // whatever font it holds.
    ASSERT_TRUE(GetTextExtentPoint32A(hdc, "Bold", 4, &text));
    const UINT cxCheck = UINT(GetSystemMetrics(SM_CXMENUCHECK));
    MEASUREITEMSTRUCT item{};
    item.itemID = 100;
    ASSERT_TRUE(FntMeasureMenuItem(hdc, "Bold", FALSE, &item));
    // With text 26 wide and a check mark of 15, the item is 41 wide, or 49 with large icons; its
    // height is the text's plus 4.
    EXPECT_EQ(item.itemWidth, UINT(text.cx) + cxCheck);
    EXPECT_EQ(item.itemHeight, UINT(text.cy) + 4);
    ASSERT_TRUE(FntMeasureMenuItem(hdc, "Bold", TRUE, &item));
    EXPECT_EQ(item.itemWidth, UINT(text.cx) + cxCheck + 8) << "large icons";
    MEASUREITEMSTRUCT popup{};
    // This item number is turned down: the call returns false and the width stays at 0.
    popup.itemID = 31365;
    EXPECT_FALSE(FntMeasureMenuItem(hdc, "Bold", FALSE, &popup));
    EXPECT_EQ(popup.itemWidth, 0u);
    DeleteDC(hdc);
}

}  // namespace
