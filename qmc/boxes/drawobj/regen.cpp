// regen.cpp: a drawing object's picture: the QMG2 prologue and the shape's records written to a
// temporary file that becomes the box's image, the reading of a stored shape back from the
// image packet's 'o' child, and the fitting of box and shape to each other.
#include "boxes/drawobj/drawobj.h"

#include "boxes/commands/executor.h"
#include "boxes/content/image/imagecontent.h"
#include "boxes/edit/editcycle.h"
#include "boxes/groups/groups.h"
#include "boxes/layerseams.h"
#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/textpackets.h"
#include "graphics/drawtoolseams.h"
#include "platform/maker/shapekit/shape.h"
#include "platform/maker/shapekit/shapeio.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The picture's header: the 16-byte QMG2 form of the file header, the first record at 26.
inline constexpr LONG kPictureHeader = 16;
// The 16 header bytes, the byte 3 and the nine zero bytes that Prologue appends add up to this
// offset. Changing the size of any of them means changing it too, because DrawObjReadShape finds
// the first record through the stored value.
inline constexpr DWORD kFirstRecord = 26;
inline constexpr BYTE kProduct = 1;
inline constexpr BYTE kPictureKind = 22;
inline constexpr BYTE kMajor = 2;
inline constexpr BYTE kMinor = 0;
// Record classes and types of the prologue.
inline constexpr BYTE kClassControl = 4;
inline constexpr BYTE kClassAttr = 3;
inline constexpr BYTE kRecStart = 1;
inline constexpr BYTE kRecEnd = 2;
inline constexpr BYTE kRecBrushColor = 49;
inline constexpr BYTE kRecBrushBack = 51;
inline constexpr BYTE kRecBrushPattern = 53;
inline constexpr BYTE kEmbeddedChild = 'o';
inline constexpr WORD kCmdBoxPlace = 0x013C;

// Low byte first, whatever the machine's own order: 1200 (0x04B0) goes out as B0 04.
void Put16(std::vector<BYTE>* p, WORD w)
{
    p->push_back(BYTE(w));
    p->push_back(BYTE(w >> 8));
}

