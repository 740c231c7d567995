// gdimeta_test.cpp: metafiles: a scene recorded, turned to bytes and back and played draws the
// same pixels as the scene drawn directly; playing leaves the DC as it was; bytes that are not
// a whole metafile are refused.
#include "platform/win/cursor.h"
#include "platform/win/dcwindow.h"
#include "platform/win/wingdix.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kCx = 64, kCy = 48;

// Every kind of call a metafile keeps: selections by definition, colours and modes, mapping,
// shapes, fills, text, a DIB, an icon, a world transform, a path and a clip rectangle.
void DrawScene(HDC hdc)
{
    HPEN hPen = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
    HBRUSH hBrush = CreateSolidBrush(RGB(0, 0, 180));
    HBRUSH hHatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 120, 0));
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Liberation Serif");
    HFONT hFont = CreateFontIndirectA(&lf);
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    HGDIOBJ hOldFont = SelectObject(hdc, hFont);
    // The objects may go at once: the metafile keeps what they were.
    Rectangle(hdc, 2, 2, 20, 14);
    SelectObject(hdc, hHatch);
    Ellipse(hdc, 22, 2, 40, 16);
    // The DC pen's colour is kept as it is when the pen is selected.
    SetDCPenColor(hdc, RGB(0, 150, 150));
    SelectObject(hdc, GetStockObject(DC_PEN));
    const POINT line[] = {{42, 2}, {60, 10}, {44, 14}};
    Polyline(hdc, line, 3);
    const POINT curve[] = {{2, 20}, {10, 14}, {18, 30}, {26, 20}};
    PolyBezier(hdc, curve, 4);
    const RECT rcFill{30, 18, 38, 24};
    FillRect(hdc, &rcFill, hBrush);
    SetTextColor(hdc, RGB(120, 0, 120));
    SetBkColor(hdc, RGB(255, 255, 0));
    SetBkMode(hdc, OPAQUE);
    const WCHAR text[] = u"Qm";
    ExtTextOutW(hdc, 40, 18, 0, nullptr, text, 2, nullptr);
    SetBkMode(hdc, TRANSPARENT);
    TextOutA(hdc, 2, 34, "ab", 2);
    // A two by two DIB, stretched to eight by eight.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 2;
    bmi.bmiHeader.biHeight = -2;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    const uint32_t px[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00808080};
    StretchDIBits(hdc, 20, 30, 8, 8, 0, 0, 2, 2, px, &bmi, DIB_RGB_COLORS, SRCCOPY);
    // A standard icon with its sign, kept as one call.
    DrawIconEx(hdc, 52, 36, LoadIconA(nullptr, IDI_QUESTION), 11, 11, 0, nullptr, DI_NORMAL);
    SaveDC(hdc);
    SetGraphicsMode(hdc, GM_ADVANCED);
    const XFORM turn{0, 1, -1, 0, 56, 26};
    SetWorldTransform(hdc, &turn);
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    MoveToEx(hdc, 0, 0, nullptr);
    LineTo(hdc, 12, 0);
    RestoreDC(hdc, -1);
    IntersectClipRect(hdc, 30, 28, 50, 46);
    SelectObject(hdc, hBrush);
    BeginPath(hdc);
    MoveToEx(hdc, 28, 46, nullptr);
    LineTo(hdc, 40, 26);
    LineTo(hdc, 52, 46);
    CloseFigure(hdc);
    EndPath(hdc);
    StrokeAndFillPath(hdc);
    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
    SelectObject(hdc, hOldFont);
    DeleteObject(hPen);
    DeleteObject(hBrush);
    DeleteObject(hHatch);
    DeleteObject(hFont);
}

std::vector<BYTE> RecordScene()
{
    HDC hdcMeta = CreateMetaFileA(nullptr);
    EXPECT_NE(hdcMeta, nullptr);
    EXPECT_EQ(GetObjectType(hdcMeta), static_cast<DWORD>(OBJ_METADC));
    DrawScene(hdcMeta);
    HMETAFILE hmf = CloseMetaFile(hdcMeta);
    EXPECT_NE(hmf, nullptr);
    const UINT cb = GetMetaFileBitsEx(hmf, 0, nullptr);
    std::vector<BYTE> bytes(cb);
    EXPECT_EQ(GetMetaFileBitsEx(hmf, cb - 1, bytes.data()), 0u);   // too small a buffer
    EXPECT_EQ(GetMetaFileBitsEx(hmf, cb, bytes.data()), cb);
    EXPECT_TRUE(DeleteMetaFile(hmf));
    EXPECT_FALSE(DeleteMetaFile(hmf));
    return bytes;
}

