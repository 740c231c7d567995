// revealpane.cpp: the reveal-codes pane's layout (the first row, the rows around the cursor, the
// sideways scroll), its record and size, its refresh after commands, and showing and hiding it.
#include "codes/revealpane.h"

#include "cmdnumbers.h"
#include "codes/codewords.h"
#include "codes/revealsettings.h"
#include "codes/rvcdesc.h"
#include "codes/rvcline.h"
#include "codes/seams.h"
#include "core/hidebars.h"
#include "core/linkwnd.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "display/driver/drawsetup.h"
#include "display/driver/enginelink.h"
#include "display/viewstate.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/readers.h"
#include "codes/rvcruns.h"
#include "engine/textstore.h"
#include "format/fonts/screenfonts.h"
#include "frame/docchildren.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/enumerators.h"
#include "frame/seams.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/win/win32.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// The code that ends a row besides the break codes: group 0xD4, subgroup 0x3D.
inline constexpr WORD kRvcRowEndCode = 0x3DD4;
// Break kinds: a skip code never ends a row; inside nested pairs neither does a kind with 0x02.
inline constexpr BYTE kRvcBreakSkip = 0x08;
inline constexpr BYTE kRvcBreakNested = 0x02;
// The deletion bracket, whose ranges the walk back passes whole.
inline constexpr BYTE kRvcBracket = 0xF1;
inline constexpr BYTE kRvcBracketHideStart = 0;
inline constexpr BYTE kRvcBracketHideEnd = 1;
// The most codes the walk back steps over (a guard against a text that never ends a row).
inline constexpr int kRvcPaneWalkBackMax = 200000;
// The single-row layout of the sideways scroll lays out without a right edge.
inline constexpr LONG kRvcNoEdge = 0x7FFF;

// ---- The walk back to the first row ----

struct PANEBACKCODE {
    DWORD dwStart;
    BYTE bLead;
    BYTE bSub;
    int nKind;   // byte 4 of a variable-length code, -1 for others
};

// The code that ends at dwEnd, read from its trailing bytes; false at the top or for a damaged size.
bool PaneCodeBefore(CODEREADER& r, DWORD dwEnd, PANEBACKCODE& c)
{
    if (dwEnd == 0)
        return false;
    if (EngReaderReopen(&r, LONG(dwEnd)) < 0 && EngReaderOpenAt(&r, LONG(dwEnd) - 1) < 0)
        return false;
    (void)EngReaderReopen(&r, LONG(dwEnd));
    const int b = EngReaderPeekByteAt(&r, -1);
    if (b < 0)
        return false;
    DWORD cb = 1;
    if (b >= kCodeVarFirst && b <= kCodeVarLast) {
        const UINT w = EngReaderPeekWordAt(&r, -3);
        if (w == 0xFFFF || w < 4 || w > dwEnd)
            return false;
        cb = w;
    } else if (b >= kCodeFixedFirst && b < kCodeFixedLone) {
        cb = std::max<DWORD>(1, CrbctSize(BYTE(b)));
        if (cb > dwEnd)
            cb = 1;
    }
    c.dwStart = dwEnd - cb;
    c.bLead = BYTE(b);
    c.bSub = 0;
    c.nKind = -1;
    // A bracket code's kind is its second byte: 0 opens a hidden range, 1 closes it.
    if (b == kRvcBracket && cb > 1)
        c.bSub = BYTE(EngReaderPeekByteAt(&r, -LONG(cb) + 1));
    if (b >= kCodeVarFirst && b <= kCodeVarLast) {
        c.bSub = BYTE(EngReaderPeekByteAt(&r, -LONG(cb) + 1));
        c.nKind = EngReaderPeekByteAt(&r, -LONG(cb) + 4);
    }
    return true;
}

}  // namespace