// Builds the whole prologue in memory so that it goes to the file in one write. It takes the
// viewport from the record's anOrigin and awOuter, so a caller must have widened awOuter to the
// box before calling.
std::vector<BYTE> Prologue(const DRAWOBJATTR& rec)
{
    std::vector<BYTE> out(kPictureHeader, 0);
    static constexpr BYTE kSignature[4] = {0xFF, 'Q', 'M', 'C'};
    std::memcpy(out.data() + kQmcOffSignature, kSignature, 4);
    // The offset goes out low byte first, 26 as 1A 00 00 00; DrawObjReadShape puts it together
    // again from bytes 4 to 7.
    for (int i = 0; i < 4; ++i)
        out[size_t(kQmcOffDocArea + i)] = BYTE(kFirstRecord >> (8 * i));
    out[kQmcOffProduct] = kProduct;
    out[kQmcOffKind] = kPictureKind;
    out[kQmcOffMajor] = kMajor;
    out[kQmcOffMinor] = kMinor;
    // Encryption and reserved words stay 0; then 3 and nine zero bytes.
    out.push_back(3);
    out.insert(out.end(), 9, 0);
    // The start record: units per inch, 16-bit coordinates, viewport and image rectangle.
    std::vector<BYTE> body;
    Put16(&body, 1200);
    Put16(&body, 1200);
    body.push_back(0);
    const SHORT ox = rec.anOrigin[0], oy = rec.anOrigin[1];
    const SHORT ow = SHORT(rec.awOuter[0]), oh = SHORT(rec.awOuter[1]);
    // The second rectangle is the first with the 30-unit margin taken off. An origin of -30 and an
    // outer size of 1200 give -30, -30, 1200, 1200 and then 0, 0, 1170, 1170.
    for (SHORT v : {ox, oy, ow, oh, SHORT(ox + 30), SHORT(oy + 30), SHORT(ow - 30), SHORT(oh - 30)})
        Put16(&body, WORD(v));
    Put16(&body, 0);
    // The body is gathered apart because its length goes into the header before it: 2 + 2 + 1 + 16
    // + 2 = 23 bytes. The 3 counts the sub-records written below; adding or dropping one must
    // change it, or a reader skipping the logical record stops in the wrong place.
    SkPutHeader(&out, kClassControl, kRecStart, 3, DWORD(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // Its sub-records: a solid white foreground over a black background.
    SkPutHeader(&out, kClassAttr, kRecBrushPattern, 0, 2);
    Put16(&out, 0);
    SkPutHeader(&out, kClassAttr, kRecBrushColor, 0, 5);
    out.insert(out.end(), {0, 255, 255, 255, 0});
    SkPutHeader(&out, kClassAttr, kRecBrushBack, 0, 4);
    out.insert(out.end(), {0, 0, 0, 0});
    return out;
}

// A short write counts as a failure, just as an error result does, since both differ from the full
// size.
bool WriteAll(WFILE* pFile, const std::vector<BYTE>& bytes)
{
    return wwrite(pFile, bytes.data(), DWORD(bytes.size())) == LONG(bytes.size());
}

bool WriteEnd(WFILE* pFile)
{
    std::vector<BYTE> end;
    SkPutHeader(&end, kClassControl, kRecEnd, 0, 0);
    return WriteAll(pFile, end);
}

// The library type a record without a live shape is drawn as, by its kind.
SHAPETYPE DefaultShapeType(BYTE bKind)
{
    // Kinds without a case, 3 and 127 among them, are drawn as a rectangle.
    switch (bKind) {
    case 0:
    case 1:
    case 2:
    case 5:
    case kDrawObjKindPoints: return kSkTypePolyline;
    case 4:
    case 7: return kSkTypeRoundRect;
    case 8: return kSkTypeEllipse;
    default: return kSkTypeRectangle;
    }
}

// Takes the lowest byte first: 0x00C08040 gives 0x40, 0x80, 0xC0. The top byte of the value is
// dropped and the caller's fourth byte stands in its place.
void ColourBytes(DWORD dw, BYTE ab[4], BYTE bFourth)
{
    ab[0] = BYTE(dw);
    ab[1] = BYTE(dw >> 8);
    ab[2] = BYTE(dw >> 16);
    ab[3] = bFourth;
}

// Rounds to the nearest 16.16 value and caps it just below one: 0.5 gives 32768, while 1.0 would
// give 65536 and is cut to 65535. There is no lower limit, so a negative input stays negative.
LONG Fixed16Limited(double d)
{
    const double v = std::floor(d * 65536.0 + 0.5);
    return LONG(std::min(v, double(0xFFFF)));
}

// The record rebuilt from a shape read back.
void RecordFromShape(DRAWOBJATTR* pRec, CShape* s)
{
    // Group bits are only added here, not cleared: with the shape's fill or line off, the record
    // keeps its earlier values for that group. The shadow differs, its colour and offsets going
    // back to the defaults when it is off.
    const CShapeProperties& pr = s->Properties();
    if (s->FillOn()) {
        pRec->wMask |= kDrawObjGroupFill;
        // The group bit is set even without a fill style, but the values need one to land in;
        // DrawObjReadShape therefore makes the style before it calls this.
        FILLSTYLE* f = pRec->fill.pStyle;
        if (f != nullptr) {
            const SKFILLPROPS& sf = pr.m_fill;
            ColourBytes(sf.dwFore, f->abFore, 100);
            ColourBytes(sf.dwBack, f->abBack, 100);
            if (sf.nKind == kSkFillSolid) {
                f->bKind = kFillKindPattern;
                f->wIndexOrSteps = 0;
            } else if (sf.nKind == kSkFillGradient) {
                f->bKind = kFillKindGradient;
                // Gradient types 3 and 9 become 1 and 2; every other type becomes 0.
                f->bSetOrType = sf.bGradientType == 3 ? 1 : (sf.bGradientType == 9 ? 2 : 0);
                f->wIndexOrSteps = sf.wGradientPattern;
                double a = sf.dGradientAngle;
                // Brings a negative angle into the positive range before the 16.16 conversion: -90
                // becomes 270 and is stored as 17694720. An angle of 360 or more is not reduced.
                while (a < 0)
                    a += 360;
                f->lAngle = LONG(std::floor(a * 65536.0 + 0.5));
                // The shape holds the centre in percent and the record as a 16.16 fraction: 50
                // becomes 32768, and 100 becomes 65535 through the cap.
                f->lX = Fixed16Limited(sf.dGradientX * 0.01);
                f->lY = Fixed16Limited(sf.dGradientY * 0.01);
            } else {
                f->bKind = kFillKindPattern;
                f->wIndexOrSteps = sf.wPattern;
            }
        }
    }
    if (s->LineOn()) {
        pRec->wMask |= kDrawObjGroupLine;
        pRec->bLineStyle = pr.m_line.bStyle;
        ColourBytes(pr.m_line.dwColor, pRec->abLineColor, 100);
        pRec->wLineWidth = pr.m_line.wWidth;
    }
    if (s->ShadowOn()) {
        pRec->wMask |= kDrawObjGroupShadow;
        const LONG x = pr.m_shadow.x, y = pr.m_shadow.y;
        // The signs of the offset choose the corner: (-120, 120) is 1, (-120, -120) is 2, (120,
        // -120) is 3 and (120, 120) is 4. A zero x counts as right and a zero y as lower, so (0,
        // 0) gives 3.
        if (x < 0)
            pRec->bShadowLocation = y < 1 ? 2 : 1;
        else
            pRec->bShadowLocation = y > 0 ? 4 : 3;
        ColourBytes(pr.m_shadow.dwColor, pRec->abShadowColor, 100);
        // The sign already lives in bShadowLocation, so only the magnitudes are stored.
        pRec->wShadowX = WORD(std::labs(x));
        pRec->wShadowY = WORD(std::labs(y));
    } else {
        DrawObjRestoreShadowDefaults(pRec);
    }
    pRec->wMask |= kDrawObjGroupShapeFlags;
    // The fill flag and the line bits are cleared first so that they follow the shape alone. The
    // mirror flags must survive this step, because the bounds below are turned according to them.
    pRec->wShapeFlags = WORD(pRec->wShapeFlags & ~(kDrawObjFlagFill | kDrawObjFlagLineBits));
    if (s->FillOn())
        pRec->wShapeFlags |= kDrawObjFlagFill;
    pRec->wShapeFlags |= WORD(pr.m_line.wFlags & kDrawObjFlagLineBits);
    RECT rc;
    s->GetBounds(&rc);
    // Mirroring is expressed by bounds that run backwards: left 0 and right 1200 become 1200 and
    // 0. The order is tested first so that bounds already running backwards are not turned back to
    // plain ones.
    if ((pRec->wShapeFlags & kDrawObjFlagMirrorX) != 0 && rc.left < rc.right)
        std::swap(rc.left, rc.right);
    if ((pRec->wShapeFlags & kDrawObjFlagMirrorY) != 0 && rc.top < rc.bottom)
        std::swap(rc.top, rc.bottom);
    s->SetBounds(rc);
}

// A box size or place command through the dispatcher.
void SendBoxValue(WORD wNumber, std::initializer_list<LONG> values, bool fMeasures)
{
    CQMToken tok(wNumber);
    // Without room for the parameters nothing is sent, so the command does not go out short.
    if (tok.SetParamCount(UINT(values.size())) == 0)
        return;
    UINT i = 0;
    for (LONG v : values) {
        if (fMeasures)
            (void)tok.SetParamMeasure(i++, v);
        else
            (void)tok.SetParamInteger(i++, v);
    }
    (void)tok.Send();
}

}  // namespace

WFILE* DrawObjOpenTempFile(char* pszPath, int cbPath)
{
    char szFolder[260];
    bool fNamed = WioGetTempFilesPath(szFolder, int(sizeof szFolder)) > 0
                  && WioTempFileName(szFolder, "qmd", pszPath, cbPath) > 0;
    // The fallback applies when either the folder or the unique name cannot be had. sizeof counts
    // the terminating zero, so the buffer test covers the whole string that is copied.
    if (!fNamed) {
        if (cbPath < int(sizeof kDrawObjFallbackName))
            return nullptr;
        std::memcpy(pszPath, kDrawObjFallbackName, sizeof kDrawObjFallbackName);
    }
    return WioFileOpen(pszPath, kWioRead | kWioWrite | kWioCreate | kWioTruncate);
}

// On 1 the caller owns the open file and must close and delete it; on 0 *ppFile is null and a
// partly written file has been removed. The call also changes state: it may widen awOuter, create
// the live shape, replace the record's points and kind, and set or clear kBoxOvDrawObject in the
// box's working override word.
int DrawObjWriteGraphic(DRAWOBJATTR* pRec, WFILE** ppFile, char* pszPath, int cbPath, const SIZE* pSize)
{
    *ppFile = nullptr;
    BOXINST* pBox = BoxCurrent();
    // 1.
    if (pBox == nullptr)
        return 0;
    const WORD wTool = GfxToolShapeType();
    if (wTool != 0xFFFF && pRec->pShape != nullptr && GfxToolAuxiliarySwitch())
        pRec->pShape->SetAuxiliaryOn(TRUE);
    // 2.
    const LONG w = pSize != nullptr ? pSize->cx : pBox->working.position.wWidth;
    const LONG h = pSize != nullptr ? pSize->cy : pBox->working.position.wHeight;
    // 3.
    WFILE* pFile = DrawObjOpenTempFile(pszPath, cbPath);
    if (pFile == nullptr)
        return 0;
    // 4. The viewport holds the box with its margin.
    if (pRec->awOuter[0] <= w + 30 || pRec->awOuter[1] <= h + 30) {
        // Both sides are set as soon as one is too small, so the other may shrink: an outer size
        // of 1200 by 1200 around a box of 1200 by 600 becomes 1230 by 630. This has to come before
        // the prologue, which writes these values.
        pRec->awOuter[0] = WORD(w + 30);
        pRec->awOuter[1] = WORD(h + 30);
    }
    // 5.
    bool fOk = WriteAll(pFile, Prologue(*pRec));
    // 6.
    if (pRec->pShape == nullptr) {
        // The kind decides the type only while neither the tool's type nor the record's own is
        // above 85; 0xFFFF from the tool leaves the decision to the record. A library type such as
        // 90 in the record is thus kept.
        if ((wTool == 0xFFFF || wTool <= 85) && pRec->wShapeType <= 85)
            pRec->wShapeType = DefaultShapeType(pRec->bKind);
        const CRect rc(GfxToolRect());
        pRec->pShape.reset(CreateShape(SHAPETYPE(pRec->wShapeType), &rc, nullptr, nullptr, nullptr, nullptr));
        if (pRec->pShape == nullptr) {
            // A picture without a shape: the prologue and the end.
            fOk = fOk && WriteEnd(pFile);
            *ppFile = pFile;
            return 1;
        }
        // The defaults go in first and DrawObjApplyToShape then lays the record's values over
        // them; in the opposite order the defaults would overwrite the record's settings.
        pRec->pShape->Properties().SetQmg2Defaults(0);
        if (pRec->bKind == kDrawObjKindPoints)
            pRec->pShape->SetAuxiliaryOn(TRUE);
        DrawObjApplyToShape(pRec, 0);
    }
    CShape* s = pRec->pShape.get();
    // 7.
    fOk = fOk && s->Write(pFile) == 0;
    // 9.
    fOk = fOk && WriteEnd(pFile);
    // A partly written picture is not handed on. The file is closed before it is deleted, since
    // Windows normally refuses to delete a file that is still open, and the 0 makes
    // BoxRegenerateShapeGraphic leave the box's image alone.
    if (!fOk) {
        (void)wclose(pFile);
        (void)WioFileDelete(pszPath);
        return 0;
    }
    // 10. Only point lists (and lines) keep their record in the box code.
    if (s->Type() == kSkTypeLine) {
        pBox->working.wOverride |= 0x8000 | kBoxOvDrawObject;
        pRec->bKind = kDrawObjKindLine;
    } else {
        std::vector<POINT> pts;
        if (s->GetPointList(&pts) == 1) {
            // The list is replaced, not merged, so the record matches the points just written to
            // the picture. Coordinates are narrowed to 16 bits.
            pRec->points.clear();
            for (const POINT& p : pts)
                pRec->points.push_back(DRAWOBJPOINT{SHORT(p.x), SHORT(p.y)});
            pRec->wMask |= kDrawObjGroupKind | kDrawObjGroupPoints;
            pRec->bKind = kDrawObjKindPoints;
            pBox->working.wOverride |= kBoxOvDrawObject;
        } else {
            pBox->working.wOverride = WORD(pBox->working.wOverride & ~kBoxOvDrawObject);
        }
    }
    *ppFile = pFile;
    return 1;
}

WORD BoxRegenerateShapeGraphic(DRAWOBJATTR* pRec, BOOL fRetrieve)
{
    BOXINST* pBox = BoxCurrent();
    if (pBox == nullptr)
        return 0;
    // 1. The mirroring the shape's bounds show.
    if (pRec->pShape != nullptr) {
        // The live shape decides the mirroring: both flags are set or cleared from its bounds
        // before the picture is written, so older flags in the record do not outlast a flip.
        RECT rc;
        pRec->pShape->GetBounds(&rc);
        pRec->wMask |= kDrawObjGroupShapeFlags;
        if (rc.right < rc.left)
            pRec->wShapeFlags |= kDrawObjFlagMirrorX;
        else
            pRec->wShapeFlags = WORD(pRec->wShapeFlags & ~kDrawObjFlagMirrorX);
        // With an upward y axis, a bottom below the top in value is the normal state, so the
        // orientation inverts the test. Top 600 and bottom 0 mean mirrored for a downward shape
        // and unmirrored for one with orientation 1.
        if ((rc.bottom < rc.top) != (pRec->pShape->Orientation() == 1))
            pRec->wShapeFlags |= kDrawObjFlagMirrorY;
        else
            pRec->wShapeFlags = WORD(pRec->wShapeFlags & ~kDrawObjFlagMirrorY);
    }
    // 2.
    WFILE* pFile = nullptr;
    char szPath[300];
    if (DrawObjWriteGraphic(pRec, &pFile, szPath, int(sizeof szPath), nullptr) == 0)
        return 0;   // the box keeps its previous image
    // 3. The file is closed before the image takes it, so that the picture reads whole.
    (void)wclose(pFile);
    if ((pRec->wMask & kDrawObjRetrieveOnly) == 0) {
        // The box is made an image box before the picture is retrieved into it. With
        // kDrawObjRetrieveOnly this step is left out and only the retrieve command runs.
        CQMToken type(kCmdBoxContentType);
        if (type.SetParamCount(1) != 0 && type.SetParamInteger(0, kBoxCtImage) != 0)
            (void)BoxExecuteCommand(&type);
    }
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, szPath);
    if (pName != nullptr) {
        // The retrieve makes an internal copy in the image packet, which is why the temporary file
        // can be deleted straight afterwards.
        CQMToken retrieve(kCmdBoxImageRetrieve);
        if (retrieve.SetParamCount(2) != 0 && retrieve.SetParamInteger(0, 1) != 0
            && retrieve.SetParamFileName(1, pName) != 0)
            (void)BoxExecuteCommand(&retrieve);
        WioQMFNameFree(pName);
    }
    (void)fRetrieve;
    (void)WioFileDelete(szPath);
    // 4. A text box over the shape follows it.
    if (BoxIsGroupedWithText() != 0)
        BoxGroupPlaceTextInShape();
    // The id is read only after the commands have run, because the retrieve puts the new packet
    // into the working content.
    const IMAGECONTENT* pImage = pBox->working.content.pImage;
    return pImage != nullptr ? pImage->wImageId : 0;
}

