// imagebox_test.cpp: a picture file put into a graphics box at the insertion point reaches its
// page: the box takes the picture as its content, the formatter places the box, the page's box
// list holds its entry, and the page display draws the picture's own pixels inside the box's
// rectangle at the view's zoom, paper around it.
#include "e2etest.h"
#include "packettext.h"

#include "boxes/content/image/imagecontent.h"
#include "boxes/draw/boxwork.h"
#include "boxes/model/boxattrs.h"
#include "boxes/model/boxlist.h"
#include "boxes/model/boxlistops.h"
#include "boxes/model/boxstate.h"
#include "cmdnumbers.h"
#include "graphics/boxend.h"
#include "engine/textpackets.h"
#include "boxes/seams.h"
#include "core/regkey.h"
#include "display/lines/dspbox.h"
#include "files/filedialogs.h"
#include "graphics/imagebrowse.h"
#include "objects/boxitemseams.h"
#include "objects/seams.h"
#include "support/seamcalls.h"
#include "platform/maker/wcvt/pictures.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr uint32_t kRed = 0xE01010;
constexpr uint32_t kBlue = 0x1020D0;

// Whether a pixel is near the colour (a scaled picture blends only at the seam between colours).
bool Near(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16}) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d < -24 || d > 24)
            return false;
    }
    return true;
}

class ImageBoxOnThePage : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (HasFatalFailure())
            return;
        m_dir = std::filesystem::temp_directory_path() / ("qm-imagebox-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        ASSERT_EQ(Typed("Text before the picture.|"), 0);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        EndToEnd::TearDown();
    }
    // A picture of cx by cy pixels, its left half red and its right half blue, at 96 dots per
    // inch (the resolution a PNG that names none is measured at), written as PNG or JPEG.
    std::string Picture(const char* pszName, int cx, int cy)
    {
        DibDc dc(cx, cy);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                dc.At(x, y) = x < cx / 2 ? kRed : kBlue;
        const std::string strPath = (m_dir / pszName).string();
        if (strPath.ends_with(".png")) {
            EXPECT_TRUE(PixSavePng(dc.hbm, strPath));
            return strPath;
        }
        WCVTPICTURE picture;
        picture.cx = cx;
        picture.cy = cy;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                picture.pixels.push_back(0xFF000000 | dc.At(x, y));
        WCVTWRITEOPTIONS options;
        options.nDpi = 96;
        std::vector<BYTE> bytes;
        EXPECT_EQ(WcvtWritePicture(picture, kWcvtJpeg, options, &bytes), 0);
        std::ofstream(strPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        std::streamsize(bytes.size()));
        return strPath;
    }
    static DSPBOX* Entry(DWORD i) { return static_cast<DSPBOX*>(DAMlock(&g_eng.doc.aLists[kDspListBoxes], i)); }
    // The box's rectangle in the picture's pixels (zoom in percent).
    RECT BoxPixels(const DSPBOX& e, WORD wZoom) const
    {
        const VIEWSTATE& v = m_pic->View();
        const LONG unitsPerPixel = kUnitsPerPixel * 100 / wZoom;
        const LONG x = v.draw.pageX + v.draw.pageLeft + e.x;
        const LONG y = v.draw.pageY + v.draw.pageTop + e.y;
        return RECT{x / unitsPerPixel, y / unitsPerPixel, (x + e.width) / unitsPerPixel,
                    (y + e.height) / unitsPerPixel};
    }
    // The pixels of a rectangle near the colour.
    long CountNear(const RECT& rc, uint32_t cr) const
    {
        const std::vector<uint32_t> px = m_pic->Pixels();
        const LONG cx = m_pic->WidthUnits() / kUnitsPerPixel;
        long n = 0;
        for (LONG y = std::max<LONG>(rc.top, 0); y < rc.bottom; ++y)
            for (LONG x = std::max<LONG>(rc.left, 0); x < rc.right && x < cx; ++x)
                n += size_t(y * cx + x) < px.size() && Near(px[size_t(y * cx + x)], cr) ? 1 : 0;
        return n;
    }
    // The smallest rectangle holding every pixel of the picture's colours.
    RECT PictureExtent() const
    {
        const std::vector<uint32_t> px = m_pic->Pixels();
        const LONG cx = m_pic->WidthUnits() / kUnitsPerPixel;
        RECT rc{INT_MAX, INT_MAX, -1, -1};
        for (size_t i = 0; i < px.size(); ++i) {
            if (!Near(px[i], kRed) && !Near(px[i], kBlue))
                continue;
            const LONG x = LONG(i) % cx, y = LONG(i) / cx;
            rc = RECT{std::min(rc.left, x), std::min(rc.top, y), std::max(rc.right, x + 1), std::max(rc.bottom, y + 1)};
        }
        return rc;
    }
    // Checks that the picture stands in the box with its proportions (lAspect percent of its
    // height across): red in its left half, blue in its right half, nothing of it outside the
    // box's rectangle.
    void ExpectPictureIn(const DSPBOX& e, WORD wZoom, LONG lAspect)
    {
        const RECT box = BoxPixels(e, wZoom);
        const RECT rc = PictureExtent();
        ASSERT_GT(rc.right - rc.left, 8) << "the picture is drawn";
        EXPECT_GE(rc.left, box.left - 1);
        EXPECT_GE(rc.top, box.top - 1);
        EXPECT_LE(rc.right, box.right + 1);
        EXPECT_LE(rc.bottom, box.bottom + 1);
        const LONG cx = rc.right - rc.left, cy = rc.bottom - rc.top;
        EXPECT_NEAR(double(cx) * 100 / cy, double(lAspect), lAspect / 20.0) << "the picture keeps its proportions";
        const LONG mid = rc.left + cx / 2;
        // Each half, away from the seam between the colours.
        const RECT left{rc.left, rc.top, mid - 2, rc.bottom};
        const RECT right{mid + 2, rc.top, rc.right, rc.bottom};
        const long cLeft = (left.right - left.left) * (left.bottom - left.top);
        const long cRight = (right.right - right.left) * (right.bottom - right.top);
        EXPECT_GT(CountNear(left, kRed), cLeft * 95 / 100) << "red in the picture's left half";
        EXPECT_GT(CountNear(right, kBlue), cRight * 95 / 100) << "blue in its right half";
        EXPECT_EQ(CountNear(left, kBlue), 0) << "not mirrored";
    }
    // The one box's entry, the document formatted and drawn at the zoom.
    const DSPBOX* DrawnEntry(WORD wZoom)
    {
        FormatDocument();
        const DSPPAGE* pPage = PageRecord(0);
        if (pPage == nullptr || pPage->boxCount != 1)
            return nullptr;
        m_pic->Draw(kVwViewPage, false, wZoom);
        return Entry(pPage->firstBox);
    }

    std::filesystem::path m_dir;
};

