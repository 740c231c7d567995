// The colour list of the graphic list box: its state after construction and set-up, and the
// lookups of colours in the recently-used row and the palettes.
#include "bars/glblist.h"
#include "support/seamcalls.h"
#include "platform/win/win32.h"

#include <string>

namespace {

// Each test runs against the process-wide row of recently used colours, so the fixture saves that
// row, starts from an empty one with a cleared call record, and restores the saved row in
// TearDown. Without this, colours left by one test would shift the lookups of the next.
class GlbColorListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedMru = GlbColorMru();
        GlbColorMru() = GLBCOLORMRU{};
        EngSeamCallsClear();
    }
    void TearDown() override { GlbColorMru() = m_savedMru; }
    static void Remember(std::initializer_list<COLORREF> colours)
    {
        // Colours are appended at cStored, so cell numbers follow the order of the list: the first
        // is cell 0. cShown is set equal to cStored, so that no stored colour is left out of the
        // visible count.
        GLBCOLORMRU& mru = GlbColorMru();
        for (COLORREF rgb : colours)
            mru.aColors[mru.cStored++] = rgb;
        mru.cShown = mru.cStored;
    }
    GLBCOLORMRU m_savedMru{};
};

TEST_F(GlbColorListTest, ConstructionAndSetUpFollowThePalette)
{
    struct ROW {
        const char* name;
        int nMode;
        int nExtra;
        LONG nCell;
        WORD wColumns;
        WORD wColours;
        LONG nExtraKept;
    };
    static constexpr ROW kRows[] = {
        {"42 colours", kGlbPalette42, 0, 16, 7, 42, 0},
        {"42 colours with the custom-colour button", kGlbPalette42, 1, 16, 7, 42, 1},
        {"256 colours", kGlbPalette256, 0, 10, 16, 256, 0},
    };
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        CGLBColorList list(row.nMode, row.nExtra);
        // A COLORREF keeps red in its low byte, so RGB(1, 2, 3) is 1 | 2 << 8 | 3 << 16 =
        // 0x030201.
        EXPECT_EQ(list.m_rgbCurrent, 0x030201u) << "a colour no palette holds";
        EXPECT_EQ(list.m_rgbHover, kGlbNoHover);
        EXPECT_EQ(list.m_nCellSize, row.nCell);
        EXPECT_EQ(list.m_nPaletteMode, row.nMode);
        EXPECT_EQ(list.m_nExtraSection, row.nExtraKept);
        EXPECT_EQ(list.m_pPalette, GlbPalette(row.nMode));
        EXPECT_EQ(list.m_hFace, nullptr);
        EXPECT_EQ(list.m_hFaceMask, nullptr);
        EXPECT_EQ(list.m_hFaceImage, nullptr);
        EXPECT_EQ(list.m_hStrip, nullptr);
        list.Create();
        EXPECT_EQ(list.m_wMruColumns, row.wColumns);
        EXPECT_EQ(list.m_wPaletteCount, row.wColours);
        EXPECT_EQ(list.FindCurrent(), -1) << "RGB(1, 2, 3) is in no palette";
    }
}

TEST_F(GlbColorListTest, ColoursAreFoundInTheRecentRowFirstThenInThePalette)
{
    // Only two of the seven recent cells are filled, yet palette cells still start at 7. White is
    // palette entry 3 and so cell 10, while 0x0000FF is in both places and is reported as recent
    // cell 0.
    Remember({0x0000FF, 0x123456});
    CGLBColorList list(kGlbPalette42, 0);
    list.Create();
    struct ROW {
        const char* name;
        COLORREF rgb;
        int nIndex;
    };
    static constexpr ROW kRows[] = {
        {"a recent colour", 0x123456, 1},
        {"a recent colour that is also in the palette", 0x0000FF, 0},
        {"a palette colour", 0xFFFFFF, 7 + 3},
        {"the palette's last colour", 0x8000FF, 7 + 41},
        {"the tag bits are ignored", 0x64FFFFFF, 7 + 3},
        {"nowhere", 0x010101, -1},
    };
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(list.FindColor(&row.rgb), row.nIndex);
    }
    // The cells' colours come back tagged; the current colour is cell -1.
    COLORREF rgbOut = 0;
    EXPECT_EQ(list.GetColor(1, &rgbOut), 0x64123456u);
    EXPECT_EQ(rgbOut, 0x64123456u);
    EXPECT_EQ(list.GetColor(7 + 9, nullptr), 0x64FF0000u);
    // Cell 5 lies inside the seven recent cells but past the two stored, and cell 49 is one past
    // the last palette cell, 48. Both give a zero colour that still carries the 0x64 tag.
    EXPECT_EQ(list.GetColor(5, nullptr), 0x64000000u) << "a recent cell not yet filled";
    EXPECT_EQ(list.GetColor(7 + 42, nullptr), 0x64000000u) << "past the palette";
    EXPECT_EQ(list.GetColor(-1, nullptr), 0x64030201u);
}

TEST_F(GlbColorListTest, SettingTheColourKeepsItsLow24BitsAndRedrawsTheFaceOnAChange)
{
    CGLBColorList list(kGlbPalette42, 0);
    list.Create();
    // Cleared after Create, so that the count below covers the SetColor calls only.
    EngSeamCallsClear();
    const COLORREF rgbTagged = 0x64C0C0C0;
    list.SetColor(&rgbTagged);
    EXPECT_EQ(list.m_rgbCurrent, 0xC0C0C0u);
    EXPECT_EQ(list.FindCurrent(), 7 + 2);
    const COLORREF rgbSame = 0xC0C0C0;
    list.SetColor(&rgbSame);
    int nFaces = 0;
    for (const SEAMCALL& call : EngSeamCalls())
        nFaces += std::string(call.pszName) == "CGLBColorList::UpdateFace" ? 1 : 0;
    EXPECT_EQ(nFaces, 1) << "the same colour again redraws nothing";
    EXPECT_EQ(list.m_rgbHover, 0xC0C0C0u);
}

// The base deletes the face bitmaps it holds.
TEST_F(GlbColorListTest, TheFaceBitmapsGoWithTheList)
{
    // The list is deleted through a pointer to its base, which C++ allows only with a virtual
    // destructor. GetObjectType returns 0 for a handle that is no longer a GDI object.
    auto* pList = new CGLBColorList(kGlbPalette42, 0);
    const HBITMAP hFace = CreateBitmap(16, 16, 1, 1, nullptr);
    ASSERT_NE(hFace, nullptr);
    pList->m_hFace = hFace;
    CGLBList* pBase = pList;
    delete pBase;
    EXPECT_EQ(GetObjectType(hFace), 0u) << "deleted with the list";
}

}  // namespace
