// scrapbook.cpp: the clip-art scrapbook: its library loaded once per run, and the insertion of
// the file the user picks in it as a sound clip, a text or a picture box.
#include "cmdnumbers.h"
#include "commands/boxmove.h"
#include "core/errreport.h"
#include "core/exec.h"
#include "core/lineedit.h"
#include "core/online.h"
#include "core/optlibs.h"
#include "core/settings.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "docwnd/lineseams.h"
#include "display/viewpos.h"
#include "engine/engstate.h"
#include "display/viewunits.h"
#include "files/fileservices.h"
#include "format/cmdseams.h"
#include "format/interp/services.h"
#include "frame/seams.h"
#include "graphics/gfxseams.h"
#include "graphics/lineseams.h"
#include "graphics/pickseams.h"
#include "platform/afx/wnd.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/library.h"
#include "platform/win/winerror.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <string>

namespace {

HMODULE s_hScrapbook = nullptr;
HWND s_hScrapbookWnd = nullptr;

enum : WORD {
    kCmdBoxDropPlace = 0x013C,
    kQuerySoundClipExists = 0x4137,
};
// The fatal message of a lack of memory.
inline constexpr int kFatalNoMemory = 9;
inline constexpr int kErrClassScrapbook = 4;
// The box style of a picture in a watermark, and the document kinds that take it.
inline constexpr WORD kBoxStyleWatermarkImage = 6;
// The values the picture box's commands take.
inline constexpr LONG kBoxContentImage = 3;
inline constexpr LONG kBoxAttachedToPage = 64;
inline constexpr LONG kBoxAttachToChar = 3;
inline constexpr LONG kBoxAlignSet = 7;
inline constexpr LONG kBoxDropOffset = 2400;   // 2 inches
inline constexpr LONG kBoxFollowImage = 2;
// A drop rectangle side this short or shorter counts as a small fixed size.
inline constexpr LONG kDropSideMin = 3;
inline constexpr LONG kDropSideSmall = 4;
// The pick callback's mode of the open call.
inline constexpr int kScrapbookMode = 5;

// A file-name record for the picked name, on the stack for one command.
QMFNAME NameRecord(LPCSTR pszFileName)
{
    return QMFNAME{kQmfnAnsi, const_cast<char*>(pszFileName), nullptr};
}

void PickSound(LPCSTR pszFileName, int nFormat)
{
    CQMToken exists(0);
    TOKENPARAM arg;
    arg.Init();
    (void)arg.SetAnsiString(pszFileName, 0);
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(kQuerySoundClipExists, &arg, 1, &cCells);
    const bool bExists = pCells != nullptr && cCells > 0 && pCells[0].GetValue() != 0;
    (void)EngParamArrayFree(pCells);
    arg.Release();
    if (bExists) {
        CQMToken tok(kCmdSoundClipAddInstance);
        if (tok.SetParamCount(1) != 0 && tok.SetParamAnsiString(0, pszFileName) != 0)
            (void)tok.Send();
        return;
    }
    CQMToken tok(kCmdSoundClipCreate);
    if (tok.SetParamCount(6) == 0)
        return;
    const QMFNAME name = NameRecord(pszFileName);
    (void)tok.SetParamAnsiString(0, pszFileName);
    (void)tok.SetParamFileName(1, &name);
    (void)tok.SetParamInteger(2, 0);
    (void)tok.SetParamInteger(3, nFormat == kWcvtWave ? 1 : 0);
    (void)tok.SetParamEnum(4, 0);
    (void)tok.SetParamEnum(5, 0);
    (void)tok.Send();
}

// A side of the drop rectangle in document units: lDocLength is its lViewLength pixels at the
// view's scale.
LONG DropSide(LONG lViewLength, LONG lDocLength)
{
    return lViewLength <= kDropSideMin ? kDropSideSmall : lDocLength + 1;
}

void PickPicture(LPCSTR pszFileName)
{
    if (AppGraphicEditMode() == 1) {
        AppEndLineEditMode();
    } else if (AppGraphicEditMode() != 0) {
        GfxEndBoxEditing();
        GfxRefreshBoxDialog();
    }
    if (const HWND hClient = FrmCurDocWnd(); hClient != nullptr)
        SetFocus(hClient);
    // A watermark takes the image style; any other text the first style.
    const std::vector<GFXBOXSTYLE>& styles = GfxBoxStyleList();
    std::string strStyle = styles.empty() ? std::string() : styles.front().strName;
    const WORD wKind = g_eng.doc.wContextKind;
    if (wKind == 7 || wKind == 8)
        for (const GFXBOXSTYLE& s : styles)
            if (s.wNumber == kBoxStyleWatermarkImage)
                strStyle = s.strName;
    EngStatusNotifyA();
    ++g_eng.cRefreshHold;
    GfxHideSelectionHandles();
    const bool bMade = AppBoxCreateOrEdit(1, strStyle) != FALSE;
    if (bMade) {
        (void)TokSendIntegers(kCmdBoxContentType, {kBoxContentImage});
        CQMToken image(kCmdBoxImageRetrieve);
        const QMFNAME name = NameRecord(pszFileName);
        if (image.SetParamCount(2) != 0) {
            (void)image.SetParamInteger(0, 1);
            (void)image.SetParamFileName(1, &name);
            (void)image.Send();
        }
        const bool bFixed = GfxBoxSizeFixed() != FALSE;
        if ((g_vwLineSeams.abMouseState[2] & kVwMouseDropped) != 0) {
            if (EngQueryEnvValue(kCmdEnvBoxAttachTo, 0) == kBoxAttachedToPage)
                (void)TokSendIntegers(kCmdBoxAttachTo, {kBoxAttachToChar});
            if (!bFixed) {
                if (EngQueryEnvValue(kCmdEnvBoxHorizontalAlignment, 0) == kBoxAlignSet)
                    (void)TokSendIntegers(kCmdBoxHorizontalPosition, {kBoxDropOffset});
                if (EngQueryEnvValue(kCmdEnvBoxVerticalAlignment, 0) == kBoxAlignSet)
                    (void)TokSendIntegers(kCmdBoxVerticalPosition, {kBoxDropOffset});
                (void)TokSendIntegers(kCmdBoxHorizontalAlignment, {1, 0});
                const RECT& rc = g_vwLineSeams.rcDrop;
                const LONG cx = rc.right - rc.left;
                const LONG cy = rc.bottom - rc.top;
                const LONG cyDoc = g_dsp.pView != nullptr ? LONG(EngMulDocUnit(g_dsp.pView, WORD(cy))) : cy;
                (void)TokSendIntegers(kCmdBoxWidth, {DropSide(cx, VwMulViewUnit(cx))});
                (void)TokSendIntegers(kCmdBoxHeight, {DropSide(cy, cyDoc)});
            }
            if (EngQueryEnvValue(kCmdEnvBoxOverlap, 0) == 0)
                (void)TokSendIntegers(kCmdBoxOverlap, {1});
            // The box goes to the drop point: on the page of the drop (from 1; 0 the cursor's)
            // the cursor first goes to the text under the point, and the box is placed there.
            const LONG* alDrop = g_vwLineSeams.alDropPoint;
            if (alDrop[0] > 0)
                (void)EdtGotoPagePoint(alDrop[0], alDrop[1], alDrop[2]);
            (void)TokSendIntegers(kCmdBoxDropPlace, {0, alDrop[1], alDrop[2]});
        }
        // One side follows the image's proportions, compared in whole numbers.
        LONG lImageW = 0, lImageH = 0, lBoxW = 0, lBoxH = 0;
        GfxBoxImageSize(&lImageW, &lImageH);
        GfxBoxSize(&lBoxW, &lBoxH);
        if (lImageW != 0 && lImageH != 0 && !bFixed && lBoxH != 0) {
            if (lImageW / lImageH < lBoxW / lBoxH)
                (void)TokSendIntegers(kCmdBoxWidth, {kBoxFollowImage});
            else
                (void)TokSendIntegers(kCmdBoxHeight, {kBoxFollowImage});
        }
    }
    --g_eng.cRefreshHold;
    if (bMade)
        (void)TokSendIntegers(kCmdBoxUpdateDisplay, {});
    GfxShowBoxFrame();
    EngStatusNotifyB();
}

// A picked text goes into the document at the cursor: the file insertion, its format detected
// without a question and no question before the document is changed.
void PickText(LPCSTR pszFileName)
{
    CQMToken insert(kCmdFileInsert);
    if (insert.SetParamCount(3) == 0 || insert.SetParamAnsiString(0, pszFileName) == 0
        || insert.SetParamInteger(1, /*AutoDetect=*/1) == 0 || insert.SetParamInteger(2, /*InsertIntoDoc=*/1) == 0)
        return;
    (void)insert.Send();
}

// The scrapbook library's entry point of that name as its own type; null when it has none.
template <typename PFN>
PFN EntryOf(LPCSTR pszName)
{
    return reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(GetProcAddress(s_hScrapbook, pszName)));
}

}  // namespace

