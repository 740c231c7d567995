// imagecontent.cpp: the image content record of a box: its stored forms, the image commands,
// their check and the image queries, the reuse of an image packet that records the same file,
// the fitting of the picture into a rectangle and the size from pixels.
#include "boxes/content/image/imagecontent.h"
#include "boxes/content/measureseams.h"

#include "boxes/families/families.h"
#include "boxes/model/boxattrs.h"
#include "boxes/queries/boxqueries.h"
#include "cmdnumbers.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/notices.h"
#include "engine/textpackets.h"
#include "engine/tokenparam.h"
#include "files/namepacket.h"
#include "files/qmfcompare.h"
#include "graphics/imagelayer.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <climits>

namespace {

// The two groups that say which picture the box has and how large it is. Resetting or copying the
// rendering options must leave these sub-mask bits alone, because the fields they describe are
// left alone too.
constexpr WORD kKeptByRender = kImageGroupReference | kImageGroupNativeSize;
constexpr LONG kWatermarkBrightness = 0xC000;   // 0.75
// 360 degrees in 16.16, used to mirror an angle when the picture is flipped.
constexpr LONG kFullTurn = 360 * kImageFixedOne;

// True when the record itself set the reference, as opposed to naming a packet that came from
// elsewhere. The id is not tested: after a retrieve that found nothing this is still true while
// wImageId is 0, so callers that need a real packet also ask ImageContentHasPacket.
bool ImageHeld(const IMAGECONTENT& rec)
{
    return (rec.wSubMask & kImageGroupReference) != 0 && (rec.bRefChange & rec.bRefPresence & kImageHasPacket) != 0;
}

PFXAREA* ImageArea()
{
    return g_eng.pfx.pArea;
}

// A linked picture's stored size is not trusted: it is measured again from its file.
void ForgetLinkedSize(IMAGECONTENT* pRec)
{
    // A flags test of 0 marks the linked picture; the internal query answers the same value.
    // Zeroing both sides makes ImageContentNativeSize measure the file at the next request.
    if (ImageContentHasPacket(*pRec) && EngPacketFlagsTest(ImageArea(), pRec->wImageId) == 0) {
        pRec->wNativeWidth = 0;
        pRec->wNativeHeight = 0;
    }
}

// Writes the rendering part of the full form, 51 bytes: 1 for the flags, 20 for scale, offset and
// rotation, 1 for the threshold, 8 for brightness and contrast, 1 for the dither byte and 20 for
// the halftone values. With the presence byte and the native size (5 bytes) this makes
// kImageFullBytes, so a field added here changes that constant as well.
void WriteRender(const IMAGECONTENT& rec, BOXWRITER& w)
{
    w.Byte(rec.bFlags);
    w.Long(DWORD(rec.lScaleX));
    w.Long(DWORD(rec.lScaleY));
    w.Long(DWORD(rec.lOffsetX));
    w.Long(DWORD(rec.lOffsetY));
    w.Long(DWORD(rec.lRotation));
    w.Byte(rec.bThreshold);
    w.Long(DWORD(rec.lBrightness));
    w.Long(DWORD(rec.lContrast));
    w.Byte(rec.bDither);
    for (LONG l : rec.alHalftone)
        w.Long(DWORD(l));
}

// Must take the fields in exactly the order and widths of WriteRender, since the form carries no
// tags. The change masks are not part of it and keep their values.
void ReadRender(IMAGECONTENT* pRec, BOXREADER& s)
{
    pRec->bFlags = s.Byte();
    pRec->lScaleX = LONG(s.Long());
    pRec->lScaleY = LONG(s.Long());
    pRec->lOffsetX = LONG(s.Long());
    pRec->lOffsetY = LONG(s.Long());
    pRec->lRotation = LONG(s.Long());
    pRec->bThreshold = s.Byte();
    pRec->lBrightness = LONG(s.Long());
    pRec->lContrast = LONG(s.Long());
    pRec->bDither = s.Byte();
    for (LONG& l : pRec->alHalftone)
        l = LONG(s.Long());
}

// The flag bit of an on/off command, marked in the change mask.
void SetFlag(IMAGECONTENT* pRec, BYTE bBit, const CQMToken& tok)
{
    // A missing parameter or a value other than 1 switches the option off. The bit is marked as
    // changed either way, so an explicit "off" overrides an inherited "on".
    const bool fOn = tok.HasParam(0) && tok.ParamValue(0) == 1;
    pRec->bFlags = BYTE(fOn ? (pRec->bFlags | bBit) : (pRec->bFlags & ~bBit));
    pRec->bFlagChange |= bBit;
    pRec->wSubMask |= kImageGroupFlags;
}

// A 16.16 parameter: an 'F' cell holds one, an integer cell a whole number, a real its value.
LONG FixedParam(const CQMToken& tok, UINT i, LONG lKeep)
{
    // An absent parameter keeps the caller's current value, so a command can set one of a pair and
    // leave the other.
    if (!tok.HasParam(i))
        return lKeep;
    if (tok.IsParamTypeF(i))
        return tok.ParamValue(i);
    // The product is formed in 64 bits and clamped: 2 becomes 0x20000, while 40000 would give
    // 2621440000, past a 32-bit LONG, and becomes LONG_MAX.
    if (tok.IsParamIntType(i))
        return LONG(std::clamp<LONGLONG>(LONGLONG(tok.ParamValue(i)) * kImageFixedOne, LONG_MIN, LONG_MAX));
    return tok.GetParamFixed(i);
}

// Translates the command's codes into the two stored nibbles. Method 2 with source 8 is stored as
// 0x32: source 8 becomes 3 in the high nibble, method 2 stays in the low one. An absent or unknown
// code keeps the nibble it would have replaced. ImageContentQuery holds the reverse translation,
// so the two must change together.
void ApplyDither(IMAGECONTENT* pRec, const CQMToken& tok)
{
    BYTE bMethod = BYTE(pRec->bDither & 0x0F);
    BYTE bSource = BYTE(pRec->bDither >> 4);
    if (tok.HasParam(0)) {
        switch (tok.ParamValue(0)) {
        case 1: bMethod = 1; break;
        case 2: bMethod = 2; break;
        case 3: bMethod = 3; break;
        case 6: bMethod = 0; break;
        default: break;
        }
    }
    if (tok.HasParam(1)) {
        switch (tok.ParamValue(1)) {
        case 0: bSource = 1; break;
        case 1: bSource = 2; break;
        case 6: bSource = 0; break;
        case 8: bSource = 3; break;
        default: break;
        }
    }
    pRec->bDither = BYTE((bSource << 4) | bMethod);
    // Both nibbles are marked even when one parameter was given, so a later merge takes the whole
    // byte, including the half that was kept.
    pRec->bDitherChange = 0xFF;
    pRec->wSubMask |= kImageGroupDither;
}

// Answers null for a missing parameter or one that is not a file name. The retrieve and save
// commands both accept null and then do no file work.
const QMFNAME* NameParam(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) && tok.ParamIsFileName(i) ? static_cast<const QMFNAME*>(tok.ParamPointer(i)) : nullptr;
}