// The file dialog as the user answers it: each run takes the next path (empty: cancelled); the
// titles it was shown with and the errors shown are kept.
struct SCRIPTEDCHOOSER {
    std::vector<std::string> answers;
    size_t cRuns = 0;
    std::vector<std::string> titles;
    std::vector<std::pair<int, std::string>> errors;
};
SCRIPTEDCHOOSER g_chooser;

// The recent graphics files the browse keeps: value "a" (the latest) and the letters' order.
std::pair<std::string, std::string> RecentGraphics()
{
    CSysRegKey key(kFilLastGraphicsValue);
    std::pair<std::string, std::string> got;
    for (auto [psz, pstr] : {std::pair{"a", &got.first}, std::pair{"MRUList", &got.second}}) {
        char sz[1024] = {};
        DWORD cb = sizeof sz;
        if (key.QueryValue(psz, nullptr, nullptr, reinterpret_cast<BYTE*>(sz), &cb, FALSE) == ERROR_SUCCESS)
            *pstr = sz;
    }
    return got;
}

class ImageBoxFromTheMenu : public ImageBoxOnThePage {
protected:
    void SetUp() override
    {
        ImageBoxOnThePage::SetUp();
        m_saved = g_gfxBrowseHooks;
        g_chooser = SCRIPTEDCHOOSER{};
        SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Last Opened Graphics");
        g_gfxBrowseHooks.pfnChooseFile = [](const char* pszTitle, const char*, std::string* pstrPath) -> BOOL {
            g_chooser.titles.emplace_back(pszTitle);
            const std::string str = g_chooser.cRuns < g_chooser.answers.size() ? g_chooser.answers[g_chooser.cRuns] : "";
            ++g_chooser.cRuns;
            *pstrPath = str;
            return str.empty() ? FALSE : TRUE;
        };
        g_gfxBrowseHooks.pfnShowError = [](int nClass, int nCode, const char* pszArg) {
            g_chooser.errors.emplace_back(nClass * 100000 + nCode, pszArg);
        };
    }
    void TearDown() override
    {
        g_gfxBrowseHooks = m_saved;
        ImageBoxOnThePage::TearDown();
    }
    GFXBROWSEHOOKS m_saved{};
};

