// drops.cpp: files dropped from the desktop: which are opened as documents and which inserted
// into the document they were dropped on.
#include "core/drops.h"

#include "cmdnumbers.h"
#include "core/app.h"
#include "core/errreport.h"
#include "core/shellcmds.h"
#include "core/token.h"
#include "display/screen/viewcmds.h"
#include "engine/engstate.h"
#include "frame/dftlist.h"
#include "frame/frmseams.h"
#include "frame/seams.h"
#include "graphics/gfxseams.h"
#include "objects/shellseams.h"
#include "platform/path.h"
#include "platform/win/registry.h"
#include "platform/win/winuser.h"

#include <string>
#include <strings.h>

namespace {

constexpr UINT kDropNameSize = 300;      // a dropped file's name, terminator included
constexpr LONG kDocClassSize = 101;      // an extension's class name, terminator included
constexpr int kErrClassDrop = 4;
constexpr DWORD kErrStyleDrop = 0x40;
constexpr char kExtDocument[] = "qmd";
constexpr char kExtMetafile[] = "wmf";
constexpr char kExtShortcut[] = "lnk";

// The name's extension without its dot, or empty when the file name has none.
std::string DrpExtension(LPCSTR pszName)
{
    return PathExtension(pszName);
}

bool DrpExtIs(LPCSTR pszName, const char* pszExt)
{
    return strcasecmp(DrpExtension(pszName).c_str(), pszExt) == 0;
}

// The desktop here has no shortcut files to resolve: a ".lnk" name is handed back as it is (a
// symbolic link is followed by the file layer when the file is opened).
std::string DrpResolveShortcut(const std::string& strName)
{
    return strName;
}

void DrpReport(int nCode, LPCSTR pszName)
{
    AppErrorSetWithArgs(g_pAppErrorReport, kErrClassDrop, nCode, kErrStyleDrop, {AppErrArgText(pszName)});
}

// The name of dropped file i, or empty when it has none or it does not fit.
std::string DrpFileName(HDROP hDrop, UINT i)
{
    char szName[kDropNameSize] = {};
    const UINT cch = DragQueryFileA(hDrop, i, nullptr, 0);
    if (cch == 0 || cch >= kDropNameSize)
        return {};
    DragQueryFileA(hDrop, i, szName, kDropNameSize);
    return szName;
}

// Ends what the user is in the middle of: the first of a selection, box editing, line editing.
void DrpEndCurrentEdit()
{
    if (g_eng.doc.wSelection != 0) {
        FrmEndSelection();
        return;
    }
    if (AppGraphicEditMode() == kGfxEditBox) {
        GfxEndBoxEditing();
        return;
    }
    if (AppGraphicEditMode() == kGfxEditLine)
        AppEndLineEditMode();
}

}  // namespace

bool AppIsProductDocType(LPCSTR pszName)
{
    const std::string strExt = DrpExtension(pszName);
    if (strExt.empty())
        return false;
    char szClass[kDocClassSize] = {};
    LONG cb = kDocClassSize;
    const std::string strKey = "." + strExt;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, strKey.c_str(), szClass, &cb) != ERROR_SUCCESS)
        return false;
    szClass[kDocClassSize - 1] = '\0';
    if (szClass[0] == '\0')
        return false;
    for (const char* pszClass : kAppProductDocClasses) {
        if (strcasecmp(szClass, pszClass) == 0)
            return true;
    }
    return false;
}

bool AppOpenDroppedFile(LPCSTR pszName, bool fOpenDirectly)
{
    if (!fOpenDirectly && !DspIsDocumentBlank()) {
        CQMToken tokNew(kCmdFileNew);
        tokNew.Send();
        if (tokNew.m_lResult != 0) {
            DrpReport(kIdsErrDropOpen, pszName);
            return false;
        }
    }
    const std::string strName = DrpResolveShortcut(pszName);
    CQMToken token(kCmdFileOpen);
    token.SetParamCount(1);
    token.SetParamAnsiString(0, strName.c_str());
    token.Send();
    // The whole result: a result whose low 16 bits happen to be 0 is still a failure.
    if (token.m_lResult != 0) {
        DrpReport(kIdsErrDropOpen, pszName);
        return false;
    }
    if (g_hWndMain != nullptr)
        SetForegroundWindow(g_hWndMain);
    return true;
}

LRESULT AppDropFiles(HWND hTarget, HDROP hDrop)
{
    if (FrmDocWndIsSpecial()) {
        CQMToken token(kCmdOLEDeactivate);
        token.Send();
    }
    DrpEndCurrentEdit();
    const UINT cFiles = DragQueryFileA(hDrop, 0xFFFFFFFF, nullptr, 0);
    const std::string strFirst = cFiles > 0 ? DrpFileName(hDrop, 0) : std::string();
    // The first file decides: a program document, or a drop onto the main window, opens all.
    const bool fOpenAll = DrpExtIs(strFirst.c_str(), kExtDocument) || hTarget == g_hWndMain;
    const HWND hContainer = GetParent(GetParent(hTarget));
    for (UINT i = 0; i < cFiles; ++i) {
        std::string strName = DrpFileName(hDrop, i);
        if (strName.empty())
            continue;
        if (fOpenAll) {
            AppOpenDroppedFile(strName.c_str(), true);
            continue;
        }
        if (DrpExtIs(strName.c_str(), kExtShortcut))
            strName = DrpResolveShortcut(strName);
        const bool fMetafile = DrpExtIs(strName.c_str(), kExtMetafile);
        if (fMetafile || AppIsProductDocType(strName.c_str())) {
            AppOpenDroppedFile(strName.c_str(), fMetafile);
            continue;
        }
        if (ObjInsertDroppedFile(hContainer, strName.c_str()) == 0) {
            DrpReport(kIdsErrDropInsert, strName.c_str());
            continue;
        }
        if (AppGraphicEditMode() == kGfxEditBox)
            GfxEndBoxEditing();
    }
    DragFinish(hDrop);
    return 0;
}