// The screen's information byte, as the display reports it for the colour class queries.
// FIXME: the display keeps no information byte for the screen yet; a true-colour screen reads
// as class 1 with no high bits.
BYTE ScreenInfoByte()
{
    return 0;
}

LONG ScreenColourClass()
{
    // Isolates the class bits. The answer, 1 to 3, uses the same numbers as the stored dither
    // methods, which lets ImageColorEnhance put it in place of an unset method.
    const BYTE b = BYTE(ScreenInfoByte() & 0x38);
    return b == 0x10 ? 3 : (b == 0x20 ? 2 : 1);
}

}  // namespace

// ---- Family operations ----

void ImageContentReset(IMAGECONTENT* pRec, BOOL fWatermark)
{
    *pRec = IMAGECONTENT{};
    // The sub-mask stays 0, so this brightness counts as a default: the full form stores it, but
    // the override form does not.
    if (fWatermark)
        pRec->lBrightness = kWatermarkBrightness;
}

void ImageContentResetRender(IMAGECONTENT* pRec)
{
    // Starts from a default record and carries the reference and native size over. The record
    // names the same packet afterwards, so no packet count has to change. Brightness returns to 0
    // here for a watermark as well.
    IMAGECONTENT fresh;
    fresh.wSubMask = WORD(pRec->wSubMask & kKeptByRender);
    fresh.bRefChange = pRec->bRefChange;
    fresh.bRefPresence = pRec->bRefPresence;
    fresh.wImageId = pRec->wImageId;
    fresh.wNativeWidth = pRec->wNativeWidth;
    fresh.wNativeHeight = pRec->wNativeHeight;
    *pRec = fresh;
}

void ImageContentCopyRender(IMAGECONTENT* pDst, const IMAGECONTENT& src)
{
    // Joins the two masks: a target of 0xA000 and a source of 0x4100 give 0x8100. The target keeps
    // its reference bit, loses its own flags bit and takes the source's brightness bit, but not
    // the source's native size bit.
    pDst->wSubMask = WORD((pDst->wSubMask & kKeptByRender) | (src.wSubMask & ~kKeptByRender));
    pDst->bFlagChange = src.bFlagChange;
    pDst->bFlags = src.bFlags;
    pDst->lScaleX = src.lScaleX;
    pDst->lScaleY = src.lScaleY;
    pDst->lOffsetX = src.lOffsetX;
    pDst->lOffsetY = src.lOffsetY;
    pDst->lRotation = src.lRotation;
    pDst->bThreshold = src.bThreshold;
    pDst->lBrightness = src.lBrightness;
    pDst->lContrast = src.lContrast;
    pDst->bDitherChange = src.bDitherChange;
    pDst->bDither = src.bDither;
    std::copy(std::begin(src.alHalftone), std::end(src.alHalftone), std::begin(pDst->alHalftone));
}