DWORD RvcFindFirstRow(DWORD dwCursor, int nRows)
{
    const int nWanted = std::max(1, nRows);
    CODEREADER r;
    EngReaderClear(&r);
    DWORD dwPos = std::min(dwCursor, EngTextLength());
    DWORD dwOutside = dwPos;
    int nNesting = 0;
    int nPassed = 0;
    bool bInBracket = false;
    for (int i = 0; i < kRvcPaneWalkBackMax; ++i) {
        if (nNesting == 0)
            dwOutside = dwPos;
        PANEBACKCODE c{};
        if (!PaneCodeBefore(r, dwPos, c))
            return nNesting == 0 ? 0 : dwOutside;
        const DWORD dwAfter = dwPos;
        dwPos = c.dwStart;
        // Only a hidden range is passed whole, as the layout hides it; the other bracket codes
        // (the undo groups that typing opens and closes) hide themselves, not their text.
        if (c.bLead == kRvcBracket) {
            if (c.bSub == kRvcBracketHideStart || c.bSub == kRvcBracketHideEnd)
                bInBracket = !bInBracket;
            continue;
        }
        if (bInBracket)
            continue;
        // Paired codes: met backwards, an end (odd subgroup) opens a level, a start closes it.
        if (c.nKind >= 0 && (c.nKind & 0x03) >= 2) {
            if ((c.bSub & 0x01) != 0)
                ++nNesting;
            else if (nNesting > 0)
                --nNesting;
            continue;
        }
        const WORD wCode = WORD(c.bLead | (c.bSub << 8));
        const UINT iBreak = EngBreakIndex(wCode);
        bool bRowEnd = wCode == kRvcRowEndCode;
        if (iBreak != kEngNoBreak) {
            const BYTE bKind = EngBreakKind(iBreak);
            bRowEnd = (bKind & kRvcBreakSkip) == 0 && (nNesting < 2 || (bKind & kRvcBreakNested) == 0);
        }
        if (!bRowEnd)
            continue;
        if (++nPassed == nWanted)
            return nNesting == 0 ? dwAfter : dwOutside;
    }
    return dwOutside;
}

// ---- Rows of a display list ----

std::vector<RVCROW> RvcListRows(const BYTE* pList, size_t cbList)
{
    std::vector<RVCROW> rows;
    if (pList == nullptr || cbList < 4)
        return rows;
    DWORD dwStart = DWORD(pList[0] | (pList[1] << 8) | (pList[2] << 16) | (DWORD(pList[3]) << 24));
    size_t i = 4;
    size_t iRow = i;
    while (i < cbList) {
        const BYTE k = pList[i];
        size_t cb = 0;
        switch (k) {
        case kRvcListRun: cb = i + 6 <= cbList ? 6 + (pList[i + 4] | (pList[i + 5] << 8)) : cbList; break;
        case kRvcListButton:
        case kRvcListSelEnd: cb = 6; break;
        case kRvcListCursor:
        case kRvcListDiamond: cb = 3; break;
        case kRvcListRowEnd: {
            if (i + 5 > cbList)
                return rows;
            const BYTE* p = pList + i + 1;
            const DWORD dwNext = DWORD(p[0] | (p[1] << 8) | (p[2] << 16) | (DWORD(p[3]) << 24));
            rows.push_back(RVCROW{pList + iRow, i - iRow, dwStart, dwNext});
            dwStart = dwNext;
            i += 5;
            iRow = i;
            continue;
        }
        default: return rows;   // a damaged list ends here
        }
        i += cb;
    }
    return rows;
}

// ---- The layout ----

