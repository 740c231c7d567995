// drawobj.cpp: the drawing-object record: its copies, kind table, defaults, stored override form
// and overlay, its commands, check and queries, and the pushing of its values into the live shape.
#include "boxes/drawobj/drawobj.h"

#include "boxes/attrs/colorparams.h"
#include "boxes/commands/executor.h"
#include "boxes/content/image/imagecontent.h"
#include "boxes/edit/editcycle.h"
#include "boxes/families/families.h"
#include "boxes/model/boxlist.h"
#include "boxes/queries/boxqueries.h"
#include "boxes/styles/fillstyle.h"
#include "cmdnumbers.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/tokenparam.h"
#include "graphics/drawtoolseams.h"
#include "platform/maker/shapekit/shape.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Commands without published names.
enum : WORD {
    kCmdShapeLineFlags = 0x045C,
    kCmdShapeFillSwitch = 0x045D,
    kCmdShapeTexture = 0x045E,
    kCmdShapeTexture4 = 0x045F,
};
// Queries without published names.
enum : WORD {
    kQryShadowLocation = 0x408E,
    kQryShadowSize = 0x408F,
    kQryShadowRed = 0x4090,
    kQryShadowShading = 0x4093,
    kQryKind = 0x422D,
    kQryLineColour = 0x422E,
    kQryShadow = 0x422F,
    kQryLineStyle = 0x4230,
    kQryLineWidth = 0x4231,
    kQryArrows = 0x4232,
    kQryRotation = 0x4234,
};
// Both ends are included in the range that DrawObjQuery hands on to BoxFillQuery, so one number
// space serves the fill questions without a constant for each.
inline constexpr WORD kFillQueryFirst = 0x406D;
inline constexpr WORD kFillQueryLast = 0x407C;
// Change bits a drawing object's fill starts with; DrawObjReset and DrawObjInitFromCreate both
// store them, so the two must go on agreeing.
inline constexpr BYTE kNewFillChange = 0xC0;

// Packs four bytes with the first one lowest: {128, 128, 128, 0} gives 0x00808080. The fourth byte
// lands in the top eight bits, which the line colour masks off later and the shadow colour keeps.
// Each byte is widened to DWORD before its shift, so a value of 128 or more moved up by 24 does
// not run into the sign bit of an int.
DWORD ColourWord(const BYTE ab[4])
{
    return DWORD(ab[0]) | DWORD(ab[1]) << 8 | DWORD(ab[2]) << 16 | DWORD(ab[3]) << 24;
}

// The record's fill values, made (empty, with the drawing object's background) when it has none.
// Null when the heap is exhausted.
FILLSTYLE* EnsureFill(DRAWOBJATTR* pRec)
{
    // Existing values are handed back untouched, so callers may ask for the record before each
    // edit without losing earlier colours.
    if (pRec->fill.pStyle != nullptr)
        return pRec->fill.pStyle;
    FILLSTYLE* p = BoxNewFillStyle();
    if (p == nullptr)
        return nullptr;
    BoxFillStyleDefaults(p, ENGCOUNTEDTEXT{kFillStyleNone, nullptr});
    // From here the drawing-object record owns the fill record: its destructor and its assignment
    // free it, so the pointer must not be stored in a second owner.
    pRec->fill.pStyle = p;
    return p;
}

// The 0x0008 sub-section in its full form, as older data holds it (the writer writes the empty form).
void ReadShapeDataSection(DRAWOBJATTR* pRec, BOXREADER& r)
{
    // The section starts with its own byte count, and everything below reads through a reader
    // limited to that count. A count of 0 holds nothing, and a count of 2 holds just the flag
    // word, which is the form DrawObjWriteOverrides produces. Both leave the record's shape fields
    // as they were.
    const WORD cb = r.Word();
    BOXREADER s = r.Sub(cb);
    if (cb == 0)
        return;
    const WORD wFlags = s.Word();
    if (cb == 2)
        return;
    if ((wFlags & 0x8000) != 0 && s.Left() >= 2)
        pRec->wShapeType = s.Word();
    if ((wFlags & 0x4000) != 0 && s.Left() >= 2) {
        // The stored count may exceed the four places in awAdjust. All stored words are still
        // read, so that the next field is found at its right position: with a count of 6, cAdjust
        // becomes 4, the first four values are kept and the last two are read and dropped.
        const WORD n = s.Word();
        pRec->cAdjust = std::min<WORD>(n, 4);
        for (WORD i = 0; i < n && s.Left() >= 2; ++i) {
            const WORD v = s.Word();
            if (i < 4)
                pRec->awAdjust[i] = v;
        }
    }
    if ((wFlags & 0x2000) != 0 && s.Left() >= 2) {
        const WORD g = s.Word();
        if (g != 0 && s.Left() >= 2)
            pRec->wShapeDataWord = s.Word();
        // Bytes to pass over depend on the record's group mask, not on this section's flags, so
        // wMask must already be set when this runs; DrawObjReadOverrides stores it first. With all
        // three bits set, 8 + 8 + 4 = 20 bytes are skipped, or as many as are left if fewer.
        size_t cbSkip = 0;
        if ((pRec->wMask & 0x0020) != 0)
            cbSkip += 8;
        if ((pRec->wMask & 0x0010) != 0)
            cbSkip += 8;
        if ((pRec->wMask & 0x0008) != 0)
            cbSkip += 4;
        s.Skip(std::min(cbSkip, s.Left()));
    }
    // The shape data: entries of 12 bytes, or one block of 12 or 18, copied behind a short header
    // that says how it came; cut data leaves none.
    size_t cbData = 0;
    // The three flags are tested in falling order and the first one set decides the form: 1 for
    // counted entries, 2 for one block of 12 bytes, 3 for one of 18. It stays 0 when no data
    // follows.
    BYTE bForm = 0;
    if ((wFlags & 0x1000) != 0) {
        if (s.Left() < 2)
            return;
        cbData = size_t(s.Word()) * 12;
        bForm = 1;
    } else if ((wFlags & 0x0800) != 0) {
        cbData = 12;
        bForm = 2;
    } else if ((wFlags & 0x0400) != 0) {
        cbData = 18;
        bForm = 3;
    }
    pRec->shapeData.clear();
    if (bForm == 0)
        return;
    if (s.Left() < cbData)
        return;
    // Two header bytes come first, the form and a zero, then the raw data. Three entries of form 1
    // therefore make 2 + 3 * 12 = 38 bytes. The length is checked before the copy, so a partial
    // block is not stored.
    pRec->shapeData.assign({bForm, 0});
    const std::vector<BYTE> data = s.Raw(cbData);
    pRec->shapeData.insert(pRec->shapeData.end(), data.begin(), data.end());
}

