// graphicslines.cpp: the graphics-line record, its code bytes written and read back, and the
// attribute rules a line edit applies to it.
#include "commands/graphicslines.h"

#include <algorithm>

namespace {

// Offsets inside the 41 data bytes (the buffer's offsets less the 6 of flags, count and ids).
enum : UINT {
    // Each block's size word counts only the bytes after it: the geometry block fills 16 to 31, so
    // the colour size sits at 32, and the colour block fills 34 to 38. Data bytes 0 to 13, 39 and
    // 40 have no name because nothing here reads or sets them.
    kLineOffGeomSize = 14,
    kLineOffGeomFlags = 16,
    kLineOffHorzPlace = 17,
    kLineOffHorzPos = 18,
    kLineOffLeftColumn = 20,
    kLineOffVertPlace = 21,
    kLineOffVertPos = 22,
    kLineOffThickness = 24,
    kLineOffLength = 26,
    kLineOffSpaceAbove = 28,
    kLineOffSpaceBelow = 30,
    kLineOffColorSize = 32,
    kLineOffColorFlags = 34,
    kLineOffRed = 35,
    kLineOffGreen = 36,
    kLineOffBlue = 37,
    kLineOffShade = 38,
};

// Stores the low byte first, one byte at a time, so the result depends on neither the machine's
// byte order nor the alignment of p: 1200 (0x04B0) becomes B0 04.
void LinePutWord(BYTE* p, WORD w)
{
    p[0] = BYTE(w & 0xFF);
    p[1] = BYTE(w >> 8);
}

WORD LineGetWord(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

// A page measure stored in a 16-bit field: below 0 is 0, above 0xFFFF is 0xFFFF.
WORD LineClampWord(LONG n)
{
    // The clamp has to come before the narrowing; a bare cast would turn -1 into 65535.
    return WORD(std::clamp<LONG>(n, 0, 0xFFFF));
}

}  // namespace

// Sets only the ids and the thickness; the other defaults come from the member initialisers of
// GLINE.
GLINE EdtGraphicsLineDefaults(bool bDocModeBit, WORD wStyleId, WORD wLinePacketId)
{
    GLINE line;
    line.wStyleId = wStyleId;
    line.wLinePacketId = wLinePacketId;
    line.wThickness = bDocModeBit ? 20 : 16;
    return line;
}

std::array<BYTE, kEdtLineBufferSize> EdtGraphicsLineBuffer(const GLINE& line)
{
    // The braces zero the whole buffer, which the unnamed data bytes rely on since no line below
    // writes them.
    std::array<BYTE, kEdtLineBufferSize> buf{};
    buf[0] = kEdtLineFlags;
    buf[1] = BYTE(kEdtLineIds);
    LinePutWord(&buf[2], line.wStyleId);
    LinePutWord(&buf[4], line.wLinePacketId);
    // From here the offsets count from the start of the data, as they do in EdtGraphicsLineRead:
    // the thickness at 24 lands in buf[30].
    BYTE* d = buf.data() + 6;
    LinePutWord(d + kLineOffGeomSize, kEdtLineGeometrySize);
    d[kLineOffGeomFlags] = line.bGeomFlags;
    d[kLineOffHorzPlace] = line.bHorzPlace;
    LinePutWord(d + kLineOffHorzPos, line.wHorzPos);
    d[kLineOffLeftColumn] = line.bLeftColumn;
    d[kLineOffVertPlace] = line.bVertPlace;
    LinePutWord(d + kLineOffVertPos, line.wVertPos);
    LinePutWord(d + kLineOffThickness, line.wThickness);
    LinePutWord(d + kLineOffLength, line.wLength);
    LinePutWord(d + kLineOffSpaceAbove, line.wSpaceAbove);
    LinePutWord(d + kLineOffSpaceBelow, line.wSpaceBelow);
    LinePutWord(d + kLineOffColorSize, kEdtLineColorSize);
    d[kLineOffColorFlags] = line.bColorFlags;
    d[kLineOffRed] = line.bRed;
    d[kLineOffGreen] = line.bGreen;
    d[kLineOffBlue] = line.bBlue;
    d[kLineOffShade] = line.bShade;
    return buf;
}

bool EdtGraphicsLineRead(const VARCODEVIEW& view, GLINE* pLine)
{
    if (view.bGroup != kEdtLineGroup || view.bSubgroup != kEdtLineSubgroup)
        return false;
    // The two ids and the whole layout must be present before anything is read; stored block
    // sizes other than 16 and 5 mean the fields are not where this layout puts them.
    if (view.pIds == nullptr || view.nIds < kEdtLineIds)
        return false;
    // Longer data is accepted and the excess ignored.
    if (view.pData == nullptr || view.cbData < kEdtLineDataSize)
        return false;
    const BYTE* d = view.pData;
    if (LineGetWord(d + kLineOffGeomSize) != kEdtLineGeometrySize ||
        LineGetWord(d + kLineOffColorSize) != kEdtLineColorSize)
        return false;
    GLINE line;
    line.wStyleId = LineGetWord(view.pIds);
    // The ids are packed two bytes each, so the second starts at byte 2.
    line.wLinePacketId = LineGetWord(view.pIds + 2);
    line.bGeomFlags = d[kLineOffGeomFlags];
    line.bHorzPlace = d[kLineOffHorzPlace];
    line.wHorzPos = LineGetWord(d + kLineOffHorzPos);
    line.bLeftColumn = d[kLineOffLeftColumn];
    line.bVertPlace = d[kLineOffVertPlace];
    line.wVertPos = LineGetWord(d + kLineOffVertPos);
    line.wThickness = LineGetWord(d + kLineOffThickness);
    line.wLength = LineGetWord(d + kLineOffLength);
    line.wSpaceAbove = LineGetWord(d + kLineOffSpaceAbove);
    line.wSpaceBelow = LineGetWord(d + kLineOffSpaceBelow);
    line.bColorFlags = d[kLineOffColorFlags];
    line.bRed = d[kLineOffRed];
    line.bGreen = d[kLineOffGreen];
    line.bBlue = d[kLineOffBlue];
    line.bShade = d[kLineOffShade];
    *pLine = line;
    return true;
}

// Only placements that do not suit the new type are replaced, so switching there and back can lose
// one: a default line made vertical goes from full width (13) to left (1), and stays left when
// made horizontal again.
void EdtGraphicsLineSetType(GLINE* pLine, int nType)
{
    if (nType == 0) {
        // Clears the one bit and keeps the other geometry flags: 0x03 becomes 0x02.
        pLine->bGeomFlags &= BYTE(~kEdtLineVertical);
        if (pLine->bVertPlace == kEdtPlaceFirst)
            pLine->bVertPlace = kEdtPlaceSpecial;
        if (pLine->bHorzPlace == kEdtPlaceSpecial)
            pLine->bHorzPlace = kEdtPlaceFirst;
    } else if (nType == 1) {
        pLine->bGeomFlags |= kEdtLineVertical;
        if (pLine->bVertPlace == kEdtPlaceSpecial)
            pLine->bVertPlace = kEdtPlaceFirst;
        if (pLine->bHorzPlace == kEdtPlaceFull)
            pLine->bHorzPlace = kEdtPlaceFirst;
    }
}

void EdtGraphicsLineSetVertical(GLINE* pLine, int nPosition, WORD nWhere)
{
    switch (nPosition) {
    case 1: pLine->bVertPlace = kEdtPlaceFirst; break;
    case 2: pLine->bVertPlace = kEdtPlaceCentre; break;
    case 4: pLine->bVertPlace = kEdtPlaceSecond; break;
    case 7: pLine->bVertPlace = kEdtPlaceFull; break;
    case 6: pLine->bVertPlace = kEdtPlaceSpecial; break;
    case 8:
        // Only this case stores an offset; the others leave the old wVertPos in the record.
        pLine->bVertPlace = kEdtPlaceSet;
        pLine->wVertPos = nWhere;
        break;
    default:
        // The fallback reads the line's current type, so a type change in the same edit has to be
        // applied first.
        pLine->bVertPlace =
            (pLine->bGeomFlags & kEdtLineVertical) != 0 ? kEdtPlaceFirst : kEdtPlaceSpecial;
        break;
    }
}

void EdtGraphicsLineSetHorizontal(GLINE* pLine, int nPosition, WORD nAbsPos, BYTE nLeftColumn)
{
    switch (nPosition) {
    case 2: pLine->bHorzPlace = kEdtPlaceCentre; break;
    case 3: pLine->bHorzPlace = kEdtPlaceSecond; break;
    case 7: pLine->bHorzPlace = kEdtPlaceFull; break;
    case 8:
        pLine->bHorzPlace = kEdtPlaceSet;
        pLine->wHorzPos = nAbsPos;
        break;
    case 9:
        pLine->bHorzPlace = kEdtPlaceSpecial;
        pLine->bLeftColumn = nLeftColumn;
        break;
    // Left has no case of its own, so position 1 arrives here too.
    default: pLine->bHorzPlace = kEdtPlaceFirst; break;
    }
}

void EdtGraphicsLineFit(LONG* pPos, LONG* pLen, LONG nExtent, LONG nNearMargin, LONG nFarMargin)
{
    // With an extent of 10200 and margins of 1200, r is 8999. A line at 3000 of length 7800 moves
    // to 1199, is put back at 1200, and is cut to 7799.
    const LONG r = nExtent - nFarMargin - 1;
    if (*pPos + *pLen > r)
        *pPos = r - *pLen;
    // A line longer than the room between the margins lands left of the near margin here and is
    // put at the margin, then cut below.
    if (*pPos < nNearMargin)
        *pPos = nNearMargin;
    // The floor of 0 covers margins that leave no room, where r lies before the position.
    if (*pPos + *pLen > r)
        *pLen = std::max<LONG>(r - *pPos, 0);
}

void EdtGraphicsLineMove(GLINE* pLine, LONG nHorz, LONG nVert, const GLINEPAGE& page)
{
    pLine->bHorzPlace = kEdtPlaceSet;
    pLine->bVertPlace = kEdtPlaceSet;
    // A LONG copy, because the fit works through LONG pointers and may shorten it.
    LONG nLen = pLine->wLength;
    // Only the axis the line runs along is fitted to the margins; the other coordinate is merely
    // clamped to the 16-bit field below.
    if ((pLine->bGeomFlags & kEdtLineVertical) == 0) {
        EdtGraphicsLineFit(&nHorz, &nLen, page.nWidth, page.nLeft, page.nRight);
    } else {
        EdtGraphicsLineFit(&nVert, &nLen, page.nHeight, page.nTop, page.nBottom);
    }
    pLine->wHorzPos = LineClampWord(nHorz);
    pLine->wVertPos = LineClampWord(nVert);
    pLine->wLength = LineClampWord(nLen);
}