void ImageContentWriteOverride(const IMAGECONTENT& rec, BOXWRITER& w)
{
    WORD wSub = rec.wSubMask;
    // The same condition as ImageHeld. The id and the native size travel together, so a reader
    // gets the size without opening the picture.
    const bool fId = (wSub & kImageGroupReference) != 0 && (rec.bRefChange & rec.bRefPresence & kImageHasPacket) != 0;
    if (fId)
        wSub |= kImageGroupNativeSize;
    if (wSub == 0) {
        w.Word(0);
        return;
    }
    // The length is not known until the groups are written, so its place is kept here and filled
    // by PatchSize at the end. It does not count itself: a record with just the flags group has
    // length 4, two bytes of sub-mask, the change mask and the flag byte.
    const size_t iSlot = w.SizeSlot();
    w.Word(wSub);
    // With the presence bit clear both bytes are still written but no id, which is how an override
    // says that the box has no picture.
    if ((wSub & kImageGroupReference) != 0) {
        w.Byte(rec.bRefChange);
        w.Byte(rec.bRefPresence);
        if (fId)
            w.Id(rec.wImageId);
    }
    if ((wSub & kImageGroupNativeSize) != 0) {
        w.Word(rec.wNativeWidth);
        w.Word(rec.wNativeHeight);
    }
    if ((wSub & kImageGroupFlags) != 0) {
        w.Byte(rec.bFlagChange);
        w.Byte(rec.bFlags);
    }
    if ((wSub & kImageGroupScaling) != 0) {
        w.Long(DWORD(rec.lScaleX));
        w.Long(DWORD(rec.lScaleY));
    }
    if ((wSub & kImageGroupOffset) != 0) {
        w.Long(DWORD(rec.lOffsetX));
        w.Long(DWORD(rec.lOffsetY));
    }
    if ((wSub & kImageGroupRotation) != 0)
        w.Long(DWORD(rec.lRotation));
    if ((wSub & kImageGroupThreshold) != 0)
        w.Byte(rec.bThreshold);
    if ((wSub & kImageGroupBrightness) != 0)
        w.Long(DWORD(rec.lBrightness));
    if ((wSub & kImageGroupContrast) != 0)
        w.Long(DWORD(rec.lContrast));
    if ((wSub & kImageGroupHalftone) != 0)
        for (LONG l : rec.alHalftone)
            w.Long(DWORD(l));
    if ((wSub & kImageGroupDither) != 0) {
        w.Byte(rec.bDitherChange);
        w.Byte(rec.bDither);
    }
    w.PatchSize(iSlot);
}

void ImageContentReadOverride(IMAGECONTENT* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    // A length of 0 means that nothing is overridden: the record keeps all it had, including its
    // sub-mask.
    const WORD cb = r.Word();
    if (cb == 0)
        return;
    BOXREADER s = r.Sub(cb);
    // The groups are read from 0x8000 downwards, in step with ImageContentWriteOverride. They have
    // no markers of their own, so a difference in order or width would shift each later field.
    const WORD wSub = s.Word();
    pRec->wSubMask = wSub;
    if ((wSub & kImageGroupReference) != 0) {
        pRec->bRefChange = s.Byte();
        // Bits under the change mask come from the stored byte, the others stay as inherited. The
        // mask must therefore be read first.
        pRec->bRefPresence = BoxMergeMasked(pRec->bRefPresence, pRec->bRefChange, s.Byte());
        // An id is taken from the list under the same condition as it was written; taking one too
        // many or too few would give later readers of the list the wrong ids. A reference changed
        // to "absent" clears the id, and an unchanged one keeps the inherited id.
        if ((pRec->bRefChange & kImageHasPacket) != 0) {
            WORD wId = 0;
            if ((pRec->bRefPresence & kImageHasPacket) != 0)
                (void)ids.Take(&wId);   // a missing id reads as none
            pRec->wImageId = wId;
        }
    }
    if ((wSub & kImageGroupNativeSize) != 0) {
        pRec->wNativeWidth = s.Word();
        pRec->wNativeHeight = s.Word();
    }
    if ((wSub & kImageGroupFlags) != 0) {
        pRec->bFlagChange = s.Byte();
        pRec->bFlags = BoxMergeMasked(pRec->bFlags, pRec->bFlagChange, s.Byte());
    }
    if ((wSub & kImageGroupScaling) != 0) {
        pRec->lScaleX = LONG(s.Long());
        pRec->lScaleY = LONG(s.Long());
    }
    if ((wSub & kImageGroupOffset) != 0) {
        pRec->lOffsetX = LONG(s.Long());
        pRec->lOffsetY = LONG(s.Long());
    }
    if ((wSub & kImageGroupRotation) != 0)
        pRec->lRotation = LONG(s.Long());
    if ((wSub & kImageGroupThreshold) != 0)
        pRec->bThreshold = s.Byte();
    if ((wSub & kImageGroupBrightness) != 0)
        pRec->lBrightness = LONG(s.Long());
    if ((wSub & kImageGroupContrast) != 0)
        pRec->lContrast = LONG(s.Long());
    if ((wSub & kImageGroupHalftone) != 0)
        for (LONG& l : pRec->alHalftone)
            l = LONG(s.Long());
    if ((wSub & kImageGroupDither) != 0) {
        pRec->bDitherChange = s.Byte();
        pRec->bDither = BoxMergeMasked(pRec->bDither, pRec->bDitherChange, s.Byte());
    }
    // Runs after all groups, because it needs the final id and would otherwise have its zeroes
    // overwritten by the stored size.
    ForgetLinkedSize(pRec);
}