// A size parameter: a measure cell in 1/1200 inch, or a plain number taken as such.
WORD SizeParam(const CQMToken& tok, UINT i)
{
    const LONG l = tok.IsParamMeasure(i) ? tok.GetParamMeasureLong(i) : tok.ParamValue(i);
    // The size fields are WORDs, so the value is clamped before it is narrowed: -5 becomes 0 and
    // 70000 becomes 65535, where a bare cast would turn 70000 into 4464.
    return WORD(std::clamp<LONG>(l, 0, 0xFFFF));
}

// Reads either shadow command into the record. The box form has location, one size for both
// directions, then the colour; the object form has location, width, height, then the colour. A
// parameter that is absent leaves its field alone, so a command may change the colour and keep the
// offsets. Location 0 clears the shadow group bit, and the sizes and colour stay in the record.
void SetShadowFromToken(DRAWOBJATTR* pRec, const CQMToken& tok, bool fObjectForm)
{
    if (tok.HasParam(0)) {
        pRec->bShadowLocation = tok.GetParamByte(0);
        if (pRec->bShadowLocation != 0)
            pRec->wMask |= kDrawObjGroupShadow;
        else
            pRec->wMask = WORD(pRec->wMask & ~kDrawObjGroupShadow);
    }
    if (tok.HasParam(1)) {
        pRec->wShadowX = SizeParam(tok, 1);
        if (!fObjectForm)
            pRec->wShadowY = pRec->wShadowX;
    }
    // The colour starts at parameter 2 in the box form and at 3 in the object form, one later
    // because of the separate height. DrawObjValidateCommand checks colours from the same two
    // positions, so a change to one needs the other.
    UINT i = 2;
    if (fObjectForm) {
        if (tok.HasParam(2))
            pRec->wShadowY = SizeParam(tok, 2);
        i = 3;
    }
    // The reader of the colour answers the index at which the flag is looked for, so the flag's
    // place follows from how the colour was given.
    const UINT iFlag = BoxReadColorParams(tok, i, pRec->abShadowColor);
    if (tok.HasParam(iFlag))
        pRec->bShadowFlag = tok.GetParamByte(iFlag);
}

// Fills and colours through the fill edit, as the box's own fill commands do.
void ApplyFill(DRAWOBJATTR* pRec, const CQMToken& tok)
{
    // A fill command without parameters means no fill. Only the group bit goes; the fill record
    // keeps its colours, and the DrawObjApplyToShape call after this sees the cleared bit and
    // switches the shape's fill off.
    if (tok.m_cParams == 0) {
        pRec->wMask = WORD(pRec->wMask & ~kDrawObjGroupFill);
        return;
    }
    if (EnsureFill(pRec) == nullptr)
        return;   // no record to change: only the shape hears of the fill
    (void)BoxApplyFillCommand(&pRec->fill, tok);
    // Set after the edit, because the push into the shape turns the fill on only when this bit and
    // a fill record are both there.
    pRec->wMask |= kDrawObjGroupFill;
}

void Regenerate(DRAWOBJATTR* pRec)
{
    (void)BoxRegenerateShapeGraphic(pRec, FALSE);
}

}  // namespace

// ---- The record ----

DRAWOBJATTR::DRAWOBJATTR() = default;

// Puts back the offsets, colour and flag but leaves bShadowLocation alone. The sizes are in 1/1200
// inch, so 120 is a tenth of an inch each way.
void DrawObjRestoreShadowDefaults(DRAWOBJATTR* pRec)
{
    pRec->wShadowX = 120;
    pRec->wShadowY = 120;
    const BYTE grey[4] = {128, 128, 128, 0};
    std::memcpy(pRec->abShadowColor, grey, 4);
    pRec->bShadowFlag = 0;
}


// Makes a deep copy: the fill record and the live shape are duplicated, the rest is copied by
// value. The arrays cannot go into the initialiser list and follow in the body, so a new field has
// to be added in one of the two places and in operator= as well.
DRAWOBJATTR::DRAWOBJATTR(const DRAWOBJATTR& src)
    : wMask(src.wMask), bKind(src.bKind), lCreateValue(src.lCreateValue), fill(src.fill), wLineWidth(src.wLineWidth),
      bLineStyle(src.bLineStyle), lRotation(src.lRotation), points(src.points), bArrowHead(src.bArrowHead),
      bArrowTail(src.bArrowTail), lExtra(src.lExtra), bShadowLocation(src.bShadowLocation), wShadowX(src.wShadowX),
      wShadowY(src.wShadowY), bShadowFlag(src.bShadowFlag), wShapeFlags(src.wShapeFlags), wShapeType(src.wShapeType),
      cAdjust(src.cAdjust), wShapeDataWord(src.wShapeDataWord), shapeData(src.shapeData)
{
    std::memcpy(abLineColor, src.abLineColor, 4);
    std::memcpy(awRotationCentre, src.awRotationCentre, sizeof awRotationCentre);
    std::memcpy(abShadowColor, src.abShadowColor, 4);
    std::memcpy(awInner, src.awInner, sizeof awInner);
    std::memcpy(anOrigin, src.anOrigin, sizeof anOrigin);
    std::memcpy(awOuter, src.awOuter, sizeof awOuter);
    std::memcpy(awAdjust, src.awAdjust, sizeof awAdjust);
    // The plain copy of the fill brought over the source's pointer. It is dropped and replaced by
    // a record of this object's own, since two owners of one record would both free it.
    fill.pStyle = nullptr;
    if (src.fill.pStyle != nullptr) {
        fill.pStyle = BoxCopyFillStyle(*src.fill.pStyle);
        if (fill.pStyle == nullptr)
            throw CQuillmarkException(1);
    }
    if (src.pShape != nullptr)
        pShape = src.pShape->Clone();
}