void BoxRegenerateShapeGraphic()
{
    BOXINST* pBox = BoxCurrent();
    if (pBox == nullptr || (pBox->working.wOverride & kBoxOvDrawingMask) == 0)
        return;
    (void)BoxRegenerateShapeGraphic(&pBox->working.drawObject, FALSE);
}

BOOL DrawObjPictureMissing(const BOXATTRS& attrs)
{
    // A box that is no drawing box, or whose content is not an image, has no picture to miss, so
    // the formatter is not asked to regenerate it.
    if ((attrs.wOverride & kBoxOvDrawingMask) == 0 || attrs.content.bType != kBoxCtImage)
        return FALSE;
    const IMAGECONTENT* pImage = attrs.content.pImage;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pImage == nullptr || pImage->wImageId == 0 || pArea == nullptr)
        return TRUE;
    // A nonzero id is not enough: the packet it names must still be an image packet, otherwise the
    // picture counts as missing.
    return getPrefixType(pArea, pImage->wImageId) != kImagePacketType ? TRUE : FALSE;
}

WORD BoxRegenerateShapeGraphic(BOXRECORD* pBox)
{
    if (pBox == nullptr)
        return 0;
    // Cleared before anything can fail, so a box that cannot be regenerated is not taken up again
    // because of this flag.
    pBox->fShapeStale = 0;
    BOXINST* pInst = pBox->pInst;
    if (pInst == nullptr || (pInst->working.wOverride & kBoxOvDrawingMask) == 0)
        return 0;
    // The box is current for the regeneration only: the edit that was open (if any) goes on.
    BOXDOCLISTS& lists = BoxLists();
    BOXINST* const pWasCurrent = lists.pCurrent;
    BOXINST* const pWasUnderEdit = lists.pUnderEdit;
    // The box under edit is put back after BoxSetCurrent, so the saved value stands whatever that
    // call does to it.
    const auto Restore = [&] {
        BoxSetCurrent(pWasCurrent);
        lists.pUnderEdit = pWasUnderEdit;
    };
    // The overload called below works on BoxCurrent(), not on a box passed to it, so this box has
    // to be current first.
    BoxSetCurrent(pInst);
    WORD wImage = 0;
    try {
        wImage = BoxRegenerateShapeGraphic(&pInst->working.drawObject, FALSE);
    } catch (...) {
        // An exception must not leave the formatter's box current in place of the user's, so the
        // lists are restored before it travels on.
        Restore();
        throw;
    }
    Restore();
    // The box's code takes the new packet (the formatter rewrites its id): the instance's stored
    // attributes follow, so that a later edit starts from the picture the code holds.
    if (wImage != 0 && pInst->stored.content.pImage != nullptr)
        pInst->stored.content.pImage->wImageId = wImage;
    return wImage;
}

