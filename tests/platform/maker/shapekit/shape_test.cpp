// shape_test.cpp: the shapes library's shapes: making them, their shape data and point lists,
// writing them as QMG2 records and reading them back (every type, large point lists, shadows),
// and the reader's refusals of foreign and damaged records.
#include "platform/maker/shapekit/shape.h"
#include "platform/maker/shapekit/shapeio.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct TempFile {
    TempFile() : p(wtopen(kWioRead | kWioWrite)) {}
    ~TempFile() { (void)wclose(p); }
    WFILE* p;
};

// Gives an empty pointer when the library refuses the type, which the tests compare with nullptr.
// The default rectangle is 400 wide and 300 high.
std::unique_ptr<CShape> Make(SHAPETYPE type, RECT rc = {10, 20, 410, 320})
{
    const CRect r(rc);
    return std::unique_ptr<CShape>(CreateShape(type, &r, nullptr, nullptr, nullptr, nullptr));
}

// Writes the shape into a fresh file and reads one entity back from its start.
std::unique_ptr<CShape> RoundTrip(const CShape& shape, UINT* puRead = nullptr, LONG* plSize = nullptr)
{
    // The file is declared before the stream, so the stream is destroyed first and never outlives
    // its open file.
    TempFile f;
    EXPECT_EQ(shape.Write(f.p), 0);
    if (plSize != nullptr)
        *plSize = wfsize(f.p);
    // Writing leaves the position behind the record, so the file goes back to its start before the
    // stream reads.
    wseek(f.p, 0, 0);
    CQmg2Stream stream(f.p, 0);
    CShapeProperties props;
    UINT u = 0;
    // The whole stream size is passed as the bytes the entity may take, and u receives how many it
    // did take.
    IEntity* pEntity = ReadShape(&stream, &props, nullptr, 0, ULONG(stream.Size()), &u, nullptr);
    if (puRead != nullptr)
        *puRead = u;
    // The cast gives null both for a failed read and for an entity that is not a CShape, so
    // callers check the pointer before using it.
    return std::unique_ptr<CShape>(dynamic_cast<CShape*>(pEntity));
}

