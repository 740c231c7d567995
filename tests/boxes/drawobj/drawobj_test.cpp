// drawobj_test.cpp: the drawing object of a box: its kind table, defaults and stored override
// form, its commands on the box under edit, the regenerated QMG2 picture that becomes the box's
// image (read back through the renderer), the reading of a stored shape back with its refusals of
// damaged packets, the fitting of box and shape, and the transform clean-up.
#include "boxes/edit/boxedit.h"

#include "boxes/content/image/imagecontent.h"
#include "boxes/drawobj/drawobj.h"
#include "boxes/groups/groups.h"
#include "boxes/layout/coderecord.h"
#include "boxes/layerseams.h"
#include "boxes/families/families.h"
#include "boxes/qmg2/qmg2render.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/pfxcontext.h"
#include "engine/textpackets.h"
#include "graphics/drawtoolseams.h"
#include "platform/maker/shapekit/shape.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Types 85 to 282 are library shapes and map to kind 85, with one hole: 127 maps to itself. The
// rows stand on both sides of each edge: 84 and 283 fall back to 127, 126 and 128 still give 85.
// Negative types fall back as well.
TEST(DrawObjKinds, TheKindTableMapsEveryCreateType)
{
    struct Case {
        LONG lType;
        BYTE bKind;
    };
    const Case cases[] = {
        {0, 155}, {1, 127}, {2, 106}, {3, 109}, {4, 167}, {5, 192}, {6, 106}, {7, 166}, {8, 165}, {9, 127},
        {84, 127}, {85, 85}, {126, 85}, {127, 127}, {128, 85}, {282, 85}, {283, 127}, {-1, 127},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawObjKindFromType(c.lType), c.bKind) << c.lType;
}

TEST(DrawObjRecord, ResetGivesTheDefaults)
{
    DRAWOBJATTR r;
    // The record is dirtied first, so that the checks below prove the reset overwrites old values
    // and empties the point list.
    r.wLineWidth = 99;
    r.points = {{1, 2}};
    DrawObjReset(&r);
    // The mask is not zero after a reset; bit 0x0008, the shape data group, is one of those
    // already set.
    EXPECT_EQ(r.wMask, 0x8228);
    EXPECT_EQ(r.bKind, 127);
    EXPECT_EQ(r.wLineWidth, 12);
    EXPECT_EQ(r.fill.bChange, 0xC0);
    ASSERT_NE(r.fill.pStyle, nullptr);
    EXPECT_EQ(std::vector<BYTE>(r.fill.pStyle->abBack, r.fill.pStyle->abBack + 4), (std::vector<BYTE>{0, 158, 158, 0}));
    EXPECT_EQ(r.wShadowX, 120);
    EXPECT_EQ(r.wShadowY, 120);
    EXPECT_EQ(std::vector<BYTE>(r.abShadowColor, r.abShadowColor + 4), (std::vector<BYTE>{128, 128, 128, 0}));
    // The default areas fit together: 1140 inside plus 30 on both sides makes 1200 outside, and
    // the origin of -30 is that margin.
    EXPECT_EQ(r.awInner[0], 1140);
    EXPECT_EQ(r.anOrigin[1], -30);
    EXPECT_EQ(r.awOuter[0], 1200);
    EXPECT_TRUE(r.points.empty());
    EXPECT_EQ(r.pShape, nullptr);
}

// Gives the stored override form of a record: a u16 length that counts the bytes after it, the u16
// group mask, then the groups named by the mask.
std::vector<BYTE> Written(const DRAWOBJATTR& r)
{
    BOXWRITER w;
    DrawObjWriteOverrides(r, w);
    return w.bytes;
}

// Reads stored bytes over a freshly reset record, so a group that is not in the bytes shows what
// the reader leaves there. pcLeft may be null; otherwise it gets the count of unread bytes, which
// is 0 when the reader stops exactly at the end of the section.
DRAWOBJATTR ReadBack(const std::vector<BYTE>& bytes, size_t* pcLeft = nullptr)
{
    DRAWOBJATTR r;
    DrawObjReset(&r);
    // 77 is neither the default of 12 nor a width that a test writes, so a width the reader failed
    // to set would be noticed.
    r.wLineWidth = 77;   // a width from before the read
    BOXREADER rd{bytes.data(), bytes.data() + bytes.size()};
    DrawObjReadOverrides(&r, rd);
    if (pcLeft != nullptr)
        *pcLeft = rd.Left();
    return r;
}

TEST(DrawObjRecord, EveryGroupRoundTripsThroughTheOverrideForm)
{
    DRAWOBJATTR r;
    DrawObjReset(&r);
    // The bits left out are 0x0080, 0x0010, 0x0002 and 0x0001; those that a reset sets are all
    // included.
    r.wMask = 0xFF6C;   // every group
    r.bKind = 6;
    // Negative values here and in the points and the origin would come back wrong if the reader
    // widened them without their sign.
    r.lCreateValue = -5;
    r.points = {{10, 20}, {-30, 40}, {500, 600}};
    r.fill.bChange = 0x80;
    r.fill.pStyle->abFore[0] = 11;
    r.bArrowHead = 3;
    r.bArrowTail = 4;
    // 45 << 16 is 0x2D0000, whose low word is 0, so storing just 16 bits would lose the angle.
    r.lRotation = 45 << 16;
    r.wLineWidth = 40;
    r.bLineStyle = 7;
    r.abLineColor[2] = 200;
    r.lExtra = 0x12345678;
    r.bShadowLocation = 3;
    r.wShadowX = 50;
    r.wShadowY = 60;
    r.abShadowColor[0] = 9;
    r.awInner[0] = 900;
    r.anOrigin[0] = -12;
    r.awOuter[1] = 1500;
    r.wShapeFlags = 0x8005;
    // Starts at 1 so that the 0 expected below must have been stored by the read.
    size_t cLeft = 1;
    const DRAWOBJATTR b = ReadBack(Written(r), &cLeft);
    EXPECT_EQ(cLeft, 0u);
    EXPECT_EQ(b.wMask, r.wMask);
    EXPECT_EQ(b.bKind, 6);
    EXPECT_EQ(b.lCreateValue, -5);
    ASSERT_EQ(b.points.size(), 3u);
    EXPECT_EQ(b.points[1].x, -30);
    EXPECT_EQ(b.points[2].y, 600);
    ASSERT_NE(b.fill.pStyle, nullptr);
    EXPECT_EQ(b.fill.pStyle->abFore[0], 11);
    EXPECT_EQ(b.bArrowHead, 3);
    EXPECT_EQ(b.bArrowTail, 4);
    EXPECT_EQ(b.lRotation, 45 << 16);
    EXPECT_EQ(b.wLineWidth, 40);
    EXPECT_EQ(b.bLineStyle, 7);
    EXPECT_EQ(b.abLineColor[2], 200);
    EXPECT_EQ(b.lExtra, 0x12345678);
    EXPECT_EQ(b.bShadowLocation, 3);
    EXPECT_EQ(b.wShadowX, 50);
    EXPECT_EQ(b.wShadowY, 60);
    EXPECT_EQ(b.abShadowColor[0], 9);
    EXPECT_EQ(b.awInner[0], 900);
    EXPECT_EQ(b.anOrigin[0], -12);
    EXPECT_EQ(b.awOuter[1], 1500);
    EXPECT_EQ(b.wShapeFlags, 0x8005);
    // The shape data group is in the mask, yet nothing comes back for it, since the writer puts
    // out its section empty.
    EXPECT_TRUE(b.shapeData.empty());
}