// The embedded picture is copied from the packet into memory, from there into a work file, and
// read through a stream over that file. The old live shape is dropped first, so every failure exit
// after that leaves the box without one. The record's other values change only once a main shape
// has been read.
int DrawObjReadShape(BOXINST* pBox)
{
    if (pBox == nullptr)
        return 0;
    DRAWOBJATTR* pRec = &pBox->working.drawObject;
    pRec->pShape.reset();
    PFXAREA* pArea = g_eng.pfx.pArea;
    const IMAGECONTENT* pImage = pBox->working.content.pImage;
    // 1. The image packet, with its child list.
    if (pArea == nullptr || pImage == nullptr || pImage->wImageId == 0
        || getPrefixType(pArea, pImage->wImageId) != kImagePacketType)
        return 0;
    // 2. Its embedded copy of the picture.
    const WORD wChild = PfxChildByKey(pArea, pImage->wImageId, 1);
    if (wChild == 0 || getPrefixType(pArea, wChild) != kEmbeddedChild)
        return 0;
    const LONG cb = getPrefixSize(pArea, wChild);
    // At least the 16 header bytes must be there, since bytes 4 to 7 are read below without a
    // further check.
    if (cb < kPictureHeader)
        return 0;
    std::vector<BYTE> data(size_t(cb), 0);
    if (readPrefixData(pArea, wChild, 0, data.data(), cb) != cb)
        return 0;
    // 3. The first record must lie inside the data.
    const DWORD dwFirst = DWORD(data[4]) | DWORD(data[5]) << 8 | DWORD(data[6]) << 16 | DWORD(data[7]) << 24;
    if (dwFirst > DWORD(cb))
        return 0;
    struct FILECLOSE {
        void operator()(WFILE* p) const { (void)wclose(p); }
    };
    // The deleter closes the work file on every return. It is declared before the stream and so is
    // destroyed after it, which keeps the handle valid for as long as the stream lives.
    std::unique_ptr<WFILE, FILECLOSE> file(wtopen(kWioRead | kWioWrite));
    if (file == nullptr || wwrite(file.get(), data.data(), DWORD(cb)) != cb)
        return 0;
    CQmg2Stream stream(file.get(), 0);
    // 4. Past the start record and its sub-records; a group next holds the shadow first.
    BYTE bClass, bType;
    DWORD cSub, cbBody;
    if (!stream.Seek(LONG(dwFirst)) || !stream.ReadRecordInfo(&bClass, &bType, &cSub, &cbBody)
        || !stream.SkipLogicalRecord(cSub, cbBody))
        return 0;
    // The next record is only peeked at. If it is not a group, the stream goes back to this
    // position and the main shape is read from there.
    const LONG lP = stream.GetPosition();
    std::unique_ptr<CShape> pShadow;
    if (stream.ReadRecordInfo(&bClass, &bType, &cSub, &cbBody) && bClass == kSkGroupClass && bType == kSkGroupType) {
        // Steps over the group's own body to its first member, the shadow; the main shape is read
        // from where the shadow ends.
        if (!stream.Seek(stream.GetPosition() + LONG(cbBody)))
            return 0;
        IEntity* p = ReadShape(&stream, nullptr, nullptr, 0, ULONG(cb - stream.GetPosition()), nullptr, nullptr);
        // An entity that is not a CShape leaves pShadow empty and nobody owning it, so it is
        // deleted by hand. Reading goes on and the main shape simply gets no shadow.
        pShadow.reset(dynamic_cast<CShape*>(p));
        if (pShadow == nullptr)
            delete p;
    } else if (!stream.Seek(lP)) {
        return 0;
    }
    // 5. The main shape.
    CShapeProperties props;
    UINT uRead = 0;
    IEntity* pEntity = ReadShape(&stream, &props, nullptr, 0, ULONG(cb - stream.GetPosition()), &uRead, nullptr);
    auto* pShape = dynamic_cast<CShape*>(pEntity);
    if (pShape == nullptr) {
        delete pEntity;
        return 0;
    }
    pRec->pShape.reset(pShape);
    // RecordFromShape copies fill values only into an existing style, so one is made here first.
    // If the shape has no fill, the style keeps these defaults.
    if (pRec->fill.pStyle == nullptr) {
        pRec->fill.pStyle = BoxNewFillStyle();
        if (pRec->fill.pStyle != nullptr)
            BoxFillStyleDefaults(pRec->fill.pStyle, ENGCOUNTEDTEXT{kFillStyleNone, nullptr});
    }
    // 6. The shadow shape gives the main shape its shadow.
    if (pShadow != nullptr) {
        // The offset is the distance between the two top left corners: a shadow starting at x 120
        // over a shape starting at 0 gives 120. The colour comes from the shadow's fill, with the
        // top bit split off: 0x80808080 gives colour 0x00808080 and lValue 1. All this must
        // precede RecordFromShape, which reads the shadow from the main shape.
        RECT rs, rm;
        pShadow->GetBounds(&rs);
        pShape->GetBounds(&rm);
        pShape->SetShadowOn(TRUE);
        SKSHADOWPROPS& sh = pShape->Properties().m_shadow;
        sh.x = rs.left - rm.left;
        sh.y = rs.top - rm.top;
        const DWORD dw = pShadow->Properties().m_fill.dwFore;
        sh.dwColor = dw & 0x00FFFFFF;
        sh.lValue = (dw & 0x80000000) != 0 ? 1 : 0;
    }
    // 7.
    RecordFromShape(pRec, pShape);
    return 1;
}