void ImageContentWriteFull(const IMAGECONTENT& rec, BOXWRITER& w)
{
    // The length covers the fields alone, not itself and not the id, which goes to the id list.
    w.Word(kImageFullBytes);
    w.Byte(rec.bRefPresence);
    w.Word(rec.wNativeWidth);
    w.Word(rec.wNativeHeight);
    WriteRender(rec, w);
    // Tests the presence bit and not the id's value, so an id of 0 still takes its place in the
    // list. The reader tests the same bit.
    if ((rec.bRefPresence & kImageHasPacket) != 0)
        w.Id(rec.wImageId);
}

void ImageContentReadFull(IMAGECONTENT* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    // The full form holds values, not overrides, so no group counts as set by the box. The
    // reference bytes are cleared before the length check: if it throws, the record claims no
    // packet, whatever its old id was.
    pRec->wSubMask = 0;
    pRec->bRefChange = 0;
    pRec->bRefPresence = 0;
    const WORD cb = r.Word();
    // A longer section is accepted and its surplus left unread: of 60 bytes the first 56 are used.
    // A shorter one, or one that runs past the remaining data, is refused before a field is read.
    if (cb < kImageFullBytes || r.Left() < cb)
        throw CQuillmarkException(kBoxErrDamaged);
    BOXREADER s = r.Sub(cb);
    pRec->bRefPresence = s.Byte();
    pRec->wNativeWidth = s.Word();
    pRec->wNativeHeight = s.Word();
    ReadRender(pRec, s);
    pRec->wImageId = 0;
    if ((pRec->bRefPresence & kImageHasPacket) != 0)
        (void)ids.Take(&pRec->wImageId);
    ForgetLinkedSize(pRec);
}

// Lays one level of settings over another. Packet counts are not touched here, although the id may
// change; ImageContentAdjustCount is the separate step for that.
void ImageContentOverlay(IMAGECONTENT* pDst, const IMAGECONTENT& src)
{
    const WORD wSub = src.wSubMask;
    if ((wSub & kImageGroupReference) != 0) {
        pDst->bRefChange = src.bRefChange;
        pDst->bRefPresence = BoxMergeMasked(pDst->bRefPresence, src.bRefChange, src.bRefPresence);
        // Copied even if the source's presence bit is clear, so an override that removes the
        // picture also replaces the id below it.
        if ((src.bRefChange & kImageHasPacket) != 0)
            pDst->wImageId = src.wImageId;
    }
    if ((wSub & kImageGroupNativeSize) != 0) {
        pDst->wNativeWidth = src.wNativeWidth;
        pDst->wNativeHeight = src.wNativeHeight;
    }
    if ((wSub & kImageGroupFlags) != 0) {
        pDst->bFlagChange = src.bFlagChange;
        pDst->bFlags = BoxMergeMasked(pDst->bFlags, src.bFlagChange, src.bFlags);
    }
    if ((wSub & kImageGroupScaling) != 0) {
        pDst->lScaleX = src.lScaleX;
        pDst->lScaleY = src.lScaleY;
    }
    if ((wSub & kImageGroupOffset) != 0) {
        pDst->lOffsetX = src.lOffsetX;
        pDst->lOffsetY = src.lOffsetY;
    }
    if ((wSub & kImageGroupRotation) != 0)
        pDst->lRotation = src.lRotation;
    if ((wSub & kImageGroupThreshold) != 0)
        pDst->bThreshold = src.bThreshold;
    if ((wSub & kImageGroupBrightness) != 0)
        pDst->lBrightness = src.lBrightness;
    if ((wSub & kImageGroupContrast) != 0)
        pDst->lContrast = src.lContrast;
    if ((wSub & kImageGroupHalftone) != 0)
        std::copy(std::begin(src.alHalftone), std::end(src.alHalftone), std::begin(pDst->alHalftone));
    if ((wSub & kImageGroupDither) != 0) {
        pDst->bDitherChange = src.bDitherChange;
        pDst->bDither = BoxMergeMasked(pDst->bDither, src.bDitherChange, src.bDither);
    }
    // The mask is replaced, not joined: a target of 0x2000 overlaid by 0x1000 ends with 0x1000.
    // The earlier flag values remain, but the mask describes the last layer alone.
    pDst->wSubMask = wSub;
}