TEST_F(ImageBoxFromTheMenu, TheInsertCommandAsksForTheFileAndDrawsItInANewBox)
{
    const std::string strPath = Picture("menu.png", 80, 40);
    g_chooser.answers = {strPath};
    ASSERT_EQ(TestSendCommandNumber(kCmdFigureRetrieveDlg), 0);
    EXPECT_EQ(g_chooser.cRuns, 1u) << "asked once";
    ASSERT_EQ(g_chooser.titles.size(), 1u);
    EXPECT_EQ(g_chooser.titles[0], WresLoadText(0, kGfxStrBrowseTitle));
    EXPECT_TRUE(g_chooser.errors.empty());
    EXPECT_EQ(RecentGraphics(), (std::pair<std::string, std::string>{strPath, "a"}))
        << "the file heads the recent graphics";
    const DSPBOX* pEntry = DrawnEntry(100);
    ASSERT_NE(pEntry, nullptr);
    ExpectPictureIn(*pEntry, 100, 200);
}

TEST_F(ImageBoxFromTheMenu, ANewDocumentMadeAfterTheInsertHasNoBoxSelectedOrEdited)
{
    g_chooser.answers = {Picture("leftselected.png", 40, 40)};
    ASSERT_EQ(TestSendCommandNumber(kCmdFigureRetrieveDlg), 0);
    ASSERT_NE(BoxLists().wCurrentBox, 0) << "the insert leaves its new box selected";
    ASSERT_NE(Create(), nullptr);
    EXPECT_EQ(BoxLists().wCurrentBox, 0) << "the new document has no box of its own selected";
    EXPECT_EQ(g_eng.pEditedBox, nullptr) << "nor one edited";
    EXPECT_EQ(g_eng.bBoxSelection, 0);
}

TEST_F(ImageBoxFromTheMenu, ARefusedFileIsReportedAndTheDialogAsksAgain)
{
    const std::string strText = (m_dir / "notes.txt").string();
    std::ofstream(strText) << "plain words";
    const std::string strPath = Picture("second.png", 40, 40);
    g_chooser.answers = {strText, strPath};
    ASSERT_EQ(TestSendCommandNumber(kCmdFigureRetrieveDlg), 0);
    EXPECT_EQ(g_chooser.cRuns, 2u);
    ASSERT_EQ(g_chooser.errors.size(), 1u);
    EXPECT_EQ(g_chooser.errors[0].first, 4 * 100000 + kGfxErrNotGraphic);
    EXPECT_EQ(g_chooser.errors[0].second, strText) << "the message names the refused file";
    EXPECT_EQ(RecentGraphics(), (std::pair<std::string, std::string>{strPath, "a"}))
        << "only the file that went in is recent";
    const DSPBOX* pEntry = DrawnEntry(100);
    ASSERT_NE(pEntry, nullptr) << "the second file went in";
    ExpectPictureIn(*pEntry, 100, 100);
}

TEST_F(ImageBoxFromTheMenu, CancellingMakesNoBox)
{
    ASSERT_EQ(TestSendCommandNumber(kCmdFigureRetrieveDlg), 0);
    EXPECT_EQ(g_chooser.cRuns, 1u);
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->boxCount, 0);
    EXPECT_EQ(BoxFindByNumber(0) == nullptr || *BoxFindByNumber(0) == nullptr, true);
}

