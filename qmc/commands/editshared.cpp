// editshared.cpp: paragraphs from a document stream and the step back over a sentence's spaces.
#include "commands/editshared.h"

#include "commands/cmdframe.h"
#include "engine/adoption.h"
#include "engine/afteredit.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/paragraphs.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/markgoto.h"
#include "format/state/refresh.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wio/wio.h"

namespace {

constexpr DWORD kEsStreamOffsetAt = 4;
constexpr UINT kEsLeastVarCode = 6;
constexpr BYTE kEsUnknownSize = 255;
constexpr BYTE kEsHardReturn = 0xCC;

// The size of the whole code at p of the cbLeft bytes there; 0 when it is not whole.
DWORD EsCodeSize(const BYTE* p, DWORD cbLeft)
{
    const BYTE b = p[0];
    DWORD cb = 1;
    if (b >= kCodeVarFirst && b <= kCodeVarLast) {
        if (cbLeft < 4)
            return 0;
        cb = DWORD(p[2] | (p[3] << 8));
        if (cb < kEsLeastVarCode)
            return 0;
    } else if (b >= kCodeFixedFirst) {
        const BYTE bSize = CrbctSize(b);
        if (bSize == 0 || bSize == kEsUnknownSize)
            return 0;
        cb = bSize;
    }
    return cb <= cbLeft ? cb : 0;
}

// The bytes of one paragraph from iFrom: through its hard return, or to the end or the first
// code that is not whole.
DWORD EsParagraphLength(const std::vector<BYTE>& v, DWORD iFrom)
{
    DWORD i = iFrom;
    while (i < v.size()) {
        const DWORD cb = EsCodeSize(v.data() + i, DWORD(v.size()) - i);
        if (cb == 0)
            break;
        i += cb;
        if (v[i - cb] == kCodeHardReturn)
            break;
    }
    return i - iFrom;
}

bool EsIsSentenceEnd(WORD wCode)
{
    return wCode == '.' || wCode == '!' || wCode == '?';
}

// A punctuation character of the program's character set 0 (a document byte through the map).
bool EsIsPunctuation(WORD wCode)
{
    const BYTE b = BYTE(wCode);
    if (wCode > kCodeCharLast || b == 0)
        return false;
    return (b >= 0x21 && b <= 0x2F) || (b >= 0x3A && b <= 0x40) || (b >= 0x5B && b <= 0x60) || (b >= 0x7B && b <= 0x7E);
}


// At one end of the selection (its mark): back over skip codes, and a hard return there unless a
// paragraph begins there; the mark moves after it. 1 when the return went in.
int EsParagraphBreakAt(BYTE hMark)
{
    EngMarkGoto(hMark);
    const WORD wBefore = EngSkipBackWhile();
    if (wBefore == 0 || EngIsParagraphEnd(wBefore) != 0)
        return 0;
    EngAfterEditUpdate();
    EngInsertByte(kEsHardReturn);
    (void)FmtCodeAdvance();
    EngMarkUpdate(hMark);
    (void)FmtInvalidateAll();
    return 1;
}

int EsParagraphBreaks(bool fBothEnds)
{
    if (g_eng.pText == nullptr || g_eng.doc.wSelection == 0)
        return 0;
    BYTE hFirst = kEngMarkNone;
    BYTE hLast = kEngMarkNone;
    if (EdtOrderSelectionMarks(&hFirst, &hLast) != 0 || hFirst == kEngMarkNone)
        return 0;
    // The end first, so the start's return does not move the end's place.
    int cInserted = fBothEnds ? EsParagraphBreakAt(hLast) : 0;
    cInserted += EsParagraphBreakAt(hFirst);
    EngMarkGoto(hFirst);
    return cInserted;
}
}  // namespace

void EdtStepOverPunctuation(BOOL fStopAtEnd)
{
    while (!EngTextCursorAtEnd()) {
        const WORD wCode = EngCodePeek();
        if (!EsIsPunctuation(wCode))
            return;
        if (FmtCodeAdvance() == 0)
            return;
        if (fStopAtEnd && EsIsSentenceEnd(wCode))
            return;
    }
}