int ImageContentAdjustCount(const IMAGECONTENT& rec, BOOL fRaise, BOOL fHeldOnly)
{
    if (!ImageContentHasPacket(rec) || (fHeldOnly && !ImageHeld(rec)))
        return 0;
    return BoxCountPacketUse(rec.wImageId, fRaise);
}

void ImageContentSetPacket(IMAGECONTENT* pRec, WORD wId)
{
    // The old use must be released before wImageId is overwritten, or its id would be lost. No use
    // is counted for wId here.
    if (ImageHeld(*pRec))
        (void)BoxCountPacketUse(pRec->wImageId, FALSE);
    pRec->bRefChange |= kImageHasPacket;
    pRec->bRefPresence |= kImageHasPacket;
    pRec->wSubMask |= kImageGroupReference;
    pRec->wImageId = wId;
}

// ---- Commands ----

int BoxImageRetrieve(IMAGECONTENT* pRec, LONG lAction, const QMFNAME* pName, WORD wFormat, BOOL fOpenedFromCode)
{
    // The old picture goes when the box brought it itself or was not opened from its code.
    if (ImageContentHasPacket(*pRec) && (!fOpenedFromCode || (pRec->bRefChange & kImageHasPacket) != 0))
        (void)BoxCountPacketUse(pRec->wImageId, FALSE);
    // The reference is marked as set and present, with id 0, before any file is touched. A missing
    // name, a failed load or a search without a match thus leaves the box with an empty picture of
    // its own instead of the one it inherited.
    pRec->wSubMask |= kImageGroupReference;
    pRec->bRefChange |= kImageHasPacket;
    pRec->bRefPresence |= kImageHasPacket;
    pRec->wImageId = 0;
    pRec->wNativeWidth = 0;
    pRec->wNativeHeight = 0;
    WORD wId = 0;
    if (lAction == 0 || lAction == 1) {
        if (pName == nullptr)
            return 0;
        // On an error the function leaves at once, with the id and both sizes still 0.
        const int r = GfxImageLoadFile(pName, lAction == 1 ? TRUE : FALSE, wFormat, &wId);
        if (r != 0)
            return r;
    } else if (lAction == 2 && pName != nullptr) {
        // The first image packet, in id order, whose recorded file is the same file.
        for (DWORD dw = getPrefix(ImageArea(), kImagePacketType, 0); dw != 0 && wId == 0;
             dw = getPrefix(ImageArea(), kImagePacketType, dw + 1)) {
            // The name record is allocated from the engine heap, so each pass frees it after the
            // comparison. A packet whose name cannot be loaded is skipped.
            QMFNAME* pKept = FilLoadNamePacket(ImageArea(), dw, kFilNameModeRecord, EngHeap());
            if (pKept == nullptr)
                continue;
            // The packet is accepted once its count has been raised, and that count is the use
            // this record now holds. If raising it fails, the search goes on with the next id.
            if (QMFileCompare(pKept, pName) == 0 && incrementPrefixCount(ImageArea(), dw) == 0)
                wId = WORD(dw);
            HeapFree(EngHeap(), 0, pKept);
        }
    }
    pRec->wImageId = wId;
    // A failed measurement is not an error of the command: the size stays 0 and
    // ImageContentNativeSize tries again later.
    if (wId != 0)
        (void)GfxImageLoadInfo(wId, &pRec->wNativeWidth, &pRec->wNativeHeight);
    return 0;
}

int BoxImageSave(const IMAGECONTENT& rec, const QMFNAME* pName, WORD wFormat)
{
    // Having no picture or no name to save to counts as done, not as a failure.
    if (!ImageContentHasPacket(rec) || pName == nullptr)
        return 0;
    return GfxImageSave(rec.wImageId, pName, wFormat);
}