TEST(Metafile, PlayedBytesDrawWhatTheCallsDrewDirectly)
{
    DibDc direct(kCx, kCy), played(kCx, kCy);
    direct.Fill(0xFFFFFF);
    played.Fill(0xFFFFFF);
    DrawScene(direct.hdc);

    const std::vector<BYTE> bytes = RecordScene();
    HMETAFILE hmf = SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_NE(hmf, nullptr);
    EXPECT_EQ(GetObjectType(hmf), static_cast<DWORD>(OBJ_METAFILE));
    EXPECT_FALSE(DeleteObject(hmf));   // metafiles go with DeleteMetaFile
    ASSERT_TRUE(PlayMetaFile(played.hdc, hmf));

    long nInk = 0, nDiffer = 0;
    for (int y = 0; y < kCy; ++y)
        for (int x = 0; x < kCx; ++x) {
            const uint32_t a = direct.At(x, y) & 0xFFFFFF, b = played.At(x, y) & 0xFFFFFF;
            nInk += a != 0xFFFFFF ? 1 : 0;
            if (a != b && nDiffer++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": direct " << std::hex << a << ", played " << b;
        }
    EXPECT_EQ(nDiffer, 0);
    EXPECT_GT(nInk, 600);   // the scene drew something of each part
    ASSERT_TRUE(DeleteMetaFile(hmf));
}

TEST(Metafile, PlayingLeavesTheDcAsItWas)
{
    const std::vector<BYTE> bytes = RecordScene();
    HMETAFILE hmf = SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_NE(hmf, nullptr);
    DibDc dc(kCx, kCy);
    HPEN hPen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    SelectObject(dc.hdc, hPen);
    SetTextColor(dc.hdc, RGB(9, 9, 9));
    const size_t nObjects = GdiObjectCount();
    ASSERT_TRUE(PlayMetaFile(dc.hdc, hmf));
    EXPECT_EQ(GetCurrentObject(dc.hdc, OBJ_PEN), hPen);
    EXPECT_EQ(GetTextColor(dc.hdc), RGB(9, 9, 9));
    EXPECT_EQ(GetGraphicsMode(dc.hdc), GM_COMPATIBLE);
    EXPECT_EQ(GdiObjectCount(), nObjects);   // what the playback made is gone
    HRGN hrgn = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetClipRgn(dc.hdc, hrgn), 0);  // the metafile's clip went with it
    DeleteObject(hrgn);
    SelectObject(dc.hdc, GetStockObject(BLACK_PEN));
    DeleteObject(hPen);
    DeleteMetaFile(hmf);
}

void PutU32At(std::vector<BYTE>& v, size_t at, uint32_t n)
{
    for (int k = 0; k < 4; ++k)
        v[at + k] = static_cast<BYTE>(n >> (8 * k));
}

// The bytes of a metafile holding one Polyline of three points.
std::vector<BYTE> PolylineBytes()
{
    HDC hdcMeta = CreateMetaFileA(nullptr);
    const POINT pts[] = {{1, 1}, {5, 5}, {9, 1}};
    Polyline(hdcMeta, pts, 3);
    HMETAFILE hmf = CloseMetaFile(hdcMeta);
    std::vector<BYTE> v(GetMetaFileBitsEx(hmf, 0, nullptr));
    GetMetaFileBitsEx(hmf, static_cast<UINT>(v.size()), v.data());
    DeleteMetaFile(hmf);
    return v;
}

