// askreplace.cpp: the import's question before a named packet is replaced.
#include "dialogs/21/askreplace.h"

#include "dialogs/21/dlgseams.h"
#include "objects/macseams.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/msgbox.h"

namespace {

constexpr int kAnswerReplace = 2;
constexpr int kAnswerKeep = 3;
constexpr DWORD kOptAsk = 0x00000040;
constexpr DWORD kOptSaidReplace = 0x00010000;
constexpr DWORD kOptSaidKeep = 0x00020000;
constexpr BYTE kTypeStyle = '0';
constexpr BYTE kTypeOutline = '1';
constexpr LONG kStyleFlagsAt = 27;
constexpr BYTE kStyleFlagHidden = 0x80;

bool AskedAbout(BYTE bType)
{
    return bType == kTypeStyle || bType == kTypeOutline || (bType >= 'A' && bType <= 'D');
}

// Whether the document's packet is a style whose record carries the hidden flag.
bool IsHiddenStyle(PFXAREA* pArea, WORD wDocId)
{
    BYTE b = 0;
    return getPrefixType(pArea, wDocId) == kTypeStyle && readPrefixData(pArea, wDocId, kStyleFlagsAt, &b, 1) == 1 &&
           (b & kStyleFlagHidden) != 0;
}

}  // namespace

int DlgAskReplaceNamed(PFXAREA* pArea, WORD wDocId, WFILE* /*pFile*/, WORD /*wFileId*/, BYTE bType,
                       DWORD* pdwOptions)
{
    if (!AskedAbout(bType) || (*pdwOptions & kOptAsk) == 0)
        return kAnswerKeep;
    if ((*pdwOptions & kOptSaidReplace) != 0)
        return kAnswerReplace;
    if ((*pdwOptions & kOptSaidKeep) != 0)
        return kAnswerKeep;
    const WORD wMac = MacState();
    if ((wMac & kMacPlaying) != 0 && (wMac & kMacPaused) == 0) {
        *pdwOptions |= kOptSaidReplace;
        return kAnswerReplace;
    }
    DLGMSGBOX box;
    DlgMsgBoxInitArgs(&box, IsHiddenStyle(pArea, wDocId) ? kIdsAskReplaceHiddenStyle : kIdsAskReplaceNamed, {},
                      MB_YESNO | MB_ICONQUESTION);
    if (DlgMsgBoxShow(&box) == IDYES) {
        *pdwOptions |= kOptSaidReplace;
        return kAnswerReplace;
    }
    *pdwOptions |= kOptSaidKeep;
    return kAnswerKeep;
}
