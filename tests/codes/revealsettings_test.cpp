// The reveal-codes settings: PrefRevealCodes and its refusals, the colour cells' order, the save
// with its value types, the styles editor's hold, and the settings page's Apply.
#include "codes/revealsettings.h"
#include "cmdnumbers.h"
#include "codes/seams.h"
#include "core/coretest.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "platform/win/win32.h"
#include "core/dispatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// TypeOf opens this key to look at what the code under test left in it, so the path has to be the
// one that the save and the start-up read use.
constexpr char kRvsKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Reveal Codes";

// Each test starts from the default settings with an empty font face, a clear dirty flag and no
// styles editor. The tests drive four calls over that shared state: PrefRevealCodes changes it
// from a token and marks it dirty, RvcSaveSettings writes it, AppReadRevealCodes fills it again,
// and RvcPageApply turns the page's edits into a token. The settings are saved and put back around
// each test; the flag and the editor's handle are only reset.
class RevealSettingsTest : public CoreRegTest {
protected:
    void SetUp() override
    {
        CoreRegTest::SetUp();
        m_saved = g_appRevealSettings;
        // The member defaults matter to the tests below: an initial size of 25 and wrapping
        // switched on are the values that a refused token must leave alone.
        g_appRevealSettings = APPREVEALSETTINGS{};
        g_appRevealSettings.szFontFace[0] = 0;
        g_fRvcSettingsDirty = FALSE;
        g_stySeams.hStylesEditor = nullptr;
    }
    void TearDown() override
    {
        g_appRevealSettings = m_saved;
        g_fRvcSettingsDirty = FALSE;
        g_stySeams.hStylesEditor = nullptr;
        CoreRegTest::TearDown();
    }
    // A PrefRevealCodes token of n cells, all unset.
    static CQMToken* Pref(UINT n)
    {
        // The caller owns the token; the tests hold it in a unique_ptr.
        auto* p = new CQMToken(kCmdPrefRevealCodes);
        // The count call answers non-zero on success. EXPECT is used since ASSERT cannot stand in
        // a function that returns a value.
        EXPECT_NE(p->SetParamCount(n), 0);
        return p;
    }
    // Answers the stored type, or 0 when the query fails, which the tests read as "not written".
    // On failure *pdwValue keeps what it held before.
    static DWORD TypeOf(const char* pszName, DWORD* pdwValue = nullptr)
    {
        CSysRegKey key(kRvsKey);
        DWORD dwType = 0;
        // Zeroed because four bytes are copied out whatever the value's length: bytes that a
        // 16-bit value does not fill read as 0.
        BYTE ab[64] = {};
        DWORD cb = sizeof ab;
        if (key.QueryValue(pszName, &dwType, nullptr, ab, &cb, FALSE) != 0)
            return 0;
        if (pdwValue != nullptr)
            std::memcpy(pdwValue, ab, sizeof(DWORD));
        return dwType;
    }
    APPREVEALSETTINGS m_saved{};
};