TEST(DrawObjRecord, TheShapeDataSectionIsWrittenEmptyAndReadInItsFullForm)
{
    DRAWOBJATTR r;
    DrawObjReset(&r);
    r.wMask = kDrawObjGroupShapeData;
    // The type 66 does not appear in the bytes expected below: the writer leaves the type out, and
    // a reader of this form gets type 0.
    r.wShapeType = 66;
    // Section length 6: the mask, then u16 2 and u16 0.
    EXPECT_EQ(Written(r), (std::vector<BYTE>{6, 0, 0x08, 0x00, 2, 0, 0, 0}));
    struct Case {
        const char* name;
        std::vector<BYTE> sub;   // the sub-section after its size word
        WORD wType;
        WORD cAdjust;
        size_t cbData;
    };
    // Each sub-section starts with a little-endian flag word that tells what follows. With 0xC000
    // it is the type 66, a count of 2 and the values 5 and 6. With 0x0800 it is twelve bytes, with
    // 0x1000 a count and then entries of twelve bytes each. The kept data is two bytes longer than
    // those payloads: 14 for twelve bytes, 26 for two entries.
    const Case cases[] = {
        {"nothing", {}, 0, 0, 0},
        {"flags only", {0x00, 0x00}, 0, 0, 0},
        {"type and two adjust values", {0x00, 0xC0, 66, 0, 2, 0, 5, 0, 6, 0}, 66, 2, 0},
        {"twelve bytes of data", {0x00, 0x08, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0, 0, 14},
        {"data cut short leaves none", {0x00, 0x04, 1, 2, 3}, 0, 0, 0},
        {"two entries of twelve", std::vector<BYTE>{0x00, 0x10, 2, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> sub = c.sub;
        size_t cbData = c.cbData;
        // This row holds just the flags and the count of 2; its 2 * 12 = 24 bytes of entries are
        // added here, and the expected size replaces the 0 in the row.
        if (std::string(c.name) == "two entries of twelve") {
            sub.insert(sub.end(), 24, 7);
            cbData = 2 + 24;
        }
        // Wraps the sub-section as the stored form does: mask 0x0008, sub-section size, contents,
        // and in front the length of all that. The row "flags only" gives 6, 0, 8, 0, 2, 0, 0, 0,
        // the same bytes the writer produced above.
        std::vector<BYTE> section{0x08, 0x00, BYTE(sub.size()), BYTE(sub.size() >> 8)};
        section.insert(section.end(), sub.begin(), sub.end());
        std::vector<BYTE> bytes{BYTE(section.size()), BYTE(section.size() >> 8)};
        bytes.insert(bytes.end(), section.begin(), section.end());
        size_t cLeft = 1;
        const DRAWOBJATTR b = ReadBack(bytes, &cLeft);
        // The whole section is consumed in every row, the cut one too, so that whatever is stored
        // after it would be read from its right start.
        EXPECT_EQ(cLeft, 0u);
        EXPECT_EQ(b.wShapeType, c.wType);
        EXPECT_EQ(b.cAdjust, c.cAdjust);
        EXPECT_EQ(b.shapeData.size(), cbData);
        // Without the line group the width is 12, whatever it was.
        EXPECT_EQ(b.wLineWidth, 12);
        // The shadow group is not in these bytes, and its offsets still hold the default from the
        // reset.
        EXPECT_EQ(b.wShadowX, 120);
    }
}

TEST(DrawObjRecord, APointCountPastItsBytesIsDamage)
{
    // Length 6, mask 0x2000 for the points, then a count of 0x7FFF = 32767 with two bytes behind
    // it. The reader has to check the count against what is left before it takes any points.
    const std::vector<BYTE> bytes{6, 0, 0x00, 0x20, 0xFF, 0x7F, 1, 2};
    EXPECT_THROW((void)ReadBack(bytes), CQuillmarkException);
}

TEST(DrawObjTransform, SnapsWithinTheirTolerances)
{
    struct Case {
        CTFMMATRIX m;
        int nIdentity;
        int nTranslation;
    };
    // The members are the flags, the four scale and shear terms, then the two translations. A
    // deviation of 0.0000005 snaps and one of 0.000001 does not. The two snaps judge separate
    // members: the fourth row is an identity although its translation is too large, the second and
    // third are the reverse.
    const Case cases[] = {
        {{0, 1.0000005, 0, 0, 0.9999995, 0.0000005, -0.0000005}, 1, 1},
        {{0, 1.000001, 0, 0, 1, 0, 0}, 0, 1},
        {{0, 1, 0.000001, 0, 1, 0, 0}, 0, 1},
        {{0, 1, 0, 0, 1, 0.000001, 0}, 1, 0},
        {{0, 2, 0, 0, 1, 5, 5}, 0, 0},
    };
    for (const Case& c : cases) {
        CTFMMATRIX a = c.m;
        EXPECT_EQ(TfmSnapIdentity(&a), c.nIdentity);
        if (c.nIdentity == 1) {
            EXPECT_EQ(a.eM11, 1.0);
            EXPECT_EQ(a.eM12, 0.0);
            EXPECT_EQ(a.dwFlags & (kTfmUnitScale | kTfmNoShear), kTfmUnitScale | kTfmNoShear);
        } else {
            // A matrix out of tolerance is left as it was, not partly snapped.
            EXPECT_EQ(a.eM11, c.m.eM11);
        }
        // Starts again from the row's matrix, because the identity snap may have rewritten its own
        // copy.
        CTFMMATRIX t = c.m;
        EXPECT_EQ(TfmSnapTranslation(&t), c.nTranslation);
        if (c.nTranslation == 1) {
            EXPECT_EQ(t.eDx, 0.0);
            EXPECT_EQ(t.dwFlags & kTfmNoTranslate, kTfmNoTranslate);
        }
    }
}

// ---- The box under edit ----

class DrawObject : public BoxEditTest {
protected:
    // Puts box 2 under edit with a known size of 2400 by 1200 and clears the drawing tool's state
    // first, so that no tool type or pending shape is carried over from another test.
    void SetUp() override
    {
        BoxEditTest::SetUp();
        g_gfxToolSeams = GFXTOOLSEAMS{};
        // The readers are bound only when nothing is bound yet; m_fBound remembers that, so
        // TearDown undoes just the binding made here.
        if (PfxBoundArea() == nullptr) {
            PfxBindCacheReaders(m_pArea);
            m_fBound = true;
        }
        Document(0);
        ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
        m_pBox = BoxCurrent();
        ASSERT_NE(m_pBox, nullptr);
        m_pBox->working.position.wWidth = 2400;
        m_pBox->working.position.wHeight = 1200;
    }
    void TearDown() override
    {
        // A pending shape that no object took over is still owned by the seams and has to be freed
        // before the reset below drops its pointer. After a takeover the pointer is null and the
        // delete does nothing.
        delete g_gfxToolSeams.pPending;
        g_gfxToolSeams = GFXTOOLSEAMS{};
        if (m_fBound)
            PfxBindCacheReaders(nullptr);
        BoxEditTest::TearDown();
    }
    int SendToken(CQMToken* pTok) { return BoxExecuteCommand(pTok); }
    // Creates the drawing object through the command. For types from 85 up the tool's own type is
    // set beforehand to the same number; lower types leave it as it was.
    int Create(LONG lType)
    {
        if (lType >= 85)
            g_gfxToolSeams.wToolType = WORD(lType);
        return Send(kCmdObjectImageCreate, {lType});
    }
    // A reference to the live record, so tests see what a command changed and can also spoil the
    // record by hand.
    DRAWOBJATTR& Rec() { return m_pBox->working.drawObject; }
    // Asks whether a command would be accepted, without running it: 0 is yes, 1 is a refusal. An
    // empty list makes a token with no parameters.
    int Valid(WORD wNumber, std::initializer_list<LONG> params)
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return BoxCommandValid(m_pBox->working, tok);
    }
    // The image packet's embedded picture, drawn through the renderer on a recording device:
    // the shape calls.
    std::vector<std::string> DrawnShapes()
    {
        // Stays empty when there is no image, no packet, no embedded child or no file to open, so
        // a test that expects shapes has to check the count before it looks at an entry.
        std::vector<std::string> out;
        const IMAGECONTENT* pImage = m_pBox->working.content.pImage;
        if (pImage == nullptr || pImage->wImageId == 0)
            return out;
        // The picture is not in the image packet itself but in its child under key 1.
        const WORD wChild = PfxChildByKey(m_pArea, pImage->wImageId, 1);
        if (wChild == 0)
            return out;
        WFILE* pFile = openPrefixAsSubfile(m_pArea, wChild, 0, -1);
        if (pFile == nullptr)
            return out;
        CGIBASE dev{kGiDisplayDevice};
        dev.SetRecording(true);
        EXPECT_EQ(BoxQmg2DrawFile(pFile, &dev, nullptr, 0, nullptr), 0);
        (void)wclose(pFile);
        // Keeps just the log entries that begin with one of the four shape calls, in drawing
        // order; pens, brushes and other state calls are dropped.
        for (const std::string& s : dev.CallLog())
            for (const char* n : {"Polyline(", "RectRnd(", "Arc(", "RectSqr("})
                if (s.rfind(n, 0) == 0)
                    out.push_back(s);
        return out;
    }
    // The stored bytes of the embedded picture, for checks on the format itself rather than on
    // what it draws.
    std::vector<BYTE> PictureBytes()
    {
        const IMAGECONTENT* pImage = m_pBox->working.content.pImage;
        if (pImage == nullptr)
            return {};
        const WORD wChild = PfxChildByKey(m_pArea, pImage->wImageId, 1);
        // A negative size would turn into a huge unsigned one, so it is raised to 0 and gives an
        // empty vector.
        std::vector<BYTE> b(size_t(std::max<LONG>(getPrefixSize(m_pArea, wChild), 0)));
        if (!b.empty())
            (void)readPrefixData(m_pArea, wChild, 0, b.data(), LONG(b.size()));
        return b;
    }

    // Belongs to the box lists and is not freed here. After BoxListsFree the old pointer is dead,
    // and a test has to take up the box again and store it here before it uses Rec, DrawnShapes or
    // PictureBytes.
    BOXINST* m_pBox = nullptr;
    bool m_fBound = false;
};

TEST_F(DrawObject, ARegeneratedPictureReadsBackAsItsShapeForEveryKind)
{
    struct Row {
        const char* name;
        LONG lType;
        const char* shape;     // the call the shape's record draws
        WORD wShapeType;       // the type the record keeps
        BYTE bKind;            // the kind after regeneration
    };
    // A library type is 85 plus the shape's number, so the callout is 85 + 172 = 257. The line
    // ends with kind 3 while the other library shapes keep 85. All rows run on the same box, so
    // each object replaces the one before it.
    const Row rows[] = {
        {"a plain object becomes a rectangle", 0, "RectRnd(", kSkTypeRectangle, 155},
        {"a library rectangle", 85 + kSkTypeRectangle, "RectRnd(", 0, 85},
        {"a library ellipse", 85 + kSkTypeEllipse, "Arc(", 0, 85},
        {"a library rounded rectangle", 85 + kSkTypeRoundRect, "RectRnd(", 0, 85},
        {"a library line", 85 + kSkTypeLine, "Polyline(", 0, 3},
        {"a callout", 85 + 172, "RectRnd(", 0, 85},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(Create(row.lType), 0);
        EXPECT_EQ(m_pBox->working.content.bType, kBoxCtImage);
        ASSERT_NE(m_pBox->working.content.pImage, nullptr);
        ASSERT_NE(Rec().pShape, nullptr);
        EXPECT_EQ(Rec().bKind, row.bKind);
        // A 0 in the row means that the kept type is not checked.
        if (row.wShapeType != 0) {
            EXPECT_EQ(Rec().wShapeType, row.wShapeType);
        }
        // The prologue: header with the first record at 26, product 1, kind 22, version 2.0,
        // then 3 and nine zero bytes, and the start record of class 4.
        const std::vector<BYTE> b = PictureBytes();
        ASSERT_GT(b.size(), 26u);
        EXPECT_EQ(std::vector<BYTE>(b.begin(), b.begin() + 16),
                  (std::vector<BYTE>{0xFF, 'Q', 'M', 'C', 26, 0, 0, 0, 1, 22, 2, 0, 0, 0, 0, 0}));
        EXPECT_EQ(std::vector<BYTE>(b.begin() + 16, b.begin() + 26), (std::vector<BYTE>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(std::vector<BYTE>(b.begin() + 26, b.begin() + 30), (std::vector<BYTE>{4, 1, 3, 23}));
        // The end record closes the picture.
        EXPECT_EQ(std::vector<BYTE>(b.end() - 4, b.end()), (std::vector<BYTE>{4, 2, 0, 0}));
        // One call and no more: these objects have no shadow, which would be drawn as a second
        // shape.
        const std::vector<std::string> drawn = DrawnShapes();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].rfind(row.shape, 0), 0u) << drawn[0];
    }
}

TEST_F(DrawObject, TypeOneMakesNoObjectAndRefusesTheObjectCommands)
{
    // The command itself succeeds, but kind 127 counts as no drawing object: creating one is still
    // allowed, while the commands that change one are refused.
    ASSERT_EQ(Create(1), 0);
    EXPECT_EQ(Rec().bKind, 127);
    EXPECT_EQ(Valid(kCmdObjectImageCreate, {0}), 0);
    for (WORD n : {kCmdObjectImageArrow, kCmdObjectImageLineStyle, kCmdObjectImageLineThickness,
                   kCmdObjectImagePolyline, kCmdFillColors, kCmdObjectImageDropShadow})
        EXPECT_EQ(Valid(n, {}), 1) << n;
    // With a real object in the same box the answers turn round; what is still refused below is
    // refused for its parameters.
    ASSERT_EQ(Create(0), 0);
    for (WORD n : {kCmdObjectImageArrow, kCmdObjectImageLineStyle, kCmdFillColors})
        EXPECT_EQ(Valid(n, {}), 0) << n;
    EXPECT_EQ(Valid(kCmdObjectImageDropShadow, {5}), 1) << "a location past 4";
    EXPECT_EQ(Valid(kCmdObjectImageRotation, {}), 1) << "the rotation needs its one number";
}

TEST_F(DrawObject, LineStyleOffClearsTheLineOnlyOnAShapeThatCanTakeOne)
{
    // Style 127 means no line. The live shape loses its line in every row, but the record gives up
    // its line group only when the shape is filled and is not itself a line.
    struct Row {
        const char* name;
        LONG lType;
        BOOL fFill;
        WORD wLineAfter;
    };
    const Row rows[] = {
        {"a filled rectangle", 85 + kSkTypeRectangle, TRUE, 0},
        {"an unfilled rectangle keeps its line group", 85 + kSkTypeRectangle, FALSE, kDrawObjGroupLine},
        {"a line keeps its line group", 85 + kSkTypeLine, TRUE, kDrawObjGroupLine},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(Create(row.lType), 0);
        ASSERT_NE(Rec().pShape, nullptr);
        // Set on the live shape directly, so the command finds the fill state of the row.
        Rec().pShape->SetFillOn(row.fFill);
        ASSERT_EQ(Send(kCmdObjectImageLineStyle, {127}), 0);
        EXPECT_EQ(Rec().wMask & kDrawObjGroupLine, row.wLineAfter);
        ASSERT_NE(Rec().pShape, nullptr);
        EXPECT_FALSE(Rec().pShape->LineOn()) << "the line is off in every case";
    }
    // A style 0 to 15 switches it on again; a style past 15 changes nothing.
    ASSERT_EQ(Send(kCmdObjectImageLineStyle, {4}), 0);
    // The box still holds the line from the last row, so this switches on a line that was off.
    EXPECT_TRUE(Rec().pShape->LineOn());
    EXPECT_EQ(Rec().bLineStyle, 4);
    // A style out of range is ignored without an error: the command still answers 0.
    ASSERT_EQ(Send(kCmdObjectImageLineStyle, {16}), 0);
    EXPECT_EQ(Rec().bLineStyle, 4);
}

TEST_F(DrawObject, ADropShadowWithALocationOnlyKeepsItsSizesAndColour)
{
    ASSERT_EQ(Create(85 + kSkTypeRectangle), 0);
    // Location 3, offsets 200 and 100, and the colour bytes from the fifth parameter on: 10, 20,
    // 30, 0.
    ASSERT_EQ(Send(kCmdObjectImageDropShadow, {3, 200, 100, 0, 10, 20, 30, 0}), 0);
    EXPECT_EQ(Rec().wShadowX, 200);
    EXPECT_EQ(Rec().wShadowY, 100);
    EXPECT_EQ(Rec().abShadowColor[1], 20);
    // The border's shadow command reaches the drawing object too. With the location as its one
    // parameter, it must leave offsets and colour as they were.
    ASSERT_EQ(Send(kCmdBorderDropShadow, {1}), 0);
    EXPECT_EQ(Rec().bShadowLocation, 1);
    EXPECT_EQ(Rec().wMask & kDrawObjGroupShadow, kDrawObjGroupShadow);
    EXPECT_EQ(Rec().wShadowX, 200);
    EXPECT_EQ(Rec().wShadowY, 100);
    EXPECT_EQ(Rec().abShadowColor[1], 20);
    // Pushed into the shape: upper left is up and to the left.
    ASSERT_NE(Rec().pShape, nullptr);
    EXPECT_TRUE(Rec().pShape->ShadowOn());
    // The record keeps sizes without a sign and the location gives the direction: location 1 turns
    // 200 and 100 into x = -200 and y = 100, with y growing upward.
    EXPECT_EQ(Rec().pShape->Properties().m_shadow.x, -200);
    EXPECT_EQ(Rec().pShape->Properties().m_shadow.y, 100);
    // The picture now draws the shadow and then the shape.
    EXPECT_EQ(DrawnShapes().size(), 2u);
    // Location 0 removes the shadow from both the record and the shape.
    ASSERT_EQ(Send(kCmdBorderDropShadow, {0}), 0);
    EXPECT_EQ(Rec().wMask & kDrawObjGroupShadow, 0);
    EXPECT_FALSE(Rec().pShape->ShadowOn());
}

TEST_F(DrawObject, CommandsWithoutALiveShapeChangeOnlyTheRecord)
{
    ASSERT_EQ(Create(0), 0);
    Rec().pShape.reset();
    CQMToken tok(kCmdObjectImageArrow);
    (void)tok.SetParamCount(2);
    (void)tok.SetParamInteger(0, 5);
    (void)tok.SetParamInteger(1, 6);
    // Without a shape the regeneration makes one from the record, so the arrows reach it.
    Rec().wShapeType = 0;
    (void)DrawObjApplyCommand(&m_pBox->working, &tok);
    EXPECT_EQ(Rec().bArrowHead, 5);
    EXPECT_EQ(Rec().bArrowTail, 6);
    // The arrow command sets the line group along with its own, so both bits are expected.
    EXPECT_EQ(Rec().wMask & (kDrawObjGroupArrows | kDrawObjGroupLine), kDrawObjGroupArrows | kDrawObjGroupLine);
    ASSERT_NE(Rec().pShape, nullptr);
    EXPECT_EQ(Rec().pShape->Properties().m_line.bHead, 5);
}

TEST_F(DrawObject, WithoutALiveShapeKindsChooseTheirLibraryType)
{
    // Kind 127 with shape type 0: a rectangle, whose type the record keeps.
    ASSERT_EQ(Create(1), 0);
    Rec().pShape.reset();
    // With type 0 and no live shape there is nothing to go by but the kind.
    Rec().wShapeType = 0;
    EXPECT_NE(BoxRegenerateShapeGraphic(&Rec(), FALSE), 0);
    ASSERT_NE(Rec().pShape, nullptr);
    EXPECT_EQ(Rec().pShape->Type(), kSkTypeRectangle);
    EXPECT_EQ(Rec().wShapeType, kSkTypeRectangle);
    // A point list (kind 6): a polyline that gets the record's points.
    Rec().pShape.reset();
    // Cleared again because the regeneration above stored the rectangle's type here, and a stored
    // type could be used in place of the kind.
    Rec().wShapeType = 0;
    Rec().bKind = kDrawObjKindPoints;
    Rec().wMask |= kDrawObjGroupPoints;
    Rec().points = {{0, 0}, {100, 300}, {200, 0}};
    EXPECT_NE(BoxRegenerateShapeGraphic(&Rec(), FALSE), 0);
    ASSERT_NE(Rec().pShape, nullptr);
    EXPECT_EQ(Rec().pShape->Type(), kSkTypePolyline);
    std::vector<POINT> pts;
    ASSERT_EQ(Rec().pShape->GetPointList(&pts), 1);
    EXPECT_EQ(pts.size(), 3u);
    // The kind stays 6, so the record still says that its shape comes from the point list.
    EXPECT_EQ(Rec().bKind, kDrawObjKindPoints);
    EXPECT_EQ(m_pBox->working.wOverride & kBoxOvDrawObject, kBoxOvDrawObject) << "a point list keeps its record";
    const std::vector<std::string> drawn = DrawnShapes();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rfind("Polyline(", 0), 0u);
}

TEST_F(DrawObject, AShapeTheLibraryCannotMakeGivesAPictureOfThePrologueOnly)
{
    ASSERT_EQ(Create(0), 0);
    Rec().pShape.reset();
    Rec().wShapeType = 300;   // above 85, so it is kept, and no type of the library
    // The answer is not 0 even though no shape could be made: a picture is still written.
    EXPECT_NE(BoxRegenerateShapeGraphic(&Rec(), FALSE), 0);
    EXPECT_EQ(Rec().pShape, nullptr);
    const std::vector<BYTE> b = PictureBytes();
    // Header (26), start record (4 + 23) with its three brush records (6, 9, 8), end record (4).
    EXPECT_EQ(b.size(), 26u + 27 + 6 + 9 + 8 + 4);
    EXPECT_TRUE(DrawnShapes().empty());
}

TEST_F(DrawObject, APendingShapeIsTakenOverByTheNewObject)
{
    const CRect rc(0, 0, 500, 500);
    // The seams own this raw pointer until an object is created, which then has to clear it, or
    // the shape would be freed twice.
    g_gfxToolSeams.pPending = CreateShape(kSkTypeEllipse, &rc, nullptr, nullptr, nullptr, nullptr);
    CShape* pPending = g_gfxToolSeams.pPending;
    ASSERT_EQ(Create(0), 0);
    EXPECT_EQ(g_gfxToolSeams.pPending, nullptr);
    // The very same shape, not a copy. The plain type 0 asks for no particular shape, so the
    // pending ellipse is used and not the default rectangle.
    EXPECT_EQ(Rec().pShape.get(), pPending);
    EXPECT_EQ(DrawnShapes().size(), 1u);
}

TEST_F(DrawObject, ANarrowBoxKeepsItsWholeWidthAsTheDrawingArea)
{
    // The inner size is the box less 60, but a box of 60 or less keeps its full size: 61 gives 1,
    // while 60 gives 60 and 10 gives 10. The outer size is the box plus 30 in any case.
    ASSERT_EQ(Create(0), 0);
    ASSERT_EQ(BoxCurrent(), m_pBox);
    struct Row {
        WORD w, h;
        WORD wInner, hInner;
    };
    for (const Row& r : {Row{60, 61, 60, 1}, Row{2400, 1200, 2340, 1140}, Row{10, 100, 10, 40}}) {
        // The fit takes no argument and works on the current box, so the new size is written into
        // that box's position first.
        m_pBox->working.position.wWidth = r.w;
        m_pBox->working.position.wHeight = r.h;
        DrawObjFitShapeToBox();
        EXPECT_EQ(Rec().awInner[0], r.wInner) << r.w;
        EXPECT_EQ(Rec().awInner[1], r.hInner) << r.h;
        EXPECT_EQ(Rec().awOuter[0], r.w + 30);
        EXPECT_EQ(Rec().anOrigin[0], -30);
    }
}

TEST_F(DrawObject, FittingTheBoxToTheShapeMovesOnlyWhatDiffers)
{
    ASSERT_EQ(Create(85 + kSkTypeRectangle), 0);
    CShape* s = Rec().pShape.get();
    ASSERT_NE(s, nullptr);
    BOXPOSITIONATTR& pos = m_pBox->working.position;
    pos.wHorzOffset = 1000;
    pos.wVertOffset = 2000;
    // Bounds at (0, 0) of the box's size: nothing is translated or sent.
    pos.wWidth = 600;
    pos.wHeight = 300;
    s->SetBounds(RECT{0, 0, 600, 300});
    DrawObjFitBoxToShape(m_pBox);
    RECT rc;
    s->GetBounds(&rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(pos.wWidth, 600);
    EXPECT_EQ(pos.wHorzOffset, 1000);
    // 600 + 30: the outer area is set even when nothing had to move.
    EXPECT_EQ(Rec().awOuter[0], 630);
    // Bounds moved and grown: the shape goes back to (0, 0), the box takes its size and place.
    s->SetBounds(RECT{100, 50, 900, 450});
    DrawObjFitBoxToShape(m_pBox);
    s->GetBounds(&rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    // The width is 900 - 100 = 800 and the height 450 - 50 = 400, so the outer area below becomes
    // 830 by 430.
    EXPECT_EQ(rc.right, 800);
    EXPECT_EQ(Rec().awOuter[0], 830);
    EXPECT_EQ(Rec().awOuter[1], 430);
    EXPECT_EQ(Rec().anOrigin[0], -30);
}

TEST_F(DrawObject, AStoredShapeReadsBackIntoTheRecord)
{
    ASSERT_EQ(Create(85 + kSkTypeEllipse), 0);
    ASSERT_EQ(Send(kCmdObjectImageLineThickness, {48}), 0);
    ASSERT_EQ(Send(kCmdObjectImageLineColor, {0x00332211}), 0);
    ASSERT_EQ(Send(kCmdObjectImageDropShadow, {4, 90, 70}), 0);
    // The live shape is dropped and the record spoiled, so the values checked below can only have
    // come from the stored picture.
    Rec().pShape.reset();
    Rec().wLineWidth = 1;
    Rec().wMask = 0;
    ASSERT_EQ(DrawObjReadShape(m_pBox), 1);
    ASSERT_NE(Rec().pShape, nullptr);
    EXPECT_EQ(Rec().pShape->Type(), kSkTypeEllipse);
    EXPECT_EQ(Rec().wMask & kDrawObjGroupLine, kDrawObjGroupLine);
    EXPECT_EQ(Rec().wLineWidth, 48);
    // The colour parameter holds its first byte lowest: 0x00332211 gives 0x11, 0x22, 0x33. The
    // fourth byte reads back as 100, although the parameter's top byte was 0.
    EXPECT_EQ(std::vector<BYTE>(Rec().abLineColor, Rec().abLineColor + 4), (std::vector<BYTE>{0x11, 0x22, 0x33, 100}));
    // The shadow came from the group's shadow shape: up and to the right.
    EXPECT_EQ(Rec().wMask & kDrawObjGroupShadow, kDrawObjGroupShadow);
    EXPECT_EQ(Rec().bShadowLocation, 4);
    EXPECT_EQ(Rec().wShadowX, 90);
    EXPECT_EQ(Rec().wShadowY, 70);
}

TEST_F(DrawObject, ABoxTakenUpAgainGetsItsShapeBackFromItsPicture)
{
    ASSERT_EQ(Create(85 + kSkTypeEllipse), 0);
    ASSERT_EQ(Send(kCmdObjectImageLineThickness, {36}), 0);
    // Anchors the box to the page. The anchor bits, the group in the sub-mask, the change bits and
    // the position override are set together, so that the change counts as the box's own when the
    // edit ends.
    m_pBox->working.position.bAnchor = BYTE((m_pBox->working.position.bAnchor & ~kBoxAnchorBits) | kBoxAnchorPage);
    m_pBox->working.position.wSubMask |= kBoxPosGroupAnchor;
    m_pBox->working.position.bAnchorChange = kBoxAnchorBits;
    m_pBox->working.wOverride |= kBoxOvPosition;
    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    // Read afresh from the text: the code holds no shape, the picture does.
    BoxListsFree();
    BoxListAllBoxes();
    ASSERT_EQ(Send(kCmdTestBoxEdit, {2}), 0);
    // The old box went with the lists, so the pointer is taken anew before Rec is used.
    m_pBox = BoxCurrent();
    ASSERT_NE(m_pBox, nullptr);
    ASSERT_NE(Rec().pShape, nullptr);
    EXPECT_EQ(Rec().pShape->Type(), kSkTypeEllipse);
    // The line width was sent before the lists were freed, and comes back with the shape.
    EXPECT_EQ(Rec().wLineWidth, 36);
    EXPECT_EQ(Broken(), "");
}

// A drawing box whose picture went missing is stale for the formatter: its record regenerates
// the picture from the drawing object with the box made current for the call only (no box is
// current after, as none was before), and answers the new image packet, which both of the box's
// attribute blocks then name. A record with no drawing box behind it regenerates nothing; every
// record is no longer stale after the call.
TEST_F(DrawObject, AStaleDrawingBoxOfTheFormatterIsDrawnAgainWhileCurrent)
{
    ASSERT_EQ(Create(85 + kSkTypeRectangle), 0);
    EXPECT_FALSE(DrawObjPictureMissing(m_pBox->working)) << "a new drawing object has its picture";
    m_pBox->working.position.bAnchor = BYTE((m_pBox->working.position.bAnchor & ~kBoxAnchorBits) | kBoxAnchorPage);
    m_pBox->working.position.wSubMask |= kBoxPosGroupAnchor;
    m_pBox->working.position.bAnchorChange = kBoxAnchorBits;
    m_pBox->working.wOverride |= kBoxOvPosition;
    ASSERT_EQ(Send(kCmdTestBoxEnd, {1}), 0);
    ASSERT_EQ(BoxCurrent(), nullptr);
    // Taken up afresh from its code, the record the formatter makes of it is a shape's.
    BoxListsFree();
    BoxListAllBoxes();
    // BoxAtNumber counts from 0: the drawing box is number 1, the text box used further down
    // number 0.
    BOXINST* pInst = BoxAtNumber(1);
    ASSERT_NE(pInst, nullptr);
    ASSERT_NE(pInst->working.content.pImage, nullptr);
    // The picture is lost in the working and the stored block alike, so the checks further down
    // show that the new packet is entered in both.
    pInst->working.content.pImage->wImageId = 0;
    pInst->stored.content.pImage->wImageId = 0;
    EXPECT_TRUE(DrawObjPictureMissing(pInst->working));

    // The drawing tool has put its shape type away; the rectangle lived in the lost picture
    // only, so the record regenerates the default shape of a plain object, a rectangle.
    g_gfxToolSeams.wToolType = 0xFFFF;
    // The record is made from the code at the cursor, so the cursor has to stand on the box's code
    // first.
    ASSERT_EQ(BoxSeekCode(1), 0);
    BOXRECORD* pRec = BoxGetRefAtCursor();
    ASSERT_NE(pRec, nullptr);
    ASSERT_EQ(pRec->pInst, pInst);
    EXPECT_EQ(pRec->bContentKind, kBoxContentShape);
    EXPECT_EQ(pRec->fShapeStale, 1) << "the code's record of it is a stale shape";
    const WORD wImage = BoxRegenerateShapeGraphic(pRec);
    EXPECT_EQ(pRec->fShapeStale, 0);
    // The test frees the record itself, so its flag is checked before this line and the answer is
    // kept in wImage.
    BoxRecordFree(pRec);
    ASSERT_NE(wImage, 0);
    EXPECT_EQ(BoxCurrent(), nullptr) << "the box was current for the call only";
    EXPECT_EQ(BoxUnderEdit(), nullptr);
    EXPECT_EQ(getPrefixType(m_pArea, wImage), kImagePacketType);
    EXPECT_EQ(pInst->working.content.pImage->wImageId, wImage);
    EXPECT_EQ(pInst->stored.content.pImage->wImageId, wImage);
    EXPECT_FALSE(DrawObjPictureMissing(pInst->working));
    // DrawnShapes reads through m_pBox, which still pointed to the box freed with the lists.
    m_pBox = pInst;
    const std::vector<std::string> drawn = DrawnShapes();
    ASSERT_EQ(drawn.size(), 1u) << "the picture draws the rectangle again";
    EXPECT_EQ(drawn[0].rfind("RectRnd(", 0), 0u) << drawn[0];

    BOXINST* pText = BoxAtNumber(0);
    ASSERT_NE(pText, nullptr);
    EXPECT_FALSE(DrawObjPictureMissing(pText->working)) << "a box without a drawing object";
    // Two records with nothing to draw: one whose box has no drawing object, one with no box at
    // all. Both answer 0 and still lose their stale flag.
    for (BOXINST* p : {pText, static_cast<BOXINST*>(nullptr)}) {
        BOXRECORD other{};
        other.pInst = p;
        other.bContentKind = kBoxContentShape;
        other.fShapeStale = 1;
        EXPECT_EQ(BoxRegenerateShapeGraphic(&other), 0);
        EXPECT_EQ(other.fShapeStale, 0);
    }
    EXPECT_EQ(Broken(), "");
}

TEST_F(DrawObject, DamagedOrMissingPicturesGiveNoLiveShape)
{
    ASSERT_EQ(Create(85 + kSkTypeRectangle), 0);
    const std::vector<BYTE> good = PictureBytes();
    ASSERT_GT(good.size(), 40u);
    IMAGECONTENT* pImage = m_pBox->working.content.pImage;
    const WORD wImage = pImage->wImageId;
    const WORD wChild = PfxChildByKey(m_pArea, wImage, 1);
    // Overwrites the embedded picture in place, setting the size first because the rows differ in
    // length. Then it reads the shape and hands back the answer: 1 for a shape, 0 for none.
    auto withChild = [&](const std::vector<BYTE>& bytes) {
        (void)setPrefixSize(m_pArea, wChild, LONG(bytes.size()));
        (void)writePrefixData(m_pArea, wChild, 0, bytes.data(), LONG(bytes.size()));
        // A dummy shape is put in beforehand, so that a null pointer afterwards proves a refused
        // read clears the old shape and does not leave it standing.
        Rec().pShape = std::make_unique<CShape>(kSkTypeLine, RECT{0, 0, 1, 1});
        return DrawObjReadShape(m_pBox);
    };
    struct Row {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<BYTE> pastEnd = good;
    // Bytes 4 to 7 of the header say where the first record starts, normally 26; this makes it
    // 65535, far past the data.
    pastEnd[4] = 0xFF;
    pastEnd[5] = 0xFF;
    // Takes off the four bytes of the end record and six bytes before it.
    std::vector<BYTE> cut(good.begin(), good.begin() + LONG(good.size() - 10));
    // Header 26, start record 4 + 23, and the three brush records 4 + 2, 4 + 5 and 4 + 4: 76
    // bytes, ending just where the shape's entity would begin.
    std::vector<BYTE> prologueOnly(good.begin(), good.begin() + 26 + 4 + 23 + 4 + 2 + 4 + 5 + 4 + 4);
    std::vector<BYTE> longRecord = good;
    // The shape entity's length claims more than the data holds.
    longRecord[26 + 4 + 23 + 4 + 2 + 4 + 5 + 4 + 4 + 3] = 0xFE;
    const Row rows[] = {
        {"a first record past the data", pastEnd},
        {"a cut picture", cut},
        {"a picture without a shape", prologueOnly},
        {"a record longer than the data", longRecord},
        {"too short for a header", std::vector<BYTE>(good.begin(), good.begin() + 10)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(withChild(row.bytes), 0);
        EXPECT_EQ(Rec().pShape, nullptr);
    }
    // Writing the good bytes back the same way succeeds, so the refusals above come from the
    // damage and not from rewriting the packet.
    EXPECT_EQ(withChild(good), 1) << "the picture as written reads";
    // No image packet, or a packet of another type.
    pImage->wImageId = 0;
    EXPECT_EQ(DrawObjReadShape(m_pBox), 0);
    pImage->wImageId = m_wStyle;
    EXPECT_EQ(DrawObjReadShape(m_pBox), 0);
    pImage->wImageId = wImage;
}

TEST_F(DrawObject, TheDrawingLayerStateFollowsTheCurrentBox)
{
    EXPECT_FALSE(BoxDrawLayerState().fHasLayer) << "not a drawing box yet";
    ASSERT_EQ(Create(85 + kSkTypeEllipse), 0);
    BOXLAYERSTATE st = BoxDrawLayerState();
    EXPECT_TRUE(st.fHasLayer);
    EXPECT_TRUE(st.fLayerObjectHit);
    // The state carries the record's kind, which is 85 for an ellipse.
    EXPECT_EQ(st.awState[0], 85);
    EXPECT_EQ(st.awState[1], 0) << "the library's shapes have no text state";
    // Without a live shape the box remains a drawing box with a layer, but there is no object to
    // hit.
    Rec().pShape.reset();
    st = BoxDrawLayerState();
    EXPECT_TRUE(st.fHasLayer);
    EXPECT_FALSE(st.fLayerObjectHit);
}

TEST_F(DrawObject, TheQueriesAnswerFromTheRecord)
{
    ASSERT_EQ(Create(0), 0);
    ASSERT_EQ(Send(kCmdObjectImageArrow, {2, 9}), 0);
    int n = 0;
    TOKENPARAM* p = DrawObjQuery(Rec(), 0x4232, &n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(p[0].GetValue(), 2);
    EXPECT_EQ(p[1].GetValue(), 9);
    // The answer is an array that the caller has to free, with both flags.
    TOKENPARAM::DeleteArray(p, kTpDeleteFree | kTpDeleteArray);
    // With the line group cleared the style is answered as 127, the same number that switches the
    // line off in the command.
    Rec().wMask = WORD(Rec().wMask & ~kDrawObjGroupLine);
    p = DrawObjQuery(Rec(), 0x4230, &n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(p[0].GetValue(), 127);
    TOKENPARAM::DeleteArray(p, kTpDeleteFree | kTpDeleteArray);
    // A number the query does not know gives no array and sets the count back to 0, so there is
    // nothing to free.
    EXPECT_EQ(DrawObjQuery(Rec(), 0x4233, &n), nullptr);
    EXPECT_EQ(n, 0);
}

}  // namespace

namespace {

// ---- A text box over the shape ----

TEST_F(DrawObject, AddingTextWithoutAChosenStyleDoesNothing)
{
    ASSERT_EQ(Create(85 + kSkTypeRectangle), 0);
    // The number of codes in the text shows whether a box code was inserted.
    const size_t cCodes = Codes().size();
    g_gfxToolSeams.fStyleChosen = FALSE;
    EXPECT_EQ(BoxAddText(), 0);
    EXPECT_EQ(Codes().size(), cCodes);
    EXPECT_EQ(BoxCurrent(), m_pBox);
    EXPECT_TRUE(Rec().pShape != nullptr);
}

TEST_F(DrawObject, AddedTextSitsCentredOverTheShapeInAGroupWithIt)
{
    BOXATTRS& note = Named(u"Note");
    // The packet's number is kept, because it is how the new text box is found among the nodes
    // further down.
    const WORD wNote = BoxAttrsWritePacket(m_pArea, note);
    ASSERT_NE(wNote, 0);
    ASSERT_EQ(Create(85 + kSkTypeRectangle), 0);
    BOXPOSITIONATTR& pos = m_pBox->working.position;
    pos.wHorzOffset = 1000;
    pos.wVertOffset = 500;
    // A shape 400 wide and 100 high: margins of 40 (a quarter would be 100) and 25.
    Rec().pShape->SetBounds(RECT{30, 30, 430, 130});
    RECT rc;
    ASSERT_TRUE(BoxGroupTextRect(m_pBox, &rc));
    EXPECT_EQ(rc.left, 1000 + 30 + 40);
    EXPECT_EQ(rc.top, 500 + 30 + 25);
    EXPECT_EQ(rc.right - rc.left, 400 - 80);
    EXPECT_EQ(rc.bottom - rc.top, 100 - 50);
    g_gfxToolSeams.fStyleChosen = TRUE;
    g_gfxToolSeams.strStyle = u"Note";
    auto nodes = [] {
        int n = 0;
        for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext)
            ++n;
        return n;
    };
    const int cNodes = nodes();
    ASSERT_EQ(BoxAddText(), 1);
    EXPECT_EQ(nodes(), cNodes + 1) << "the text box's node";
    BOXINST* pText = nullptr;
    // The text box is recognised by the style packet its node names; nodes without a box taken up
    // are passed over.
    for (BOXNODE* n = BoxLists().pHead; n != nullptr; n = n->pNext)
        if (n->pBox != nullptr && n->wPacketId == wNote)
            pText = n->pBox;
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->working.content.bType, kBoxCtText);
    // The new box has exactly the size of the rectangle worked out above.
    EXPECT_EQ(pText->working.position.wWidth, 320);
    EXPECT_EQ(pText->working.position.wHeight, 50);
    ASSERT_EQ(pText->working.groupList.entries.size(), 1u);
    EXPECT_EQ(pText->working.groupList.entries[0].bFlags & kBoxGroupEntryText, kBoxGroupEntryText);
    EXPECT_EQ(pText->working.groupList.entries[0].bFlags & kBoxGroupEntryOffsets, 0) << "no offsets";
    // The shape's box has joined a group as well, and the shared group number is what ties the two
    // together.
    ASSERT_EQ(m_pBox->working.groupList.entries.size(), 1u);
    EXPECT_EQ(m_pBox->working.groupList.entries[0].wGroupId, pText->working.groupList.entries[0].wGroupId);
}

}  // namespace