// Each command that sets an option also sets its group in the sub-mask; without that bit the
// override form and the overlay would pass over the new value. A command number not handled here
// answers 1.
int ImageContentApply(IMAGECONTENT* pRec, CQMToken* pToken, BOOL fOpenedFromCode)
{
    const CQMToken& tok = *pToken;
    switch (tok.m_wNumber) {
    case kCmdBoxImageRetrieve:
        return BoxImageRetrieve(pRec, tok.HasParam(0) ? tok.ParamValue(0) : 0, NameParam(tok, 1),
                                tok.HasParam(2) ? WORD(tok.ParamValue(2)) : 0, fOpenedFromCode);
    case kCmdBoxImageFill: {
        const LONG l = tok.HasParam(0) ? tok.ParamValue(0) : 0;
        const BYTE bFill = l == 1 ? 1 : (l == 2 ? 2 : 0);
        // The fill is a two-bit number, so the old one is cleared first: going from 2 to 1 by a
        // plain OR would give 3. Parameters other than 1 and 2 select the normal fill.
        pRec->bFlags = BYTE((pRec->bFlags & ~kImageFillBits) | bFill);
        pRec->bFlagChange |= kImageFillBits;
        pRec->wSubMask |= kImageGroupFlags;
        return 0;
    }
    case kCmdBoxImageInvertColors: SetFlag(pRec, kImageInverted, tok); return 0;
    case kCmdBoxImageMonochrome: SetFlag(pRec, kImageMonochrome, tok); return 0;
    case kCmdBoxImageShowBackground: SetFlag(pRec, kImageShowBackground, tok); return 0;
    case kCmdBoxImageFlipX: SetFlag(pRec, kImageFlipX, tok); return 0;
    case kCmdBoxImageFlipY: SetFlag(pRec, kImageFlipY, tok); return 0;
    case kCmdBoxImageScaling:
        // The two factors share one group, so a command with one of them also fixes the other at
        // its current value.
        pRec->lScaleX = FixedParam(tok, 0, pRec->lScaleX);
        pRec->lScaleY = FixedParam(tok, 1, pRec->lScaleY);
        pRec->wSubMask |= kImageGroupScaling;
        return 0;
    case kCmdBoxImageMove:
        pRec->lOffsetX = FixedParam(tok, 0, pRec->lOffsetX);
        pRec->lOffsetY = FixedParam(tok, 1, pRec->lOffsetY);
        pRec->wSubMask |= kImageGroupOffset;
        return 0;
    case kCmdBoxImageRotate: {
        LONG l = FixedParam(tok, 0, pRec->lRotation);
        // A flipped picture turns the other way round.
        if ((pRec->bFlags & (kImageFlipX | kImageFlipY)) != 0)
            l = kFullTurn - l;
        // The flip bits are read when the rotation is set: on a flipped picture 90 degrees is
        // stored as 270 (0x1680000 - 0x5A0000 = 0x10E0000). A flip command that comes later does
        // not recompute the stored angle, so the order of the two commands matters.
        pRec->lRotation = l;
        pRec->wSubMask |= kImageGroupRotation;
        return 0;
    }
    case kCmdBoxImageBlackWhiteThreshold:
        if (tok.HasParam(0))
            pRec->bThreshold = tok.GetParamByte(0);
        pRec->wSubMask |= kImageGroupThreshold;
        return 0;
    case kCmdBoxImageBrightness:
        pRec->lBrightness = FixedParam(tok, 0, pRec->lBrightness);
        pRec->wSubMask |= kImageGroupBrightness;
        return 0;
    case kCmdBoxImageContrast:
        pRec->lContrast = FixedParam(tok, 0, pRec->lContrast);
        pRec->wSubMask |= kImageGroupContrast;
        return 0;
    case kCmdBoxImageDitherMethod:
        ApplyDither(pRec, tok);
        return 0;
    case kCmdBoxImageHalfToneOptions:
        // Parameter 0 is the switch, and parameters 1 to 5 fill the array in order, the screen
        // frequency first and then the four angles. A switch value other than 1 puts all five back
        // to the printer's own screens.
        if (tok.HasParam(0) && tok.ParamValue(0) == 1) {
            for (UINT i = 0; i < 5; ++i)
                pRec->alHalftone[i] = FixedParam(tok, i + 1, pRec->alHalftone[i]);
        } else {
            std::fill(std::begin(pRec->alHalftone), std::end(pRec->alHalftone), kImageHalftoneDefault);
        }
        pRec->wSubMask |= kImageGroupHalftone;
        return 0;
    case kCmdBoxImageSave:
        return BoxImageSave(*pRec, NameParam(tok, 0),
                            tok.HasParam(0) && tok.HasParam(1) ? WORD(tok.ParamValue(1)) : 0);
    default:
        return 1;
    }
}

int ImageContentValidate(const IMAGECONTENT& /*rec*/, const CQMToken& tok)
{
    // The halftone command is the one command checked here; the others are accepted as they are.
    if (tok.m_wNumber != kCmdBoxImageHalfToneOptions)
        return 0;
    // A missing switch becomes -1, which matches neither accepted form. A switch of 1 with just a
    // frequency has two parameters and is refused too.
    const LONG l = tok.HasParam(0) ? tok.ParamValue(0) : -1;
    if (l == 0 && tok.m_cParams == 1)
        return 0;
    if (l == 1 && tok.m_cParams == 6)
        return 0;
    return 1;
}

// ---- Queries ----

