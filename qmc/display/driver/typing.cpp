// typing.cpp: the typing fast path's bookkeeping in the engine's mode-flag word.
#include "display/driver/typing.h"

#include "display/lines/typingpage.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "format/fonts/typingpath.h"

namespace {

// A count of typed characters from which the display no longer defers its work.
inline constexpr WORD kTypedCharsDeferred = 16;
// The request FmtTypingLineCheck is asked with before a style preview.
inline constexpr DWORD kPreviewCheckRequest = kEngModeTypingPart;

}  // namespace

void DspCountTypedChar()
{
    if (DspModeLocked())
        return;
    g_eng.dwModeFlags |= kEngModeTypedCounted;
    ++g_eng.wTypedChars;
}

void DspNoteProcessedChars(WORD cChars)
{
    // A redraw already requested leaves the mode word alone; the characters are counted below in
    // either case.
    if (g_eng.redraw.flags == 0 && (g_eng.dwModeFlags & kEngModeBusy) != 0)
        (void)EngCallHook(g_engHooks.pfnAppUpdateModeFlags, DWORD(0), DWORD(0));
    // The sum is kept to 16 bits, so it wraps: 0xFFFF plus 2 gives 1.
    g_eng.wProcessedChars = static_cast<WORD>(g_eng.wProcessedChars + cChars);
}

int DspTypingCountOk()
{
    DWORD& dw = g_eng.dwModeFlags;
    // Tested before the lock bit, so with both bits set kEngModeLineCleared stays as it is.
    if ((dw & kEngModeBusy) != 0)
        return 1;
    if ((dw & kEngModeLocked) != 0) {
        dw &= ~kEngModeLineCleared;
        return 1;
    }
    // The 15th counted character still answers 1, the 16th answers 0.
    return g_eng.wTypedChars < kTypedCharsDeferred ? 1 : 0;
}

void DspNoteTypedChar(WCHAR16 ch)
{
    if (DspModeLocked())
        return;
    const BYTE bHigh = static_cast<BYTE>(ch >> 8);
    const BYTE bLow = static_cast<BYTE>(ch & 0xFF);
    // 0x0041 passes by the byte test; 0x0100 fails it for its zero low byte. 0xF920 and 0xF961
    // must be named because their high byte would rule them out.
    const bool bPlain = ch == 0x0020 || ch == 0x002D || ch == 0xF920 || ch == 0xF961 ||
                        (bHigh != 0xF9 && bLow != 0);
    if (bPlain) {
        g_eng.dwModeFlags |= kEngModePlainTyped;
        return;
    }
    if (ch == 0xF90D) {
        g_eng.dwModeFlags = (g_eng.dwModeFlags & ~kEngModeTypingLine) | kEngModePlainTyped;
        return;
    }
    (void)FmtChangeModeFlags(0);
}

void DspNoteDeletedChar(WCHAR16 ch)
{
    if (DspModeLocked())
        return;
    // DspNoteTypedChar would end the fast path for 0 as well, since its low byte is 0.
    if (ch == 0) {
        (void)FmtChangeModeFlags(0);
        return;
    }
    DspNoteTypedChar(ch);
}

int DspPreviewTypingCheck()
{
    if (DspModeLocked() || (g_eng.dwModeFlags & kEngModePreviewCheck) == 0)
        return 0;
    // Asked before the reset, while the mode word still holds its bits.
    const int nAnswer = FmtTypingLineCheck(kPreviewCheckRequest, nullptr);
    (void)FmtChangeModeFlags(0);
    return nAnswer;
}
