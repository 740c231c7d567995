// rvcruns.cpp: the text runs and code boxes of a reveal-codes line.
#include "codes/rvcruns.h"

#include "platform/win/wingdi.h"

#include <algorithm>

namespace {

void RvPutWord(std::vector<BYTE>& v, WORD w)
{
    v.push_back(BYTE(w & 0xFF));
    v.push_back(BYTE(w >> 8));
}

void RvSetWord(std::vector<BYTE>& v, size_t at, WORD w)
{
    if (at + 2 > v.size())
        return;
    v[at] = BYTE(w & 0xFF);
    v[at + 1] = BYTE(w >> 8);
}

void RvWriteRun(RVCBUILD& b, BYTE bSet, const BYTE* p, UINT n)
{
    std::vector<BYTE>& r = b.line->records;
    r.push_back(kRvcRecRun);
    r.push_back(bSet);
    RvPutWord(r, WORD(b.x));
    RvPutWord(r, WORD(n));
    r.insert(r.end(), p, p + n);
    if (n != 0)
        b.placedOnLine = true;
}

LONG RvWriteBox(RVCBUILD& b, WORD wStart, WORD wEnd)
{
    std::vector<BYTE>& r = b.line->records;
    const LONG at = LONG(r.size());
    r.push_back(kRvcRecBox);
    r.push_back(b.boxFlag);
    RvPutWord(r, wStart);
    RvPutWord(r, wEnd);
    return at;
}

// Goes on on a new line: an open box ends "goes on" on the old line and opens again at 0.
void RvStartNextLine(RVCBUILD& b)
{
    RVCLINE* pOld = b.line;
    b.line = RvcLineStartNew(pOld);
    b.x = 0;
    b.placedOnLine = false;
    if (b.openBox >= 0) {
        RvSetWord(pOld->records, size_t(b.openBox) + 4, kRvcBoxGoesOn);
        b.openBox = RvWriteBox(b, 0, 0);
    }
}

// Makes the run the pending one, placing the pending run before unless it may join it.
void RvTakeRun(RVCBUILD& b, BYTE bSet, const BYTE* p, UINT n, bool bMerge)
{
    if (bMerge && b.hasPending && b.pendingSet == bSet && b.pending.size() + n <= kRvcRunMax) {
        b.pending.insert(b.pending.end(), p, p + n);
        return;
    }
    RvcMeasureRun(b);
    if (b.line->full)
        return;
    b.pendingSet = bSet;
    b.pending.assign(p, p + n);
    b.hasPending = true;
}

// Step 3: the text cut into runs of one character set.
void RvCutRuns(RVCBUILD& b, const BYTE* pText, UINT cb, bool bMerge)
{
    UINT i = 0;
    std::vector<BYTE> run;
    while (i < cb && !b.line->full) {
        if (pText[i] >= kRvcExtendedBelow) {
            UINT j = i;
            while (j < cb && pText[j] >= kRvcExtendedBelow)
                ++j;
            RvTakeRun(b, 0, pText + i, j - i, bMerge);
            i = j;
            continue;
        }
        // Extended characters of one set: their 16-bit codes, at most kRvcRunMax bytes.
        const BYTE bSet = pText[i];
        run.clear();
        while (i + 3 <= cb && pText[i] == bSet && run.size() + 2 <= kRvcRunMax) {
            run.push_back(pText[i + 1]);
            run.push_back(pText[i + 2]);
            i += 3;
        }
        if (run.empty())
            break;   // a cut extended character at the end of the text
        RvTakeRun(b, bSet, run.data(), UINT(run.size()), bMerge);
    }
}

}  // namespace

LONG RvcRunWidth(BYTE bSet, const BYTE* pBytes, UINT n)
{
    if (n == 0)
        return 0;
    HDC hdc = RvcRunDC();
    HGDIOBJ hOld = SelectObject(hdc, RvcRunFont(bSet));
    SIZE size{};
    const BOOL fOk = GetTextExtentPointA(hdc, reinterpret_cast<LPCSTR>(pBytes), int(n), &size);
    SelectObject(hdc, hOld);
    return fOk ? size.cx : 0;
}

void RvcMeasureRun(RVCBUILD& b)
{
    if (!b.hasPending)
        return;
    b.hasPending = false;
    std::vector<BYTE> bytes;
    bytes.swap(b.pending);
    RvcAppendRun(b, b.pendingSet, bytes.data(), UINT(bytes.size()));
}