TOKENPARAM* ImageContentQuery(const IMAGECONTENT& rec, WORD wNumber, int* pnCount)
{
    *pnCount = 0;
    switch (wNumber) {
    case kCmdEnvBoxContentInternal:
        if (!ImageContentHasPacket(rec))
            return nullptr;
        return BoxAnswerInteger(EngPacketFlagsTest(ImageArea(), rec.wImageId), pnCount);
    case kCmdEnvBoxContentFilename:
        return ImageContentHasPacket(rec) ? BoxAnswerPacketName(rec.wImageId, pnCount) : nullptr;
    case kCmdEnvBoxImageFill: return BoxAnswerInteger(rec.bFlags & kImageFillBits, pnCount);
    case kCmdEnvBoxImageInvertColors: return BoxAnswerInteger((rec.bFlags & kImageInverted) != 0 ? 1 : 0, pnCount);
    case kCmdEnvBoxImageMonochrome: return BoxAnswerInteger((rec.bFlags & kImageMonochrome) != 0 ? 1 : 0, pnCount);
    case kCmdEnvBoxImagePageBackground:
        return BoxAnswerInteger((rec.bFlags & kImageShowBackground) != 0 ? 1 : 0, pnCount);
    case kCmdEnvBoxImageFlipX: return BoxAnswerInteger((rec.bFlags & kImageFlipX) != 0 ? 1 : 0, pnCount);
    case kCmdEnvBoxImageFlipY: return BoxAnswerInteger((rec.bFlags & kImageFlipY) != 0 ? 1 : 0, pnCount);
    case kCmdEnvBoxImageScalingX: return BoxAnswerFixed(rec.lScaleX, pnCount);
    case kCmdEnvBoxImageScalingY: return BoxAnswerFixed(rec.lScaleY, pnCount);
    case kCmdEnvBoxImageTranslationX: return BoxAnswerFixed(rec.lOffsetX, pnCount);
    case kCmdEnvBoxImageTranslationY: return BoxAnswerFixed(rec.lOffsetY, pnCount);
    case kCmdEnvBoxImageRotation: return BoxAnswerFixed(rec.lRotation, pnCount);
    case kCmdEnvBoxImageBlackWhiteThreshold: return BoxAnswerInteger(rec.bThreshold, pnCount);
    case kCmdEnvBoxImageBrightness: return BoxAnswerFixed(rec.lBrightness, pnCount);
    case kCmdEnvBoxImageContrast: return BoxAnswerFixed(rec.lContrast, pnCount);
    case kCmdEnvBoxImageDitherMethod: {
        const BYTE b = BYTE(rec.bDither & 0x0F);
        // Reverses ApplyDither: the stored default 0 is reported as the command's code 6, and the
        // other methods have the same number in both.
        return BoxAnswerInteger(b == 0 ? 6 : b, pnCount);
    }
    case kCmdEnvBoxImageDitherSource: {
        // Indexed by the stored nibble, the reverse of the source codes in ApplyDither. A nibble
        // read from a stored form can be as high as 15, hence the bound before the lookup.
        static constexpr LONG kSource[4] = {6, 0, 1, 8};
        const BYTE b = BYTE(rec.bDither >> 4);
        return b < 4 ? BoxAnswerInteger(kSource[b], pnCount) : nullptr;
    }
    case kCmdEnvBoxImageHalftoneScreenLPI:
    case kCmdEnvBoxImageHalftoneAngle0:
    case kCmdEnvBoxImageHalftoneAngle1:
    case kCmdEnvBoxImageHalftoneAngle2:
    case kCmdEnvBoxImageHalftoneAngle3:
        // Relies on the five query numbers being consecutive and in array order, with the screen
        // frequency at index 0.
        return BoxAnswerFixed(rec.alHalftone[wNumber - kCmdEnvBoxImageHalftoneScreenLPI], pnCount);
    case 0x419D: return BoxAnswerInteger(ScreenColourClass(), pnCount);
    // Above 63 means that at least one of the two top bits is set.
    case 0x419E: return BoxAnswerInteger(ScreenInfoByte() > 63 ? 1 : 0, pnCount);
    case 0x419F: return BoxAnswerFixed(60 * kImageFixedOne, pnCount);
    case 0x41A0: return BoxAnswerFixed(0, pnCount);
    default: return nullptr;
    }
}

// ---- Measures ----

BOOL ImageContentNativeSize(IMAGECONTENT* pRec, WORD* pcx, WORD* pcy)
{
    // The measured size is kept in the record, so the image layer is asked again only while a side
    // is still 0. That is why the record is not const here.
    if ((pRec->wNativeWidth == 0 || pRec->wNativeHeight == 0) && ImageContentHasPacket(*pRec))
        (void)GfxImageLoadInfo(pRec->wImageId, &pRec->wNativeWidth, &pRec->wNativeHeight);
    *pcx = pRec->wNativeWidth;
    *pcy = pRec->wNativeHeight;
    return pRec->wNativeWidth != 0 && pRec->wNativeHeight != 0;
}