namespace {

// The width of a description's text (its set-0 bytes and wide characters measured as runs).
LONG PaneDescWidth(const char* psz)
{
    LONG w = 0;
    std::vector<BYTE> run;
    BYTE bSet = 0;
    auto flush = [&] {
        if (!run.empty())
            w += RvcRunWidth(bSet, run.data(), UINT(run.size()));
        run.clear();
    };
    for (const char* p = psz; *p != 0;) {
        const BYTE b = BYTE(*p);
        if (b == BYTE(kRvcEscWide) || b == BYTE(kRvcEscWideLowZero)) {
            if (p[1] == 0 || p[2] == 0)
                break;
            if (bSet != b)
                flush();
            bSet = b;
            run.push_back(BYTE(p[1]));
            run.push_back(BYTE(p[2]));
            p += 3;
            continue;
        }
        if (bSet != 0)
            flush();
        bSet = 0;
        run.push_back(b);
        ++p;
    }
    flush();
    return w;
}

WORD PaneGetW(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

void PanePutW(std::vector<BYTE>& v, WORD w)
{
    v.push_back(BYTE(w));
    v.push_back(BYTE(w >> 8));
}

void PanePutD(std::vector<BYTE>& v, DWORD d)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(BYTE(d >> (8 * i)));
}

// The records of a line in the display list's form: a button not opened on the line itself (no
// empty run before it) continues from the previous row; shapes from the pair bits.
void PaneTranslateLine(const std::vector<BYTE>& rec, std::vector<BYTE>& out)
{
    size_t i = 0;
    bool bPrevEmptyRun = false;
    while (i < rec.size()) {
        const BYTE k = rec[i];
        if (k == kRvcRecRun && i + kRvcRunHead <= rec.size()) {
            const UINT n = PaneGetW(&rec[i + 4]);
            const size_t cb = std::min<size_t>(kRvcRunHead + n, rec.size() - i);
            out.insert(out.end(), rec.begin() + LONG(i), rec.begin() + LONG(i + cb));
            bPrevEmptyRun = n == 0;
            i += cb;
            continue;
        }
        if ((k == kRvcRecBox || k == kRvcListSelEnd) && i + kRvcBoxSize <= rec.size()) {
            const BYTE f = rec[i + 1];
            const BYTE bShape = (f & kRvcItemPairStart) != 0 ? kRvcShapeStart
                                : (f & kRvcItemPairEnd) != 0 ? kRvcShapeEnd
                                                             : kRvcShapePlain;
            out.push_back(k);
            out.push_back(bShape);
            PanePutW(out, bPrevEmptyRun ? PaneGetW(&rec[i + 2]) : kRvcContinued);
            PanePutW(out, PaneGetW(&rec[i + 4]));
            bPrevEmptyRun = false;
            i += kRvcBoxSize;
            continue;
        }
        if ((k == kRvcListCursor || k == kRvcListDiamond) && i + 3 <= rec.size()) {
            out.insert(out.end(), rec.begin() + LONG(i), rec.begin() + LONG(i + 3));
            bPrevEmptyRun = false;
            i += 3;
            continue;
        }
        break;   // nothing else is written on a line
    }
}

// Walks one row of the display list with a reader from its start: a run takes one description per
// character, a button not continued one description, a diamond one; the cursor and the
// selection-end button none. Answers where the next row starts.
DWORD PaneWalkRow(const BYTE* p, size_t cb, DWORD dwStart)
{
    CODEREADER r;
    if (EngReaderOpenAt(&r, LONG(dwStart)) < 0)
        return dwStart;
    char sz[kRvcDescBufferSize];
    DWORD dwResult = 0, dwBefore = 0;
    LONG lLabelRight = -1;   // runs left of this belong to the button before them
    size_t i = 0;
    while (i < cb) {
        const BYTE k = p[i];
        if (k == kRvcListRun) {
            const UINT n = PaneGetW(p + i + 4);
            const LONG x = PaneGetW(p + i + 2);
            if (n != 0 && !(x < lLabelRight)) {
                UINT uTaken = 0;
                while (uTaken < n && RvcNextShown(r, sz, dwResult, dwBefore))
                    uTaken += std::max(1u, RvcRunBytes(sz));
            }
            i += 6 + n;
            continue;
        }
        if (k == kRvcListButton || k == kRvcListSelEnd) {
            const WORD wRight = PaneGetW(p + i + 4);
            lLabelRight = wRight == kRvcContinued ? 0x7FFFFFFF : LONG(wRight);
            if (k == kRvcListButton && PaneGetW(p + i + 2) != kRvcContinued)
                (void)RvcNextShown(r, sz, dwResult, dwBefore);
            i += 6;
            continue;
        }
        if (k == kRvcListDiamond)
            (void)RvcNextShown(r, sz, dwResult, dwBefore);
        i += 3;
    }
    return EngReaderOffset(&r);
}

class CRvcLayout {
public:
    explicit CRvcLayout(const RVCLAYOUTIN& in, LONG lRightLimit) : m_in(in)
    {
        m_pFirst = new RVCLINE;
        m_pFirst->rightLimit = lRightLimit;
        m_pFirst->wrap = in.fWrap != 0;
        m_b.line = m_pFirst;
    }
    ~CRvcLayout()
    {
        RvcLineFreeFollowing(m_pFirst);
        delete m_pFirst;
    }
    CRvcLayout(const CRvcLayout&) = delete;
    CRvcLayout& operator=(const CRvcLayout&) = delete;