// Builds a complete copy first and then moves it in, so running out of memory throws before
// anything in this object has changed. DrawObjReset also goes through here: a field left out of
// this list would be lost on assignment and would also survive a reset.
DRAWOBJATTR& DRAWOBJATTR::operator=(const DRAWOBJATTR& src)
{
    if (this == &src)
        return *this;
    DRAWOBJATTR copy(src);
    // The old fill record is released only now, when the copy that replaces it is known to exist.
    BoxFreeFillStyle(fill.pStyle);
    fill.pStyle = nullptr;
    // Every field but the owned fill record is copied plainly; the fill record and the shape
    // move over from the copy.
    FILLSTYLE* pStyle = copy.fill.pStyle;
    // The copy gives up its fill record, or its destructor would free the one this object is about
    // to hold.
    copy.fill.pStyle = nullptr;
    wMask = copy.wMask;
    bKind = copy.bKind;
    lCreateValue = copy.lCreateValue;
    fill = copy.fill;
    // The line above has just written the copy's emptied pointer over the member, so the saved one
    // must be put in after it.
    fill.pStyle = pStyle;
    wLineWidth = copy.wLineWidth;
    bLineStyle = copy.bLineStyle;
    std::memcpy(abLineColor, copy.abLineColor, 4);
    lRotation = copy.lRotation;
    std::memcpy(awRotationCentre, copy.awRotationCentre, sizeof awRotationCentre);
    points = std::move(copy.points);
    bArrowHead = copy.bArrowHead;
    bArrowTail = copy.bArrowTail;
    lExtra = copy.lExtra;
    bShadowLocation = copy.bShadowLocation;
    wShadowX = copy.wShadowX;
    wShadowY = copy.wShadowY;
    std::memcpy(abShadowColor, copy.abShadowColor, 4);
    bShadowFlag = copy.bShadowFlag;
    std::memcpy(awInner, copy.awInner, sizeof awInner);
    std::memcpy(anOrigin, copy.anOrigin, sizeof anOrigin);
    std::memcpy(awOuter, copy.awOuter, sizeof awOuter);
    wShapeFlags = copy.wShapeFlags;
    wShapeType = copy.wShapeType;
    cAdjust = copy.cAdjust;
    std::memcpy(awAdjust, copy.awAdjust, sizeof awAdjust);
    wShapeDataWord = copy.wShapeDataWord;
    shapeData = std::move(copy.shapeData);
    pShape = std::move(copy.pShape);
    return *this;
}

DRAWOBJATTR::~DRAWOBJATTR()
{
    BoxFreeFillStyle(fill.pStyle);
}

// Turns the type number of the create command into the stored kind. Types 2 and 6 share kind 106.
// The ranges 85 to 126 and 128 to 282 are library shapes, so 127 falls between them and gives
// kDrawObjKindNone, as do 1, 283 and the -1 that DrawObjInitFromCreate passes for a missing type.
BYTE DrawObjKindFromType(LONG lType)
{
    switch (lType) {
    case 0: return 155;
    case 2:
    case 6: return 106;
    case 3: return 109;
    case 4: return 167;
    case 5: return 192;
    case 7: return 166;
    case 8: return 165;
    default: break;
    }
    if ((lType >= 85 && lType <= 126) || (lType >= 128 && lType <= 282))
        return kDrawObjKindLibrary;
    return kDrawObjKindNone;
}

// Returns the record to its defaults but keeps the memory of an existing fill record, with
// whatever values it had apart from the background set at the end. If there is none and the heap
// is exhausted, the record is left without a fill, so callers must test the pointer.
void DrawObjReset(DRAWOBJATTR* pRec)
{
    FILLSTYLE* pKeep = pRec->fill.pStyle;
    // Detached before the assignment below, which frees whatever fill record it finds in the
    // target; without this the kept pointer would dangle.
    pRec->fill.pStyle = nullptr;
    *pRec = DRAWOBJATTR{};
    pRec->wMask = 0x8228;
    pRec->fill.bChange = kNewFillChange;
    pRec->fill.pStyle = pKeep;
    if (pRec->fill.pStyle == nullptr)
        (void)EnsureFill(pRec);
    if (FILLSTYLE* p = pRec->fill.pStyle; p != nullptr) {
        const BYTE back[4] = {0, 158, 158, 0};
        std::memcpy(p->abBack, back, 4);
    }
}

// Assigns the mask outright, so the groups DrawObjReset had marked are replaced by kind, shape
// data and line, plus fill and create value where they apply. It must therefore run after the
// reset, as DrawObjCreate does, and before any step that adds group bits.
void DrawObjInitFromCreate(DRAWOBJATTR* pRec, const CQMToken& tok, int cParams)
{
    pRec->wMask = kDrawObjGroupKind | kDrawObjGroupShapeData | kDrawObjGroupLine;
    pRec->bKind = DrawObjKindFromType(tok.HasParam(0) ? tok.ParamValue(0) : -1);
    if (pRec->bKind >= 3) {
        pRec->wMask |= kDrawObjGroupFill;
        pRec->fill.bChange = kNewFillChange;
        pRec->fill.bFlags = 0;
    }
    if (cParams >= 2 && tok.HasParam(1)) {
        pRec->wMask |= kDrawObjGroupCreate;
        pRec->lCreateValue = tok.ParamValue(1);
    }
}

// Stores the mask and then the values of the groups named in it, in one fixed order. Nothing else
// marks where a group begins, so DrawObjReadOverrides must test the same bits in the same order
// with the same field widths. An empty mask is written as a single zero word; otherwise a size
// comes first.
void DrawObjWriteOverrides(const DRAWOBJATTR& rec, BOXWRITER& w)
{
    const WORD m = rec.wMask;
    if (m == 0) {
        w.Word(0);
        return;
    }
    // The size is not known until the groups are written, so room is kept for it here and
    // PatchSize fills it in at the end. A record with just the line group has 2 bytes of mask and
    // 2 + 1 + 4 bytes of line after the slot.
    const size_t iSlot = w.SizeSlot();
    w.Word(m);
    if ((m & kDrawObjGroupKind) != 0)
        w.Byte(rec.bKind);
    if ((m & kDrawObjGroupCreate) != 0)
        w.Long(DWORD(rec.lCreateValue));
    if ((m & kDrawObjGroupPoints) != 0) {
        // The count is a WORD, so the list is cut at 65535 points and the loop runs over the same
        // cut count, which keeps the count and the points that follow in agreement.
        const WORD n = WORD(std::min<size_t>(rec.points.size(), 0xFFFF));
        w.Word(n);
        for (WORD i = 0; i < n; ++i) {
            // Coordinates go out as 16 bits and come back through a SHORT cast, so negative ones
            // survive: -5 is written as 0xFFFB and read as -5.
            w.Word(WORD(rec.points[i].x));
            w.Word(WORD(rec.points[i].y));
        }
    }
    if ((m & kDrawObjGroupFill) != 0)
        BoxFillWriteOverrideForm(rec.fill, 0, w);
    if ((m & kDrawObjGroupArrows) != 0) {
        w.Byte(rec.bArrowHead);
        w.Byte(rec.bArrowTail);
    }
    if ((m & kDrawObjGroupRotation) != 0)
        w.Long(DWORD(rec.lRotation));
    if ((m & kDrawObjGroupLine) != 0) {
        w.Word(rec.wLineWidth);
        w.Byte(rec.bLineStyle);
        for (BYTE b : rec.abLineColor)
            w.Byte(b);
    }
    if ((m & kDrawObjGroupExtra) != 0)
        w.Long(DWORD(rec.lExtra));
    if ((m & kDrawObjGroupShadow) != 0) {
        w.Byte(rec.bShadowLocation);
        w.Word(rec.wShadowX);
        w.Word(rec.wShadowY);
        for (BYTE b : rec.abShadowColor)
            w.Byte(b);
    }
    if ((m & kDrawObjGroupGeometry) != 0) {
        for (WORD v : {rec.awInner[0], rec.awInner[1], WORD(rec.anOrigin[0]), WORD(rec.anOrigin[1]), rec.awOuter[0],
                       rec.awOuter[1]})
            w.Word(v);
    }
    if ((m & kDrawObjGroupShapeData) != 0) {
        // Always the empty form: the shape lives in the picture's records.
        w.Word(2);
        w.Word(0);
    }
    if ((m & kDrawObjGroupShapeFlags) != 0)
        w.Word(rec.wShapeFlags);
    w.PatchSize(iSlot);
}

