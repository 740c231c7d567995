// Tests of the spooling graphics device: its set-up over a graphics base, the records its hooks
// leave in the job file (read back whole), the pass-through while a text path is built, the
// reduction of bitmaps to the device pixels they cover, textures, and the results it answers.
#include "print/spooldevice.h"
#include "print/spoolgfx.h"
#include "print/spooljob.h"

#include "print/prnobject.h"

#include "jobtest.h"

#include "platform/maker/vgx/gibitmap.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// A 64-bit float as the records hold it.
PRNBYTES& F64(PRNBYTES& b, double d)
{
    // The bits are copied with memcpy because reading a double through an integer pointer would
    // break the aliasing rules. The low half is written first: 1.5 is 0x3FF8000000000000, so it
    // goes out as 0 and then 0x3FF80000.
    unsigned long long v;
    std::memcpy(&v, &d, sizeof v);
    return b.u32(DWORD(v)).u32(DWORD(v >> 32));
}

// Gives each test a fresh graphics base that has been set up for spooling onto the client of the
// parent fixture. No job is open after SetUp: a test calls OpenJob() itself, draws through
// m_pBase, and then calls Records(), which closes the job and reads it back. Drawing meant for the
// job therefore has to come before Records().
struct PrnSpoolTest : PrnJobTest {
    void SetUp() override
    {
        // The parent goes first because m_client, which the set-up below hands to the base, comes
        // from it.
        PrnJobTest::SetUp();
        m_pBase = giBaseCreate();
        // A fatal failure in SetUp keeps the test body from running, so the bodies use m_pBase and
        // m_pDevice without checking them.
        ASSERT_NE(m_pBase, nullptr);
        // The print view's set-up, as the font layer makes its base.
        ASSERT_TRUE(PrnInitGraphicsBase(m_pBase, &m_client, /*lPageQmu=*/10200, 600, 600));
        // The device is looked up, not created: PrnInitGraphicsBase has already attached it to the
        // base.
        m_pDevice = CPrintSpoolDevice::FromBase(m_pBase);
        ASSERT_NE(m_pDevice, nullptr);
    }
    void TearDown() override
    {
        // The base was set up over m_client, so it goes before the parent fixture takes its own
        // state down, the reverse of the order in SetUp.
        giBaseDelete(m_pBase);
        PrnJobTest::TearDown();
    }
    // The graphics records of the job: every record after record 135.
    std::vector<PRNREADRECORD> Records() { return AfterNames(CloseAndRead()); }
    // Owned by the fixture: created in SetUp and deleted in TearDown.
    CGIBASE* m_pBase = nullptr;
    // Borrowed from m_pBase and not deleted here; it must not be used once the base is gone.
    CPrintSpoolDevice* m_pDevice = nullptr;
};

// Checks what the set-up in the fixture has left behind, with no job open and nothing drawn yet.
TEST_F(PrnSpoolTest, TheSetUpMakesTheFontLayersBaseASpoolingDevice)
{
    EXPECT_EQ(CPrintSpoolDevice::FromBase(m_pBase), m_pDevice) << "the state is kept with the base";
    EXPECT_EQ(m_pBase->QueryType(), kGiDisplaySpool);
    EXPECT_EQ(m_pDevice->QueryType(), 3);
    EXPECT_EQ(m_pDevice->BaseArgument(), 1);
    // (10,200 x 600 + 600) / 1,200 - 1 on both axes.
    EXPECT_EQ(m_pBase->MaxExtent().cx, 5099);
    // 6,120,600 / 1,200 gives 5,100 once the fraction is dropped, and less 1 that is 5,099. The
    // one page size passed to the set-up serves both axes, so the two extents agree.
    EXPECT_EQ(m_pBase->MaxExtent().cy, 5099);
    EXPECT_EQ(m_pBase->lResX, 600);
    EXPECT_TRUE(m_pDevice->IsAssociated());
    EXPECT_TRUE(m_pBase->Associated());
    EXPECT_EQ(m_pDevice->Associate(), 1) << "answered at once afterwards";
    for (int nId = kGiInputFirst; nId <= kGiInputLast; ++nId) {
        SCOPED_TRACE(nId);
        // Comparing the two conditions catches both mistakes at once: a missing hook on some other
        // operation, and an unexpected one on 39.
        EXPECT_EQ(m_pBase->InFuncQuery(nId) == nullptr, nId == 39) << "every operation but 39 has a hook";
    }
    // These two are called straight through the table, with the base's handle as their only
    // argument, and must answer 0. The table's entry has to be cast first, and the cast must agree
    // with the hook's real signature.
    for (int nId : {17, 18}) {
        auto pfn = reinterpret_cast<GIINIGNORED>(m_pBase->InFuncQuery(nId));
        EXPECT_EQ(pfn(m_pBase->Handle()), 0);
    }
}

// Stands outside the fixture because the fixture's set-up supplies a client and both resolutions,
// and here one of them has to be lacking. A device is still returned in that case, but it hooks
// nothing.
TEST(PrnSpoolSetUp, WithoutAClientOrAResolutionTheBaseKeepsItsOwnOperations)
{
    CPrintJobClient client;
    struct ROW {
        const char* name;
        CPrintJobClient* pClient;
        LONG lDpiX, lDpiY;
    };
    // Each row takes away exactly one condition and keeps the other two valid, so a failure names
    // the condition that was not checked.
    const ROW rows[] = {{"no client", nullptr, 600, 600}, {"no across", &client, 0, 600}, {"no down", &client, 600, 0}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // A new base for each row, so hooks wrongly installed by one row cannot show up in the
        // next.
        CGIBASE base(kGiDisplayDevice);
        CPrintSpoolDevice* pDevice = CPrintSpoolDevice::Create(&base, r.pClient, 100, 100, r.lDpiX, r.lDpiY, 1);
        ASSERT_NE(pDevice, nullptr);
        EXPECT_EQ(base.QueryType(), kGiDisplayDevice);
        for (int nId = kGiInputFirst; nId <= kGiInputLast; ++nId)
            EXPECT_EQ(base.InFuncQuery(nId), nullptr) << nId;
        // The fixture's device answers 1 here; this one has nothing set up to associate with.
        EXPECT_EQ(pDevice->Associate(), 0) << "a base without extent cannot be associated";
        // With no hook in the way the move is carried out by the base, which the current point
        // below confirms. On a spooling base without a job the same call leaves the point at 0.
        EXPECT_EQ(base.MoveTo(4, 5), kGiOk);
        EXPECT_EQ(base.CurrentPoint().x, 4) << "the base does its own work";
    }
    // The client and the numbers are all usable here, so only the null base can be the cause of
    // the null answer.
    EXPECT_EQ(CPrintSpoolDevice::Create(nullptr, &client, 1, 1, 1, 1, 1), nullptr);

    // The print view's set-up without the program's client: a plain device base of the page.
    CGIBASE* pBase = giBaseCreate();
    ASSERT_NE(pBase, nullptr);
    // A missing client is not a failure of the set-up: it succeeds and leaves an ordinary device
    // base.
    EXPECT_TRUE(PrnInitGraphicsBase(pBase, nullptr, 10200, 600, 600));
    EXPECT_EQ(pBase->QueryType(), kGiDisplayDevice);
    // No spooling state was attached, so the look-up answers null; callers can use that to tell
    // the two kinds of base apart.
    EXPECT_EQ(CPrintSpoolDevice::FromBase(pBase), nullptr);
    // The extent comes from the same page size and resolution as in the fixture, so it is 5,099
    // with or without a client.
    EXPECT_EQ(pBase->lExtentX, 5099);
    // Without a base there is nothing to set up, and that is answered with false even though a
    // client is given.
    EXPECT_FALSE(PrnInitGraphicsBase(nullptr, &client, 10200, 600, 600));
    giBaseDelete(pBase);
}