    void Run(DWORD dwStart, RVCLAYOUTOUT& out, bool bOneRow);
    LONG CursorX() const { return m_lCursorX; }
    LONG ButtonAfterCursor() const { return m_lButtonAfter; }

private:
    int LineCount() const
    {
        int n = 0;
        for (const RVCLINE* p = m_pFirst; p != nullptr; p = p->next)
            ++n;
        return n;
    }
    void NewRow(DWORD dwStart)
    {
        RvcMeasureRun(m_b);
        m_b.line = RvcLineStartNew(m_b.line);
        m_b.x = 0;
        m_b.placedOnLine = false;
        m_b.openBox = -1;
        m_starts[m_b.line] = dwStart;
    }
    DWORD StartOf(RVCLINE* pLine, RVCLINE* pBefore)
    {
        const auto it = m_starts.find(pLine);
        if (it != m_starts.end())
            return it->second;
        std::vector<BYTE> v;
        PaneTranslateLine(pBefore->records, v);
        const DWORD d = PaneWalkRow(v.data(), v.size(), StartOf(pBefore, nullptr));
        m_starts[pLine] = d;
        return d;
    }
    void DropFront()
    {
        RVCLINE* pOld = m_pFirst;
        RVCLINE* pNext = pOld->next;
        const DWORD dwNext = StartOf(pNext, pOld);
        m_starts.erase(pOld);
        m_starts[pNext] = dwNext;
        m_pFirst = pNext;
        pOld->next = nullptr;
        delete pOld;
    }
    void PlacePiece(BYTE bKind, LONG lWidth);
    void PlaceCode(const char* psz, DWORD dwFlags, BYTE bKind);

