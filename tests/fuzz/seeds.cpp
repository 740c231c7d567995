// seeds.cpp: the seed corpus, written by the program's own writers: documents (plain text,
// codes, the settings packets, a text packet with a child list), a clip of a selection, a
// labels file with a description and a definition, command lines, a metafile, a print job
// of two pages, and small pictures. Each seed is small.
#include "fuzztargets.h"

#include "commands/clipwrite.h"
#include "commands/selection.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/labels.h"
#include "engine/pfxtext.h"
#include "engine/readers.h"
#include "engine/textstore.h"
#include "platform/maker/wcvt/pictures.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/wingdix.h"
#include "print/jobclient.h"
#include "print/prnobject.h"
#include "support/qmg2writer.h"
#include "boxes/qmg2/qmg2read.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

bool WriteSeed(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    // Seed names carry a subfolder, such as documents/plain.qmd, which may not exist yet in a new
    // corpus folder.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

void PutText(const std::vector<uint8_t>& text)
{
    EngInsertBytes(text.data(), DWORD(text.size()), 0);
}

// A document with the text and the packets fnPackets adds, saved; empty when the writer fails.
template <typename PACKETS>
std::vector<uint8_t> Document(const std::vector<uint8_t>& text, PACKETS fnPackets)
{
    // The document must outlive the save: PutText, the packets and FuzzSaveBytes all work on the
    // current engine state, which the destructor shuts down. The returned bytes are a copy and
    // stay valid.
    CFuzzDocument doc;
    if (!doc.Ok())
        return {};
    PutText(text);
    // The packet area is read from g_eng only now, after the constructor has replaced the engine
    // state; a pointer taken earlier would belong to the state before it.
    fnPackets(g_eng.pfx.pArea);
    return FuzzSaveBytes();
}

void NoPackets(PFXAREA*) {}

// Packet 2 with its options byte and redline character set, and packet 109 behind a child list
// of three ids.
void SettingsPackets(PFXAREA* pArea)
{
    // Only the first four bytes are spelled out; the language sets the other eleven to zero.
    const BYTE ab2[15] = {0x05, 0x00, 0x23, 0x00};
    // An id of 0 means the packet was not made. It is then left out, and the document is still
    // saved without it.
    const DWORD dw2 = newPrefix(pArea, 2, 8, 15);
    if (dw2 != 0)
        (void)writePrefixData(pArea, dw2, 0, ab2, 15);
    // The size adds up the parts: a two-byte count of 3, three two-byte ids, two more bytes and 15
    // bytes of content, 25 in all. The ids and the two bytes after them stay zero.
    BYTE ab109[2 + 6 + 2 + 15] = {3, 0};
    // Content starts at 2 + 6 + 2 = 10, so the bytes run from 0xAA at index 10 to 0xB8 at index
    // 24. Each differs from the next, which makes a shifted read easy to notice.
    for (size_t i = 10; i < sizeof ab109; ++i)
        ab109[i] = BYTE(0xA0 + i);
    const DWORD dw109 = newPrefix(pArea, 109, 9, LONG(sizeof ab109));
    if (dw109 != 0)
        (void)writePrefixData(pArea, dw109, 0, ab109, LONG(sizeof ab109));
}

// A text packet whose text stands behind a child list naming another packet.
void TextPacketWithChildren(PFXAREA* pArea)
{
    // The child comes first because its id has to be known before the list that names it can be
    // written.
    const DWORD dwChild = newPrefix(pArea, 40, 8, 4);
    if (dwChild == 0)
        return;
    // The child list: a two-byte count of 1, then the id with its low byte first, four bytes
    // together.
    std::vector<BYTE> data = {1, 0, BYTE(dwChild), BYTE(dwChild >> 8)};
    BYTE abHeader[kPfxTextHeader];
    PfxTextHeaderMake(abHeader, 4);
    // Stores how far the text lies from the start of the packet: the four bytes of the child list
    // plus the header. It must follow PfxTextHeaderMake, so that this value is the one that stays,
    // and come before the inserts, while data.size() is still the length of the list alone.
    WdsPutU32(abHeader + 2, DWORD(data.size() + kPfxTextHeader));
    data.insert(data.end(), abHeader, abHeader + kPfxTextHeader);
    data.insert(data.end(), {'n', 'o', 't', 'e'});
    // The size passed here is that of the finished data, so the packet is made only after the
    // list, the header and the four letters are all in place.
    const DWORD dwId = newPrefix(pArea, 8, BYTE(kPfxFlagChildList | kPfxFlagText), LONG(data.size()));
    if (dwId != 0)
        (void)writePrefixData(pArea, dwId, 0, data.data(), LONG(data.size()));
}

// A clip of the whole text.
std::vector<uint8_t> Clip(const std::vector<uint8_t>& text)
{
    CFuzzDocument doc;
    if (!doc.Ok())
        return {};
    PutText(text);
    if (EdtSelectOn(/*nCommand=*/3, kSelDocument, /*lExtent=*/0, kSelOptExtent) != 0)
        return {};
    WFILE* pFile = wtopen(kWioRead | kWioWrite);
    if (pFile == nullptr)
        return {};
    // Stays empty when the selection cannot be written; the file is closed either way, and
    // FuzzMakeSeeds reports the empty seed.
    std::vector<uint8_t> v;
    if (EdtWriteSelectionToFile(pFile, nullptr, kClipOptHeader) == 0)
        v = FuzzFileBytes(pFile);
    wclose(pFile);
    return v;
}

// Builds the token for one labels command: parameter 0 is the file name, and parameter 1 is the
// string, present only when pwz is not null.
std::unique_ptr<CQMToken> LabelsToken(WORD wNumber, const std::string& strPath, const char16_t* pwz)
{
    auto tok = std::make_unique<CQMToken>(wNumber);
    (void)tok->SetParamCount(pwz != nullptr ? 2 : 1);
    QMFNAME* pName = WioQMFNameAlloc(0, strPath.c_str());
    tok->SetParamFileName(0, pName);
    WioQMFNameFree(pName);
    if (pwz != nullptr)
        tok->SetParamString(1, reinterpret_cast<LPCWSTR16>(pwz));
    return tok;
}

std::vector<uint8_t> LabelsFile()
{
    // Besides the engine state, the constructor makes sure that the home folder exists, so
    // FuzzHome() below is not empty.
    CFuzzDocument doc;
    if (!doc.Ok())
        return {};
    const std::string strPath = FuzzHome() + "/seed.lab";
    (void)LabelsFileCreate(LabelsToken(0x021E, strPath, nullptr).get());
    (void)LabelsFileDescription(LabelsToken(0x021F, strPath, u"Sheets").get());
    auto def = LabelsToken(0x0224, strPath, u"Disk");
    // Fifteen integers follow the file name and the label name, so the token grows to 17
    // parameters and value i goes to parameter 2 + i, the last one to 16.
    const LONG alValues[] = {1, 10200, 13200, 3, 10, 3000, 1200, 300, 600, 150, 0, 100, 100, 50, 50};
    (void)def->SetParamCount(2 + UINT(std::size(alValues)));
    for (UINT i = 0; i < std::size(alValues); ++i)
        (void)def->SetParamInteger(2 + i, alValues[i]);
    (void)LabelsDefine(def.get());
    // The results of the three commands are not looked at. If no file came out, the stream reads
    // nothing and the empty vector marks the seed as failed.
    std::ifstream in(strPath, std::ios::binary);
    std::vector<uint8_t> v((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(strPath.c_str());
    return v;
}

std::vector<uint8_t> Bytes(const char* psz)
{
    // The length leaves out the closing zero, so the seed holds just the characters.
    return std::vector<uint8_t>(psz, psz + std::char_traits<char>::length(psz));
}

// A labels code (a sheet of 3 by 10 labels) followed by "ab".
std::vector<uint8_t> LabelsCodeAndText()
{
    // The definition has a fixed length of 100 bytes, the same 100 that is handed to
    // EngVarCodeMake below; whatever is not set here stays zero.
    BYTE abDef[100] = {};
    WdsPutU16(abDef, 10200);
    WdsPutU16(abDef + 2, 13200);
    abDef[4] = 3;
    abDef[5] = 10;
    WdsPutU16(abDef + 6, 3150);
    WdsPutU16(abDef + 8, 1200);
    std::vector<uint8_t> v = EngVarCodeMake(VARCODEDEF{kEngLabelsGroup, kEngLabelsSubgroup, 0, nullptr, 0, abDef, 100});
    v.insert(v.end(), {'a', 'b'});
    return v;
}

// A metafile as a picture holds it: a pen, a brush and a font selected, shapes, a path, a world
// transform and text, recorded by the drawing layer itself.
std::vector<uint8_t> Metafile()
{
    // A null name keeps the metafile in memory. The calls on hdc up to CloseMetaFile are recorded,
    // not drawn, so their order is the order of the records in the seed.
    HDC hdc = CreateMetaFileA(nullptr);
    HPEN hPen = CreatePen(PS_SOLID, 2, RGB(200, 0, 0));
    HBRUSH hBrush = CreateHatchBrush(HS_CROSS, RGB(0, 0, 200));
    LOGFONTA lf{};
    lf.lfHeight = -10;
    HFONT hFont = CreateFontIndirectA(&lf);
    SelectObject(hdc, hPen);
    SelectObject(hdc, hBrush);
    SelectObject(hdc, hFont);
    Rectangle(hdc, 2, 2, 30, 20);
    Ellipse(hdc, 10, 10, 60, 40);
    // PolyBezier takes one starting point and three more for each curve, so four points make
    // exactly one curve. The same four serve as the polygon.
    const POINT pts[] = {{0, 60}, {20, 40}, {40, 60}, {60, 40}};
    PolyBezier(hdc, pts, 4);
    // Between BeginPath and EndPath the polygon is added to the path instead of being drawn;
    // FillPath then fills it with the selected hatch brush.
    BeginPath(hdc);
    Polygon(hdc, pts, 4);
    EndPath(hdc);
    FillPath(hdc);
    // SetWorldTransform works only in the advanced graphics mode, so the mode is set first.
    SetGraphicsMode(hdc, GM_ADVANCED);
    // A quarter turn with a shift: x becomes 50 - y and y becomes x, so the text placed at 4, 4
    // lands at 46, 4.
    const XFORM turn{0, 1, -1, 0, 50, 0};
    SetWorldTransform(hdc, &turn);
    TextOutA(hdc, 4, 4, "Print", 5);
    HMETAFILE hmf = CloseMetaFile(hdc);
    // The pen, brush and font were selected into hdc, so they are deleted only after CloseMetaFile
    // has ended that device context.
    DeleteObject(hPen);
    DeleteObject(hBrush);
    DeleteObject(hFont);
    // The first call, without a buffer, answers the size in bytes; the second fills a vector of
    // that size. An empty metafile handle would give size 0 and so an empty seed.
    std::vector<uint8_t> v(GetMetaFileBitsEx(hmf, 0, nullptr));
    GetMetaFileBitsEx(hmf, static_cast<UINT>(v.size()), v.data());
    DeleteMetaFile(hmf);
    return v;
}

// A print job of two pages as the print client and its graphics device write it: the
// resolution, a paper, a font defined and selected, positioned and turned text in colour, a
// rectangle and a polyline, a bitmap, picture data, and a landscape paper for the second page.
std::vector<uint8_t> PrintJob()
{
    CPrintJobClient client;
    // A folder under the fuzz home, so no job file lands among the user's own. FuzzMakeSeeds has
    // called FuzzEnvironment by then; nothing in this function does it.
    const std::string strFolder = FuzzHome() + "/seedjobs";
    std::filesystem::create_directories(strFolder);
    if (client.OpenJobFile("Quillmark PDF", "pdf", "FILE:", "PDF", nullptr, 0, strFolder.c_str()) != 1)
        return {};
    // fOk joins the calls to the client with &&, so the first one that fails stops the later ones
    // in these chains, and the job is given up further down.
    bool fOk = client.PutTwoLongRecord(kPrnRecResolution, 600, 600) == 1;
    PRNPAPERBLOCK paper{};
    paper.alFirst[1] = 10200;
    paper.alFirst[2] = 13200;
    paper.alSecond[4] = LONG(kPrnOrientPortrait);
    // The block was zeroed, so this one letter is already a terminated name.
    paper.szName[0] = u'L';
    fOk = fOk && client.PutPaperBlock(paper) == 1 && client.SetJobTitle(u"Seed") == 1;
    LOGFONTA lf{};
    lf.lfHeight = -200;
    std::strcpy(lf.lfFaceName, "Arial");
    fOk = fOk && client.DefineFontDirect(5, PRNFONTVALUES{}, u"Arial", lf) == 1 && client.SelectFont(5) == 1;
    const DWORD adwRed[4] = {255, 0, 0, 100};
    fOk = fOk && client.PutOp88(adwRed) == 1 && client.PutOp87(0x4000) == 1 && client.PutOp78(600, 1200) == 1 &&
          client.PutOp169(u"Seed", 4) == 1 && client.PutOp170(3000) == 1 && client.SetRotation(90.0f) == 1 &&
          client.PushAttributes() == 1 && client.PutOp169(u"Up", 2) == 1 && client.PopAttributes() == 1;
    CGIBASE* pBase = giBaseCreate();
    // The drawing is an extra: when the device cannot be made or set up, the job goes on without
    // it, since nothing in this block touches fOk.
    if (pBase != nullptr && PrnInitGraphicsBase(pBase, &client, 10200, 600, 600)) {
        const POINT pts[] = {{100, 100}, {900, 400}, {300, 800}};
        // Two 24-bit pixels take six bytes; the two zeros after them fill the row up to eight.
        const BYTE abPixels[8] = {0, 0, 255, 0, 255, 0, 0, 0};
        GIBITMAP bmp;
        bmp.cx = 2;
        bmp.cy = 1;
        bmp.bBitsPerPixel = 24;
        bmp.pBits = abPixels;
        const RECT rc{1000, 1000, 1400, 1200};
        (void)pBase->ColorSetRgbt(0, 0, 255, 0, 1, kGiSlotShapeFill, 0);
        (void)pBase->RectSqr(0x2000, 2000, 2000, 2600, 2600);
        (void)pBase->TfmPush();
        (void)pBase->TfmRotate(0, 0, 0.866, 0.5);   // 30 degrees
        (void)pBase->Polyline(0x8000, pts, 3);
        (void)pBase->TfmPop();
        (void)pBase->BitmapDraw(&rc, &bmp, 1, 0);
    }
    // Deleted also when its set-up failed. The device draws through client, so it goes while the
    // client is still open.
    if (pBase != nullptr)
        giBaseDelete(pBase);
    const BYTE abPicture[6] = {1, 2, 3, 4, 5, 6};
    // The last value, 6, is the length of abPicture, the same count PutOp90 is given; change them
    // together.
    const LONG alPicture[5] = {100, 100, 300, 300, 6};
    fOk = fOk && client.PutOp89(31, alPicture) == 1 && client.PutOp90(abPicture, 6) == 1 && client.PutOp91() == 1 &&
          client.EndPage() == 1;
    // The same block is sent again with only its orientation changed, ahead of anything on the
    // second page.
    paper.alSecond[4] = LONG(kPrnOrientLandscape);
    fOk = fOk && client.PutPaperBlock(paper) == 1 && client.PutOp169(u"Two", 3) == 1 && client.EndPage() == 1;
    // The path is fetched while the job is open, and the file is read back only after CloseJobFile
    // has succeeded, when the job is finished.
    const std::string strPath = client.JobFilePath();
    if (!fOk || client.CloseJobFile(FALSE, nullptr, nullptr, nullptr) != 1)
        return {};
    std::ifstream in(strPath, std::ios::binary);
    std::vector<uint8_t> v((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(strPath);
    return v;
}

// A small picture of a few colours and a transparent corner, written by the conversion
// service's own writers as a BMP, a GIF (interlaced, transparent) or a JPEG.
std::vector<uint8_t> PictureSeed(int nFormat)
{
    WCVTPICTURE picture;
    picture.cx = 7;
    picture.cy = 5;
    // Pixels go in row by row, 35 in all, as alpha, red, green and blue from the top byte down.
    // The first is 0, fully transparent; the others are opaque. The factors keep each channel
    // within a byte: the last pixel, x 6 and y 4, has 216 and 240 and becomes 0xFFD8F040.
    for (int y = 0; y < picture.cy; ++y)
        for (int x = 0; x < picture.cx; ++x)
            picture.pixels.push_back(x + y == 0 ? 0u : 0xFF000000 | DWORD(x * 36) << 16 | DWORD(y * 60) << 8 | 0x40);
    WCVTWRITEOPTIONS options;
    options.fInterlaced = true;
    // The BMP is written with 8 bits a pixel, the only one of the three formats that gets a value
    // other than 24 here.
    options.nBmpBits = nFormat == kWcvtBmp ? 8 : 24;
    options.nDpi = 96;
    std::vector<BYTE> out;
    return WcvtWritePicture(picture, nFormat, options, &out) == 0 ? out : std::vector<uint8_t>{};
}

}  // namespace

// QMG2 pictures: shapes in a scoped group, attributes, a pattern definition, a layer, a bitmap
// with its palette and run-length data, and an object capsule with a nested picture; one in
// 16-bit and one in 32-bit precision.
std::vector<uint8_t> Qmg2Seed(BYTE bPrecision)
{
    using qmg2w::Body;
    using qmg2w::Rec;
    using Bytes = qmg2w::Bytes;
    // Writes one coordinate in the width of the chosen precision, 32-bit for 1 and 16-bit
    // otherwise. Coordinates must go through it, while counts and flags keep their fixed widths.
    // It returns the body, so calls can be nested or followed by further fields.
    const auto c = [&](Body& b, LONG v) -> Body& { return bPrecision == 1 ? b.C32(v) : b.C16(SHORT(v)); };
    Body poly;
    // The closing 3 is the number of points, and the loop below must supply that many pairs of
    // coordinates: 0, 0, then 100, 0, then 50, 80.
    poly.U16(0xE000 | 0x0002).U16(0).I32(5).U16(0).I32(7).U16(3);
    for (LONG v : {0, 0, 100, 0, 50, 80})
        c(poly, v);
    Body rect;
    rect.U16(0xA000);
    for (LONG v : {10, 10, 90, 90, 5, 5})
        c(rect, v);
    Body arc;
    arc.U16(0x8000);
    for (LONG v : {50, 50, 20, 30, 20, 0, 0, -30})
        c(arc, v);
    arc.U16(0);
    Body bmp;
    bmp.U16(0);
    for (LONG v : {0, 0, 40, 40})
        c(bmp, v);
    Body capsule;
    capsule.U16(0x0400);
    for (LONG v : {0, 0, 10, 10})
        c(capsule, v);
    capsule.U16(1).U8(2).U8(0).U8(0).U8(0).U16(0).U16(0);
    Body image;
    image.U16(2).U16(0);
    // A complete rectangle record, header included, which is copied raw into the object's image
    // below; this is the picture inside the picture.
    const Bytes nested = Rec(kQmg2Rectangle, rect);
    Body textBlock;
    textBlock.U16(0);
    for (LONG v : {0, 0, 80, 90})
        c(textBlock, v);
    Body textLine;
    textLine.U16(0).U16(0x4000);
    c(c(textLine, 10), 10).U8(1).U8(0).I32(0);
    image.Raw(nested);
    // Bytes is the record writer's type here and hides the helper function of the same name, so
    // this is a run of twelve zero bytes.
    image.Raw(Bytes(12, 0));
    // Order matters: pattern 40 and pen style 20 are defined first, because the group after them
    // selects both by those numbers. A third argument to Rec holds child records, and within the
    // group the attributes stand before the shapes they apply to.
    const std::vector<Bytes> records = {
        Rec(kQmg2PatternDef, Body().U16(40).U16(1).U16(300),
            {Rec(kQmg2BitmapData, Body().U16(8).U16(1).U8(1).U8(0).U32(0xAA)),
             Rec(kQmg2BitmapData, Body().U16(8).U16(2).U8(1).U8(1).U8(0x01).U8(0x55).U8(0xAA))}),
        Rec(kQmg2PenStyleDef, Body().U16(20).U16(1).U16(30).U16(10)),
        Rec(kQmg2Group, Body().U16(0x0400),
            {Rec(kQmg2PenColor, Body().Rgbt(200, 10, 10)), Rec(kQmg2PenStyle, Body().U16(20)),
             Rec(kQmg2BrushPattern, Body().U16(40)), Rec(kQmg2Polyline, poly), Rec(kQmg2Arc, arc)}),
        Rec(kQmg2BrushColor, Body().U8(1).U16(2).Rgbt(255, 0, 0).Rgbt(0, 0, 255).U16(500)),
        Rec(kQmg2ColorTransfer, Body().U16(2).U8(1).U8(4).I32(0x4000).U8(2).U8(4).I32(-0x2000)),
        Rec(kQmg2Compound, Body().U16(0x2000), {Rec(kQmg2Rectangle, rect)}),
        Rec(kQmg2Layer, Body().U16(1).U8(2)),
        Rec(kQmg2Rectangle, rect),
        Rec(kQmg2Layer, Body().U16(2).U8(0)),
        Rec(kQmg2Bitmap, bmp,
            {Rec(kQmg2Palette, Body().U16(0).U16(2).Rgbt(0, 0, 0).Rgbt(255, 255, 255)),
             Rec(kQmg2BitmapData, Body().U16(4).U16(4).U8(4).U8(1).U8(0x83).U8(1).U8(0xFE).U8(2))}),
        Rec(kQmg2Capsule, capsule, {Rec(kQmg2ObjectImage, image)}),
        Rec(kQmg2TextBlock, textBlock,
            {Rec(kQmg2TextData, Body().U8('a').U8(0x80).U8('b').U8(0xF2).U8(14).U8(0xF2).U8('c').U8(0xCC).U8('d')
                                    .U8(0xE1).U8(0x0C).U16(14).U8(0).U16(4).Rgbt(1, 2, 3).U16(14).U8(0xE1))}),
        Rec(kQmg2TextLine, textLine,
            {Rec(kQmg2TextData, Body().U8('x').U8(0x80).U8('y'))}),
        Rec(kQmg2TextPath, Body().U16(0).U16(0xC109).U16(0x4000),
            {Rec(kQmg2Arc, arc), Rec(kQmg2TextLine, textLine, {Rec(kQmg2TextData, Body().U8('p').U8(0xCC).U8('q'))})}),
    };
    Body font;
    font.U16(20).U16(40).Raw(Bytes(22, 0));
    // The loop stops at the terminator without copying it, so the zero that ends the name is added
    // separately afterwards.
    for (const char* p = "Liberation Serif"; *p != 0; ++p)
        font.U8(BYTE(*p));
    font.U8(0);
    const std::vector<Bytes> prologue = {Rec(kQmg2BrushColor, Body().U8(0).Rgbt(250, 250, 200), {}, 3),
                                         Rec(kQmg2FontSettings, font)};
    // The file must be given the same precision that c used, or a reader would take the
    // coordinates at the wrong width.
    return qmg2w::File(bPrecision, RECT{0, 0, 100, 100}, records, prologue);
}

int FuzzMakeSeeds(const std::string& strFolder)
{
    // Comes before any seed is built, because PrintJob makes no CFuzzDocument and yet needs the
    // home folder.
    FuzzEnvironment();
    const std::filesystem::path root(strFolder);
    const std::vector<uint8_t> varCode = {0xD4, 0x1D, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0xD4};
    std::vector<uint8_t> codes = {'a', ' ', 'b', 0xF2, 0x03, 0xF2, 'c'};
    codes.insert(codes.end(), varCode.begin(), varCode.end());
    codes.insert(codes.end(), {'d', 0xCC, 'e'});
    // The entries are built one after another in the order written. Each function that needs a
    // document ends its CFuzzDocument before it returns, so two never share the global engine
    // state.
    const struct {
        const char* pszName;
        std::vector<uint8_t> bytes;
    } seeds[] = {
        {"documents/plain.qmd", Document(Bytes("one two three"), NoPackets)},
        {"documents/codes.qmd", Document(codes, NoPackets)},
        {"documents/settings.qmd", Document(Bytes("x"), SettingsPackets)},
        {"documents/textpacket.qmd", Document(Bytes("y"), TextPacketWithChildren)},
        {"clips/selection.clp", Clip({'a', 0xF2, 0x0C, 0xF2, 'b'})},
        {"clips/labels.clp", Clip(LabelsCodeAndText())},
        {"documents/labels.qmd", Document(LabelsCodeAndText(), NoPackets)},
        {"labels/sheets.lab", LabelsFile()},
        {"cmdlines/plain.txt", Bytes("a.qmd -x \"my doc.qmd\" /abs/b.qmd")},
        {"cmdlines/quotes.txt", Bytes("my\" \"doc.qmd \"unclosed c.qmd")},
        {"metafiles/scene.qmwf", Metafile()},
        {"printjobs/twopages.qcg", PrintJob()},
        {"pictures/small.bmp", PictureSeed(kWcvtBmp)},
        {"pictures/small.gif", PictureSeed(kWcvtGif)},
        {"pictures/small.jpg", PictureSeed(kWcvtJpeg)},
        {"qmg2/shapes16.qmg", Qmg2Seed(0)},
        {"qmg2/shapes32.qmg", Qmg2Seed(1)},
    };
    int nFailed = 0;
    for (const auto& seed : seeds) {
        // Empty bytes are how the functions above report failure. One bad seed is named and
        // counted, and the rest are still written.
        if (seed.bytes.empty() || !WriteSeed(root / seed.pszName, seed.bytes)) {
            std::fprintf(stderr, "seed %s could not be made\n", seed.pszName);
            ++nFailed;
        }
    }
    // main returns this value as the exit status, so a single failed seed makes the whole run
    // fail.
    return nFailed == 0 ? 0 : 1;
}
