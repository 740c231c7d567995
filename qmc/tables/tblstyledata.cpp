// tblstyledata.cpp: a table style laid out as the formatter's style data (see tblstyledata.h).
#include "tables/tblstyledata.h"

#include "boxes/styles/fillstyle.h"
#include "format/breaks/tablestyle.h"
#include "tables/tablerecord.h"
#include "tables/tblstyles.h"

#include <algorithm>
#include <list>
#include <map>

namespace {

// The outer sides of a line set; the inside side stays with the table.
constexpr WORD kSdOuterSides = kTblSideLeft | kTblSideRight | kTblSideTop | kTblSideBottom;
// Cell attributes the formatter takes: the attribute word and the justification.
constexpr WORD kSdAttrWords = 0x01;
constexpr WORD kSdAttrJust = 0x08;
constexpr WORD kSdFore = 0x01;             // TBLFILLCOLORS::mask
constexpr WORD kSdBack = 0x02;
// Offsets in a part: the margin entry (the line set), the cell entry, then the groups the cell
// takes into its foreground fill colour, its line colour and its background fill colour.
constexpr UINT kSdCellEntry = kFmtStyleEntrySize;
constexpr UINT kSdGroupFore = 2 * kFmtStyleEntrySize;
constexpr UINT kSdGroupLine = kSdGroupFore + 4;
constexpr UINT kSdGroupBack = kSdGroupFore + 8;
constexpr UINT kSdFillId = kSdGroupFore + 12;

void SdPutWord(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}

// What one part of the data holds, for its flags.
struct SDPART {
    bool bLines = false, bCell = false, bFore = false, bLine = false, bBack = false, bFill = false;
};

// The colours of fill style wFill, for a part that names the fill without colours of its own;
// false when the style cannot be read.
bool SdFillStyleColours(WORD wFill, TBLFILLCOLORS* pColours)
{
    if (!BoxFillStyleColours(wFill, pColours->fore.data(), pColours->back.data()))
        return false;
    pColours->mask = kSdFore | kSdBack;
    return true;
}

// The values of a style part written into the part at p.
SDPART SdWritePart(BYTE* p, const TBLLINESET* pLines, const TBLCELLATTRS* pAttrs, const TBLLINECOLOR* pLineColor,
                   const TBLFILLCOLORS* pFill, const WORD* pFillId = nullptr)
{
    SDPART r;
    // A fill the part names (0: explicitly none) draws in its style's colours unless the part
    // gives its own.
    TBLFILLCOLORS styleColours{};
    if (pFillId != nullptr) {
        SdPutWord(p + kSdFillId, *pFillId);
        r.bFill = true;
        if (pFill == nullptr && SdFillStyleColours(*pFillId, &styleColours))
            pFill = &styleColours;
    }
    if (pLines != nullptr && (pLines->mask & kSdOuterSides) != 0) {
        // Left, right, top, bottom at 2, 4, 6, 8 under the side's own bit.
        SdPutWord(p, WORD(pLines->mask & kSdOuterSides));
        for (UINT i = 0; i < 4; ++i)
            SdPutWord(p + 2 + 2 * i, pLines->ids[i]);
        r.bLines = true;
    }
    if (pAttrs != nullptr && (pAttrs->mask & (kSdAttrWords | kSdAttrJust)) != 0) {
        BYTE* e = p + kSdCellEntry;
        const WORD wMask = WORD(pAttrs->mask & (kSdAttrWords | kSdAttrJust));
        SdPutWord(e, wMask);
        SdPutWord(e + 2, pAttrs->attr);
        e[9] = BYTE(pAttrs->just);
        r.bCell = true;
    }
    if (pFill != nullptr && (pFill->mask & kSdFore) != 0) {
        std::copy(pFill->fore.begin(), pFill->fore.end(), p + kSdGroupFore);
        r.bFore = true;
    }
    if (pFill != nullptr && (pFill->mask & kSdBack) != 0) {
        std::copy(pFill->back.begin(), pFill->back.end(), p + kSdGroupBack);
        r.bBack = true;
    }
    if (pLineColor != nullptr && pLineColor->mask != 0) {
        std::copy(pLineColor->rgbs.begin(), pLineColor->rgbs.end(), p + kSdGroupLine);
        r.bLine = true;
    }
    return r;
}

SDPART SdWriteStylePart(BYTE* p, const TBLSTYLE& s, const TBLSTYLEPART& part, WORD wLinesA, WORD wFillA,
                        WORD wLineColorB, WORD wFillColorsB, WORD wAttrsB)
{
    return SdWritePart(p, (s.flagsA & wLinesA) != 0 ? &part.lines : nullptr,
                       (s.flagsB & wAttrsB) != 0 ? &part.attrs : nullptr,
                       (s.flagsB & wLineColorB) != 0 ? &part.lineColor : nullptr,
                       (s.flagsB & wFillColorsB) != 0 ? &part.fillColors : nullptr,
                       (s.flagsA & wFillA) != 0 ? &part.fillId : nullptr);
}

WORD SdIf(bool b, WORD w) { return b ? w : 0; }

}  // namespace