// Runs the real writer into a scratch buffer and counts the bytes, so the size cannot drift from
// the stored form when a group changes, at the cost of writing the record twice.
size_t DrawObjOverrideSize(const DRAWOBJATTR& rec)
{
    BOXWRITER w;
    DrawObjWriteOverrides(rec, w);
    return w.bytes.size();
}

// Counterpart of DrawObjWriteOverrides. Fields of groups missing from the mask keep the values
// they had, except the shadow and line width defaults at the end. When there is no section to
// read, the mask stays as it was and those defaults are still applied by it.
void DrawObjReadOverrides(DRAWOBJATTR* pRec, BOXREADER& r)
{
    BOXREADER s{};
    if (BoxReadOverrideSection(r, &s)) {
        const WORD m = s.Word();
        // Stored before any group is read, because ReadShapeDataSection looks at the record's mask
        // to work out how many bytes to skip.
        pRec->wMask = m;
        if ((m & kDrawObjGroupKind) != 0)
            pRec->bKind = s.Byte();
        if ((m & kDrawObjGroupCreate) != 0)
            pRec->lCreateValue = LONG(s.Long());
        if ((m & kDrawObjGroupPoints) != 0) {
            const WORD n = s.Word();
            // The count is checked against the bytes left before the list is sized.
            s.Need(size_t(n) * 4);
            pRec->points.resize(n);
            for (DRAWOBJPOINT& p : pRec->points) {
                p.x = SHORT(s.Word());
                p.y = SHORT(s.Word());
            }
        }
        if ((m & kDrawObjGroupFill) != 0)
            BoxFillReadOverrideForm(&pRec->fill, s);
        if ((m & kDrawObjGroupArrows) != 0) {
            pRec->bArrowHead = s.Byte();
            pRec->bArrowTail = s.Byte();
        }
        if ((m & kDrawObjGroupRotation) != 0)
            pRec->lRotation = LONG(s.Long());
        if ((m & kDrawObjGroupLine) != 0) {
            pRec->wLineWidth = s.Word();
            pRec->bLineStyle = s.Byte();
            for (BYTE& b : pRec->abLineColor)
                b = s.Byte();
        }
        if ((m & kDrawObjGroupExtra) != 0)
            pRec->lExtra = LONG(s.Long());
        if ((m & kDrawObjGroupShadow) != 0) {
            pRec->bShadowLocation = s.Byte();
            pRec->wShadowX = s.Word();
            pRec->wShadowY = s.Word();
            for (BYTE& b : pRec->abShadowColor)
                b = s.Byte();
        }
        if ((m & kDrawObjGroupGeometry) != 0) {
            pRec->awInner[0] = s.Word();
            pRec->awInner[1] = s.Word();
            pRec->anOrigin[0] = SHORT(s.Word());
            pRec->anOrigin[1] = SHORT(s.Word());
            pRec->awOuter[0] = s.Word();
            pRec->awOuter[1] = s.Word();
        }
        if ((m & kDrawObjGroupShapeData) != 0)
            ReadShapeDataSection(pRec, s);
        if ((m & kDrawObjGroupShapeFlags) != 0)
            pRec->wShapeFlags = s.Word();
    }
    if ((pRec->wMask & kDrawObjGroupShadow) == 0)
        DrawObjRestoreShadowDefaults(pRec);
    // With no line group stored the width falls back to 12, a hundredth of an inch in 1/1200
    // units, so the line width query still has a value to give.
    if ((pRec->wMask & kDrawObjGroupLine) == 0)
        pRec->wLineWidth = 12;
}

// Lays the groups marked in src over pDst. Fields of unmarked groups keep their old values, but
// the mask is replaced and not merged: if src marks just the arrows, pDst keeps its line width in
// the field while its mask names the arrows alone. The live shape is not touched, so pushing the
// result into it is a separate step.
void DrawObjOverlay(DRAWOBJATTR* pDst, const DRAWOBJATTR& src)
{
    const WORD m = src.wMask;
    if ((m & kDrawObjGroupKind) != 0)
        pDst->bKind = src.bKind;
    if ((m & kDrawObjGroupCreate) != 0)
        pDst->lCreateValue = src.lCreateValue;
    if ((m & kDrawObjGroupPoints) != 0)
        pDst->points = src.points;
    if ((m & kDrawObjGroupFill) != 0) {
        pDst->fill.bFlags = src.fill.bFlags;
        pDst->fill.bChange = src.fill.bChange;
        pDst->fill.wStyleId = src.fill.wStyleId;
        if (src.fill.pStyle != nullptr) {
            // Copied before the old record is freed, so if memory runs out the exception leaves
            // pDst still owning a valid fill record. A source without a fill record changes the
            // flags and style number and leaves pDst's record in place.
            FILLSTYLE* p = BoxCopyFillStyle(*src.fill.pStyle);
            if (p == nullptr)
                throw CQuillmarkException(1);
            BoxFreeFillStyle(pDst->fill.pStyle);
            pDst->fill.pStyle = p;
        }
    }
    if ((m & kDrawObjGroupArrows) != 0) {
        pDst->bArrowHead = src.bArrowHead;
        pDst->bArrowTail = src.bArrowTail;
    }
    if ((m & kDrawObjGroupRotation) != 0) {
        pDst->lRotation = src.lRotation;
        std::memcpy(pDst->awRotationCentre, src.awRotationCentre, sizeof src.awRotationCentre);
    }
    if ((m & kDrawObjGroupLine) != 0) {
        pDst->wLineWidth = src.wLineWidth;
        pDst->bLineStyle = src.bLineStyle;
        std::memcpy(pDst->abLineColor, src.abLineColor, 4);
    }
    if ((m & kDrawObjGroupExtra) != 0)
        pDst->lExtra = src.lExtra;
    if ((m & kDrawObjGroupShadow) != 0) {
        pDst->bShadowLocation = src.bShadowLocation;
        pDst->wShadowX = src.wShadowX;
        pDst->wShadowY = src.wShadowY;
        std::memcpy(pDst->abShadowColor, src.abShadowColor, 4);
        pDst->bShadowFlag = src.bShadowFlag;
    }
    if ((m & kDrawObjGroupGeometry) != 0) {
        std::memcpy(pDst->awInner, src.awInner, sizeof src.awInner);
        std::memcpy(pDst->anOrigin, src.anOrigin, sizeof src.anOrigin);
        std::memcpy(pDst->awOuter, src.awOuter, sizeof src.awOuter);
    }
    if ((m & kDrawObjGroupShapeData) != 0) {
        pDst->wShapeType = src.wShapeType;
        pDst->cAdjust = src.cAdjust;
        std::memcpy(pDst->awAdjust, src.awAdjust, sizeof src.awAdjust);
        pDst->wShapeDataWord = src.wShapeDataWord;
        pDst->shapeData = src.shapeData;
    }
    if ((m & kDrawObjGroupShapeFlags) != 0)
        pDst->wShapeFlags = src.wShapeFlags;
    pDst->wMask = m;
}