    const RVCLAYOUTIN& m_in;
    RVCBUILD m_b;
    RVCLINE* m_pFirst = nullptr;
    std::map<const RVCLINE*, DWORD> m_starts;
    LONG m_lCursorX = -1;
    LONG m_lButtonAfter = 0;
    bool m_bWatchButton = false;
};

// The cursor block and the diamond: written by the pane itself at the position, after the run
// before them; in the wrapping mode one that does not fit starts the next row.
void CRvcLayout::PlacePiece(BYTE bKind, LONG lWidth)
{
    RvcMeasureRun(m_b);
    if (m_b.line->full)
        return;
    if (m_b.line->wrap && m_b.x > 0 && m_b.x + lWidth > m_b.line->rightLimit) {
        m_b.line = RvcLineStartNew(m_b.line);
        m_b.x = 0;
        m_b.placedOnLine = false;
    }
    std::vector<BYTE>& r = m_b.line->records;
    r.push_back(bKind);
    PanePutW(r, WORD(m_b.x));
    if (bKind == kRvcListCursor)
        m_lCursorX = m_b.x;
    m_b.x += lWidth;
}

// A code's button (or the selection-end marker's): in the wrapping mode a button that does not fit
// goes to the next row whole, unless it starts the row.
void CRvcLayout::PlaceCode(const char* psz, DWORD dwFlags, BYTE bKind)
{
    const UINT cb = UINT(std::strlen(psz));
    if (cb == 0)
        return;
    RvcMeasureRun(m_b);
    if (m_b.line->full)
        return;
    const UINT uFlags = dwFlags & (kRvcItemRowEnd | kRvcItemSelects | kRvcItemPairStart | kRvcItemPairEnd | 0x0004);
    if (m_b.line->wrap && m_b.x > 0) {
        const LONG lLeft = (uFlags & kRvcItemPairEnd) != 0 ? m_in.nInset + 2 : 2;
        const LONG lRight = (uFlags & kRvcItemPairStart) != 0 ? m_in.nInset + 3 : 3;
        if (m_b.x + lLeft + PaneDescWidth(psz) + lRight > m_b.line->rightLimit) {
            m_b.line = RvcLineStartNew(m_b.line);
            m_b.x = 0;
            m_b.placedOnLine = false;
        }
    }
    RVCLINE* const pLine = m_b.line;
    const size_t iFrom = pLine->records.size();
    RvcAppendText(m_b, uFlags & ~kRvcRegisterEnd, reinterpret_cast<const BYTE*>(psz), cb, FALSE,
                  /*fNoBreak=*/m_b.line->wrap ? TRUE : FALSE);
    // The button record follows the empty run that opened it.
    const size_t iBox = iFrom + kRvcRunHead;
    if (iBox + kRvcBoxSize <= pLine->records.size() && pLine->records[iBox] == kRvcRecBox) {
        if (bKind == kRvcListSelEnd)
            pLine->records[iBox] = kRvcListSelEnd;
        if (m_bWatchButton) {
            const WORD wRight = PaneGetW(&pLine->records[iBox + 4]);
            m_lButtonAfter = wRight == kRvcBoxGoesOn ? kRvcNoEdge : LONG(wRight);
        }
    }
    m_bWatchButton = false;
}

void CRvcLayout::Run(DWORD dwStart, RVCLAYOUTOUT& out, bool bOneRow)
{
    g_rvcGaps = RVCGAPS{m_in.nInset, m_in.nInset, m_in.nDiamond};
    m_starts[m_pFirst] = dwStart;
    CODEREADER r;
    EngReaderClear(&r);
    const DWORD dwLength = EngTextLength();
    if (dwStart < dwLength)
        (void)EngReaderOpenAt(&r, LONG(dwStart));
    bool bCursor = false;
    bool bAnchor = m_in.lAnchor < 0 || DWORD(m_in.lAnchor) < dwStart;
    const int nRows = std::max(1, m_in.rowsVisible);
    char sz[kRvcDescBufferSize];
    DWORD dwPos = dwStart;
    for (;;) {
        if (!bAnchor && dwPos >= DWORD(m_in.lAnchor)) {
            bAnchor = true;
            const DWORD dwShape = DWORD(m_in.lAnchor) > m_in.dwCursor ? kRvcItemPairEnd : kRvcItemPairStart;
            PlaceCode(m_in.pszSelEnd, kRvcItemSelEndMark | dwShape, kRvcListSelEnd);
        }
        if (!bCursor && dwPos >= m_in.dwCursor) {
            bCursor = true;
            PlacePiece(kRvcListCursor, m_in.nInset + 1);
            m_bWatchButton = true;
        }
        if (dwPos >= dwLength)
            break;
        const DWORD dwResult = RvcFormatCodeTextForPane(sz, &r);
        DWORD dwAfter = EngReaderOffset(&r);
        if (dwAfter <= dwPos) {
            // A code the descriptions could not step over is passed one byte at a time.
            dwAfter = dwPos + 1;
            (void)EngReaderReopen(&r, LONG(dwAfter));
        }
        dwPos = dwAfter;
        if (dwResult == kRvcResultHidden || (dwResult & kRvcItemHidden) != 0)
            continue;
        const bool bChar = HIWORD(dwResult) == 0xFFFF && (dwResult & kRvcItemChar) != 0;
        RVCLINE* const pBefore = m_b.line;
        if (bChar) {
            m_bWatchButton = false;
            if (m_in.fDiamonds && std::strcmp(sz, " ") == 0) {
                PlacePiece(kRvcListDiamond, m_in.nDiamond + 1);
            } else {
                RvcAppendText(m_b, kRvcItemChar | kRvcMergeRun, reinterpret_cast<const BYTE*>(sz),
                              UINT(std::strlen(sz)), TRUE, FALSE);
            }
        } else {
            PlaceCode(sz, dwResult & 0xFFFF, kRvcListButton);
            if ((dwResult & kRvcItemRowEnd) != 0) {
                // A row cut at the window's edge by the text before this code still ends here:
                // the rest of its line is this code, so nothing is skipped.
                if (m_b.line->full) {
                    out.fRowFull = TRUE;
                    m_b.line->full = false;
                }
                if (bOneRow && bCursor)
                    break;
                NewRow(dwPos);
            }
        }
        // No wrapping: a row cut at the window's edge skips the rest of its line.
        if (m_b.line->full) {
            out.fRowFull = TRUE;
            if (bOneRow && bCursor)
                break;
            while (dwPos < dwLength) {
                const DWORD dw = RvcFormatCodeTextForPane(sz, &r);
                dwPos = std::max(EngReaderOffset(&r), dwPos + 1);
                (void)EngReaderReopen(&r, LONG(dwPos));
                if (dw != kRvcResultHidden && (dw & kRvcItemRowEnd) != 0 && HIWORD(dw) != 0xFFFF)
                    break;
            }
            if (!bCursor && dwPos > m_in.dwCursor)
                bCursor = true;   // the cursor was in the part cut off
            if (!bAnchor && m_in.lAnchor >= 0 && dwPos > DWORD(m_in.lAnchor))
                bAnchor = true;
            m_b.line->full = false;
            NewRow(dwPos);
        }
        (void)pBefore;
        // Rows beyond those shown: the oldest goes until the cursor is in the list, then the
        // layout ends.
        while (LineCount() - 1 >= nRows) {
            if (bCursor) {
                out.fFull = TRUE;
                break;
            }
            DropFront();
        }
        if (out.fFull)
            break;
    }
    RvcMeasureRun(m_b);

    // The list: the first row's offset, then each row's records and its end.
    out.list.clear();
    PanePutD(out.list, StartOf(m_pFirst, nullptr));
    out.rows = 0;
    RVCLINE* pPrev = nullptr;
    for (RVCLINE* p = m_pFirst; p != nullptr && out.rows < nRows; p = p->next) {
        PaneTranslateLine(p->records, out.list);
        const size_t iEnd = out.list.size();
        out.list.push_back(kRvcListRowEnd);
        DWORD dwNext = dwPos;
        if (p->next != nullptr) {
            dwNext = StartOf(p->next, p);
        } else {
            std::vector<BYTE> v;
            PaneTranslateLine(p->records, v);
            dwNext = std::max(dwPos, PaneWalkRow(v.data(), v.size(), StartOf(p, pPrev)));
        }
        PanePutD(out.list, dwNext);
        (void)iEnd;
        ++out.rows;
        pPrev = p;
    }
}

}  // namespace