TEST(Metafile, DamagedBytesAreRefused)
{
    // Header: magic, version, header size, record count, total size (16 bytes); the record:
    // operation, argument count, data size, the count of points, then the points.
    const std::vector<BYTE> good = PolylineBytes();
    ASSERT_EQ(good.size(), 16u + 8 + 4 + 24);
    HMETAFILE hmf = SetMetaFileBitsEx(static_cast<UINT>(good.size()), good.data());
    ASSERT_NE(hmf, nullptr);
    DeleteMetaFile(hmf);
    struct Row {
        const char* name;
        size_t at;
        uint32_t value;
    } rows[] = {
        {"magic", 0, 0x46574D51 ^ 1},
        {"version", 4, 0x00100002},
        {"more records than there are", 8, 2},
        {"total size past the end", 12, static_cast<uint32_t>(good.size() + 4)},
        {"argument count past the end", 16, 0x7FFF0000 | 3},
        {"data size past the end", 20, 0x7FFFFFF0},
        {"point count beyond its data", 24, 4},
        {"point count too small for a line", 24, 1},
        {"negative point count", 24, 0xFFFFFFFF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<BYTE> bad = good;
        PutU32At(bad, row.at, row.value);
        EXPECT_EQ(SetMetaFileBitsEx(static_cast<UINT>(bad.size()), bad.data()), nullptr);
    }
    // Every shorter length of the bytes is refused, and so is nothing at all.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_EQ(SetMetaFileBitsEx(static_cast<UINT>(n), good.data()), nullptr) << n;
    EXPECT_EQ(SetMetaFileBitsEx(100, nullptr), nullptr);
}

TEST(Metafile, AnyByteChangedEitherIsRefusedOrPlays)
{
    // A changed byte may still make a whole metafile (a changed coordinate, a colour): then it
    // plays; otherwise it is refused. Nothing reads outside the bytes either way.
    const std::vector<BYTE> good = RecordScene();
    DibDc dc(kCx, kCy);
    int nRefused = 0;
    for (size_t i = 0; i < good.size(); i += 3) {
        std::vector<BYTE> bad = good;
        bad[i] ^= 0xA5;
        HMETAFILE hmf = SetMetaFileBitsEx(static_cast<UINT>(bad.size()), bad.data());
        if (hmf == nullptr) {
            ++nRefused;
            continue;
        }
        EXPECT_TRUE(PlayMetaFile(dc.hdc, hmf)) << i;
        DeleteMetaFile(hmf);
    }
    EXPECT_GT(nRefused, 0);
}

TEST(Metafile, DibWhoseRowsAreMissingIsRefused)
{
    HDC hdcMeta = CreateMetaFileA(nullptr);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 2;
    bmi.bmiHeader.biHeight = 2;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    const uint32_t px[4] = {1, 2, 3, 4};
    ASSERT_EQ(StretchDIBits(hdcMeta, 0, 0, 2, 2, 0, 0, 2, 2, px, &bmi, DIB_RGB_COLORS, SRCCOPY), 2);
    HMETAFILE hmf = CloseMetaFile(hdcMeta);
    std::vector<BYTE> v(GetMetaFileBitsEx(hmf, 0, nullptr));
    GetMetaFileBitsEx(hmf, static_cast<UINT>(v.size()), v.data());
    DeleteMetaFile(hmf);
    // The DIB header's height sits 8 bytes into the data, after the ten arguments.
    const size_t atHeight = 16 + 8 + 40 + 8;
    ASSERT_EQ(v[atHeight], 2);
    PutU32At(v, atHeight, 3);   // one row more than the record holds
    EXPECT_EQ(SetMetaFileBitsEx(static_cast<UINT>(v.size()), v.data()), nullptr);
}

TEST(Metafile, AnIconIsOneRecordAndADamagedOneIsRefused)
{
    HDC hdcMeta = CreateMetaFileA(nullptr);
    ASSERT_NE(hdcMeta, nullptr);
    ASSERT_TRUE(DrawIcon(hdcMeta, 3, 4, LoadIconA(nullptr, IDI_HAND)));
    HMETAFILE hmf = CloseMetaFile(hdcMeta);
    ASSERT_NE(hmf, nullptr);
    std::vector<BYTE> bytes(GetMetaFileBitsEx(hmf, 0, nullptr));
    GetMetaFileBitsEx(hmf, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteMetaFile(hmf);
    // The header, then one record: operation, six arguments (x, y, width, height, the icon's
    // number, the flags), no data.
    ASSERT_EQ(bytes.size(), 16u + 8 + 6 * 4);
    EXPECT_EQ(bytes[8], 1) << "one record, not the shapes and text the icon is made of";
    EXPECT_EQ(bytes[18], 6);
    std::vector<BYTE> bad = bytes;
    PutU32At(bad, 16, 53 | (5u << 16));   // five arguments where six belong
    EXPECT_EQ(SetMetaFileBitsEx(static_cast<UINT>(bad.size()), bad.data()), nullptr);
    // An icon number that names no icon plays as nothing.
    bad = bytes;
    PutU32At(bad, 24 + 16, 12345);
    hmf = SetMetaFileBitsEx(static_cast<UINT>(bad.size()), bad.data());
    ASSERT_NE(hmf, nullptr);
    DibDc dc(kCx, kCy);
    dc.Fill(0xFFFFFF);
    EXPECT_TRUE(PlayMetaFile(dc.hdc, hmf));
    EXPECT_EQ(dc.PaintedBounds(0xFFFFFF).right, -1);
    DeleteMetaFile(hmf);
}

}  // namespace
