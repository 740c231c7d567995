// textcode.cpp: the text store's code-aware operations: peeking at the code on either side of
// the cursor, decoding the code after it, and stepping back over one code without formatting.
#include "engine/enghooks.h"
#include "engine/textahead.h"
#include "engine/textstore.h"

#include "core/charmap.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "platform/maker/qstr/codesize.h"

namespace {

bool IsCharacter(BYTE b)
{
    return b >= kCodeCharFirst && b <= kCodeCharLast;
}

bool IsVarCode(BYTE b)
{
    return b >= kCodeVarFirst && b <= kCodeVarLast;
}

// Codes whose code word is the lead byte alone: characters, the empty code, single-byte codes
// and the one-byte fixed code.
bool IsOneByteWord(BYTE b)
{
    return b < kCodeVarFirst || b == kCodeFixedLone;
}

}  // namespace

DWORD EngCharSize()
{
    const CHARMAP* pMap = g_eng.pfx.context.pCharMap;
    return pMap != nullptr && pMap->wWidth == 2 ? 2 : 1;
}

WORD EngCodePeek()
{
    if (EngTextEnsure(1) != 0)
        return 0;
    const BYTE b = *EngCurText().pGapEnd;
    if (IsOneByteWord(b))
        return b;
    // A lead byte that the text ends right after is a damaged code: answer it alone.
    if (EngTextEnsure(2) != 0) {
        g_eng.bAtEnd = 0;
        return b;
    }
    return EngCodeWordAt(EngCurText().pGapEnd);
}

WORD EngCodeWordAt(const BYTE* p)
{
    return IsOneByteWord(p[0]) ? WORD(p[0]) : WORD(p[0] | (p[1] << 8));
}

DWORD EngCodeSizeBefore(const BYTE* p, DWORD cbHeld, DWORD cbBefore)
{
    const BYTE b = p[-1];
    DWORD cb = 1;
    if (IsCharacter(b))
        cb = EngCharSize();
    else if ((IsVarCode(b) && cbHeld >= kVarTrailerSize) || (b >= kCodeFixedFirst && b != kCodeFixedLone))
        cb = ubsize(p);
    // A damaged size (none, or more than the text before the code's end) is one byte, so that a
    // walk over damaged text still ends.
    if (cb == 0 || cb > cbBefore)
        cb = 1;
    return cb;
}

int EngTextStepBackRaw()
{
    if (FmtEnsureBytesAhead(1) != 0)
        return 0;
    // The trailing bytes of a long code tell its size; three of them at most are read.
    FmtEnsureBytesAhead(3);
    const TEXTBUF& t = EngCurText();
    const DWORD cb = EngCodeSizeBefore(t.pGapStart, EngTbBefore(t), EngTextCursorOffset());
    EngTextMoveBack(cb);
    g_eng.bAtEnd = 0;
    return int(cb);
}

WORD EngCodePeekBack()
{
    if (FmtEnsureBytesAhead(1) != 0)
        return 0;
    const BYTE b = EngCurText().pGapStart[-1];
    if (IsOneByteWord(b))
        return b;
    const int cb = EngTextStepBackRaw();
    const WORD wCode = EngCodePeek();
    EngTextMoveForward(DWORD(cb));
    g_eng.bAtEnd = 0;
    return wCode;
}

int EngCodeDecode(BYTE* pCode, BYTE* pSubgroup, DWORD* pcbSize, BYTE** ppData, BYTE** ppContent)
{
    *pCode = 0;
    *pSubgroup = 0;
    *pcbSize = 0;
    *ppData = *ppContent = nullptr;
    if (EngTextEnsure(1) != 0)
        return 1;
    const BYTE b = *EngCurText().pGapEnd;
    DWORD cb = 1;
    if (IsCharacter(b))
        cb = EngCharSize();
    else if (IsVarCode(b)) {
        if (EngTextEnsure(kVarOffSize + 2) != 0)
            return 1;
        const BYTE* p = EngCurText().pGapEnd;
        cb = DWORD(p[kVarOffSize] | (p[kVarOffSize + 1] << 8));
    } else if (b >= kCodeFixedFirst)
        cb = CrbctSize(b);
    // Load until the whole code lies after the gap; a code that the text (or the window) cannot
    // hold whole counts as the end.
    if (EngTextEnsure(cb) != 0)
        return 1;
    BYTE* p = EngCurText().pGapEnd;
    *pCode = b;
    *pcbSize = cb;
    *ppData = *ppContent = p;
    if (IsVarCode(b)) {
        *pSubgroup = p[kVarOffSubgroup];
        *ppData = p + kVarOffFlags;
        *ppContent = p + EngVarDataOffset(0, 0);
        // The id count is read only when the code is long enough to hold it.
        if (cb >= kVarCodeMinSize && (p[kVarOffFlags] & kVarFlagHasIds) != 0)
            *ppContent = p + EngVarDataOffset(kVarFlagHasIds, p[kVarOffIdCount]);
    } else if (b >= kCodeFixedFirst) {
        // 0xFF is one byte: its subgroup is 0 and the pointers behind it are never read.
        *pSubgroup = b == kCodeFixedLone ? 0 : p[1];
        *ppData = *ppContent = p + 1;
    }
    g_eng.bAtEnd = 0;
    return 0;
}

int EngVarCodeHasSubcode8D()
{
    BYTE bCode = 0;
    BYTE bSubgroup = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSubgroup, &cb, &pData, &pContent) != 0 || bCode != kGroupBreak)
        return 0;
    return EngVarCodeHasSubcode8DAt(EngCurText().pGapEnd, cb);
}