void ImageFitRect(IMAGECONTENT* pRec, const RECT& rcArea, RECT* prcOut, LONG* plHeight)
{
    WORD cxNative = 0;
    WORD cyNative = 0;
    (void)ImageContentNativeSize(pRec, &cxNative, &cyNative);
    const LONGLONG cxArea = rcArea.right;    // the area's width and height
    const LONGLONG cyArea = rcArea.bottom;
    // Compares the two proportions by cross-multiplication, in 64 bits so that large areas do not
    // overflow. A picture flatter than the area takes its full width: 2400 by 1200 in an area of
    // 1000 by 1000 gets height 1000 * 1200 / 2400 = 500 and is moved down by 250.
    if (LONGLONG(cyNative) * cxArea < LONGLONG(cxNative) * cyArea) {
        const LONG cy = cxNative == 0 ? 0 : LONG(cxArea * cyNative / cxNative);
        *prcOut = RECT{rcArea.left, LONG(rcArea.top + (cyArea - cy) / 2), LONG(cxArea), cy};
    } else {
        // The other way round, 1200 by 2400 in the same area gets width 500 and is moved right by
        // 250. A picture of unknown size (0 by 0) also comes here and gets width 0 at the middle
        // of the area.
        const LONG cx = cyNative == 0 ? 0 : LONG(cyArea * cxNative / cyNative);
        *prcOut = RECT{LONG(rcArea.left + (cxArea - cx) / 2), rcArea.top, cx, LONG(cyArea)};
    }
    *plHeight = prcOut->bottom;
}

void BoxImageContentSize(const BOXCONTENTATTR& content, WORD* pw, WORD* ph)
{
    // In each of these cases the room passed in is left as the answer.
    if (content.pImage == nullptr || !ImageContentHasPacket(*content.pImage) ||
        (content.bOption & kBoxOptionFreeAspect) != 0 || *pw == 0 || *ph == 0)
        return;
    WORD cxNative = 0;
    WORD cyNative = 0;
    if (ImageContentNativeSize(content.pImage, &cxNative, &cyNative) == FALSE || cxNative == 0 || cyNative == 0)
        return;
    RECT rc{};
    LONG lHeight = 0;
    // The output rectangle carries width and height in right and bottom. Neither exceeds the room,
    // so both fit a WORD again.
    ImageFitRect(content.pImage, RECT{0, 0, LONG(*pw), LONG(*ph)}, &rc, &lHeight);
    // At least one unit each way: a sliver of a picture still has a box to be found in.
    *pw = WORD(std::max<LONG>(rc.right, 1));
    *ph = WORD(std::max<LONG>(lHeight, 1));
}

int ImageSizeFromPixels(const RECT& rcPixels, LONG lResX, LONG lResY, LONG* plWidth, LONG* plHeight)
{
    *plWidth = 0;
    *plHeight = 0;
    // Subtracted in 64 bits, since the difference of two extreme LONG values would overflow.
    const LONGLONG cx = LONGLONG(rcPixels.right) - rcPixels.left;
    const LONGLONG cy = LONGLONG(rcPixels.bottom) - rcPixels.top;
    if (cx < 1 || cx > 0x7FFF || cy < 1 || cy > 0x7FFF)
        return 1;
    // A damaged or foreign picture may give no resolution: it has no size rather than a division
    // by zero.
    if (lResX <= 0 || lResY <= 0)
        return 1;
    LONGLONG rx = lResX;
    LONGLONG ry = lResY;
    // Doubling both resolutions halves both sides and so keeps the proportions. 6000 by 3000
    // pixels at 72 dpi would be 100000 units wide; after two doublings, at 288, the size is 25000
    // by 12500, within the limit of 32767.
    while (cx * 1200 / rx > 0x7FFF || cy * 1200 / ry > 0x7FFF) {
        rx *= 2;
        ry *= 2;
    }
    const LONGLONG w = cx * 1200 / rx;
    const LONGLONG h = cy * 1200 / ry;
    // Integer division can bring a thin side down to nothing: one pixel at 2400 dpi is 1200 / 2400
    // = 0.
    if (w <= 0 || h <= 0)
        return 1;
    *plWidth = LONG(w);
    *plHeight = LONG(h);
    return 0;
}

int ImageColorEnhance(CGIBASE* pGi, BYTE bDither)
{
    // Read before any change, so the answer is the mode the device had on entry, even when mode 3
    // is set below.
    const int nMode = pGi->BmColorEnhanceQuery();
    if (nMode == 0 || nMode == 4)
        return nMode;
    // The source nibble plays no part: 0x23 and 0x03 both select method 3.
    LONG lMethod = bDither & 0x0F;
    if (lMethod == 0)
        lMethod = ScreenColourClass();
    if (lMethod == 3)
        (void)pGi->BmColorEnhanceSet(3);
    return nMode;
}