void RvcAppendRun(RVCBUILD& b, BYTE bSet, const BYTE* pBytes, UINT n)
{
    while (!b.line->full) {
        // One whole character: a UTF-8 sequence in set 0, two bytes in the others.
        UINT uChar = bSet == 0 ? 1 : 2;
        while (bSet == 0 && uChar < n && (pBytes[uChar] & 0xC0) == 0x80)
            ++uChar;
        const LONG w = RvcRunWidth(bSet, pBytes, n);
        const LONG right = b.line->rightLimit;
        if (b.x + w <= right || (!b.line->wrap && b.noBreak)) {
            RvWriteRun(b, bSet, pBytes, n);
            b.x += w;
            return;
        }
        UINT uFit = RvcLineSplit(b.line, bSet, pBytes, n, right - b.x, RvcRunWidth);
        uFit = std::min(uFit, n);
        if (!b.line->wrap) {
            // No wrapping: what fits stays, the rest is dropped and the line is full.
            if (uFit != 0) {
                RvWriteRun(b, bSet, pBytes, uFit);
                b.x += RvcRunWidth(bSet, pBytes, uFit);
            }
            b.line->full = true;
            return;
        }
        // A character wider than the whole line stands alone on it, so the split always moves.
        if (uFit == 0 && !b.placedOnLine)
            uFit = std::min(uChar, n);
        if (uFit != 0) {
            RvWriteRun(b, bSet, pBytes, uFit);
            b.x += RvcRunWidth(bSet, pBytes, uFit);
        }
        pBytes += uFit;
        n -= uFit;
        if (n == 0)
            return;
        RvStartNextLine(b);
    }
}

void RvcAppendText(RVCBUILD& b, UINT uFlags, const BYTE* pText, UINT cb, BOOL fContinue, BOOL fNoBreak)
{
    b.noBreak = fNoBreak;
    if (b.line == nullptr || b.line->full)
        return;
    const bool bBox = (uFlags & kRvcNoBox) == 0;
    if (bBox) {
        RvcMeasureRun(b);
        if (b.line->full || cb == 0 || pText == nullptr)
            return;
        const LONG xStart = b.x;
        RvWriteRun(b, 0, nullptr, 0);
        b.x += (uFlags & kRvcOpenGap) != 0 ? g_rvcGaps.codeGap + 2 : 2;
        b.boxFlag = BYTE(uFlags);
        b.openBox = RvWriteBox(b, WORD(xStart), 0);
    }
    if ((uFlags & (kRvcPieceFirst | kRvcPieceSecond)) != 0) {
        RvcMeasureRun(b);
        if (b.line->full)
            return;
        b.x += ((uFlags & kRvcPieceFirst) != 0 ? g_rvcGaps.pieceGap1 : g_rvcGaps.pieceGap2) + 1;
        std::vector<BYTE>& r = b.line->records;
        if (pText != nullptr)
            r.insert(r.end(), pText, pText + cb);
        RvPutWord(r, WORD(b.x));
        if ((uFlags & kRvcPieceFirst) != 0)
            b.line->holdsPiece = true;
    } else if (pText != nullptr) {
        RvCutRuns(b, pText, cb, (uFlags & kRvcMergeRun) != 0 && fContinue);
    }
    if (b.line->full)
        return;
    if (bBox) {
        RvcMeasureRun(b);
        if (b.line->full)
            return;
        b.x += (uFlags & kRvcCloseGap) != 0 ? g_rvcGaps.codeGap + 3 : 3;
        if (b.openBox >= 0)
            RvSetWord(b.line->records, size_t(b.openBox) + 4, WORD(b.x));
        b.openBox = -1;
        if (b.x >= b.line->rightLimit && !fNoBreak) {
            if (!b.line->wrap) {
                b.line->full = true;
                return;
            }
            // The element goes on: the next line starts with its continuation box.
            b.line = RvcLineStartNew(b.line);
            b.x = 0;
            b.placedOnLine = false;
            (void)RvWriteBox(b, 0, kRvcBoxGoesOn);
        }
        b.x += 1;
    }
    if ((uFlags & kRvcRegisterEnd) != 0)
        RvcLineRegisterEnd(b.line, b.x);
}