// Separates the two groups of calls: drawing needs a job to have any effect, while state must be
// kept up to date at all times so that it is right when a job is opened later.
TEST_F(PrnSpoolTest, WithNoJobOpenDrawingAnswersZeroAndDrawsNothingWhileStateFollows)
{
    const POINT pts[2] = {{1, 1}, {2, 2}};
    // Answers 0 like a success. That the point was not moved to 7, 8 shows only in the current
    // point checked below.
    EXPECT_EQ(m_pBase->MoveTo(7, 8), 0);
    EXPECT_EQ(m_pBase->LineTo(9, 9), 0);
    EXPECT_EQ(m_pBase->Polyline(kGiShapeOutline, pts, 2), 0);
    EXPECT_EQ(m_pBase->RectSqr(kGiShapeFill, 0, 0, 5, 5), 0);
    EXPECT_EQ(m_pBase->TextPathEnd(), 0);
    EXPECT_EQ(m_pBase->CurrentPoint().x, 0) << "drawing calls never reach the base outside a text path";
    // Shifts the origin by 5 and 6, so the point 0, 0 maps to x = 5 below only if the base really
    // received the call.
    EXPECT_EQ(m_pBase->TfmTranslate(5, 6), 0);
    EXPECT_EQ(m_pBase->Apply(0, 0).x, 5) << "state calls reach the base with or without a job";
    // The job is opened after the calls on purpose: an empty list then also proves that none of
    // them was held back and written later.
    OpenJob();
    EXPECT_TRUE(Records().empty());
}