int EdtOpenParagraphStream(WFILE* pFile, EDTSTREAM* pStream)
{
    *pStream = EDTSTREAM{};
    BYTE abHeader[kEdtStreamHeader] = {};
    if (pFile == nullptr || wseek(pFile, 0, 0) != 0)
        return kWioErrDamaged;
    if (wread(pFile, abHeader, kEdtStreamHeader) != LONG(kEdtStreamHeader))
        return kWioErrDamaged;
    const DWORD dwOffset = DWORD(abHeader[kEsStreamOffsetAt]) | DWORD(abHeader[kEsStreamOffsetAt + 1]) << 8 |
                           DWORD(abHeader[kEsStreamOffsetAt + 2]) << 16 | DWORD(abHeader[kEsStreamOffsetAt + 3]) << 24;
    // The offset comes from the file: it must name a place inside it, after the header.
    const LONG lSize = wfsize(pFile);
    if (lSize < 0 || dwOffset < kEdtStreamHeader || dwOffset >= DWORD(lSize))
        return kWioErrDamaged;
    if (wseek(pFile, LONG(dwOffset), 0) != LONG(dwOffset))
        return kWioErrIo;
    pStream->pFile = pFile;
    return 0;
}

BOOL EdtReadStreamByte(EDTSTREAM* pStream, BYTE* pb)
{
    if (pStream->iNext >= pStream->cbBuffer) {
        const LONG n = pStream->pFile != nullptr ? wread(pStream->pFile, pStream->abBuffer, kEdtStreamBuffer) : 0;
        if (n <= 0)
            return FALSE;
        pStream->cbBuffer = UINT(n);
        pStream->iNext = 0;
    }
    *pb = pStream->abBuffer[pStream->iNext++];
    return TRUE;
}

void EdtStepBackOverSpaces(BOOL fEnd)
{
    for (;;) {
        const WORD wCode = EngCodePeekBack();
        if (wCode == 0 && g_eng.bAtEnd != 0)
            return;
        const bool bSpace = wCode == kCodeSoftSpace || wCode == kCodeHardSpace;
        if (!bSpace && !(fEnd && EsIsSentenceEnd(wCode)))
            return;
        if (FmtCodeRetreat() == 0)
            return;
        if (!bSpace)
            return;   // the sentence end itself is the last step
    }
}

int EdtInsertParagraphStream(const BYTE* pSource, DWORD cbSource, WFILE* pFile, DWORD dwOptions)
{
    std::vector<BYTE> codes;
    if ((dwOptions & kEdtStreamFromFile) != 0) {
        EDTSTREAM stream;
        const int iError = EdtOpenParagraphStream(pFile, &stream);
        if (iError != 0)
            return iError;
        BYTE b = 0;
        while (EdtReadStreamByte(&stream, &b))
            codes.push_back(b);
    } else if (pSource != nullptr) {
        codes.assign(pSource, pSource + cbSource);
    }
    DWORD dwStart = 0xFFFFFFFF;
    for (DWORD i = 0; i < codes.size();) {
        const DWORD cb = EsParagraphLength(codes, i);
        if (cb == 0)
            break;
        EdtStepBackOverSpaces(FALSE);
        if (dwStart == 0xFFFFFFFF)
            dwStart = EngTextCursorOffset();
        if (EngInsertCodeBuffer(pFile, codes.data() + i, cb) != cb)
            break;   // a code that would not go in ends the insertion
        i += cb;
    }
    DOCSTATE& d = g_eng.doc;
    if ((dwOptions & kEdtStreamSelect) == 0 || dwStart == 0xFFFFFFFF) {
        d.wSelection = kEdtSelKindAfterStream;
        return 0;
    }
    // The anchor at the start of the inserted text, the insertion point after it.
    const DWORD dwEnd = EngTextCursorOffset();
    EngTextMoveBackLong(LONG(dwEnd - dwStart));
    if (d.hSelAnchor != kEngMarkNone)
        EngMarkFree(d.hSelAnchor);
    d.hSelAnchor = EngMarkSave();
    (void)EngTextMoveForwardLong(LONG(dwEnd - dwStart));
    d.wSelection = kEdtSelKindNormal;
    return 0;
}

int EdtParagraphBreakBeforeSelection()
{
    return EsParagraphBreaks(false);
}

int EdtParagraphBreakAroundSelection()
{
    return EsParagraphBreaks(true);
}
