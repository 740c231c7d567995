// The web page view's background image: found through packet 109 and its file-name packet, and
// handed to the window's internet settings only when the view, the settings and the option ask.
#include "core/hidebars.h"
#include "display/viewopseams.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "docwnd/webbackground.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "files/webseams.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/wds/wds.h"

#include <string>
#include <vector>

namespace {

constexpr COLORREF kBackground = 0x00336699;

class WebBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pSavedArea = g_eng.pfx.pArea;
        m_bSavedOptions = g_eng.bDisplayOptions;
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        g_eng.pfx.pArea = m_pArea;
        g_eng.bDisplayOptions = kVwDisplayWebBackground;
        g_vw.rgbWebBackground = kBackground;
        m_view.wViewMode = kVwViewWeb;
        m_view.hWnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x5151));
        m_info.internetSettings = &m_settings;
        FrmSetCurDocWndInfo(&m_info);
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        FrmSetCurDocWndInfo(nullptr);
        g_eng.pfx.pArea = m_pSavedArea;
        g_eng.bDisplayOptions = m_bSavedOptions;
        g_vw.rgbWebBackground = 0;
        g_vw.fDrawingBoxContent = FALSE;
        g_appPreview.fOn = FALSE;
        freePrefixArea(m_pArea);
    }
    // A file-name packet holding the name as 16-bit text; its id.
    DWORD AddName(const std::u16string& strName)
    {
        const LONG cb = LONG(strName.size() * 2);
        const DWORD dwId = newPrefix(m_pArea, /*bType=*/24, /*bFlags=*/0, cb);
        std::vector<BYTE> data;
        for (char16_t c : strName) {
            data.push_back(BYTE(c & 0xFF));
            data.push_back(BYTE(c >> 8));
        }
        if (dwId != 0 && cb > 0) {
            EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, data.data(), cb), cb);
        }
        return dwId;
    }
    // The background packet: its flags and its three words.
    void AddBackground(BYTE bFlags, WORD wKind, WORD wNamePacket)
    {
        const DWORD dwId = newPrefix(m_pArea, kVwWebBackgroundPacket, bFlags, 6);
        ASSERT_NE(dwId, 0u);
        const BYTE ab[6] = {BYTE(wKind), BYTE(wKind >> 8), BYTE(wNamePacket), BYTE(wNamePacket >> 8), 0, 0};
        ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, ab, 6), 6);
    }
    // The loads of a named image (each resolves the name first): a 1 for each; an empty name
    // loads nothing.
    static std::vector<LONG> Loads()
    {
        std::vector<LONG> v;
        for (const SEAMCALL& call : EngSeamCalls())
            if (std::string(call.pszName) == "GfxResolveImageFile")
                v.push_back(1);
        return v;
    }

    PFXAREA* m_pArea = nullptr;
    PFXAREA* m_pSavedArea = nullptr;
    BYTE m_bSavedOptions = 0;
    VIEWSTATE m_view{};
    DOCWNDINFO m_info{};
    CWebDocSettings m_settings;
};

TEST_F(WebBackgroundTest, TheNamedImageGoesToTheSettingsWithTheBackgroundColour)
{
    AddBackground(kVwWebBackgroundInUse, kVwWebBackgroundByFile, WORD(AddName(u"/pics/bg.png")));
    EXPECT_EQ(VwWebBackgroundStep(&m_view), 1);
    EXPECT_EQ(Loads(), std::vector<LONG>{1});
    EXPECT_EQ(m_settings.m_strImageName, "/pics/bg.png");
    EXPECT_EQ(m_settings.m_rgbBackground, kBackground);
    // Settings that hold a name already are left alone.
    EngSeamCallsClear();
    EXPECT_EQ(VwWebBackgroundStep(&m_view), 0);
    EXPECT_TRUE(Loads().empty());
}

// A document whose packet does not lead to a name still hands the settings an empty name.
TEST_F(WebBackgroundTest, APacketThatNamesNoFileGivesAnEmptyName)
{
    struct ROW {
        const char* name;
        bool bPacket;
        BYTE bFlags;
        WORD wKind;
        size_t cchName;     // length of the file name in characters (all but the first take two
                            // bytes in the 8-bit form); the name packet is missing for 0
    };
    static constexpr ROW kRows[] = {
        {"no background packet", false, kVwWebBackgroundInUse, kVwWebBackgroundByFile, 8},
        {"packet not in use", true, 0, kVwWebBackgroundByFile, 8},
        {"another kind of background", true, kVwWebBackgroundInUse, 1, 8},
        {"no file-name packet", true, kVwWebBackgroundInUse, kVwWebBackgroundByFile, 0},
        {"a name longer than 300 bytes", true, kVwWebBackgroundInUse, kVwWebBackgroundByFile, 151},
    };
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        freePrefixArea(m_pArea);
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        m_settings = CWebDocSettings{};
        m_settings.m_rgbBackground = 1;
        const WORD wName = row.cchName != 0 ? WORD(AddName(u"/" + std::u16string(row.cchName - 1, u'\u00FC'))) : 77;
        if (row.bPacket)
            AddBackground(row.bFlags, row.wKind, wName);
        EngSeamCallsClear();
        EXPECT_EQ(VwWebBackgroundStep(&m_view), 1);
        EXPECT_TRUE(Loads().empty());
        EXPECT_EQ(m_settings.m_strImageName, "");
        EXPECT_EQ(m_settings.m_rgbBackground, kBackground);
    }
}