// Runs one table of calls in a single job and compares the records by position, so the record of
// row i must be record i. A row whose call writes no record, or two, shifts all rows behind it and
// is caught by the count first.
TEST_F(PrnSpoolTest, EachHookLeavesItsRecord)
{
    // Negative coordinates are included because the records hold them as 32-bit two's complement:
    // -2 must come back as 0xFFFFFFFE.
    const POINT three[3] = {{1, -2}, {300, 40}, {-5, 6}};
    const LONG dashes[2] = {10, 20};
    // Four words for each of the two stops; all eight differ, so a swapped channel or stop shows
    // up.
    const WORD stops[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // One position goes with the two stops, and the expected payload carries it directly after the
    // eight colour words.
    const WORD positions[1] = {500};
    GIGRADIENT grad;
    grad.bKind = 1;
    grad.fAngle = 45.0f;
    grad.wCentreX = 50;
    grad.wCentreY = 60;
    grad.bFlags = kGiGradientRect;
    grad.cStops = 2;
    grad.pColours = stops;
    grad.pPositions = positions;
    grad.rcBounds = RECT{1, 2, 3, 4};
    grad.wSteps = 7;
    const BYTE patBits[8] = {0xAA, 0x55, 0, 0, 0xF0, 0x0F, 0, 0};   // two rows, each padded to 32 bits
    GIPATTERN pattern{16, 2, 3, 4, patBits};
    // Two entries of four bytes each, recorded as they are behind the 16-bit entry count.
    const BYTE palette[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The table runs downwards, 255 - i, so no entry equals its own index and a table that maps
    // each value to itself could not pass for this one.
    std::vector<BYTE> dix(256);
    for (int i = 0; i < 256; ++i)
        dix[size_t(i)] = BYTE(255 - i);
    const RECT rc{10, 20, 30, 40};
    // The record orders the values differently from the structure: the leading 5 comes after the
    // four factors and just before 100 and 200. The doubles are recorded as 32-bit floats, and
    // these values survive that without rounding.
    const CTFMMATRIX matrix{5, 2.0, 0.5, 0.25, 3.0, 100.0, 200.0};
    // Only two bytes of each row are pixels, the other two are padding. The record holds whole
    // rows, so all eight bytes are expected, 3, 4, 7 and 8 included.
    const BYTE pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};   // 2 x 2 at 8 bits, rows of 4 bytes
    GIBITMAP bmp;
    bmp.cx = 2;
    bmp.cy = 2;
    bmp.bBitsPerPixel = 8;
    bmp.pBits = pixels;

    // Builds the payload shared by the point-list records: a 16-bit selector, a 32-bit count, two
    // 32-bit values a point and 16 zero bytes. Three points make 2 + 4 + 24 + 16 = 46 bytes.
    auto points = [](WORD wSel, const POINT* p, DWORD n) {
        PRNBYTES b;
        b.u16(wSel).u32(n);
        for (DWORD i = 0; i < n; ++i)
            b.u32(DWORD(p[i].x)).u32(DWORD(p[i].y));
        return b.zeros(16);
    };
    struct ROW {
        const char* name;
        std::function<int(CGIBASE&)> call;
        WORD wType;
        std::vector<BYTE> payload;
    };
    PRNBYTES f64;
    // F64 is a free function and cannot be chained like the members, so the calls nest and read
    // from the inside out: the two bytes 1 and 2, then 1.5, then -2.25, 18 bytes in all. The
    // translation keeps 64-bit values where the scale below has 32-bit ones.
    F64(F64(f64.u8(1).u8(2), 1.5), -2.25);
    // The calls run in this order on one base, so the order matters: each push stands directly
    // before its pop, and the state read at the end of the test is what the last rows left. A new
    // row that changes the pen, the reference point or the arrow scale can break those checks.
    const ROW rows[] = {
        {"MoveTo", [](CGIBASE& d) { return d.MoveTo(-3, 4); }, kPrnGfxMoveTo, PRNBYTES().u32(DWORD(-3)).u32(4)},
        {"Points", [&](CGIBASE& d) { return d.Points(9, three, 3); }, kPrnGfxPoints, points(9, three, 3)},
        {"LineTo", [](CGIBASE& d) { return d.LineTo(5, 6); }, kPrnGfxLineTo, PRNBYTES().u32(5).u32(6)},
        {"Polyline", [&](CGIBASE& d) { return d.Polyline(kGiShapeOutline | kGiShapeFill, three, 3); },
         kPrnGfxPolyline, points(WORD(kGiShapeOutline | kGiShapeFill), three, 3)},
        {"Curve", [&](CGIBASE& d) { return d.Curve(2, three, 3); }, kPrnGfxCurve, points(2, three, 3)},
        {"BSpline", [&](CGIBASE& d) { return d.BSpline(kGiShapeOutline, three, 2); }, kPrnGfxBSpline,
         points(WORD(kGiShapeOutline), three, 2)},
        {"LineRect", [](CGIBASE& d) { return d.LineRect(1, 2, 3, 4, 1); }, kPrnGfxLineRect,
         PRNBYTES().u32(1).u32(2).u32(3).u32(4).u8(1)},
        {"RectSqr", [](CGIBASE& d) { return d.RectSqr(7, 1, 2, 3, 4); }, kPrnGfxRectSqr,
         PRNBYTES().u16(7).u32(1).u32(2).u32(3).u32(4)},
        {"RectRnd", [](CGIBASE& d) { return d.RectRnd(7, 1, 2, 3, 4, 5, 6); }, kPrnGfxRectRnd,
         PRNBYTES().u16(7).u32(1).u32(2).u32(3).u32(4).u32(5).u32(6)},
        {"Arc", [](CGIBASE& d) { return d.Arc(3, -1, 2, 30, 40, 0.5f, 90.0f, 10.0f, 2); }, kPrnGfxArc,
         PRNBYTES().u16(3).u32(DWORD(-1)).u32(2).u32(30).u32(40).f32(0.5f).f32(90.0f).f32(10.0f).u16(2)},
        {"GroupBegin", [](CGIBASE& d) { return d.GroupBegin(0x1234); }, kPrnGfxGroupBegin, PRNBYTES().u16(0x1234)},
        {"GroupEnd", [](CGIBASE& d) { return d.GroupEnd(); }, kPrnGfxGroupEnd, {}},
        {"BitmapPut", [&](CGIBASE& d) { return d.BitmapPut(&bmp); }, kPrnGfxBitmap,
         PRNBYTES().u32(2).u32(2).u8(8).u8(0).u32(8).u32(0).bytes({1, 2, 3, 4, 5, 6, 7, 8})},
        {"AttrsSetCur", [](CGIBASE& d) { return d.AttrsSetCur(1, 2); }, kPrnGfxAttrsSetCur, PRNBYTES().u8(1).u8(2)},
        {"AttrsPush", [](CGIBASE& d) { return d.AttrsPush(); }, kPrnGfxAttrsPush, {}},
        {"AttrsPop", [](CGIBASE& d) { return d.AttrsPop(); }, kPrnGfxAttrsPop, {}},
        {"ClipPush", [](CGIBASE& d) { return d.ClipPush(); }, kPrnGfxClipPush, {}},
        {"ClipPop", [](CGIBASE& d) { return d.ClipPop(); }, kPrnGfxClipPop, {}},
        {"ExtentSetDevice", [&](CGIBASE& d) { return d.ExtentSetDevice(1, &rc); }, kPrnGfxExtentSetDevice,
         PRNBYTES().u8(1).u32(10).u32(20).u32(30).u32(40)},
        {"ExtentSetDevice without one", [](CGIBASE& d) { return d.ExtentSetDevice(0, nullptr); },
         kPrnGfxExtentSetDevice, PRNBYTES().u8(0).zeros(16)},
        {"TfmPush", [](CGIBASE& d) { return d.TfmPush(); }, kPrnGfxTfmPush, {}},
        {"TfmPop", [](CGIBASE& d) { return d.TfmPop(); }, kPrnGfxTfmPop, {}},
        {"TfmTranslate", [](CGIBASE& d) { return d.TfmTranslate(1, 2, 1.5, -2.25); }, kPrnGfxTfmTranslate, f64},
        {"TfmScale", [](CGIBASE& d) { return d.TfmScale(0, 3, 2.0, 0.5); }, kPrnGfxTfmScale,
         PRNBYTES().u8(0).u8(3).f32(2.0f).f32(0.5f)},
        {"TfmRotate", [](CGIBASE& d) { return d.TfmRotate(0, 0, 0.0, 1.0); }, kPrnGfxTfmRotate,
         PRNBYTES().u8(0).u8(0).f32(0.0f).f32(1.0f)},
        {"TfmSkew", [](CGIBASE& d) { return d.TfmSkew(1, 0, GIFPOINT{1, 0.5f}, GIFPOINT{0.25f, 1}); }, kPrnGfxTfmSkew,
         PRNBYTES().u8(1).u8(0).f32(1).f32(0.5f).f32(0.25f).f32(1)},
        {"TfmSet", [&](CGIBASE& d) { return d.TfmSet(0, 1, &matrix); }, kPrnGfxTfmSet,
         PRNBYTES().u8(0).u8(1).f32(2).f32(0.5f).u32(0).f32(0.25f).f32(3).u32(0).f32(1).u32(5).f32(100).f32(200).zeros(8)},
        {"ViewPortSet", [&](CGIBASE& d) { return d.ViewPortSet(2, 3, &rc); }, kPrnGfxViewPortSet,
         PRNBYTES().u8(2).u8(3).u32(10).u32(20).u32(30).u32(40)},
        {"ColorSet16Flag", [](CGIBASE& d) { return d.ColorSet16Flag(1); }, kPrnGfxColorSet16Flag, PRNBYTES().u8(1)},
        {"ColorSetRgbt", [](CGIBASE& d) { return d.ColorSetRgbt(10, 20, 30, 40, 1, kGiSlotTextFill, 0); },
         kPrnGfxColorSetRgbt, PRNBYTES().u8(kGiSlotTextFill).u8(1).u16(10).u16(20).u16(30).u16(40)},
        {"ColorSetTran", [](CGIBASE& d) { return d.ColorSetTran(2, 1, 300); }, kPrnGfxColorSetTran,
         PRNBYTES().u8(2).u8(1).u16(300)},
        {"ColorSetGradient", [&](CGIBASE& d) { return d.ColorSetGradient(1, &grad); }, kPrnGfxColorSetGradient,
         PRNBYTES().u8(1).u8(1).f32(45.0f).u16(50).u16(60).u8(kGiGradientRect).u16(2)
             .u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7).u16(8).u16(500).u32(1).u32(2).u32(3).u32(4).u16(7)},
        {"ColorSetGradient none", [](CGIBASE& d) { return d.ColorSetGradient(1, nullptr); }, kPrnGfxColorSetGradient,
         PRNBYTES().u8(1).u8(0)},
        {"ColorSetPalette", [&](CGIBASE& d) { return d.ColorSetPalette(0, 2, palette); }, kPrnGfxColorSetPalette,
         PRNBYTES().u8(0).u16(2).bytes({1, 2, 3, 4, 5, 6, 7, 8})},
        {"ColorSetDIX", [&](CGIBASE& d) { return d.ColorSetDIX(1, 7, dix.data()); }, kPrnGfxColorSetDIX,
         PRNBYTES().u8(1).u8(7).bytes(dix)},
        {"MixSet", [](CGIBASE& d) { return d.MixSet(1, 6); }, kPrnGfxMixSet, PRNBYTES().u8(1).u8(6)},
        {"FillMethodSet", [](CGIBASE& d) { return d.FillMethodSet(BYTE(2), BYTE(1)); }, kPrnGfxFillMethodSet,
         PRNBYTES().u8(2).u8(1)},
        {"PatternSet", [&](CGIBASE& d) { return d.PatternSet(3, &pattern); }, kPrnGfxPatternSet,
         PRNBYTES().u8(3).u32(16).u32(2).u8(3).u8(4).bytes({0xAA, 0x55, 0, 0, 0xF0, 0x0F, 0, 0})},
        {"PatternSet none", [](CGIBASE& d) { return d.PatternSet(3, nullptr); }, kPrnGfxPatternSet,
         PRNBYTES().u8(3).u32(0)},
        {"RefPointSet", [](CGIBASE& d) { return d.RefPointSet(-7, 8); }, kPrnGfxRefPointSet,
         PRNBYTES().u32(DWORD(-7)).u32(8)},
        {"LineSetStyle", [&](CGIBASE& d) { return d.LineSetStyle(dashes, 2, kGiSlotShapeOutline, 1, 4); },
         kPrnGfxLineSetStyle, PRNBYTES().u8(kGiSlotShapeOutline).u16(2).u8(1).u8(4).u16(10).u16(20)},
        {"LineSetStyle solid", [](CGIBASE& d) { return d.LineSetStyle(nullptr, 0, kGiSlotShapeOutline); },
         kPrnGfxLineSetStyle, PRNBYTES().u8(kGiSlotShapeOutline).u16(0)},
        {"LineSetEnds", [](CGIBASE& d) { return d.LineSetEnds(1, 2, 3); }, kPrnGfxLineSetEnds,
         PRNBYTES().u8(1).u8(2).u8(3)},
        {"LineSetArrowScale drops the fraction", [](CGIBASE& d) { return d.LineSetArrowScale(1.75); },
         kPrnGfxLineSetArrowScale, PRNBYTES().u32(1)},
        {"LineSetJoin", [](CGIBASE& d) { return d.LineSetJoin(1, 2); }, kPrnGfxLineSetJoin, PRNBYTES().u8(1).u8(2)},
        {"PenSetSize", [](CGIBASE& d) { return d.PenSetSize(2, 300, 400); }, kPrnGfxPenSetSize,
         PRNBYTES().u8(2).u16(300).u16(400)},
        {"PenSetShape polygon: 30 bytes", [&](CGIBASE& d) { return d.PenSetShape(2, kGiPenPolygon, three, 3); },
         kPrnGfxPenSetShape,
         PRNBYTES().u8(2).u8(5).u32(3).u32(1).u32(DWORD(-2)).u32(300).u32(40).u32(DWORD(-5)).u32(6)},
        {"PenSetShape round", [](CGIBASE& d) { return d.PenSetShape(2, 1, nullptr, 0); }, kPrnGfxPenSetShape,
         PRNBYTES().u8(2).u8(1)},
        {"PenSetAngle", [](CGIBASE& d) { return d.PenSetAngle(1, 30.0f); }, kPrnGfxPenSetAngle,
         PRNBYTES().u8(1).f32(30.0f)},
        {"PenSetHotSpot", [](CGIBASE& d) { return d.PenSetHotSpot(1, 4); }, kPrnGfxPenSetHotSpot,
         PRNBYTES().u8(1).u8(4)},
        {"HatchSet (the sixth argument unrecorded)", [](CGIBASE& d) { return d.HatchSet(1, 2, 30, 45, 5, &d); },
         kPrnGfxHatch, PRNBYTES().u8(1).u8(2).u16(30).u16(45).u16(5)},
        {"TfmSetPage", [](CGIBASE& d) { return d.TfmSetPage(1, 2, 3, 4, 1); }, kPrnGfxTfmSetPage,
         PRNBYTES().u32(1).u32(2).u32(3).u32(4).u8(1)},
        {"TextPathEnd", [](CGIBASE& d) { return d.TextPathEnd(); }, kPrnGfxTextPathEnd, {}},
    };
    // One job takes the whole table, which is why the records can be compared by position.
    OpenJob();
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.call(*m_pBase), 0);
    }
    const std::vector<PRNREADRECORD> recs = Records();
    // Must be fatal, because the loop below indexes the table with the record number and would run
    // past its end if there were more records than rows.
    ASSERT_EQ(recs.size(), std::size(rows));
    for (size_t i = 0; i < recs.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(recs[i].wType, rows[i].wType);
        EXPECT_EQ(recs[i].payload, rows[i].payload);
    }
    // The state calls reached the base as well.
    EXPECT_EQ(m_pBase->Attrs().aSet[2].wPenCx, 300);
    EXPECT_EQ(m_pBase->RefPoint().x, -7);
    // The base keeps 1.75 although the record holds 1: the fraction is dropped for the record
    // alone.
    EXPECT_EQ(m_pBase->Attrs().dArrowScale, 1.75);
}