// ---- Pushing values into the shape ----

int DrawObjShapeTakesLine(const DRAWOBJATTR& rec)
{
    if (rec.pShape == nullptr)
        return 0;
    // Tells whether the line may be taken away: a closed shape whose fill is on stays visible
    // without its outline. The line width and line style commands ask this before they clear the
    // line group.
    return rec.pShape->ClosedForm() == 1 && rec.pShape->FillOn() ? 1 : 0;
}

// Copies record values into the live shape. wChange names the groups to push, and 0 means a full
// push. A partial push touches just the named properties; a full one also switches off a fill or
// line the record does not have, sets the bounds and hands over points or adjust values. Without a
// shape it does nothing, so commands may call it freely.
void DrawObjApplyToShape(DRAWOBJATTR* pRec, WORD wChange)
{
    CShape* s = pRec->pShape.get();
    if (s == nullptr)
        return;
    CShapeProperties& pr = s->Properties();
    const bool fAll = wChange == 0;
    if (fAll || (wChange & kDrawObjGroupShadow) != 0) {
        const BYTE loc = pRec->bShadowLocation;
        s->SetShadowOn(loc != 0 ? TRUE : FALSE);
        // The record keeps offsets without sign and the location supplies the direction. With both
        // at 120, location 1 gives (-120, 120), 2 gives (-120, -120), 3 gives (120, -120) and 4
        // gives (120, 120).
        pr.m_shadow.x = (loc == 1 || loc == 2) ? -LONG(pRec->wShadowX) : LONG(pRec->wShadowX);
        pr.m_shadow.y = (loc == 2 || loc == 3) ? -LONG(pRec->wShadowY) : LONG(pRec->wShadowY);
        pr.m_shadow.dwColor = ColourWord(pRec->abShadowColor);
        pr.m_shadow.lValue = pRec->bShadowFlag;
    }
    if (fAll || (wChange & kDrawObjGroupArrows) != 0) {
        pr.m_line.bHead = pRec->bArrowHead;
        pr.m_line.bTail = pRec->bArrowTail;
    }
    if (fAll || (wChange & kDrawObjGroupFill) != 0) {
        const FILLSTYLE* f = pRec->fill.pStyle;
        // Both the group bit and the record are needed: a record may outlive its group, as after a
        // fill command without parameters, and must not turn the fill on again.
        if ((pRec->wMask & kDrawObjGroupFill) != 0 && f != nullptr) {
            s->SetFillOn(TRUE);
            pr.m_fill.dwFore = SkRgb(f->abFore[0], f->abFore[1], f->abFore[2]);
            pr.m_fill.dwBack = SkRgb(f->abBack[0], f->abBack[1], f->abBack[2]);
            if (f->bKind == kFillKindGradient) {
                pr.m_fill.nKind = kSkFillGradient;
                static constexpr BYTE kTypes[3] = {1, 3, 9};
                // The low two bits choose the gradient type: 0, 1 and 2 become 1, 3 and 9. The
                // fourth possible value, 3, has no entry in the table and is taken as 1, which
                // also keeps the index inside the array.
                const BYTE t = BYTE(f->bSetOrType & 0x03);
                pr.m_fill.bGradientType = t < 3 ? kTypes[t] : 1;
                pr.m_fill.wGradientPattern = f->wIndexOrSteps;
                // Angle and centre are held with 16 fraction bits. An angle of 2949120 becomes
                // 45.0, and a centre of 32768 becomes 0.5 and then 50, since the shape takes the
                // centre in percent.
                pr.m_fill.dGradientAngle = f->lAngle / 65536.0;
                pr.m_fill.dGradientX = f->lX / 65536.0 * 100;
                pr.m_fill.dGradientY = f->lY / 65536.0 * 100;
            } else if ((f->wIndexOrSteps & 0xFF) == 0) {
                pr.m_fill.nKind = kSkFillSolid;
            } else {
                pr.m_fill.nKind = kSkFillPattern;
                pr.m_fill.wPattern = WORD(f->wIndexOrSteps & 0xFF);
            }
        } else if (fAll || (pRec->wMask & kDrawObjGroupFill) == 0) {
            // Reached in a partial push when the fill group is gone, and in a full push whenever
            // there is no usable fill. A partial push with the bit set but no record leaves the
            // shape's switch alone.
            s->SetFillOn(FALSE);
        }
    }
    if (fAll || (wChange & kDrawObjGroupLine) != 0) {
        if ((pRec->wMask & kDrawObjGroupLine) != 0) {
            s->SetLineOn(TRUE);
            pr.m_line.bStyle = pRec->bLineStyle;
            pr.m_line.dwColor = ColourWord(pRec->abLineColor) & 0x00FFFFFF;
            pr.m_line.wWidth = pRec->wLineWidth;
        } else if (fAll) {
            // Switched off in a full push only. A command that clears the line group and pushes
            // just that group gets no effect from here, which is why such commands call
            // SwitchLineOff themselves.
            s->SetLineOn(FALSE);
        }
    }
    // Geometry belongs to a full push alone, so a command that changes a colour or a width does
    // not move the shape or replace its points.
    if (!fAll)
        return;
    const RECT rc{30, 30, LONG(pRec->awOuter[0]) - 60, LONG(pRec->awOuter[1]) - 60};
    s->SetBounds(rc);
    CShapeData data;
    // The shape's present data is fetched first and then altered, so slots not written below go
    // back as they came. The tests stand in this order so that the data is asked for only when the
    // shape is a polyline and the record has points for it.
    if ((pRec->wMask & kDrawObjGroupPoints) != 0 && s->Type() == kSkTypePolyline && s->GetShapeData(&data) != 0) {
        data.dwIdentity = s->Identity();
        data.dwCharFlags = pr.GetQmg2CharFlags();
        // Slot 0 carries the number of points and has to match the list filled below it. For an
        // adjustable shape the same slot takes the fourth adjust value instead.
        data.alSlot[0] = LONG(pRec->points.size());
        data.points.clear();
        for (const DRAWOBJPOINT& p : pRec->points)
            data.points.push_back(POINT{p.x, p.y});
        (void)s->SetShapeData(data);
        // Set once more because the points have just been replaced after the first call.
        s->SetBounds(rc);
    } else if (s->Type() == kSkTypeAdjustable && s->GetShapeData(&data) != 0) {
        data.dwIdentity = s->Identity();
        data.dwCharFlags = pr.GetQmg2CharFlags();
        // The first three adjust values go into slots 2 to 4, the fourth into slot 1.
        for (WORD i = 0; i < pRec->cAdjust && i < 4; ++i)
            data.alSlot[i < 3 ? i + 1 : 0] = pRec->awAdjust[i];
        (void)s->SetShapeData(data);
        // The values now live in the shape. Clearing them here means the next full push finds a
        // count of 0 and does not put old adjustments over later changes to the shape.
        pRec->shapeData.clear();
        pRec->cAdjust = 0;
    }
}