// Edit Object on the picture just inserted (its box left selected) opens it in its drawing
// program: the box's object item is activated for editing. Without a box being edited, and for
// a text box, the command is refused and nothing is activated.
TEST_F(ImageBoxFromTheMenu, EditObjectOpensThePictureInItsDrawingProgram)
{
    g_objSeams.fBoxHasObject = TRUE;
    g_objBoxItemSeams.nActivate = 1;
    const auto activations = [] {
        int n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::string(c.pszName) == "ObjActivateBoxItem" ? 1 : 0;
        return n;
    };
    EngSeamCallsClear();
    EXPECT_EQ(TestSendCommandNumber(kCmdBoxOLEEditObject), -96) << "no box";
    g_chooser.answers = {Picture("edited.png", 40, 40)};
    ASSERT_EQ(TestSendCommandNumber(kCmdFigureRetrieveDlg), 0);
    ASSERT_NE(BoxLists().wCurrentBox, 0) << "the new picture's box is selected";
    EXPECT_EQ(TestSendCommandNumber(kCmdBoxOLEEditObject), -96) << "selected, not taken up for editing";
    constexpr WORD kProdCmdEditBox = 0x011B;   // takes up the box of a number for editing
    ASSERT_EQ(TestSendCommandNumber(kProdCmdEditBox, {LONG(BoxLists().wCurrentBox)}), 0);
    ASSERT_NE(BoxCurrentInstance(), nullptr) << "the picture's box is the one edited";
    EXPECT_EQ(activations(), 0);
    EXPECT_EQ(TestSendCommandNumber(kCmdBoxOLEEditObject), 0);
    EXPECT_EQ(activations(), 1) << "the picture's object was opened for editing";

    ASSERT_NE(Create(), nullptr);
    ASSERT_EQ(Command("TextBoxCreate"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_NE(BoxCurrentInstance(), nullptr) << "the text box is the one edited";
    EngSeamCallsClear();
    EXPECT_EQ(TestSendCommandNumber(kCmdBoxOLEEditObject), -96) << "a text box holds no picture";
    EXPECT_EQ(activations(), 0);
    g_objSeams = OBJSEAMS{};
    g_objBoxItemSeams = OBJBOXITEMSEAMS{};
}

TEST_F(ImageBoxOnThePage, APngFileBecomesABoxAtTheInsertionPointDrawnWithItsPixels)
{
    const std::string strPath = Picture("two.png", 80, 40);
    ASSERT_NE(GfxRetrieveImageFile(strPath.c_str(), 0), 0) << "the picture went into a new box";
    const BOXINST* const* ppBox = BoxFindByNumber(0);
    ASSERT_TRUE(ppBox != nullptr && *ppBox != nullptr) << "one box made";
    const BOXATTRS& a = (*ppBox)->working;
    EXPECT_EQ(a.content.bType, kBoxCtImage);
    ASSERT_NE(a.content.pImage, nullptr);
    EXPECT_TRUE(ImageContentHasPacket(*a.content.pImage)) << "the picture kept in the document";

    const DSPBOX* pEntry = DrawnEntry(100);
    ASSERT_NE(pEntry, nullptr) << "the page's box list holds the box";
    m_pic->Save("imagebox");
    ASSERT_NE(BoxWorkRecord(pEntry), nullptr);
    EXPECT_NE(m_pic->Text().find("Text before the picture."), std::string::npos);
    ExpectPictureIn(*pEntry, 100, 200);
    EXPECT_LT(pEntry->height, pEntry->width * 2 / 3) << "the box is as high as the picture needs, not the page";
}

TEST_F(ImageBoxOnThePage, AJpegFileIsDrawnToo)
{
    const std::string strPath = Picture("two.jpg", 64, 48);
    ASSERT_NE(GfxRetrieveImageFile(strPath.c_str(), 0), 0);
    const DSPBOX* pEntry = DrawnEntry(100);
    ASSERT_NE(pEntry, nullptr);
    ExpectPictureIn(*pEntry, 100, 133);
}

TEST_F(ImageBoxOnThePage, ThePictureFollowsTheViewsZoom)
{
    const std::string strPath = Picture("zoom.png", 60, 60);
    ASSERT_NE(GfxRetrieveImageFile(strPath.c_str(), 0), 0);
    LONG lWidthAt100 = 0;
    for (WORD wZoom : {WORD(100), WORD(50), WORD(75)}) {
        SCOPED_TRACE(wZoom);
        const DSPBOX* pEntry = DrawnEntry(wZoom);
        ASSERT_NE(pEntry, nullptr);
        ExpectPictureIn(*pEntry, wZoom, 100);
        const RECT rc = PictureExtent();
        if (wZoom == 100)
            lWidthAt100 = rc.right - rc.left;
        else
            // The view's scale: whole document units a pixel at that zoom.
            EXPECT_NEAR(double(rc.right - rc.left), double(lWidthAt100) * kUnitsPerPixel / (kUnitsPerPixel * 100 / wZoom),
                        3.0)
                << "drawn at the zoom";
    }
}

TEST_F(ImageBoxOnThePage, AFileThatHoldsNoPictureMakesNoBox)
{
    const std::string strPath = (m_dir / "words.png").string();
    std::ofstream(strPath) << "no picture in here";
    // The retrieve refused the picture (it no longer answers success with an empty box).
    EXPECT_EQ(GfxRetrieveImageFile(strPath.c_str(), 0), 0);
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->boxCount, 0) << "the box made for it was taken back";
    EXPECT_EQ(GfxClassifyGraphicFile(strPath.c_str()), 1) << "plain text is no graphic";
    const std::string strPng = Picture("real.png", 4, 4);
    EXPECT_EQ(GfxClassifyGraphicFile(strPng.c_str()), 3);
}

TEST_F(ImageBoxOnThePage, AFileThatOnlyBeginsLikeAPictureMakesNoBox)
{
    const std::string strPath = (m_dir / "damaged.png").string();
    const unsigned char abSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::ofstream(strPath, std::ios::binary).write(reinterpret_cast<const char*>(abSignature), sizeof abSignature)
        << "and then no picture at all";
    EXPECT_EQ(GfxClassifyGraphicFile(strPath.c_str()), 3) << "its first bytes name a picture";
    EXPECT_EQ(GfxRetrieveImageFile(strPath.c_str(), 0), 0);
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->boxCount, 0);
    EXPECT_EQ(getPrefix(g_eng.pfx.pArea, kImagePacketType, 0), 0u) << "no image packet kept for it";
}