// Guards the 32-bit count and size of a point list: the whole list must arrive as one record,
// neither split nor cut short.
TEST_F(PrnSpoolTest, APointListIsWrittenWholeInOneRecord)
{
    // Past the 8,188 points a 16-bit record size would hold.
    std::vector<POINT> pts(20000);
    // Point i is (i, -i), so a lost or repeated point shifts the values behind it and the last
    // point no longer fits its position.
    for (size_t i = 0; i < pts.size(); ++i)
        pts[i] = POINT{LONG(i), -LONG(i)};
    OpenJob();
    ASSERT_EQ(m_pBase->Polyline(kGiShapeOutline, pts.data(), int(pts.size())), 0);
    const std::vector<PRNREADRECORD> recs = Records();
    ASSERT_EQ(recs.size(), 1u);
    PRNPAYLOAD p(recs[0].payload);
    EXPECT_EQ(p.U16(), kGiShapeOutline);
    EXPECT_EQ(p.U32(), 20000u);
    // 6 bytes of head, 160,000 bytes of points and 16 bytes of tail: 160,022 in all, far beyond
    // what 16 bits can count.
    EXPECT_EQ(recs[0].payload.size(), 2 + 4 + 20000 * 8 + 16u);
    // Steps over the head and 19,999 points to offset 159,998, where the last point starts.
    p.pos = 6 + 19999 * 8;
    EXPECT_EQ(LONG(p.U32()), 19999);
    EXPECT_EQ(LONG(p.U32()), -19999);
}

// While a text path is open the hooks change their work: drawing builds the path in the base and
// leaves no record, but state calls are recorded and applied as usual. The list of record types at
// the end proves both halves.
TEST_F(PrnSpoolTest, InsideATextPathDrawingGoesToTheBaseAndStateIsRecordedAndApplied)
{
    OpenJob();
    ASSERT_EQ(m_pBase->TextPathOpen(nullptr), 0);
    // Both flags are tested together: the path flag must be on and the self-call flag off. A
    // self-call flag left on would send later calls to the base without a record.
    EXPECT_EQ(m_pBase->FlagsQuery() & (kGiFlagTextPath | kGiFlagSelfCall), kGiFlagTextPath);
    EXPECT_TRUE(m_pBase->TextPathIsOpen());
    EXPECT_EQ(m_pBase->MoveTo(10, 10), 0);
    EXPECT_EQ(m_pBase->LineTo(20, 10), 0);
    EXPECT_EQ(m_pBase->AttrsSetCur(1, 3), 0);
    EXPECT_EQ(m_pBase->Attrs().abCur[1], 3) << "applied";
    // The two points are the move and the line; the attribute call between them and the close adds
    // nothing to the path.
    EXPECT_EQ(m_pBase->TextPath().size(), 2u) << "the base collected the path";
    EXPECT_EQ(m_pBase->TextPathClose(), 0);
    EXPECT_EQ(m_pBase->FlagsQuery() & (kGiFlagTextPath | kGiFlagSelfCall), 0u);
    // Recorded again now that the path is closed; this is the one move in the list of types below.
    EXPECT_EQ(m_pBase->MoveTo(1, 1), 0);
    // A path left open is closed and thrown away by operation 11 before its record.
    ASSERT_EQ(m_pBase->TextPathOpen(nullptr), 0);
    // Goes into the second path, which is then thrown away, so this line appears neither in the
    // job nor in the base.
    EXPECT_EQ(m_pBase->LineTo(5, 5), 0);
    EXPECT_EQ(m_pBase->TextPathEnd(), 0);
    EXPECT_FALSE(m_pBase->TextPathIsOpen());
    EXPECT_TRUE(m_pBase->TextPath().empty());
    EXPECT_EQ(m_pBase->FlagsQuery() & kGiFlagTextPath, 0u);
    const std::vector<PRNREADRECORD> recs = Records();
    std::vector<WORD> types;
    for (const PRNREADRECORD& r : recs)
        types.push_back(r.wType);
    // Opening and closing a path leave no record either, so only the attribute call, the later
    // move and operation 11 remain.
    EXPECT_EQ(types, (std::vector<WORD>{kPrnGfxAttrsSetCur, kPrnGfxMoveTo, kPrnGfxTextPathEnd}));
}

