// askreplace.cpp: the import's question before a named packet is replaced.
#include "dialogs/21/askreplace.h"

#include "dialogs/21/dlgseams.h"
#include "objects/macseams.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/msgbox.h"

namespace {

// Settles one name clash at a time, with the caller's option word as the only memory between
// calls. The tests run from cheapest to last resort: type and ask bit, remembered answer, macro
// state, then the box. Whichever of the last two decides also sets a bit in that word, so later
// calls with the same word return early and one import asks at most once.
constexpr int kAskAnswerReplace = 2;
constexpr int kAskAnswerKeep = 3;
constexpr DWORD kAskOptAsk = 0x00000040;
constexpr DWORD kAskOptSaidReplace = 0x00010000;
constexpr DWORD kAskOptSaidKeep = 0x00020000;
constexpr BYTE kAskTypeStyle = '0';
constexpr BYTE kAskTypeOutline = '1';
constexpr LONG kAskStyleFlagsAt = 27;
constexpr BYTE kAskStyleFlagHidden = 0x80;

bool AskedAbout(BYTE bType)
{
    return bType == kAskTypeStyle || bType == kAskTypeOutline || (bType >= 'A' && bType <= 'D');
}

// Whether the document's packet is a style whose record carries the hidden flag.
bool IsHiddenStyle(PFXAREA* pArea, WORD wDocId)
{
    BYTE b = 0;
    // The type is tested first, so byte 27 is read from style records only; a read that does not
    // give exactly one byte counts as not hidden.
    return getPrefixType(pArea, wDocId) == kAskTypeStyle && readPrefixData(pArea, wDocId, kAskStyleFlagsAt, &b, 1) == 1 &&
           (b & kAskStyleFlagHidden) != 0;
}

}  // namespace

int DlgAskReplaceNamed(PFXAREA* pArea, WORD wDocId, WFILE* /*pFile*/, WORD /*wFileId*/, BYTE bType,
                       DWORD* pdwOptions)
{
    if (!AskedAbout(bType) || (*pdwOptions & kAskOptAsk) == 0)
        return kAskAnswerKeep;
    // Stands before the keep test, so replace wins if both bits are set.
    if ((*pdwOptions & kAskOptSaidReplace) != 0)
        return kAskAnswerReplace;
    if ((*pdwOptions & kAskOptSaidKeep) != 0)
        return kAskAnswerKeep;
    const WORD wMac = MacState();
    // The replace bit outlasts the macro: later calls with this option word replace without
    // asking, even once it is paused or over.
    if ((wMac & kMacPlaying) != 0 && (wMac & kMacPaused) == 0) {
        *pdwOptions |= kAskOptSaidReplace;
        return kAskAnswerReplace;
    }
    DLGMSGBOX box;
    DlgMsgBoxInitArgs(&box, IsHiddenStyle(pArea, wDocId) ? kIdsAskReplaceHiddenStyle : kIdsAskReplaceNamed, {},
                      MB_YESNO | MB_ICONQUESTION);
    if (DlgMsgBoxShow(&box) == IDYES) {
        *pdwOptions |= kAskOptSaidReplace;
        return kAskAnswerReplace;
    }
    *pdwOptions |= kAskOptSaidKeep;
    return kAskAnswerKeep;
}