void RvcBuildDisplayList(const RVCLAYOUTIN& in, DWORD dwStart, RVCLAYOUTOUT& out)
{
    out = RVCLAYOUTOUT{};
    const LONG lRight = in.fWrap ? in.width : in.originX + in.width;
    CRvcLayout layout(in, lRight);
    layout.Run(dwStart, out, /*bOneRow=*/false);
}

LONG RvcScrollToCursor(const RVCLAYOUTIN& in, LONG lOrigin)
{
    RVCLAYOUTIN one = in;
    one.fWrap = FALSE;
    one.originX = 0;
    one.rowsVisible = 1;
    one.lAnchor = -1;
    RVCLAYOUTOUT out;
    CRvcLayout layout(one, kRvcNoEdge);
    layout.Run(RvcFindFirstRow(in.dwCursor, 1), out, /*bOneRow=*/true);
    const LONG c = std::max<LONG>(0, layout.CursorX());
    const LONG e = layout.ButtonAfterCursor();
    const LONG w = in.width;
    const LONG s = std::max<LONG>(1, w / 5);
    LONG o = lOrigin;
    if (c + in.nInset + 1 < w - s && e == 0)
        o = 0;
    while (c < o + s && o > 0)
        o -= s;
    while (c > o + w - s)
        o += s;
    if (c <= s)
        o = 0;
    if (c < o || c > o + w)
        o = c - w / 2;
    o = std::max<LONG>(0, o);
    if (e > o + w)
        o = std::min(e - w, c);
    return std::max<LONG>(0, o);
}

int RvcRowsForHeight(int nHeight, int nRowPitch, BOOL* pfPartial)
{
    if (pfPartial != nullptr)
        *pfPartial = FALSE;
    if (nRowPitch <= 0 || nHeight <= 0)
        return 0;
    int n = nHeight / nRowPitch;
    const int r = nHeight % nRowPitch;
    // At least two thirds of a row: one more, whole enough; at least half: one more, cut off.
    if (3 * r >= 2 * nRowPitch) {
        ++n;
    } else if (2 * r >= nRowPitch) {
        ++n;
        if (pfPartial != nullptr)
            *pfPartial = TRUE;
    }
    return n;
}

// ---- The pane ----

HWND g_hRvcLastUpdated = nullptr;
BOOL g_styMarkingMode = FALSE;

BOOL StyMarkingModeActive()
{
    return g_styMarkingMode;
}

HWND RvcPaneWindow(HWND hFrame)
{
    if (hFrame == nullptr || !IsWindow(hFrame))
        return nullptr;
    const FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame);
    if (pExtra == nullptr || pExtra->hRevealPane == nullptr || !IsWindow(pExtra->hRevealPane))
        return nullptr;
    return pExtra->hRevealPane;
}

RCWSTATE* RvcPaneRecord(HWND hFrame)
{
    const HWND hPane = RvcPaneWindow(hFrame);
    if (hPane == nullptr)
        return nullptr;
    return reinterpret_cast<RCWSTATE*>(GetWindowLongPtrA(hPane, GWLP_USERDATA));
}