// A bitmap of cx x cy at 8 bits whose pixel value is its column / (cx / 100), with a mask of
// alternating columns.
struct TESTBITMAP {
    // Fills the pixels and then points bmp at the object's own buffers, so an object of this type
    // must not be copied: the copy's bmp would still refer to the first object's memory.
    TESTBITMAP(LONG cx, LONG cy)
    {
        // The row width comes from the library's helper because rows are padded; indexing by cx
        // alone would go wrong for a width that is not a multiple of four.
        const DWORD cbRow = giBitmapQueryByteWidth(cx, 8);
        pixels.assign(size_t(cbRow) * cy, 0);
        // With cx = 400 the columns 0 to 3 hold 0 and the columns 396 to 399 hold 99, so a pixel's
        // value tells which part of the source it was taken from.
        for (LONG y = 0; y < cy; ++y)
            for (LONG x = 0; x < cx; ++x)
                pixels[size_t(y) * cbRow + size_t(x)] = BYTE(x * 100 / cx);
        // One bit a pixel, in rows padded by the same helper, with every bit set.
        mask.assign(size_t(giBitmapQueryByteWidth(cx, 1)) * cy, 0xFF);
        bmp.cx = cx;
        bmp.cy = cy;
        bmp.bBitsPerPixel = 8;
        bmp.pBits = pixels.data();
        bmp.pMask = mask.data();
        bmp.pPalette = palette;
        // Two entries of three bytes, the six bytes of palette above.
        bmp.cPalette = 2;
    }
    std::vector<BYTE> pixels, mask;
    BYTE palette[6] = {0, 0, 0, 255, 255, 255};
    GIBITMAP bmp;
};

// Checks when a bitmap is shrunk before it is written. The limit is the number of device pixels
// the destination covers after the transform, taken for each side by itself, and a bitmap is never
// enlarged.
TEST_F(PrnSpoolTest, ABitmapIsReducedToTheDevicePixelsItsDestinationCovers)
{
    struct ROW {
        const char* name;
        double dScale;      // the transform in force
        RECT rcDest;
        LONG cxBitmap, cyBitmap, cRows;
        // The size the record must give; equal to the bitmap's own size where no reduction is
        // expected.
        LONG cxRecorded, cyRecorded;
    };
    // In the second row the destination is only 50 x 25, but the scale of 2 makes it cover 100 x
    // 50 pixels. In the fourth the width falls from 400 to 100 while the height stays at 200,
    // because 400 pixels are covered. The last row passes 20 of the 200 rows, and a part of a
    // bitmap goes out at full size.
    const ROW rows[] = {
        {"400 x 200 into 100 x 50", 1.0, {0, 0, 100, 50}, 400, 200, 200, 100, 50},
        {"measured through the transform", 2.0, {10, 10, 60, 35}, 400, 200, 200, 100, 50},
        {"a destination given right to left", 1.0, {100, 50, 0, 0}, 400, 200, 200, 100, 50},
        {"only the narrower side is reduced", 1.0, {0, 0, 100, 400}, 400, 200, 200, 100, 200},
        {"a bitmap smaller than its destination", 1.0, {0, 0, 800, 400}, 400, 200, 200, 400, 200},
        {"a band of rows is never reduced", 1.0, {0, 0, 100, 50}, 400, 200, 20, 400, 200},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        (void)m_client.CloseJobFile(TRUE, nullptr, nullptr, nullptr);
        // Each row needs a job of its own, since Records() closes the job to read it.
        OpenJob();
        TESTBITMAP t(r.cxBitmap, r.cyBitmap);
        // With the self-call flag on, the push and the scale reach the base without leaving
        // records, so the bitmap's record stays the only one in the job.
        m_pBase->FlagsSet(kGiFlagSelfCall);
        (void)m_pBase->TfmPush();
        (void)m_pBase->TfmScale(r.dScale, r.dScale);
        // The flag must be off again before the draw, which is the call that has to be recorded.
        m_pBase->FlagsSet(0);
        ASSERT_EQ(m_pBase->BitmapDraw(&r.rcDest, &t.bmp, r.cRows, 9), 0);
        // The pop is hidden from the job in the same way. Without it the scale of 2 would stay in
        // force and the third row would cover 200 x 100 pixels instead of 100 x 50.
        m_pBase->FlagsSet(kGiFlagSelfCall);
        (void)m_pBase->TfmPop();
        m_pBase->FlagsSet(0);
        const std::vector<PRNREADRECORD> recs = Records();
        ASSERT_EQ(recs.size(), 1u);
        EXPECT_EQ(recs[0].wType, kPrnGfxBitmapPlaced);
        PRNPAYLOAD p(recs[0].payload);
        // The destination is recorded as it was given, in the caller's coordinates: neither scaled
        // by the transform nor put in order when it runs right to left.
        EXPECT_EQ(LONG(p.U32()), r.rcDest.left);
        p.U32();
        p.U32();
        EXPECT_EQ(LONG(p.U32()), r.rcDest.bottom);
        EXPECT_EQ(LONG(p.U32()), r.cxRecorded);
        EXPECT_EQ(LONG(p.U32()), r.cyRecorded);
        // A reduced bitmap is whole, so its row count is its new height: 50 in the first row, 200
        // in the fourth. An unreduced one keeps the count the caller passed, 20 for the band.
        const bool fReduced = r.cxRecorded != r.cxBitmap || r.cyRecorded != r.cyBitmap;
        EXPECT_EQ(LONG(p.U32()), fReduced ? r.cyRecorded : r.cRows) << "rows";
        EXPECT_EQ(p.U8(), 8);
        EXPECT_EQ(p.U32(), 9u);
        EXPECT_EQ(p.U16(), 2) << "palette entries";
        EXPECT_EQ(p.U8(), 1) << "a mask";
        const DWORD cbPixels = p.U32();
        // The size follows the recorded dimensions, not the source: 100 x 50 at 8 bits is 5,000
        // bytes.
        EXPECT_EQ(cbPixels, giBitmapQueryByteSize(r.cxRecorded, r.cyRecorded, 8));
        EXPECT_EQ(p.U16(), 6) << "three bytes a palette entry at 8 bits";
        const DWORD cbMask = p.U32();
        EXPECT_EQ(cbMask, giBitmapQueryByteSize(r.cxRecorded, r.cyRecorded, 1)) << "the mask reduced alike";
        const std::vector<BYTE> pixels = p.Bytes(cbPixels);
        // Fatal, because the next check indexes the last pixel of the first row.
        ASSERT_EQ(pixels.size(), cbPixels);
        // The last pixel of the first row keeps the value of the source pixel under its centre.
        EXPECT_EQ(pixels[size_t(r.cxRecorded - 1)], BYTE(99));
        EXPECT_EQ(p.Bytes(6), (std::vector<BYTE>{0, 0, 0, 255, 255, 255}));
        // After the pixels and the palette only the mask is left, so nothing else may follow it in
        // the payload.
        EXPECT_EQ(p.Left(), cbMask);
    }
}