int TfmSnapIdentity(CTFMMATRIX* pm)
{
    auto nearOne = [](double d) { return d > 0.999999 && d < 1.000001; };
    auto nearZero = [](double d) { return d > -1e-6 && d < 1e-6; };
    if (!nearOne(pm->eM11) || !nearOne(pm->eM22) || !nearZero(pm->eM12) || !nearZero(pm->eM21))
        return 0;
    pm->eM11 = 1;
    pm->eM22 = 1;
    pm->eM12 = 0;
    pm->eM21 = 0;
    pm->dwFlags |= kTfmUnitScale | kTfmNoShear;
    return 1;
}

int TfmSnapTranslation(CTFMMATRIX* pm)
{
    // Written as a negated range test, so a NaN also fails it and leaves the matrix unchanged.
    if (!(pm->eDx > -1e-6 && pm->eDx < 1e-6 && pm->eDy > -1e-6 && pm->eDy < 1e-6))
        return 0;
    pm->eDx = 0;
    pm->eDy = 0;
    pm->dwFlags |= kTfmNoTranslate;
    return 1;
}

void DrawObjFitBoxToShape(BOXINST* pBox)
{
    if (pBox == nullptr || pBox->working.drawObject.pShape == nullptr)
        return;
    DRAWOBJATTR* pRec = &pBox->working.drawObject;
    CShape* s = pRec->pShape.get();
    const BOXPOSITIONATTR& pos = pBox->working.position;
    // Copied because pos refers to the working position, which the commands sent below are meant
    // to change; the comparisons need the values from before.
    const LONG x = pos.wHorzOffset, y = pos.wVertOffset, w = pos.wWidth, h = pos.wHeight;
    // 1. The library's shapes grow downwards, so the new top is the shape's top.
    RECT rc;
    s->GetBounds(&rc);
    const LONG W = rc.right - rc.left, H = rc.bottom - rc.top;
    // The shape's start is an offset within the box: a box at (1000, 2000) with a downward shape
    // starting at (100, -50) moves to (1100, 1950).
    const LONG nx = x + rc.left;
    const LONG ny = s->Orientation() == 1 ? y + h - rc.bottom : y + rc.top;
    // 2. The shape moves to start at (0, 0).
    const bool fMoved = rc.left != 0 || rc.top != 0;
    if (fMoved) {
        s->Translate(-rc.left, -rc.top);
        CTFMMATRIX m;
        s->GetTransform(&m);
        // Clears the rounding residue a move can leave. The linear part is tidied only when the
        // translation came out as zero, and the matrix is set back in either case.
        if (TfmSnapTranslation(&m) != 0)
            (void)TfmSnapIdentity(&m);
        s->SetTransform(m);
    }
    // 3. Only the values that differ are sent.
    if (W != w)
        SendBoxValue(kCmdBoxWidth, {W}, true);
    if (H != h)
        SendBoxValue(kCmdBoxHeight, {H}, true);
    if (nx != x || ny != y)
        SendBoxValue(kCmdBoxPlace, {0, nx, ny}, false);
    // 4.
    if (fMoved)
        s->GetBounds(&rc);
    // 5.
    pRec->anOrigin[0] = SHORT(rc.left - 30);
    pRec->anOrigin[1] = SHORT(rc.top - 30);
    pRec->awOuter[0] = WORD(W + 30);
    pRec->awOuter[1] = WORD(H + 30);
}