BOOL RvcWindowSizeRecord(HWND hWnd, SIZE* pSize)
{
    const auto* pRec = reinterpret_cast<const RCWSTATE*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (pRec == nullptr || !pRec->fSized || pSize == nullptr)
        return FALSE;
    *pSize = SIZE{pRec->width, pRec->height};
    return TRUE;
}

void RvcRefreshCodeDescriptions(HWND hWnd)
{
    // The list keeps widths measured in the old font: it is laid out again at the next drawing.
    auto* pRec = reinterpret_cast<RCWSTATE*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (pRec == nullptr)
        return;
    pRec->cbList = 0;
    pRec->bChanges |= kRcwRepaintWhole;
}

namespace {

// The pane of the current document window, when it is shown.
HWND PaneCurrentShown(DOCWNDINFO** ppInfo)
{
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (ppInfo != nullptr)
        *ppInfo = pInfo;
    if (pInfo == nullptr || pInfo->showCodes == 0)
        return nullptr;
    const HWND hPane = RvcPaneWindow(pInfo->frameWnd);
    if (hPane == nullptr || !IsWindowVisible(hPane))
        return nullptr;
    return hPane;
}

bool PanePaintHeld()
{
    return DspPaintSuppressed() != 0 || AppModalFlag();
}

// Redraws the pane's rows now, against the list it holds.
void PaneRedrawRows(HWND hPane, RCWSTATE* pRec)
{
    HDC hdc = GetDC(hPane);
    if (hdc == nullptr)
        return;
    RvcDrawPane(hPane, pRec, hdc, /*fPaint=*/FALSE);
    ReleaseDC(hPane, hdc);
    pRec->bFlags = BYTE((pRec->bFlags | kRcwFlagUpToDate) & ~kRcwFlagRedraw);
    pRec->bChanges = 0;
}

}  // namespace

void RvcUpdateWindow(HWND hFrame)
{
    g_hRvcLastUpdated = hFrame;
    const HWND hPane = RvcPaneWindow(hFrame);
    RCWSTATE* pRec = RvcPaneRecord(hFrame);
    if (hPane == nullptr || pRec == nullptr || !IsWindowVisible(hPane) || PanePaintHeld() || pRec->rowsVisible < 1)
        return;
    PaneRedrawRows(hPane, pRec);
    pRec->skipRefresh = 1;
}

void RvcRefreshPane()
{
    const HWND hPane = PaneCurrentShown(nullptr);
    if (hPane == nullptr || PanePaintHeld())
        return;
    auto* pRec = reinterpret_cast<RCWSTATE*>(GetWindowLongPtrA(hPane, GWLP_USERDATA));
    if (pRec == nullptr)
        return;
    if (pRec->hFocusWnd != nullptr && !StyCodesSessionOpen())
        return;
    if (pRec->skipRefresh != 0) {
        pRec->skipRefresh = 0;
        pRec->bFlags |= kRcwFlagUpToDate;
        return;
    }
    if ((pRec->bChanges & kRcwRepaintWhole) != 0 || pRec->cbList == 0) {
        InvalidateRect(hPane, /*lpRect=*/nullptr, /*bErase=*/FALSE);
        UpdateWindow(hPane);
        pRec->bChanges = 0;
        pRec->bFlags = BYTE((pRec->bFlags | kRcwFlagUpToDate) & ~kRcwFlagRedraw);
        return;
    }
    if ((pRec->bFlags & kRcwFlagRedraw) == 0 && DspInputPending() != 0)
        return;
    if (pRec->rowsVisible < 1)
        return;
    PaneRedrawRows(hPane, pRec);
}

void StyRevealCodesRefresh()
{
    RvcRefreshPane();
}

BOOL RvcRefreshPending()
{
    const HWND hPane = PaneCurrentShown(nullptr);
    if (hPane == nullptr)
        return FALSE;
    const auto* pRec = reinterpret_cast<const RCWSTATE*>(GetWindowLongPtrA(hPane, GWLP_USERDATA));
    return pRec != nullptr && (pRec->bFlags & kRcwFlagUpToDate) == 0;
}