TEST_F(RevealSettingsTest, AWrongCountTypeOrSizeAnswersMinus95AndChangesNothing)
{
    // Every row breaks one rule of the token: its count, a range or a cell's type. The fill
    // functions capture nothing, so they convert to plain function pointers.
    struct ROW {
        const char* name;
        UINT cells;
        void (*fill)(CQMToken&);
    } rows[] = {
        {"sixteen cells", 16, [](CQMToken&) {}},
        {"eighteen cells", 18, [](CQMToken&) {}},
        {"a window size of 101", 17,
         [](CQMToken& t) {
             (void)t.SetParamU16(2, 101);
             (void)t.SetParamInteger(5, 0);
         }},
        {"a size that is not 'U'", 17, [](CQMToken& t) { (void)t.SetParamInteger(1, 20); }},
        {"a switch that is a text", 17, [](CQMToken& t) { (void)t.SetParamAnsiString(4, "yes"); }},
        {"a colour that is not 'C'", 17, [](CQMToken& t) { (void)t.SetParamInteger(8, 255); }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CQMToken> tok(Pref(row.cells));
        row.fill(*tok);
        EXPECT_EQ(PrefRevealCodes(tok.get()), kTokBadParam);
        EXPECT_EQ(g_appRevealSettings.wInitialSize, 25);
        // The row with the size of 101 also carries a good 0 in cell 5, the wrap switch. Wrapping
        // still being 1 shows that a refused token is not applied in part.
        EXPECT_EQ(g_appRevealSettings.fWrapAtWindow, 1u);
        EXPECT_FALSE(g_fRvcSettingsDirty);
    }
}

TEST_F(RevealSettingsTest, ColourCellsAreReadRedThenBlueThenGreenAndAFaceDifferingInCaseIsNoChange)
{
    std::strcpy(g_appRevealSettings.szFontFace, "DejaVu Sans");
    std::unique_ptr<CQMToken> tok(Pref(17));
    (void)tok->SetParamAnsiString(0, "dejavu sans");
    // A token that changes nothing is still a success; only a real difference sets the dirty flag.
    EXPECT_EQ(PrefRevealCodes(tok.get()), 0);
    EXPECT_FALSE(g_fRvcSettingsDirty) << "the same face in other case changes nothing";
    EXPECT_STREQ(g_appRevealSettings.szFontFace, "DejaVu Sans");

    tok.reset(Pref(17));
    (void)tok->SetParamEnum(8, 10);    // red
    (void)tok->SetParamEnum(9, 30);    // read as blue
    (void)tok->SetParamEnum(10, 20);   // read as green
    (void)tok->SetParamEnum(12, 7);    // background: only the cell read as blue
    (void)tok->SetParamInteger(15, 0);
    EXPECT_EQ(PrefRevealCodes(tok.get()), 0);
    // Cells 8, 9 and 10 held 10, 30 and 20. Read as red, blue, green they give RGB(10, 20, 30);
    // read in the usual order they would give RGB(10, 30, 20).
    EXPECT_EQ(g_appRevealSettings.dwTextColor, DWORD(RGB(10, 20, 30)));
    EXPECT_EQ(g_appRevealSettings.dwBackgroundColor, DWORD(RGB(0, 0, 7))) << "absent cells count 0";
    EXPECT_EQ(g_appRevealSettings.fSystemColors, 0u);
    EXPECT_TRUE(g_fRvcSettingsDirty);
}

TEST_F(RevealSettingsTest, TheSaveWritesEachValueWithItsTypeAndClearsTheDirtyFlag)
{
    g_appRevealSettings.wFontSize = 18;
    g_appRevealSettings.fShowOnNew = 1;
    g_appRevealSettings.dwTextColor = RGB(1, 2, 3);
    EXPECT_TRUE(RvcSaveSettings()) << "nothing to do while clean";
    EXPECT_EQ(TypeOf("Font Size"), 0u) << "and nothing written";

    g_fRvcSettingsDirty = TRUE;
    ASSERT_TRUE(RvcSaveSettings());
    EXPECT_FALSE(g_fRvcSettingsDirty);
    DWORD dw = 0;
    EXPECT_EQ(TypeOf("Font Size", &dw), kSysRegTypeShort);
    // Only the low word belongs to a 16-bit value, hence the mask.
    EXPECT_EQ(dw & 0xFFFF, 18u);
    EXPECT_EQ(TypeOf("Initial Size"), kSysRegTypeShort);
    EXPECT_EQ(TypeOf("Show On New", &dw), kSysRegTypeFlag);
    EXPECT_EQ(dw, 1u);
    EXPECT_EQ(TypeOf("Use System Colors"), kSysRegTypeFlag);
    EXPECT_EQ(TypeOf("Text Color", &dw), kSysRegTypeNumber);
    EXPECT_EQ(dw, DWORD(RGB(1, 2, 3)));
    EXPECT_EQ(TypeOf("Background Color"), 0u) << "a colour of -1 is not written";

    // Read back as the start-up reads it.
    g_appRevealSettings = APPREVEALSETTINGS{};
    ASSERT_TRUE(AppReadRevealCodes());
    EXPECT_EQ(g_appRevealSettings.wFontSize, 18);
    EXPECT_EQ(g_appRevealSettings.fShowOnNew, 1u);
}

TEST_F(RevealSettingsTest, WhileTheStylesEditorIsOpenNothingIsWrittenAndTheFlagIsCleared)
{
    // The handle names no real window; being non-null is what marks the editor as open.
    g_stySeams.hStylesEditor = reinterpret_cast<HWND>(1);
    g_fRvcSettingsDirty = TRUE;
    EXPECT_TRUE(RvcSaveSettings());
    // The flag goes although nothing was stored, so a later save finds nothing to do.
    EXPECT_FALSE(g_fRvcSettingsDirty);
    EXPECT_EQ(TypeOf("Font Size"), 0u);
}

TEST_F(RevealSettingsTest, AMissingValueIsWrittenBackWithItsDefault)
{
    // Nothing was saved in this test, so the values found below were put there by the read itself.
    ASSERT_TRUE(AppReadRevealCodes());
    DWORD dw = 0;
    EXPECT_NE(TypeOf("Wrap Lines At Window", &dw), 0u);
    EXPECT_EQ(dw, 1u);
    EXPECT_NE(TypeOf("Initial Size", &dw), 0u);
    EXPECT_EQ(dw & 0xFFFF, 25u);
}

TEST_F(RevealSettingsTest, ThePageSendsOnlyTheChangedCellsAndNoColoursWithSystemColoursOn)
{
    // Static so that the handler's lambda, which captures nothing, can still reach it.
    static CQMToken s_seen(kCmdPrefRevealCodes);
    // Its cells come from the engine's heap, which goes before the static token: they are given
    // back at the test's end, not at the program's exit.
    struct RELEASECELLS {
        ~RELEASECELLS() { (void)s_seen.SetParamCount(0); }
    } release;
    // Stands in for the command and copies the token it is given, as the checks come after
    // RvcPageApply has returned.
    CTokTestHandler h(kCmdPrefRevealCodes, [](CQMToken* p) {
        (void)s_seen.SetParamCount(p->m_cParams);
        // Absent cells are skipped, so HasParam on the copy tells the sent cells from those left
        // out.
        for (UINT i = 0; i < p->m_cParams; ++i)
            if (p->HasParam(i))
                (void)s_seen.SetParamFromCell(i, p->Param(i));
        return 0;
    });
    RVCPAGE page{};
    RvcPageInit(page);
    page.fWrap = 0;
    page.crText = RGB(9, 8, 7);
    page.fSystemColors = 1;
    // The text colour is marked as changed too, yet cells 8 to 10 must stay absent, because system
    // colours are on.
    page.dwChanged = kRvcPageWrap | kRvcPageTextColour | kRvcPageSystemColours;
    EXPECT_EQ(RvcPageApply(page), 0);
    ASSERT_EQ(s_seen.m_cParams, 17u);
    EXPECT_TRUE(s_seen.HasParam(5));
    EXPECT_EQ(s_seen.ParamValue(5), 0);
    EXPECT_TRUE(s_seen.HasParam(15));
    for (UINT i : {0u, 1u, 4u, 6u, 8u, 9u, 10u, 11u, 12u, 13u, 16u})
        EXPECT_FALSE(s_seen.HasParam(i)) << "cell " << i;

    (void)s_seen.SetParamCount(0);
    page.fSystemColors = 0;
    // System colours are now off and only the text colour is marked. RGB(9, 8, 7) must arrive as
    // 9, 7, 8 in cells 8, 9, 10, the order in which PrefRevealCodes reads them.
    page.dwChanged = kRvcPageTextColour;
    EXPECT_EQ(RvcPageApply(page), 0);
    ASSERT_EQ(s_seen.m_cParams, 17u);
    EXPECT_EQ(s_seen.ParamValue(8), 9) << "red";
    EXPECT_EQ(s_seen.ParamValue(10), 8) << "green";
    EXPECT_EQ(s_seen.ParamValue(9), 7) << "blue";
}

}  // namespace