// The record always holds plain pixels: they are unpacked before anything is written, so damaged
// data must leave no trace in the job.
TEST_F(PrnSpoolTest, CompressedPixelsAreExpandedFirstAndTheirErrorsAnsweredUnchanged)
{
    // 4 x 2 at 8 bits: rows of 4 bytes, all 7, as one repeat run.
    const BYTE packed[2] = {BYTE(-7), 7};
    GIBITMAP bmp;
    bmp.cx = 4;
    bmp.cy = 2;
    bmp.bBitsPerPixel = 8;
    bmp.bCompression = kGiCompressPackBits;
    bmp.pBits = packed;
    bmp.cbBits = 2;
    const RECT rc{0, 0, 40, 20};
    OpenJob();
    ASSERT_EQ(m_pBase->BitmapDrawCompressed(&rc, &bmp, 2, 0), 0);
    // The repeat count stands alone and the value it should repeat is lacking, so the data ends in
    // the middle of a run.
    const BYTE damaged[1] = {BYTE(-7)};
    GIBITMAP bad = bmp;
    bad.pBits = damaged;
    bad.cbBits = 1;
    // The unpacking error itself comes back, not the general write failure, and a texture with the
    // same data answers alike.
    EXPECT_EQ(m_pBase->BitmapDrawCompressed(&rc, &bad, 2, 0), kGiErrBadData);
    EXPECT_EQ(m_pBase->TextureSet(0, 0, &bad, 0), kGiErrBadData);
    const std::vector<PRNREADRECORD> recs = Records();
    ASSERT_EQ(recs.size(), 1u) << "nothing written for the damaged pixels";
    PRNPAYLOAD p(recs[0].payload);
    (void)p.Bytes(16 + 12 + 1 + 4 + 2 + 1);
    // The 36 bytes passed over are the destination (16), width, height and rows (12), the depth
    // (1), the 32-bit argument (4), the palette count (2) and the mask flag (1).
    EXPECT_EQ(p.U32(), 8u) << "pixel bytes";
    (void)p.Bytes(2 + 4);
    // Still 4 x 2 pixels: the destination of 40 x 20 is larger, so nothing was reduced.
    EXPECT_EQ(p.Bytes(8), std::vector<BYTE>(8, 7));
    EXPECT_TRUE(p.AtEnd());
}