int BoxHasDrawObject(const BOXINST* pBox)
{
    return pBox != nullptr && (pBox->working.wOverride & kBoxOvDrawTouched) != 0 ? 1 : 0;
}

// ---- Commands ----

namespace {

// Turns the box into an image box holding a new drawing object. The order matters: the content
// type goes first through the ordinary command, then the record is reset, then the mask is set,
// and only then is a shape attached, because the reset drops whatever shape the record has. A
// shape left by the drawing tool is preferred, and a library shape is made only when there is
// none.
int DrawObjCreate(BOXATTRS* pAttrs, const CQMToken& tok)
{
    DRAWOBJATTR* pRec = &pAttrs->drawObject;
    // 1. The box holds an image.
    {
        CQMToken type(kCmdBoxContentType);
        if (type.SetParamCount(1) != 0 && type.SetParamInteger(0, kBoxCtImage) != 0)
            (void)BoxExecuteCommand(&type);
    }
    // 2. No text flows around it by default and its picture may take any proportions.
    {
        // Text flow 14 goes into the record alone: the layer command that the flow command sends
        // for it would restack the page and end this edit.
        BOXWRAPATTR& wrap = pAttrs->wrap;
        wrap.bChangeB |= 0x0F;
        wrap.wSubMask |= kBoxWrapGroupWrap;
        // Only the low four bits hold the flow side, so the upper four are kept from the old
        // value.
        wrap.bWrap = BYTE((wrap.bWrap & 0xF0) | BoxTextFlowSide(14));
        pAttrs->wOverride |= kBoxOvWrap;
        pAttrs->content.bOption |= kBoxOptionFreeAspect;
        // An override is marked at each level: the bit that changed, its group in the content
        // attributes and the content section of the box. The wrap setting above is marked in the
        // same three steps.
        pAttrs->content.bChangeB |= kBoxOptionFreeAspect;
        pAttrs->content.wSubMask |= kBoxContentGroupOption;
        pAttrs->wOverride |= kBoxOvContent;
    }
    // 3.
    pRec->pShape.reset();
    DrawObjReset(pRec);
    DrawObjInitFromCreate(pRec, tok, int(tok.m_cParams));
    // 4. The shape the drawing tool left, coloured from the record.
    if (CShape* pPending = GfxPendingShape(); pPending != nullptr) {
        // The record takes ownership of the pending shape here and will destroy it, so nothing
        // else may delete it afterwards.
        pRec->pShape.reset(pPending);
        CShapeProperties& pr = pPending->Properties();
        pr.m_fill.nKind = kSkFillSolid;
        // The record may have no fill values if memory ran out during the reset; the shape then
        // keeps its own colours.
        if (const FILLSTYLE* f = pRec->fill.pStyle; f != nullptr) {
            pr.m_fill.dwFore = SkRgb(f->abFore[0], f->abFore[1], f->abFore[2]);
            pr.m_fill.dwBack = SkRgb(f->abBack[0], f->abBack[1], f->abBack[2]);
        }
        pr.m_shadow.dwColor = ColourWord(pRec->abShadowColor);
        pr.m_shadow.lValue = 0;
    }
    // 5.
    DrawObjFitShapeToBox();
    pAttrs->wOverride |= kBoxOvDrawTouched;
    pRec->wMask |= kDrawObjGroupShapeData;
    // 6. A library shape of the tool's type.
    if (pRec->bKind > 84 && pRec->pShape == nullptr) {
        // Tool types count library shapes from 85 while the library counts from 0, so tool type
        // 100 makes shape 15. Lower types and 0xFFFF make nothing, and the record then stays
        // without a shape, which the code that uses it allows for.
        const WORD wTool = GfxToolShapeType();
        const CRect rc(GfxToolRect());
        if (wTool != 0xFFFF && wTool >= 85) {
            pRec->pShape.reset(CreateShape(SHAPETYPE(wTool - 85), &rc, nullptr, nullptr, nullptr, nullptr));
            if (pRec->pShape != nullptr)
                pRec->pShape->Properties().SetQmg2Defaults(0);
        }
    }
    // 7.
    Regenerate(pRec);
    return 0;
}

void SwitchLineOff(DRAWOBJATTR* pRec)
{
    if (pRec->pShape != nullptr)
        pRec->pShape->SetLineOn(FALSE);
}

}  // namespace