HMODULE AppScrapbookModule()
{
    return s_hScrapbook;
}

HWND AppScrapbookWindow()
{
    return s_hScrapbookWnd;
}

void AppScrapbookRelease()
{
    if (s_hScrapbook != nullptr)
        FreeLibrary(s_hScrapbook);
    s_hScrapbook = nullptr;
    s_hScrapbookWnd = nullptr;
}

int AppScrapbookInsertFile(LPCSTR pszFileName)
{
    CQMToken token(kCmdOLEInsertObjectFile);
    token.SetInternal(kTokOriginProgram);
    if (!token.SetParamCount(3) || !token.SetParamAnsiString(0, pszFileName != nullptr ? pszFileName : "") ||
        !token.SetParamInteger(1, 1) || !token.SetParamInteger(2, 1))
        return kTokFailed;
    return token.Send();
}

void AppScrapbookClosed()
{
    s_hScrapbookWnd = nullptr;
}

int ExecScrapBook(CQMToken* /*pToken*/)
{
    if (s_hScrapbook == nullptr) {
        // The scrapbook belongs to the suite: only an installed feature is loaded.
        if (SysLoadFeatureLibrary(0, kSysFeatureScrapbook, 0, 0) != kSysFeaturePresent)
            return kTokFailed;
        s_hScrapbook = LoadLibraryA(kAppScrapbookLibrary);
        if (s_hScrapbook == nullptr) {
            const DWORD dwError = GetLastError();
            if (dwError == ERROR_NOT_ENOUGH_MEMORY)
                (void)AppErrorSetFatal(kFatalNoMemory);
            else if (dwError == ERROR_MOD_NOT_FOUND)
                (void)AppErrorSetWithArgs(g_pAppErrorReport, kErrClassScrapbook, kIdsErrScrapbookMissing, 0,
                                          {AppErrArgText(kAppScrapbookLibrary)});
            else
                (void)AppErrorSetWithArgs(g_pAppErrorReport, kErrClassScrapbook, kIdsErrScrapbookFailed, 0, {});
            return kTokFailed;
        }
    }
    auto pfnOpen = EntryOf<OPENSCRAPBOOKPROC>(kAppScrapbookOpenEntry);
    if (pfnOpen == nullptr) {
        AppScrapbookRelease();
        (void)AppErrorSetWithArgs(g_pAppErrorReport, kErrClassScrapbook, kIdsErrScrapbookFailed, 0, {});
        return kTokFailed;
    }
    const std::string strLanguage = std::string(g_szAppLanguage).substr(0, 3);
    CWnd* pClient = CWnd::FromHandle(FrmCurDocWnd());
    (void)pfnOpen(pClient, AppScrapbookPick, strLanguage.c_str(), kScrapbookMode, "");
    auto pfnWindow = EntryOf<GETSCRAPBOOKWINDOWPROC>(kAppScrapbookWindowEntry);
    if (pfnWindow != nullptr)
        s_hScrapbookWnd = pfnWindow(FilScrapbookWindowCallback);
    return 0;
}

void AppScrapbookPick(LPCSTR pszFileName)
{
    if (pszFileName == nullptr || *pszFileName == '\0')
        return;
    const int nFormat = WcvtDetectFileFormat(pszFileName);
    if (GfxIsImportFormat(nFormat))
        PickPicture(pszFileName);
    else if (nFormat == kWcvtWave || nFormat == kWcvtMidi)
        PickSound(pszFileName, nFormat);
    else if (nFormat == kWcvtText || nFormat == kWcvtRtf || nFormat == kWcvtHtml)
        PickText(pszFileName);
    g_vwLineSeams.abMouseState[2] &= BYTE(~kVwMouseDropped);
}