TEST(ShapeKit, CreateShapeTakesOnlyTheLibraryTypesAndARectangle)
{
    for (SHAPETYPE t : {21, 24, 66, 80, 82, 109, 168, 175})
        EXPECT_NE(Make(t), nullptr) << t;
    // 167 and 176 lie just outside 168 and 175, which are accepted above, so the two loops test
    // both ends of that range.
    for (SHAPETYPE t : {0, 1, 22, 85, 167, 176, 0xFFFF})
        EXPECT_EQ(Make(t), nullptr) << t;
    // A known type is not enough: without a rectangle no shape is made.
    EXPECT_EQ(CreateShape(kSkTypeRectangle, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST(ShapeKit, NewShapesStartFromTheDefaultsAndTakeGivenProperties)
{
    auto s = Make(kSkTypeEllipse);
    EXPECT_TRUE(s->LineOn());
    EXPECT_TRUE(s->FillOn());
    EXPECT_FALSE(s->ShadowOn());
    EXPECT_EQ(s->Properties().m_line.wWidth, 12);
    EXPECT_EQ(s->Properties().GetQmg2CharFlags(), DWORD(kSkCharLine | kSkCharFill));
    CShapeProperties props;
    // The defaults are set first and then changed one by one, so the line stays on from the
    // defaults while the fill goes off.
    props.SetQmg2Defaults(0);
    props.m_fFill = FALSE;
    // A nonzero head style is what brings in the arrows flag expected below; no separate switch is
    // set for it.
    props.m_line.bHead = 3;
    const CRect r(0, 0, 10, 10);
    std::unique_ptr<CShape> t(CreateShape(kSkTypeRectangle, &r, nullptr, nullptr, &props, nullptr));
    EXPECT_EQ(t->Properties().GetQmg2CharFlags(), DWORD(kSkCharLine | kSkCharArrows));
}

TEST(ShapeKit, PointListsFollowTheBoundsAndOnlyPolylinesYieldThem)
{
    auto s = Make(kSkTypePolyline);
    CShapeData data;
    data.points = {{0, 0}, {100, 50}, {200, 0}};
    // For a polyline, slot 0 holds the number of points and may not exceed the size of the list.
    data.alSlot[0] = 3;
    // SetShapeData answers 0 for success and 1 for refusal, while GetShapeData and GetPointList
    // answer 1 when they have something to give. Mixing up the two conventions would invert a
    // check.
    ASSERT_EQ(s->SetShapeData(data), 0);
    RECT rc;
    s->GetBounds(&rc);
    // The bounds now come from the points and no longer from the rectangle given to Make.
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.right, 200);
    EXPECT_EQ(rc.bottom, 50);
    // Doubled and mirrored left to right: the points follow.
    s->SetBounds(RECT{400, 0, 0, 100});
    std::vector<POINT> pts;
    ASSERT_EQ(s->GetPointList(&pts), 1);
    ASSERT_EQ(pts.size(), 3u);
    // The old range 0 to 200 maps onto 400 down to 0, so x becomes 400 - 2x and y becomes 2y: the
    // middle point (100, 50) lands on (200, 100).
    EXPECT_EQ(pts[0].x, 400);
    EXPECT_EQ(pts[1].x, 200);
    EXPECT_EQ(pts[1].y, 100);
    EXPECT_EQ(pts[2].x, 0);
    // A count beyond the points is refused; other shapes yield no list.
    data.alSlot[0] = 4;
    EXPECT_EQ(s->SetShapeData(data), 1);
    EXPECT_EQ(Make(kSkTypeRectangle)->GetPointList(&pts), 0);
    // The list still held three points from the polyline, so this shows that a shape without
    // points empties it.
    EXPECT_TRUE(pts.empty());
    CShapeData none;
    EXPECT_EQ(Make(kSkTypeEllipse)->GetShapeData(&none), 0);
}

TEST(ShapeKit, AdjustableShapesKeepTheirSlotsAndCalloutsATextFrame)
{
    auto s = Make(170, RECT{0, 0, 400, 300});
    EXPECT_TRUE(s->IsAdjustable());
    CShapeData d;
    ASSERT_EQ(s->GetShapeData(&d), 1);
    EXPECT_EQ(d.wKind, 170);
    EXPECT_EQ(d.dwIdentity, s->Identity());
    d.alSlot[1] = 30;   // right inset
    d.alSlot[2] = 40;   // bottom inset
    d.alSlot[4] = 50;   // left inset
    d.alSlot[5] = 60;   // top inset
    ASSERT_EQ(s->SetShapeData(d), 0);
    // The insets are taken off the 400 x 300 bounds: the right edge is 400 - 30 = 370 and the
    // bottom edge 300 - 40 = 260, while left and top are the insets themselves.
    const RECT tf = s->TextFrame();
    EXPECT_EQ(tf.left, 50);
    EXPECT_EQ(tf.top, 60);
    EXPECT_EQ(tf.right, 370);
    EXPECT_EQ(tf.bottom, 260);
    EXPECT_FALSE(Make(kSkTypeRectangle)->IsAdjustable());
    EXPECT_EQ(Make(kSkTypeLine)->ClosedForm(), 0);
    EXPECT_EQ(Make(kSkTypeRectangle)->ClosedForm(), 1);
}

TEST(ShapeKit, EveryTypeReadsBackWithItsPropertiesBoundsAndData)
{
    for (SHAPETYPE t : {21, 24, 66, 80, 82, 109, 172}) {
        SCOPED_TRACE(t);
        auto s = Make(t, RECT{30, 40, 530, 340});
        if (t == kSkTypePolyline) {
            CShapeData d;
            // The points touch all four sides of the rectangle given to Make, so the bounds stay
            // 30, 40, 530, 340. The last point repeats the first.
            d.points = {{30, 40}, {530, 340}, {30, 340}, {30, 40}};
            d.alSlot[0] = 4;
            ASSERT_EQ(s->SetShapeData(d), 0);
        } else if (s->IsAdjustable()) {
            CShapeData d;
            (void)s->GetShapeData(&d);
            // Six different values, 10 to 60, so slots that changed places in the record would
            // show.
            for (int i = 0; i < 6; ++i)
                d.alSlot[i] = 10 * (i + 1);
            ASSERT_EQ(s->SetShapeData(d), 0);
        }
        // This is a reference to the shape's own properties, so the changes below take effect
        // without a setter and must come before the write.
        CShapeProperties& p = s->Properties();
        p.m_fFill = t != kSkTypeLine;
        p.m_line = SKLINEPROPS{5, SkRgb(1, 2, 3), 40, 2, 7, 3};
        // The fill fields are set for the line type too, although its fill is off. The checks
        // after the read expect them back for every type, so a record must carry them even when
        // nothing is filled.
        p.m_fill.nKind = kSkFillGradient;
        p.m_fill.dwFore = SkRgb(200, 10, 20);
        p.m_fill.bGradientType = 9;
        p.m_fill.dGradientAngle = 45.5;
        p.m_fill.dGradientX = 25;
        UINT uRead = 0;
        LONG lSize = 0;
        auto r = RoundTrip(*s, &uRead, &lSize);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(LONG(uRead), lSize);   // the entity is the whole of what was written
        EXPECT_EQ(r->Type(), t);
        RECT a, b;
        s->GetBounds(&a);
        r->GetBounds(&b);
        // RECT has no equality operator, so the four edges are compared as vectors.
        EXPECT_EQ(std::vector<LONG>({a.left, a.top, a.right, a.bottom}), std::vector<LONG>({b.left, b.top, b.right, b.bottom}));
        const CShapeProperties& q = r->Properties();
        EXPECT_EQ(q.m_fFill, p.m_fFill);
        EXPECT_EQ(q.m_line.bStyle, 5);
        EXPECT_EQ(q.m_line.dwColor, SkRgb(1, 2, 3));
        EXPECT_EQ(q.m_line.wWidth, 40);
        EXPECT_EQ(q.m_line.bHead, 2);
        EXPECT_EQ(q.m_line.bTail, 7);
        EXPECT_EQ(q.m_line.wFlags, 3);
        EXPECT_EQ(q.m_fill.nKind, kSkFillGradient);
        EXPECT_EQ(q.m_fill.bGradientType, 9);
        EXPECT_DOUBLE_EQ(q.m_fill.dGradientAngle, 45.5);
        EXPECT_DOUBLE_EQ(q.m_fill.dGradientX, 25);
        CShapeData d1, d2;
        // Types without shape data must answer the same before and after the trip, and their slots
        // then compare as the defaults of CShapeData.
        EXPECT_EQ(s->GetShapeData(&d1), r->GetShapeData(&d2));
        EXPECT_EQ(std::vector<LONG>(d1.alSlot, d1.alSlot + 6), std::vector<LONG>(d2.alSlot, d2.alSlot + 6));
        std::vector<POINT> p1, p2;
        s->GetPointList(&p1);
        r->GetPointList(&p2);
        // Shapes other than polylines give two empty lists here. The sizes must match before the
        // loop indexes both lists by the first one's length.
        ASSERT_EQ(p1.size(), p2.size());
        for (size_t i = 0; i < p1.size(); ++i)
            EXPECT_TRUE(p1[i].x == p2[i].x && p1[i].y == p2[i].y) << i;
    }
}

TEST(ShapeKit, CountsTakeTheirThreeForms)
{
    struct Case {
        DWORD v;
        std::vector<BYTE> bytes;
    };
    // Counts up to 254 take one byte. 0xFF announces a longer form, so 255 itself needs the 16-bit
    // one, low byte first. From 0x8000 the high word comes first with its top bit set, then the
    // low word: 0x12345 gives 0x8001 and 0x2345, stored as 01 80 45 23.
    const Case cases[] = {
        {0, {0}},
        {254, {254}},
        {255, {0xFF, 0xFF, 0x00}},
        {0x7FFF, {0xFF, 0xFF, 0x7F}},
        {0x8000, {0xFF, 0x00, 0x80, 0x00, 0x80}},
        {0x12345, {0xFF, 0x01, 0x80, 0x45, 0x23}},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> out;
        SkPutCount(&out, c.v);
        EXPECT_EQ(out, c.bytes) << c.v;
    }
}

TEST(ShapeKit, ALargePointListReadsBackThroughTheLongCountForm)
{
    auto s = Make(kSkTypePolyline);
    CShapeData d;
    // 6000 points of 8 bytes make 48000 bytes, more than the 0x7FFF that the 16-bit count form can
    // hold.
    for (LONG i = 0; i < 6000; ++i)
        d.points.push_back(POINT{i, (i * 7) % 1000});
    d.alSlot[0] = LONG(d.points.size());
    ASSERT_EQ(s->SetShapeData(d), 0);
    LONG lSize = 0;
    auto r = RoundTrip(*s, nullptr, &lSize);
    EXPECT_GT(lSize, 0x7FFF);
    ASSERT_NE(r, nullptr);
    std::vector<POINT> pts;
    ASSERT_EQ(r->GetPointList(&pts), 1);
    ASSERT_EQ(pts.size(), 6000u);
    EXPECT_EQ(pts[5999].x, 5999);
    EXPECT_EQ(pts[5999].y, (5999 * 7) % 1000);
}

TEST(ShapeKit, AShadowedShapeIsAGroupOfItsShadowAndItself)
{
    auto s = Make(kSkTypeRectangle, RECT{0, 0, 100, 100});
    s->SetShadowOn(TRUE);
    s->Properties().m_shadow.x = 20;
    s->Properties().m_shadow.y = -10;
    s->Properties().m_shadow.dwColor = SkRgb(9, 8, 7);
    TempFile f;
    ASSERT_EQ(s->Write(f.p), 0);
    wseek(f.p, 0, 0);
    CQmg2Stream stream(f.p, 0);
    BYTE c, t;
    DWORD cSub, cb;
    // Reads only the header, leaving the position at the group's own data; cb is the length of
    // that data without the two sub-records.
    ASSERT_TRUE(stream.ReadRecordInfo(&c, &t, &cSub, &cb));
    EXPECT_EQ(c, kSkGroupClass);
    EXPECT_EQ(t, kSkGroupType);
    EXPECT_EQ(cSub, 2u);
    // Skips the group's own data, so the next read starts at the first sub-record.
    ASSERT_TRUE(stream.Seek(stream.GetPosition() + LONG(cb)));
    // The two reads depend on their order: the shadow is stored first, and each read leaves the
    // stream where the next record begins.
    std::unique_ptr<IEntity> shadow(ReadShape(&stream, nullptr, nullptr, 0, ULONG(stream.Size()), nullptr, nullptr));
    std::unique_ptr<IEntity> main(ReadShape(&stream, nullptr, nullptr, 0, ULONG(stream.Size()), nullptr, nullptr));
    auto* ps = dynamic_cast<CShape*>(shadow.get());
    auto* pm = dynamic_cast<CShape*>(main.get());
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(pm, nullptr);
    RECT rs, rm;
    ps->GetBounds(&rs);
    pm->GetBounds(&rm);
    // The shadow's offset is already added to its stored bounds, and a negative y moves it up: the
    // main shape at (0, 0) has its shadow at (20, -10).
    EXPECT_EQ(rs.left - rm.left, 20);
    EXPECT_EQ(rs.top - rm.top, -10);
    // The shadow is a plain filled copy: it has no outline, and its fill takes the shadow colour.
    EXPECT_FALSE(ps->LineOn());
    EXPECT_EQ(ps->Properties().m_fill.dwFore, SkRgb(9, 8, 7));
    EXPECT_TRUE(pm->ShadowOn());
    // Both sub-records together use up the file, so the group has nothing after them.
    EXPECT_EQ(stream.GetPosition(), stream.Size());
}

TEST(ShapeKit, ForeignAndDamagedRecordsGiveNoShape)
{
    // A foreign record is passed over whole, sub-records included.
    {
        TempFile f;
        std::vector<BYTE> rec;
        // The arguments after the buffer are class, type, number of sub-records and length of the
        // record's own data. With 4-byte headers the two records take 4 + 3 + 4 + 4 = 15 bytes.
        SkPutHeader(&rec, 1, 24, 1, 3);
        rec.insert(rec.end(), {1, 2, 3});
        SkPutHeader(&rec, 3, 37, 0, 4);
        rec.insert(rec.end(), {0, 0, 0, 0});
        ASSERT_EQ(wwrite(f.p, rec.data(), DWORD(rec.size())), LONG(rec.size()));
        wseek(f.p, 0, 0);
        CQmg2Stream stream(f.p, 0);
        UINT u = 0;
        EXPECT_EQ(ReadShape(&stream, nullptr, nullptr, 0, ULONG(rec.size()), &u, nullptr), nullptr);
        // Although no shape comes back, the position is behind the sub-record too, so a caller can
        // go on with the next record.
        EXPECT_EQ(stream.GetPosition(), LONG(rec.size()));
    }
    // The shape's own record cut short, its point count raised past its data, or more than the
    // bytes the caller allows: no shape.
    auto s = Make(kSkTypePolyline);
    CShapeData d;
    d.points = {{0, 0}, {5, 5}};
    d.alSlot[0] = 2;
    ASSERT_EQ(s->SetShapeData(d), 0);
    std::vector<BYTE> whole;
    {
        TempFile f;
        ASSERT_EQ(s->Write(f.p), 0);
        whole.resize(size_t(wfsize(f.p)));
        wseek(f.p, 0, 0);
        ASSERT_EQ(wread(f.p, whole.data(), DWORD(whole.size())), LONG(whole.size()));
    }
    // The allowed byte count is passed apart from the bytes, so a test can lower the limit while
    // the data stays whole.
    auto read = [](const std::vector<BYTE>& bytes, ULONG cbLeft) {
        TempFile f;
        (void)wwrite(f.p, bytes.data(), DWORD(bytes.size()));
        wseek(f.p, 0, 0);
        CQmg2Stream stream(f.p, 0);
        return std::unique_ptr<IEntity>(ReadShape(&stream, nullptr, nullptr, 0, cbLeft, nullptr, nullptr));
    };
    // The undamaged bytes must read well first; otherwise the refusals below would prove nothing
    // about the damage.
    EXPECT_NE(read(whole, ULONG(whole.size())), nullptr);
    EXPECT_EQ(read(whole, ULONG(whole.size() - 1)), nullptr);
    // Here the limit agrees with the shortened file, so the refusal has to come from the record
    // being longer than what is left.
    std::vector<BYTE> cut(whole.begin(), whole.begin() + LONG(whole.size() / 2));
    EXPECT_EQ(read(cut, ULONG(cut.size())), nullptr);
    // The header is class, type, count, length (one byte each here); the point count is the u32
    // 4 + 16 + 16 bytes before the body's end (the count, the points' frame, the two points).
    std::vector<BYTE> raised = whole;
    const size_t cbHeader = 4;
    size_t cbBody = whole[3];
    // Only a length below 255 fits in the single byte read above; a longer one would move the body
    // and spoil the index below.
    ASSERT_LT(cbBody, 255u);
    const size_t iCount = cbHeader + cbBody - 16 - 16 - 4;
    // Confirms that the computed index hits the count's low byte before it is changed.
    ASSERT_EQ(raised[iCount], 2);
    // Three points would need 24 bytes where only 16 follow.
    raised[iCount] = 3;
    EXPECT_EQ(read(raised, ULONG(raised.size())), nullptr);
}

}  // namespace