// Applies one command to the record and, where there is one, to the live shape. Cases that end in
// break go on to rebuild the graphic; those that return at once because a parameter is missing or
// out of range leave the graphic as it is. Each path answers 0, so a caller learns nothing from
// the result and has to use DrawObjValidateCommand beforehand.
int DrawObjApplyCommand(BOXATTRS* pAttrs, CQMToken* pToken)
{
    DRAWOBJATTR* pRec = &pAttrs->drawObject;
    const CQMToken& tok = *pToken;
    // A borrowed pointer, null when the record has no shape. The create command replaces the shape
    // and so destroys this one, which is why that case returns directly without using it again.
    CShape* s = pRec->pShape.get();
    switch (tok.m_wNumber) {
    case kCmdBoxImageFlipX:
    case kCmdBoxImageFlipY: {
        if (!tok.HasParam(0) || tok.ParamValue(0) != 1)
            return 0;
        if (s != nullptr) {
            RECT rc;
            s->GetBounds(&rc);
            // Mirroring is expressed by exchanging opposite edges: bounds from 100 to 300 go back
            // as left 300 and right 100. The record itself is not changed, so without a shape
            // there is only the rebuild.
            if (tok.m_wNumber == kCmdBoxImageFlipX)
                std::swap(rc.left, rc.right);
            else
                std::swap(rc.top, rc.bottom);
            s->SetBounds(rc);
        }
        break;
    }
    case kCmdFillColors:
    case kCmdFillSetQMG2:
        ApplyFill(pRec, tok);
        DrawObjApplyToShape(pRec, kDrawObjGroupFill);
        break;
    case kCmdFillSetGradient:
        ApplyFill(pRec, tok);
        DrawObjApplyToShape(pRec, kDrawObjGroupFill);
        // Comes after the push, which does not write wGradientSteps, and applies when the fifth
        // parameter is given.
        if (s != nullptr && tok.m_cParams != 0 && tok.HasParam(4))
            s->Properties().m_fill.wGradientSteps = 0;
        break;
    case kCmdBorderDropShadow:
    case kCmdObjectImageDropShadow:
        SetShadowFromToken(pRec, tok, tok.m_wNumber == kCmdObjectImageDropShadow);
        DrawObjApplyToShape(pRec, kDrawObjGroupShadow);
        DrawObjFitShapeToBox();
        break;
    case kCmdObjectImageCreate:
        return DrawObjCreate(pAttrs, tok);
    case kCmdObjectImageArrow:
        if (tok.HasParam(0)) {
            pRec->bArrowHead = tok.GetParamByte(0);
            // An arrow belongs to a line, so the line group is marked along with the arrows and
            // the line's width, style and colour are stored too.
            pRec->wMask |= kDrawObjGroupArrows | kDrawObjGroupLine;
        }
        if (tok.HasParam(1)) {
            pRec->bArrowTail = tok.GetParamByte(1);
            pRec->wMask |= kDrawObjGroupArrows | kDrawObjGroupLine;
        }
        DrawObjApplyToShape(pRec, kDrawObjGroupArrows);
        DrawObjFitShapeToBox();
        break;
    case kCmdObjectImageRotation: {
        if (tok.m_cParams != 1 || !tok.HasParam(0) || !tok.IsParamNumeric(0))
            return 0;
        // The centre is taken from the box size only while the object is unrotated. Later turns
        // keep that first centre, so going from 30 to 45 degrees does not pick up a box size that
        // has changed in between. Height goes first and width second.
        if (pRec->lRotation == 0) {
            pRec->awRotationCentre[0] = pAttrs->position.wHeight;
            pRec->awRotationCentre[1] = pAttrs->position.wWidth;
        }
        pRec->wMask |= kDrawObjGroupRotation;
        pRec->lRotation = tok.GetParamFixed(0);
        // The image content keeps its own copy of the angle, which must follow the record's
        // whenever the box has image data.
        if (pAttrs->content.pImage != nullptr)
            pAttrs->content.pImage->lRotation = pRec->lRotation;
        break;
    }
    case kCmdObjectImagePolyline:
        break;
    case kCmdObjectImageLineThickness:
        if (tok.HasParam(0)) {
            pRec->wMask |= kDrawObjGroupLine;
            pRec->wLineWidth = SizeParam(tok, 0);
        } else if (DrawObjShapeTakesLine(*pRec) != 0) {
            pRec->wMask = WORD(pRec->wMask & ~kDrawObjGroupLine);
            SwitchLineOff(pRec);
        }
        DrawObjApplyToShape(pRec, kDrawObjGroupLine);
        DrawObjFitShapeToBox();
        break;
    case kCmdObjectImageLineStyle: {
        // A missing parameter counts as 127, the value for no line, which DrawObjQuery also
        // answers when the line group is off. Styles 0 to 15 are accepted and other numbers change
        // nothing.
        const LONG l = tok.HasParam(0) ? tok.ParamValue(0) : 127;
        if (l == 127) {
            if (DrawObjShapeTakesLine(*pRec) != 0) {
                pRec->wMask = WORD(pRec->wMask & ~kDrawObjGroupLine);
                // A fill record is made and coloured only when there is none, so colours already
                // chosen for the object are not overwritten.
                if (pRec->fill.pStyle == nullptr && EnsureFill(pRec) != nullptr) {
                    const BYTE fore[4] = {0, 158, 158, 0};
                    std::memcpy(pRec->fill.pStyle->abFore, fore, 4);
                }
            }
            SwitchLineOff(pRec);
        } else if (l >= 0 && l <= 15) {
            pRec->wMask |= kDrawObjGroupLine;
            pRec->bLineStyle = BYTE(l);
            if (s != nullptr) {
                s->SetLineOn(TRUE);
                s->Properties().m_line.bStyle = BYTE(l);
            }
            DrawObjApplyToShape(pRec, kDrawObjGroupLine);
        } else {
            return 0;
        }
        break;
    }
    case kCmdObjectImageLineColor: {
        pRec->wMask |= kDrawObjGroupLine;
        // The colour comes packed in one number, lowest byte first: 0x00FF8040 is stored as 0x40,
        // 0x80, 0xFF, 0x00. That is the order ColourWord packs again for the shape. A missing
        // parameter gives four zero bytes.
        const DWORD dw = tok.HasParam(0) ? DWORD(tok.ParamValue(0)) : 0;
        for (int i = 0; i < 4; ++i)
            pRec->abLineColor[i] = BYTE(dw >> (8 * i));
        DrawObjApplyToShape(pRec, kDrawObjGroupLine);
        break;
    }
    case kCmdShapeLineFlags:
        if (tok.HasParam(0)) {
            const WORD v = WORD(tok.ParamValue(0) & kDrawObjFlagLineBits);
            if (s != nullptr)
                s->Properties().m_line.wFlags = v;
            pRec->wMask |= kDrawObjGroupShapeFlags;
            // Only the line bits are replaced, because the same word also holds the fill switch
            // that kCmdShapeFillSwitch sets.
            pRec->wShapeFlags = WORD((pRec->wShapeFlags & ~kDrawObjFlagLineBits) | v);
            DrawObjFitShapeToBox();
        }
        break;
    case kCmdShapeFillSwitch:
        if (tok.HasParam(0)) {
            // This switch is kept in the shape flags and is separate from the fill group, whose
            // bit and colours stay as they are.
            const bool fOn = tok.ParamValue(0) != 0;
            if (s != nullptr)
                s->SetFillOn(fOn ? TRUE : FALSE);
            pRec->wMask |= kDrawObjGroupShapeFlags;
            pRec->wShapeFlags = WORD(fOn ? pRec->wShapeFlags | kDrawObjFlagFill : pRec->wShapeFlags & ~kDrawObjFlagFill);
        }
        break;
    case kCmdShapeTexture:
    case kCmdShapeTexture4: {
        // Texture values are held by the shape alone and have no place in the record, so without a
        // shape there is nothing to set.
        if (s == nullptr)
            break;
        SKFILLPROPS& f = s->Properties().m_fill;
        const bool f4 = tok.m_wNumber == kCmdShapeTexture4;
        const int nValues = f4 ? 4 : 2;
        for (int i = 0; i < nValues; ++i) {
            // Values start at parameter 1; parameter 0 is not read here. One that is absent keeps
            // the shape's present value. In the four-value form the last is a fixed-point number,
            // so 32768 becomes 0.5, and the first three go into alTexture as they are.
            if (!tok.HasParam(UINT(i + 1)))
                continue;
            if (f4 && i == 3)
                f.fTexture = float(tok.GetParamFixed(UINT(i + 1)) / 65536.0);
            else
                f.alTexture[i] = tok.ParamValue(UINT(i + 1));
        }
        f.nKind = f4 ? kSkFillTexture4 : kSkFillTexture;
        s->SetFillOn(TRUE);
        break;
    }
    default:
        return 0;
    }
    Regenerate(pRec);
    return 0;
}