void DrawObjFitShapeToBox()
{
    BOXINST* pBox = BoxCurrent();
    if (pBox == nullptr)
        return;
    DRAWOBJATTR* pRec = &pBox->working.drawObject;
    const LONG w = pBox->working.position.wWidth, h = pBox->working.position.wHeight;
    // 1. A box of 60 units or less keeps its whole size as the drawing area.
    pRec->anOrigin[0] = -30;
    pRec->anOrigin[1] = -30;
    // A width of 1200 gives an inner width of 1140 and an outer width of 1230; a width of 60 stays
    // 60, as subtracting the margin would leave nothing.
    pRec->awInner[0] = WORD(w > 60 ? w - 60 : w);
    pRec->awInner[1] = WORD(h > 60 ? h - 60 : h);
    pRec->awOuter[0] = WORD(w + 30);
    pRec->awOuter[1] = WORD(h + 30);
    // The geometry group is marked even when there is no live shape, so the new sizes are among
    // the values DrawObjOverlay and the override section carry.
    pRec->wMask |= kDrawObjGroupGeometry;
    // 2.
    CShape* s = pRec->pShape.get();
    if (s == nullptr)
        return;
    RECT rc;
    s->GetBounds(&rc);
    CShapeData data;
    // Bounds under 2 units both ways mean the adjustable shape has no real extent yet. Scaling has
    // nothing to work from, so its slots get starting positions derived from the drawing area.
    if (s->IsAdjustable() && s->GetShapeData(&data) != 0 && std::labs(rc.right - rc.left) < 2
        && std::labs(rc.bottom - rc.top) < 2) {
        const LONG ow = pRec->awOuter[0], oh = pRec->awOuter[1];
        LONG* v = data.alSlot;   // slot n at index n - 1
        switch (data.wKind) {
        case 168:
        case 169:
        case 170:
        case 171:
            v[4] = 30;
            v[5] = 30;
            break;
        case 172:
        case 174:
            v[4] = ow / 4 + 30;
            v[5] = oh / 3 + 30;
            v[1] = 30;
            v[2] = 30;
            break;
        case 173:
        case 175:
            // The divisions are whole-number ones: an outer size of 1230 by 630 gives v[4] = 307 +
            // 30 = 337, v[5] = 210 + 30 = 240 and v[1] = 153 + 30 = 183.
            v[4] = ow / 4 + 30;
            v[5] = oh / 3 + 30;
            v[1] = ow / 8 + 30;
            v[2] = oh / 3 + 30;
            v[0] = 30;
            v[3] = 30;
            break;
        default:
            break;
        }
        (void)s->SetShapeData(data);
        CTFMMATRIX m;
        s->GetTransform(&m);
        // Both flags must be set, so a scaled or sheared shape keeps its bounds. For an outer size
        // of 1230 by 630 the new bounds are 337, 187, 1200, 600.
        if ((m.dwFlags & (kTfmUnitScale | kTfmNoShear)) == (kTfmUnitScale | kTfmNoShear))
            s->SetBounds(RECT{ow / 4 + 30, oh / 4 + 30, ow - 30, oh - 30});
        return;
    }
    // 3.
    DrawObjScaleShape(s, w, h);
}