std::vector<BYTE> TblStyleFormatterData(const TBLSTYLE& s)
{
    const UINT cRows = std::min<UINT>({UINT(s.rowCount), UINT(s.rows.size()), 0xFFu});
    std::vector<BYTE> d(kFmtStyleRowsOffset + cRows * kFmtStyleRowSize, 0);
    auto part = [&](UINT i) { return d.data() + kFmtStyleHeaderSize + i * kFmtStylePartSize; };
    const SDPART last = SdWriteStylePart(part(0), s, s.lastRow, kTblStyleALastRowLines, kTblStyleALastRowFill,
                                         kTblStyleBLastRowLineColor, kTblStyleBLastRowFillColors, kTblStyleBLastRowAttrs);
    const SDPART first = SdWriteStylePart(part(1), s, s.firstCol, kTblStyleAFirstColLines, kTblStyleAFirstColFill,
                                          kTblStyleBFirstColLineColor, kTblStyleBFirstColFillColors,
                                          kTblStyleBFirstColAttrs);
    const SDPART end = SdWriteStylePart(part(2), s, s.lastCol, kTblStyleALastColLines, kTblStyleALastColFill,
                                        kTblStyleBLastColLineColor, kTblStyleBLastColFillColors, kTblStyleBLastColAttrs);
    const SDPART body = SdWritePart(part(3), (s.flagsA & kTblStyleABodyLines) != 0 ? &s.body : nullptr,
                                    (s.flagsB & kTblStyleBBodyAttrs) != 0 ? &s.bodyAttrs : nullptr,
                                    (s.flagsB & kTblStyleBCellLineColor) != 0 ? &s.cellLineColor : nullptr, nullptr);
    const WORD wFlags = WORD(SdIf(last.bCell, kTsHeaderCell) | SdIf(last.bLine, kTsHeaderFill) |
                             SdIf(last.bFore, kTsHeaderBorder) | SdIf(first.bFore, kTsFirstBorder) |
                             SdIf(first.bLine, kTsFirstFill) | SdIf(first.bCell, kTsFirstCell) |
                             SdIf(end.bFore, kTsLastBorder) | SdIf(end.bLine, kTsLastFill) | SdIf(end.bCell, kTsLastCell));
    SdPutWord(d.data(), wFlags);
    d[2] = BYTE(SdIf(body.bLines, kTs2TableMargins) | SdIf(last.bLines, kTs2HeaderMargins) |
                SdIf(last.bBack, kTs2HeaderThird));
    d[3] = BYTE(SdIf(first.bLines, kTs3FirstMargins) | SdIf(first.bBack, kTs3FirstThird) |
                SdIf(end.bLines, kTs3LastMargins) | SdIf(end.bBack, kTs3LastThird));
    d[4] = kTsNoHeaderRow;
    d[5] = BYTE(std::min<WORD>(s.firstRow, 0xFF));
    d[6] = BYTE(cRows);
    d[7] = BYTE(kTs7LastRowPart | SdIf(body.bCell, kTs7TableCell) | SdIf(body.bLine, kTs7TableLineColor) |
                SdIf(last.bFill, kTs7Part0Fill) | SdIf(first.bFill, kTs7FirstFill) | SdIf(end.bFill, kTs7LastFill));
    for (UINT i = 0; i < cRows; ++i) {
        const TBLSTYLEROW& e = s.rows[i];
        BYTE* p = d.data() + kFmtStyleRowsOffset + i * kFmtStyleRowSize;
        const SDPART r = SdWritePart(p + 4, (e.flags & kTblEntryLines) != 0 ? &e.lines : nullptr,
                                     (e.flags & kTblEntryAttrs) != 0 ? &e.attrs : nullptr,
                                     (e.flags & kTblEntryLineColor) != 0 ? &e.lineColor : nullptr,
                                     (e.flags & kTblEntryFillColors) != 0 ? &e.fillColors : nullptr,
                                     (e.flags & kTblEntryFill) != 0 ? &e.fillId : nullptr);
        SdPutWord(p, WORD(SdIf(r.bLines, kTsRowMargins) | SdIf(r.bCell, kTsRowCell) | SdIf(r.bFore, kTsRowBorder) |
                          SdIf(r.bLine, kTsRowFill) | SdIf(r.bBack, kTsRowThird)));
        const bool bJoined = (e.flags & kTblEntryAttrs) != 0 && (e.attrs.mask & kTblAttrsJoined) != 0;
        SdPutWord(p + 2, WORD(SdIf(bJoined, kTsRowJoined) | SdIf(r.bFill, kTsRowFillId)));
    }
    return d;
}

bool TblCurrentStyleData(const BYTE** ppData, DWORD* pcbData)
{
    *ppData = nullptr;
    *pcbData = 0;
    const WORD wPacket = g_tblLayout.stylePacket;
    if (wPacket == 0)
        return false;
    TBLSTYLEEDIT e{};
    TblStyleLoad(&e, wPacket);
    if (e.pStyle == nullptr)
        return false;
    std::vector<BYTE> d = TblStyleFormatterData(*e.pStyle);
    delete e.pStyle;
    // Laid-out tables keep pointing at the data they were given: each content of a packet is
    // kept, and a table whose style did not change gets the bytes it had.
    static std::map<WORD, std::list<std::vector<BYTE>>> s_kept;
    std::list<std::vector<BYTE>>& kept = s_kept[wPacket];
    auto it = std::find(kept.begin(), kept.end(), d);
    if (it == kept.end())
        it = kept.insert(kept.end(), std::move(d));
    *ppData = it->data();
    *pcbData = DWORD(it->size());
    return true;
}