// Answers 0 when the command may be applied to this record and 1 when it must be refused, without
// changing anything. Most commands need an existing drawing object; the create command must pass
// without one, since it makes it.
int DrawObjValidateCommand(const DRAWOBJATTR& rec, const CQMToken& tok)
{
    const bool fObject = rec.bKind != kDrawObjKindNone;
    const WORD n = tok.m_wNumber;
    switch (n) {
    case kCmdFillColors: {
        if (!fObject)
            return 1;
        // An empty fill command is valid, being the way to remove the fill.
        if (tok.m_cParams == 0)
            return 0;
        if (BoxValidColorParams(tok, 0) != 0)
            return 1;
        // A second colour may follow the first, starting at parameter 5, and is checked only when
        // there are more than five parameters.
        return tok.m_cParams > 5 && BoxValidColorParams(tok, 5) != 0 ? 1 : 0;
    }
    case kCmdFillSetQMG2:
    case kCmdFillSetGradient:
        if (!fObject)
            return 1;
        return tok.m_cParams == 0 || BoxFillCommandParamState(tok) == 0 ? 0 : 1;
    case kCmdBoxContentPreserveAspectRatio:
    case kCmdObjectImageCreate:
        return 0;
    case kCmdBorderDropShadow:
    case kCmdObjectImageDropShadow: {
        if (!fObject)
            return 1;
        if (tok.HasParam(0) && (tok.ParamValue(0) < 0 || tok.ParamValue(0) > 4))
            return 1;
        const bool fObj = n == kCmdObjectImageDropShadow;
        // With fewer than 8 parameters in the object form, or 7 in the box form, the colour is not
        // checked, so a command that sets just location and sizes passes.
        if (tok.m_cParams < (fObj ? 8u : 7u))
            return 0;
        return BoxValidColorParams(tok, fObj ? 3 : 2) != 0 ? 1 : 0;
    }
    case kCmdObjectImageRemove:
    case kCmdObjectImageArrow:
    case kCmdObjectImagePolyline:
    case kCmdObjectImageLineThickness:
    case kCmdObjectImageLineStyle:
    case kCmdShapeLineFlags:
    case kCmdShapeFillSwitch:
    case kCmdShapeTexture:
    case kCmdShapeTexture4:
        return fObject ? 0 : 1;
    case kCmdObjectImageRotation:
        // The same conditions DrawObjApplyCommand tests before it rotates; if one side is
        // loosened, the other must follow, or accepted commands would do nothing.
        return fObject && tok.m_cParams == 1 && tok.HasParam(0) && tok.IsParamNumeric(0) ? 0 : 1;
    case kCmdObjectImageLineColor:
        return fObject && tok.m_cParams == 1 ? 0 : 1;
    default:
        break;
    }
    // Two ranges of command numbers pass whether or not there is a drawing object. 0x014C and
    // 0x014D lie between them and are refused unless a case above names them.
    if ((n >= 0x0146 && n <= 0x014B) || (n >= 0x014E && n <= 0x0154))
        return 0;
    return 1;
}

// Answers a query from the record's fields, without asking the live shape. An unknown number gives
// null with a count of 0. Null can also mean that no cells could be had, so callers must test the
// pointer before reading.
TOKENPARAM* DrawObjQuery(const DRAWOBJATTR& rec, WORD wNumber, int* pnCount)
{
    *pnCount = 0;
    auto cells = [pnCount](std::initializer_list<LONG> values) -> TOKENPARAM* {
        TOKENPARAM* p = EngParamCells(values.size(), pnCount);
        if (p == nullptr)
            return nullptr;
        size_t i = 0;
        for (LONG v : values)
            (void)p[i++].SetInteger(v, 0);
        return p;
    };
    if (wNumber >= kFillQueryFirst && wNumber <= kFillQueryLast) {
        // The fill record may still hold a style after the fill was removed, so the group bit is
        // looked at first and 127 answered for no fill. The other fill queries go on to the record
        // whatever the mask says.
        if (wNumber == kCmdEnvFillType && (rec.wMask & kDrawObjGroupFill) == 0)
            return BoxAnswerInteger(127, pnCount);
        return BoxFillQuery(&rec.fill, wNumber, pnCount);
    }
    const BYTE* c = rec.abShadowColor;
    switch (wNumber) {
    case kQryShadowLocation: return BoxAnswerInteger(rec.bShadowLocation, pnCount);
    case kQryShadowSize: {
        TOKENPARAM* p = EngParamCells(1, pnCount);
        // One size stands for both directions, so the two offsets are averaged: 120 and 180 give
        // 150.
        if (p != nullptr)
            (void)p[0].SetTypeW((LONG(rec.wShadowX) + rec.wShadowY) / 2, 0);
        return p;
    }
    case kQryKind: return BoxAnswerInteger(DrawObjKindFromType(rec.bKind), pnCount);
    case kQryLineColour:
        return cells({rec.abLineColor[0], rec.abLineColor[1], rec.abLineColor[2], rec.abLineColor[3]});
    case kQryShadow:
        return cells({rec.bShadowLocation, rec.wShadowX, rec.wShadowY, c[0], c[1], c[2], c[3]});
    case kQryLineStyle:
        return BoxAnswerInteger((rec.wMask & kDrawObjGroupLine) != 0 ? rec.bLineStyle : 127, pnCount);
    case kQryLineWidth: return BoxAnswerInteger(rec.wLineWidth, pnCount);
    case kQryArrows: return cells({rec.bArrowHead, rec.bArrowTail});
    case kQryRotation: return BoxAnswerFixed(rec.lRotation, pnCount);
    default: break;
    }
    // The four queries run in the order of the colour bytes, so the distance from the first is the
    // index: 0x4092 reads byte 2. The range test keeps the index from 0 to 3.
    if (wNumber >= kQryShadowRed && wNumber <= kQryShadowShading)
        return BoxAnswerInteger(c[wNumber - kQryShadowRed], pnCount);
    return nullptr;
}
