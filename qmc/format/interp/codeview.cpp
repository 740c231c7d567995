// codeview.cpp: reading the code after the cursor for the interpreter, every size checked.
#include "format/interp/codeview.h"

#include "engine/codes.h"
#include "engine/internal.h"
#include "engine/textstore.h"

namespace {
constexpr BYTE kViewAttrIgnored = 0x80;   // the ignored bit of an attribute code's data byte
}

// True does not mean every field is filled: a variable-length code that fails its parse still
// returns true, with fWhole false and pFlags and pData null. The pointers lead into the text
// buffer at the gap's end, so writing through them edits the code itself, and they hold only until
// the cursor or text moves.
bool FmtDecodeAfter(FMTCODEVIEW* pView)
{
    FMTCODEVIEW& v = *pView;
    v = FMTCODEVIEW{};
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&v.bCode, &v.bSubgroup, &v.cbSize, &pData, &pContent) != 0)
        return false;
    BYTE* p = EngCurText().pGapEnd;
    v.pCode = p;
    v.wWord = EngCodeWordAt(p, v.cbSize);
    v.fVar = EngCodeClass(v.bCode) == kCodeClassVar;
    if (v.fVar) {
        VARCODEVIEW view{};
        v.fWhole = EngVarCodeParse(p, v.cbSize, &view) != FALSE;
        if (!v.fWhole)
            return true;
        v.pFlags = p + kVarOffFlags;
        v.pData = const_cast<BYTE*>(view.pData);
        v.cbData = view.cbData;
        v.cbSaved = view.cbExtra;
        return true;
    }
    // The data excludes the first and last byte, so a 3-byte code has one data byte at p + 1; the
    // size test keeps cbSize - 2 from wrapping below zero.
    if (v.bCode >= kCodeFixedFirst && v.cbSize >= 2) {
        v.pData = p + 1;
        v.cbData = v.cbSize - 2;
    }
    return true;
}

bool FmtCodeIgnored(const FMTCODEVIEW& v)
{
    if (v.fVar)
        return v.pFlags != nullptr && (*v.pFlags & kVarFlagDisabled) != 0;
    if ((v.bCode == kCodeAttrOn || v.bCode == kCodeAttrOff) && v.cbData >= 1)
        return (v.pData[0] & kViewAttrIgnored) != 0;
    return false;
}

bool FmtSetCodeIgnored(const FMTCODEVIEW& v, bool fOn)
{
    BYTE* pBits = nullptr;
    BYTE bBit = 0;
    // A variable-length code that failed its parse has no pFlags, yet can still be marked if it is
    // long enough to contain the flags byte.
    if (v.fVar && (v.pFlags != nullptr || v.cbSize > kVarOffFlags)) {
        pBits = v.pCode + kVarOffFlags;
        bBit = kVarFlagDisabled;
    } else if ((v.bCode == kCodeAttrOn || v.bCode == kCodeAttrOff) && v.cbData >= 1) {
        pBits = v.pData;
        bBit = kViewAttrIgnored;
    }
    if (pBits == nullptr)
        return false;
    *pBits = fOn ? BYTE(*pBits | bBit) : BYTE(*pBits & ~bBit);
    return true;
}