// A texture replaces the other ways of filling in its set, so the base's gradient, pattern and
// transparency are cleared once the record is written. An empty texture is recorded too but leaves
// them alone.
TEST_F(PrnSpoolTest, ATextureResetsTheSetsGradientPatternAndTransparencyAfterItsRecord)
{
    // One stop of four words, the least that makes a gradient.
    const WORD stops[4] = {1, 2, 3, 4};
    GIGRADIENT grad;
    grad.bKind = 2;
    grad.cStops = 1;
    grad.pColours = stops;
    const BYTE patBits[4] = {0xFF, 0, 0, 0};
    GIPATTERN pattern{8, 1, 0, 0, patBits};
    const BYTE pixels[4] = {1, 2, 3, 4};
    GIBITMAP tex;
    tex.cx = 4;
    tex.cy = 1;
    tex.bBitsPerPixel = 8;
    tex.pBits = pixels;
    const BYTE maskBits[4] = {0xF0, 0, 0, 0};
    GIBITMAP masked = tex;
    masked.pMask = maskBits;

    struct ROW {
        const char* name;
        std::function<int(CGIBASE&)> texture;
        // Whether gradient, pattern and transparency must all be back at nothing after the call.
        bool fResets;
        WORD wType;
        std::vector<BYTE> payload;
    };
    // Only the depth is filled in, so the expected payload carries 8 bits with zero sizes and no
    // pixel bytes.
    GIBITMAP empty;
    empty.bBitsPerPixel = 8;
    const ROW rows[] = {
        {"without mask", [&](CGIBASE& d) { return d.TextureSet(1, 2, &tex, 77); }, true, kPrnGfxTexture,
         PRNBYTES().u8(1).u8(2).u32(4).u32(1).u32(4).u8(8).u8(0).u32(77).u32(4).bytes({1, 2, 3, 4})},
        {"with mask", [&](CGIBASE& d) { return d.TextureSetMasked(1, 2, 3, 4, &masked); }, true, kPrnGfxTextureMasked,
         PRNBYTES().u8(1).u8(2).u8(3).u8(4).u32(4).u32(1).u8(8).u8(0).u32(4).u32(4).bytes({1, 2, 3, 4}).bytes({0xF0, 0, 0, 0})},
        {"an empty texture resets nothing", [&](CGIBASE& d) { return d.TextureSet(1, 0, &empty, 0); }, false,
         kPrnGfxTexture, PRNBYTES().u8(1).u8(0).u32(0).u32(0).u32(0).u8(8).u8(0).u32(0).u32(0)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        (void)m_client.CloseJobFile(TRUE, nullptr, nullptr, nullptr);
        OpenJob();
        // These three calls give the set something to lose. Each leaves a record of its own, so
        // the texture's record is the fourth, index 3.
        ASSERT_EQ(m_pBase->ColorSetGradient(1, &grad), 0);
        ASSERT_EQ(m_pBase->PatternSet(1, &pattern), 0);
        ASSERT_EQ(m_pBase->ColorSetTran(1, 1, 50), 0);
        ASSERT_EQ(r.texture(*m_pBase), 0);
        const GIATTRSET& set = m_pBase->Attrs().aSet[1];
        // The left side is true only when all three are cleared, and comparing it with fResets
        // lets one check serve both kinds of row.
        EXPECT_EQ(set.bGradientKind == 0 && !set.fPattern && set.wTran == 0, r.fResets);
        const std::vector<PRNREADRECORD> recs = Records();
        ASSERT_EQ(recs.size(), 4u) << "the resets go to the base alone";
        EXPECT_EQ(recs[3].wType, r.wType);
        EXPECT_EQ(recs[3].payload, r.payload);
    }
}

// Follows picture textures all the way: the drawing calls write records, the texture records are
// compared byte by byte, and then the whole job is played onto a bitmap whose pixels are read.
TEST_F(PrnSpoolTest, PictureTexturesGoAsTheyPaintAndThePlayedJobFillsWithThem)
{
    OpenJob();
    // Tiled picture pixels through the picture palette, a fill bitmap, then the fill bitmap gone.
    const BYTE rgbt[8] = {255, 0, 0, 0, 0, 0, 255, 0};
    // Two entries of red, green, blue and a fourth byte: index 0 is red and index 1 is blue.
    ASSERT_EQ(m_pBase->ColorSetPaletteRgbt(0, rgbt, 2), 0);
    // The plain fill colour is green. It shows only in the last rectangle, when no texture covers
    // it any more.
    ASSERT_EQ(m_pBase->ColorSetRgbt(0, 255, 0, 0, 1, 0, 0), 0);
    const BYTE indices[4] = {0, 1, 0, 0};
    // A tile two pixels wide and one high, red then blue. Its record below holds 32-bit pixels
    // with blue first, so red appears as 0, 0, 255, 0.
    ASSERT_EQ(m_pBase->TextureCreateAndSet(2, 7, 2, 1, 4, 0, indices, nullptr, 0), 0);
    ASSERT_EQ(m_pBase->RectSqr(kGiShapeFill, 10, 10, 40, 40), 0);
    // 2 x 2 of 24 bits: red, blue over yellow, cyan.
    const BYTE rows24[16] = {0, 0, 255, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0};
    ASSERT_EQ(m_pBase->BitmapSet(3, 7, 0, 2, 2, 6, 0, rows24, 0, 0), 0);
    ASSERT_EQ(m_pBase->RectSqr(kGiShapeFill, 50, 50, 90, 90), 0);
    // Passing no bitmap takes the fill bitmap away, and the rectangle after it must come out in
    // the plain colour again.
    ASSERT_EQ(m_pBase->BitmapSet(3, 0, 0, 0, 0, 4, 0, nullptr, 0, 0), 0);
    ASSERT_EQ(m_pBase->RectSqr(kGiShapeFill, 0, 92, 10, 99), 0);
    const std::vector<PRNREADRECORD> recs = Records();
    // Holds pointers into recs, which is const and outlives them.
    std::vector<const PRNREADRECORD*> textures;
    for (const PRNREADRECORD& r : recs)
        if (r.wType == kPrnGfxTexture)
            textures.push_back(&r);
    ASSERT_EQ(textures.size(), 3u);
    EXPECT_EQ(textures[0]->payload, PRNBYTES().u8(0).u8(2).u32(2).u32(1).u32(8).u8(32).u8(0).u32(0).u32(8)
                                        .bytes({0, 0, 255, 0, 255, 0, 0, 0}).v)
        << "palette indices go as the colours they stand for";
    EXPECT_EQ(textures[1]->payload, PRNBYTES().u8(0).u8(3).u32(2).u32(2).u32(8).u8(24).u8(0).u32(kGiTextureFit).u32(16)
                                        .bytes(std::vector<BYTE>(rows24, rows24 + 16)).v)
        << "a fill bitmap is a texture stretched over the shape";
    EXPECT_EQ(textures[2]->payload, PRNBYTES().u8(0).u8(3).u32(0).u32(0).u32(0).u8(1).u8(0).u32(kGiTextureFit).u32(0).v)
        << "no bitmap is an empty texture";

    // The spool process plays the records onto the page.
    DibDc page(100, 100);
    // Grey is used by none of the shapes, so a pixel that was not painted can be told apart.
    page.Fill(0x808080);
    CSpoolGfx gfx;
    gfx.BindDC(page.hdc);
    // All records are played in order, not just the textures, because the colour and the
    // rectangles come from the others.
    for (const PRNREADRECORD& r : recs) {
        SCOPED_TRACE(r.wType);
        SPOOLIN in{r.payload.data(), r.payload.size()};
        EXPECT_TRUE(gfx.Play(r.wType, in));
    }
    // GDI may still hold drawing calls in its batch; they must be carried out before the bitmap's
    // memory is read directly.
    GdiFlush();
    // Columns 12, 13 and 14 give red, blue, red: the tile repeats every two pixels. The four
    // points near the corners of the 50 to 90 square show the stretched 2 x 2 bitmap, and 45, 45
    // lies between the shapes.
    const struct {
        int x, y;
        uint32_t colour;
    } at[] = {{12, 12, 0xFF0000}, {13, 12, 0x0000FF}, {14, 13, 0xFF0000}, {52, 52, 0xFF0000}, {88, 52, 0x0000FF},
              {52, 88, 0xFFFF00}, {88, 88, 0x00FFFF}, {5, 95, 0x00FF00}, {45, 45, 0x808080}};
    // Only the lower 24 bits are compared, as the top byte is not part of the colour.
    for (const auto& a : at)
        EXPECT_EQ(page.At(a.x, a.y) & 0xFFFFFF, a.colour) << a.x << ", " << a.y;
}

// Sets two refusals beside a call that looks much like them but is valid: a masked texture with no
// bitmap at all is a request to remove, and it is recorded.
TEST_F(PrnSpoolTest, ATextureTheInterfaceRefusesWritesNothingAndAnEmptyMaskedOneRemoves)
{
    OpenJob();
    const BYTE bits[16] = {};
    GIBITMAP noMask;
    noMask.cx = 2;
    noMask.cy = 2;
    noMask.bBitsPerPixel = 8;
    noMask.pBits = bits;
    // The bitmap is given but its mask is not, which this call refuses; without any bitmap it
    // would have been accepted.
    EXPECT_EQ(m_pBase->TextureSetMasked(0, 0, 0, 0, &noMask), kGiErrArgument);
    GIBITMAP huge = noMask;
    // Two rows of this width pass the pixel limit, while bits holds only 16 bytes. The refusal
    // must therefore come before the pixels are read.
    huge.cx = kGiTextureMaxPixels;
    EXPECT_EQ(m_pBase->TextureSet(0, 0, &huge, 0), kGiErrArgument);
    EXPECT_EQ(m_pBase->TextureSetMasked(1, 0, 0, 0, nullptr), 0);
    const std::vector<PRNREADRECORD> recs = Records();
    ASSERT_EQ(recs.size(), 1u) << "only the empty texture";
    EXPECT_EQ(recs[0].wType, kPrnGfxTextureMasked);
    EXPECT_EQ(recs[0].payload, PRNBYTES().u8(1).u8(0).u8(0).u8(0).u32(0).u32(0).u8(1).u8(0).u32(0).u32(0).v);
    // Played, it takes the set's texture away.
    CSpoolGfx gfx;
    const BYTE px[4] = {1, 2, 3, 4};
    GIBITMAP tex = noMask;
    tex.cx = 1;
    tex.cy = 1;
    tex.pBits = px;
    // The player's device gets a texture first; otherwise the null pointer checked at the end
    // would prove nothing.
    ASSERT_EQ(gfx.Device().TextureSet(1, 0, &tex, 0), 0);
    SPOOLIN in{recs[0].payload.data(), recs[0].payload.size()};
    EXPECT_TRUE(gfx.Play(recs[0].wType, in));
    EXPECT_EQ(gfx.Device().Attrs().aSet[1].pTexture, nullptr);
}

// The picture's transparent colour has no field in the record, so it has to arrive as a one-bit
// mask made from the pixels.
TEST_F(PrnSpoolTest, APicturesCreatedBitmapReachesTheJobWithTheMaskOfItsTransparentColour)
{
    OpenJob();
    const BYTE rgbt[8] = {255, 0, 0, 0, 255, 255, 255, 255};
    ASSERT_EQ(m_pBase->ColorSetPaletteRgbt(0, rgbt, 2), 0);
    const BYTE indices[4] = {0, 1, 0, 0};
    GIBITMAPOBJ* pObj = nullptr;
    // The transparent colour is passed as rgbt + 4, the second palette entry, which is white. The
    // bitmap is 2 x 1 pixels for a destination of 400 x 200, so it is not reduced.
    ASSERT_EQ(m_pBase->BitmapCreate(0, 0, 400, 200, 2, 1, 8, 0, indices, rgbt + 4, &pObj), 0);
    ASSERT_EQ(m_pBase->BitmapPut(pObj), 0);
    // Deleted before the job is read: the record has its own copy of the pixels, the palette and
    // the mask.
    m_pBase->BitmapDelete(pObj);
    const std::vector<PRNREADRECORD> recs = Records();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].wType, kPrnGfxBitmapPlaced);
    PRNPAYLOAD p(recs[0].payload);
    (void)p.Bytes(16);
    // Width 2, height 1 and one row, directly after the 16 bytes of the destination.
    EXPECT_EQ(p.Bytes(12), PRNBYTES().u32(2).u32(1).u32(1).v);
    (void)p.Bytes(1 + 4);
    EXPECT_EQ(p.Bytes(2), PRNBYTES().u16(2).v) << "the picture palette's two entries";
    EXPECT_EQ(p.Bytes(1), std::vector<BYTE>{1}) << "a mask follows";
    (void)p.Bytes(4 + 2 + 4 + 4 + 6);
    // The highest bit belongs to the first pixel, so 0x80 paints red and leaves out white; the
    // rest is padding to a row of four bytes.
    EXPECT_EQ(p.Bytes(4), (std::vector<BYTE>{0x80, 0, 0, 0})) << "the first pixel painted, the transparent one not";
    EXPECT_TRUE(p.AtEnd());
}