// The step runs only for a web page view with a window, the option on and settings to fill;
// a box's content is drawn without it, except in print preview.
TEST_F(WebBackgroundTest, OnlyAWindowedWebViewWithTheOptionAsksForTheImage)
{
    AddBackground(kVwWebBackgroundInUse, kVwWebBackgroundByFile, WORD(AddName(u"/bg.png")));
    struct ROW {
        const char* name;
        WORD wViewMode;
        UINT_PTR hWnd;
        BYTE bOptions;
        bool bSettings;
        BOOL fBoxContent;
        BOOL fPreview;
        int nAnswer;
    };
    static constexpr ROW kRows[] = {
        {"web view", kVwViewWeb, 0x5151, kVwDisplayWebBackground, true, FALSE, FALSE, 1},
        {"page view", kVwViewPage, 0x5151, kVwDisplayWebBackground, true, FALSE, FALSE, 0},
        {"draft view", kVwViewDraft, 0x5151, kVwDisplayWebBackground, true, FALSE, FALSE, 0},
        {"no window", kVwViewWeb, 0, kVwDisplayWebBackground, true, FALSE, FALSE, 0},
        {"the reduced view's window", kVwViewWeb, 0xFFFF, kVwDisplayWebBackground, true, FALSE, FALSE, 0},
        {"option off", kVwViewWeb, 0x5151, BYTE(~kVwDisplayWebBackground), true, FALSE, FALSE, 0},
        {"no internet settings yet: the window makes them", kVwViewWeb, 0x5151, kVwDisplayWebBackground, false, FALSE, FALSE, 1},
        {"a box's content drawn", kVwViewWeb, 0x5151, kVwDisplayWebBackground, true, TRUE, FALSE, 0},
        {"a box's content in print preview", kVwViewWeb, 0x5151, kVwDisplayWebBackground, true, TRUE, TRUE, 1},
    };
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        m_settings = CWebDocSettings{};
        m_view.wViewMode = row.wViewMode;
        m_view.hWnd = reinterpret_cast<HWND>(row.hWnd);
        g_eng.bDisplayOptions = row.bOptions;
        m_info.internetSettings = row.bSettings ? &m_settings : nullptr;
        g_vw.fDrawingBoxContent = row.fBoxContent;
        g_appPreview.fOn = row.fPreview;
        EngSeamCallsClear();
        EXPECT_EQ(VwWebBackgroundStep(&m_view), row.nAnswer);
        EXPECT_EQ(Loads().size(), size_t(row.nAnswer));
        const CWebDocSettings* pUsed = m_info.internetSettings;
        ASSERT_NE(pUsed, nullptr);
        EXPECT_EQ(pUsed->m_strImageName, row.nAnswer != 0 ? "/bg.png" : "");
        if (pUsed != &m_settings)
            WebFreeDocInternetSettings(&m_info);
    }
    EXPECT_EQ(VwWebBackgroundStep(nullptr), 0);
}

// The screen view's text pass and the drawing state's pop end with the step, for the view
// being drawn.
TEST_F(WebBackgroundTest, TheScreenTextPassAndPopRunTheStep)
{
    AddBackground(kVwWebBackgroundInUse, kVwWebBackgroundByFile, WORD(AddName(u"/bg.png")));
    VIEWOPS ops{};
    DspFillScreenOps(&ops);
    g_vw.pDrawView = &m_view;
    ASSERT_NE(ops.PrepareDC, nullptr);
    ops.PrepareDC();
    EXPECT_EQ(Loads(), std::vector<LONG>{1});
    m_settings = CWebDocSettings{};
    EngSeamCallsClear();
    ASSERT_NE(ops.PopDrawState, nullptr);
    ops.PopDrawState();
    EXPECT_EQ(Loads(), std::vector<LONG>{1});
    g_vw.pDrawView = nullptr;
}

}  // namespace
