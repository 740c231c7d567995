// filechecks.cpp: the checks the file commands and dialogs make before they open or save, and
// the bracket around every question asked while refreshes are held.
#include "files/filechecks.h"

#include "core/appseams.h"
#include "core/brokerref.h"
#include "core/errreport.h"
#include "dialogs/21/dlgseams.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "files/odmapath.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/win/cursor.h"
#include "platform/win/msgbox.h"

namespace {

constexpr UINT kAskStyle = MB_YESNO | MB_ICONQUESTION;   // 36

void Report(BOOL fReport, int nMessage, LPCSTR pszPath)
{
    if (!fReport)
        return;
    (void)AppErrorSetWithArgs(g_pAppErrorReport, kFilCheckErrClass, nMessage, kFilCheckErrStyle,
                              {AppErrArgText(pszPath)});
}

bool MacroRunsQuietly()
{
    return (AppInputStateFlags() & kAppInputQuietMask) == kAppInputQuiet;
}

// What the namespace says of the path: -1 no item could be made for it, 0 it names nothing
// that exists, 1 an existing item, 2 an existing folder.
int NamespaceItem(LPCSTR pszPath)
{
    CSysBrokerRef ref(pszPath, nullptr);
    if (ref.GetItem() == nullptr)
        return -1;
    LONG lExists = 0;
    if (FAILED(SysBrokerRefGetInt(&ref, kFilPropExists, &lExists)) || lExists == 0)
        return 0;
    LONG lAttributes = 0;
    if (FAILED(SysBrokerRefGetInt(&ref, kFilPropAttributes, &lAttributes)))
        lAttributes = 0;
    return (lAttributes & kFilAttrFolder) != 0 ? 2 : 1;
}

}  // namespace

int FilSuspendRefreshHold(BOOL fRestore, int nSaved)
{
    if (fRestore) {
        if (nSaved != 0)
            g_eng.cRefreshHold = WORD(nSaved);
        return g_eng.cRefreshHold;
    }
    const int nCount = g_eng.cRefreshHold;
    if (nCount != 0) {
        // Down to one hold, which the release takes away and so runs the pending refresh.
        g_eng.cRefreshHold = 1;
        EngRefreshHoldRelease();
    }
    return nCount;
}

int FilAskOpenReadOnly(LPCSTR pszPath)
{
    if (MacroRunsQuietly())
        return 1;
    (void)SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (pszPath == nullptr || FmtIsOdmaPath(pszPath))
        return 0;
    const int nHold = FilSuspendRefreshHold(FALSE, 0);
    DLGMSGBOX box{};
    DlgMsgBoxInitArgs(&box, kFilMsgAskReadOnly, {pszPath}, kAskStyle);
    const int nAnswer = DlgMsgBoxShow(&box);
    (void)FilSuspendRefreshHold(TRUE, nHold);
    if (nAnswer != IDYES)
        return 0;
    (void)SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    return 1;
}

int FilCheckFileName(LPCSTR pszPath, BOOL fCheckForOpen, BOOL fReport)
{
    // 1. No name at all.
    if (pszPath == nullptr || *pszPath == '\0') {
        Report(fReport, kFilMsgBadName, "");
        return 1;
    }
    // 2. The namespace knows existing items, folders among them.
    switch (NamespaceItem(pszPath)) {
    case -1:
        return 1;
    case 1:
        return 0;
    case 2:
        Report(fReport, kFilMsgIsFolder, pszPath);
        return 1;
    default:
        break;
    }
    // 3. Otherwise the file system says what the name would be.
    switch (WfsDoesExist(pszPath)) {
    case kWfsValidName:
        return 0;
    case kWfsFolder:
        Report(fReport, kFilMsgIsFolder, pszPath);
        return 1;
    case kWfsMissing:
        if (!fCheckForOpen)
            return 0;
        Report(fReport && !MacroRunsQuietly(), kFilMsgFileMissing, pszPath);
        return 1;
    case kWfsBadDrive:
        Report(fReport, kFilMsgBadDrive, pszPath);
        return 1;
    case kWfsPathTooLong:
    case kWfsNameTooLong:
    case kWfsBadName:
        Report(fReport, kFilMsgBadName, pszPath);
        return 1;
    case kWfsPathNotFound:
        Report(fReport, kFilMsgPathNotFound, pszPath);
        return 1;
    case kWfsInvalid:
        Report(fReport, kFilMsgInvalidPath, pszPath);
        return 1;
    default:
        return 1;
    }
}

int FilCheckSavePath(LPCSTR pszPath)
{
    switch (WfsDoesExistEx(pszPath)) {
    case kWfsValidName:
    case kWfsFile:
        return 2;
    case kWfsMissing:
        return 0;
    case kWfsFolder:
        Report(TRUE, kFilMsgIsFolder, pszPath);
        return 1;
    case kWfsBadDrive:
        Report(TRUE, kFilMsgBadDrive, pszPath);
        return 1;
    case kWfsPathNotFound:
        Report(TRUE, kFilMsgPathNotFound, pszPath);
        return 1;
    case kWfsInvalid:
        Report(TRUE, kFilMsgInvalidPath, pszPath);
        return 1;
    default:
        return 1;
    }
}