// The two sides count success differently: the client answers 1 for it and graphics calls answer
// 0. The client's 0 is a failure, and 6 and 259 share its general result.
TEST(PrnSpoolResult, ClientResultsMapToGraphicsResults)
{
    const struct {
        int nClient;
        int nGraphics;
    } rows[] = {{1, 0}, {0, 0x2010001}, {4, 0x2010002}, {256, 0x201000B}, {6, 0x2010001}, {259, 0x2010001}};
    for (const auto& r : rows)
        EXPECT_EQ(PrnGraphicsResult(r.nClient), r.nGraphics) << r.nClient;
}

// Once the job's file has failed, a state call normally stops before it reaches the base, so the
// base never gets ahead of the job. Some calls do not pass the failure on, and these are applied
// all the same.
TEST_F(PrnSpoolTest, AFailedRecordStopsAStateCallUnlessTheCallAnswersNothing)
{
    OpenJob();
    // 500 points need more than 4,000 bytes, well past the limit of 1,000 set below.
    std::vector<POINT> pts(500);
    {
        PRNFILELIMIT limit(1000);   // the first full write buffer no longer fits
        EXPECT_EQ(m_pBase->Polyline(kGiShapeOutline, pts.data(), int(pts.size())), kPrnGfxWriteFailed);
    }
    // The job's file stays failed: every later record fails too.
    EXPECT_EQ(m_pBase->TfmTranslate(5, 5), kPrnGfxWriteFailed);
    EXPECT_EQ(m_pBase->Apply(0, 0).x, 0) << "a failed state call is not applied";
    EXPECT_EQ(m_pBase->AttrsPush(), kPrnGfxWriteFailed);
    // The push did not happen in the base either, so the caller has nothing to pop after the
    // failure.
    EXPECT_EQ(m_pBase->AttrsDepth(), 0u);
    struct ROW {
        const char* name;
        std::function<int(CGIBASE&)> call;
    };
    // For these calls the record's result is dropped and the caller gets the base's answer. The
    // number in front of each name is its operation.
    const ROW ignoring[] = {
        {"19 AttrsSetCur", [](CGIBASE& d) { return d.AttrsSetCur(0, 1); }},
        {"33 ColorSet16Flag", [](CGIBASE& d) { return d.ColorSet16Flag(1); }},
        {"40 MixSet", [](CGIBASE& d) { return d.MixSet(0, 3); }},
        {"41 FillMethodSet", [](CGIBASE& d) { return d.FillMethodSet(BYTE(0), BYTE(1)); }},
        {"45 LineSetEnds", [](CGIBASE& d) { return d.LineSetEnds(0, 1, 1); }},
        {"46 LineSetArrowScale", [](CGIBASE& d) { return d.LineSetArrowScale(2.0); }},
        {"47 LineSetJoin", [](CGIBASE& d) { return d.LineSetJoin(0, 2); }},
        {"50 PenSetAngle", [](CGIBASE& d) { return d.PenSetAngle(0, 15.0f); }},
    };
    for (const ROW& r : ignoring) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.call(*m_pBase), 0) << "the base's own answer";
    }
    // The checks from here on show that the calls above really changed the base, although their
    // records were lost.
    EXPECT_EQ(m_pBase->Attrs().abCur[0], 1);
    EXPECT_EQ(m_pBase->Attrs().aSet[0].bMix, 3);
    EXPECT_EQ(m_pBase->Attrs().dArrowScale, 2.0);
    EXPECT_EQ(m_pBase->Attrs().aSet[0].fPenAngle, 15.0f);
    // The close still reports the failure, so a job in which only such calls lost their records
    // does not pass for a complete one.
    EXPECT_EQ(m_client.CloseJobFile(FALSE, nullptr, nullptr, nullptr), kPrnJobWriteFailed);
}

// A value too wide for its field is an error, because cutting it would put a wrong but readable
// record in the job.
TEST_F(PrnSpoolTest, ValuesARecordCannotHoldAreRefusedNotCut)
{
    OpenJob();
    // Cut to 16 bits this would become 70,000 - 65,536 = 4,464, a valid but different dash length.
    const LONG tooLong[1] = {70000};
    EXPECT_EQ(m_pBase->LineSetStyle(tooLong, 1, kGiSlotShapeOutline), kPrnGfxWriteFailed) << "a 16-bit dash";
    // The refusal comes before the base is touched, so the line style stays as it was.
    EXPECT_EQ(m_pBase->Attrs().aSet[kGiSlotShapeOutline].cDashes, 0);
    std::vector<BYTE> palette(size_t(30000) * 3);
    const BYTE pixel[4] = {};
    GIBITMAP bmp;
    bmp.cx = 1;
    bmp.cy = 1;
    bmp.bBitsPerPixel = 8;
    bmp.pBits = pixel;
    bmp.pPalette = palette.data();
    // Cut to 16 bits, the 90,000 bytes would be recorded as 24,464.
    bmp.cPalette = 30000;   // 90,000 palette bytes, past the 16-bit field
    const RECT rc{0, 0, 1, 1};
    EXPECT_EQ(m_pBase->BitmapDraw(&rc, &bmp, 1, 0), kPrnGfxWriteFailed);
    EXPECT_EQ(m_pBase->ColorSetDIX(2, 0, palette.data()), kGiErrArgument);
    // None of the three refused calls has left even the beginning of a record.
    EXPECT_TRUE(Records().empty());
}

}  // namespace