// An image box kept in the document (its picture a child of its image packet) pasted in its own
// document: the pasted image packet and the picture it holds are the pasted box's own.
TEST_F(ImageBoxOnThePage, APictureCopiedAndPastedInItsDocumentIsThePastedBoxsOwn)
{
    const std::string strPath = Picture("pasted.png", 20, 10);
    const int nMade = GfxRetrieveImageFile(strPath.c_str(), 0);
    ASSERT_NE(nMade, 0);
    while (BoxCurrentInstance() != nullptr)
        ASSERT_EQ(GfxEndBoxEditing(), 0);
    FormatDocument();
    const BOXINST* const* ppFirst = BoxFindByNumber(0);
    ASSERT_TRUE(ppFirst != nullptr && *ppFirst != nullptr && (*ppFirst)->working.content.pImage != nullptr);
    PFXAREA* pArea = g_eng.pfx.pArea;
    const WORD wFirst = (*ppFirst)->working.content.pImage->wImageId;
    const WORD wFirstPicture = PfxChildByKey(pArea, wFirst, 1);
    ASSERT_NE(wFirstPicture, 0) << "the picture is kept in the document";
    const std::vector<BYTE> picture = E2EPacketBytes(wFirstPicture);
    ASSERT_EQ(Command("SelectAll"), 0);
    ASSERT_EQ(Command("Copy"), 0);
    ASSERT_EQ(Command("SelectOff"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Command("Paste"), 0);
    while (BoxCurrentInstance() != nullptr)
        ASSERT_EQ(GfxEndBoxEditing(), 0);
    FormatDocument();
    WORD wPasted = 0;
    for (WORD i = 0; i < 2; ++i)
        if (const BOXINST* const* pp = BoxFindByNumber(i); pp != nullptr && *pp != nullptr &&
            (*pp)->working.content.pImage != nullptr && (*pp)->working.content.pImage->wImageId != wFirst)
            wPasted = (*pp)->working.content.pImage->wImageId;
    ASSERT_NE(wPasted, 0) << "the pasted box has an image packet of its own";
    const WORD wPastedPicture = PfxChildByKey(pArea, wPasted, 1);
    EXPECT_NE(wPastedPicture, 0) << "holding a picture";
    EXPECT_NE(wPastedPicture, wFirstPicture) << "of its own, not the first box's";
    EXPECT_EQ(E2EPacketBytes(wPastedPicture), picture) << "the same picture";
}

}  // namespace