void RvcRefreshAllPanes()
{
    for (HWND hFrame : FrmDocFrameWindows()) {
        if (const HWND hPane = RvcPaneWindow(hFrame); hPane != nullptr) {
            if (auto* pRec = RvcPaneRecord(hFrame); pRec != nullptr)
                pRec->bChanges |= kRcwRepaintWhole;
            InvalidateRect(hPane, /*lpRect=*/nullptr, /*bErase=*/TRUE);
        }
    }
}

void RvcInvalidateCurrentPane()
{
    const HWND hPane = PaneCurrentShown(nullptr);
    if (hPane == nullptr)
        return;
    auto* pRec = reinterpret_cast<RCWSTATE*>(GetWindowLongPtrA(hPane, GWLP_USERDATA));
    if (pRec == nullptr)
        return;
    pRec->bChanges |= kRcwRepaintWhole;
    pRec->bFlags &= BYTE(~kRcwFlagUpToDate);
}

void StyNotifyViewChange()
{
    RvcInvalidateCurrentPane();
}

void RvcHideRevealCodes(HWND hWnd)
{
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    if (pInfo == nullptr || pInfo->frameWnd == nullptr)
        return;
    const HWND hPane = RvcPaneWindow(pInfo->frameWnd);
    const bool bHadFocus = hPane != nullptr && GetFocus() == hPane;
    if (hPane != nullptr)
        ShowWindow(hPane, SW_HIDE);
    pInfo->showCodes = 0;
    if (pInfo->view != nullptr)
        pInfo->view->bShowCodes = 0;
    FrmLayoutRevealSplit(pInfo->frameWnd);
    if (bHadFocus && pInfo->paneWnd != nullptr)
        SetFocus(pInfo->paneWnd);
}

int RevealCodes(CQMToken* pToken)
{
    // The styles editor shows its own codes: it is told, and keeps the focus.
    if (const HWND hEditor = StyEditorWindow(); hEditor != nullptr) {
        PostMessageA(hEditor, WM_COMMAND, kRvcEditorCodesCommand, 0);
        SetFocus(hEditor);
        return 0;
    }
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->frameWnd == nullptr)
        return kTokFailed;
    const HWND hPane = RvcPaneWindow(pInfo->frameWnd);
    const bool bShown = pInfo->showCodes != 0 && hPane != nullptr && IsWindowVisible(hPane);
    bool bWanted = !bShown;
    if (pToken != nullptr && pToken->m_cParams > 0 && pToken->HasParam(0)) {
        if (!pToken->IsParamIntType(0))
            return kTokBadParam;
        bWanted = pToken->ParamValue(0) != 0;
    }
    if (bWanted && !bShown) {
        pInfo->showCodes = 1;
        if (pInfo->view != nullptr)
            pInfo->view->bShowCodes = 1;
        RvcShowRevealCodes(pInfo->frameWnd);
        if (RvcPaneWindow(pInfo->frameWnd) == nullptr) {
            pInfo->showCodes = 0;
            if (pInfo->view != nullptr)
                pInfo->view->bShowCodes = 0;
            return kTokFailed;
        }
    } else if (!bWanted && bShown) {
        RvcHideRevealCodes(pInfo->frameWnd);
    }
    RvcSetShowOnNew(bWanted ? 1 : 0);
    (void)RvcSaveSettings();
    RvcRefreshPane();
    return 0;
}

// Bytes of a run that one description gives: two for each wide-character escape, one for every
// other byte.
UINT RvcRunBytes(const char* psz)
{
    UINT n = 0;
    for (const char* p = psz; *p != 0;) {
        if (*p == kRvcEscWide || *p == kRvcEscWideLowZero) {
            if (p[1] == 0 || p[2] == 0)
                break;
            n += 2;
            p += 3;
            continue;
        }
        ++n;
        ++p;
    }
    return n;
}

// Reads the next shown description at the reader (hidden codes passed); false at the end of the
// text. The reader then stands after it.
bool RvcNextShown(CODEREADER& r, char* pszDesc, DWORD& dwResult, DWORD& dwBefore)
{
    const DWORD dwLength = EngTextLength();
    for (;;) {
        dwBefore = EngReaderOffset(&r);
        if (dwBefore >= dwLength)
            return false;
        dwResult = RvcFormatCodeTextForPane(pszDesc, &r);
        if (EngReaderOffset(&r) <= dwBefore)
            (void)EngReaderReopen(&r, LONG(dwBefore) + 1);
        if (dwResult != kRvcResultHidden && (dwResult & kRvcItemHidden) == 0)
            return true;
    }
}