void DrawObjScaleShape(CShape* s, LONG w, LONG h)
{
    if (s == nullptr)
        return;
    CTFMMATRIX m;
    s->GetTransform(&m);
    RECT rc;
    // Sizes are compared by magnitude, so a mirrored shape that already fits is left untouched.
    s->GetBounds(&rc);
    // 1.
    if (std::labs(rc.right - rc.left) == w && std::labs(rc.bottom - rc.top) == h)
        return;
    // 2. A plain shape takes new bounds, keeping its mirroring.
    if (s->IsAdjustable() && (m.dwFlags & (kTfmUnitScale | kTfmNoShear)) == (kTfmUnitScale | kTfmNoShear))
        return;
    // An upward shape starts with its top at h and its bottom at 0, which is its unmirrored form.
    RECT nb = s->Orientation() == 1 ? RECT{0, h, w, 0} : RECT{0, 0, w, h};
    // Carries the old mirroring over: 900 by 600 on a horizontally mirrored downward shape becomes
    // left 900, top 0, right 0, bottom 600. The vertical swap leaves out upward shapes, whose
    // bounds were already turned above.
    if (rc.right < rc.left)
        std::swap(nb.left, nb.right);
    if (rc.bottom < rc.top && s->Orientation() != 1)
        std::swap(nb.top, nb.bottom);
    s->SetBounds(nb);
}

int BoxShapeIsUpright(const DRAWOBJATTR& rec)
{
    return rec.pShape != nullptr && rec.pShape->Orientation() == 1 ? 1 : 0;
}

int BoxIsUprightDrawBox(const BOXINST* pBox)
{
    if (pBox == nullptr || (pBox->working.wOverride & kBoxOvDrawingMask) == 0)
        return 0;
    return BoxShapeIsUpright(pBox->working.drawObject);
}

BOOL BoxShapeCanFlip()
{
    const BOXINST* pBox = BoxCurrent();
    return pBox != nullptr && (pBox->working.wOverride & kBoxOvDrawingMask) != 0
                   && pBox->working.drawObject.pShape != nullptr
               ? TRUE
               : FALSE;
}

namespace {

IBoxShapeObject* LiveShapeOf(BOXINST* pBox)
{
    if (pBox == nullptr || (pBox->working.wOverride & kBoxOvDrawingMask) == 0)
        return nullptr;
    // The record keeps ownership. The pointer is good only until the shape is replaced or dropped,
    // which DrawObjReadShape does at its start.
    return pBox->working.drawObject.pShape.get();
}

}  // namespace

IBoxShapeObject* BoxShapeObject()
{
    return LiveShapeOf(BoxCurrent());
}

IBoxShapeObject* BoxEditedShape()
{
    return LiveShapeOf(BoxUnderEdit());
}

// Answers a reference to one static object that each call refills, so a caller that needs the
// values past the next call must copy them.
const BOXLAYERSTATE& BoxDrawLayerState()
{
    static BOXLAYERSTATE s_state;
    // Wiped first, so that nothing from the previously queried box shows when this one has no
    // drawing object or no live shape.
    s_state = BOXLAYERSTATE{};
    const BOXINST* pBox = BoxCurrent();
    if (pBox == nullptr || (pBox->working.wOverride & kBoxOvDrawingMask) == 0)
        return s_state;
    const DRAWOBJATTR& rec = pBox->working.drawObject;
    s_state.fHasLayer = TRUE;
    s_state.awState[0] = rec.bKind;
    if (rec.pShape != nullptr) {
        s_state.fLayerObjectHit = TRUE;
        s_state.awState[1] = WORD(rec.pShape->StateQuery());
    }
    return s_state;
}
