// appvariables.cpp: the application variables, one table row each ({number, value function}),
// and the answer of a system-variable query stored as one result of a token.
#include "core/appvariables.h"

#include "bars/bartable.h"
#include "bars/menus.h"
#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "commands/settingsave.h"
#include "core/appseams.h"
#include "core/appstate.h"
#include "core/dispatch.h"
#include "core/exec.h"
#include "core/exitsettings.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "docwnd/seams.h"
#include "docwnd/selection.h"
#include "display/viewstate.h"
#include "graphics/seams.h"
#include "commands/selection.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/paragraphs.h"
#include "engine/tokenparam.h"
#include "engine/varseams.h"
#include "files/odmapath.h"
#include "files/fillcancel.h"
#include "format/fmtstate.h"
#include "format/insgeom.h"
#include "frame/seams.h"
#include "frame/featbar/featbar.h"
#include "merge/varseams.h"
#include "objects/seams.h"
#include "objects/varseams.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/maker/wnet/wnet.h"
#include "platform/maker/wutl/wutl.h"
#include "platform/path.h"
#include "platform/win/filedirs.h"
#include "platform/win/process.h"
#include "platform/win/winuser.h"
#include "print/varseams.h"
#include "sgml/varseams.h"
#include "tables/tblnav.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Queries answered by these variables or treated specially by CmdSetResultFromQuery.
enum : WORD {
    kQryViewMode = 0x4104,
    kQryUndeleteCount = 0x414E,
    kQryStyleName = 0x4162,
    kQryPacketName = 0x4188,
};

// A token whose m_dwOrigin equals this number gets half of the counted length from
// VarSelectedTextSize; other origins get the full count.
inline constexpr DWORD kOriginHalvesTextSize = 3;
// Highest position VarToolbarName accepts. Position 11 fails even when the list holds more
// toolbars than that.
inline constexpr int kToolbarNameMax = 10;
// Counted in 16-bit characters, unlike the sizes below, which are bytes.
inline constexpr UINT kStyleNameChars = 128;
inline constexpr int kHelpPathBytes = 256;
inline constexpr int kSharedPathBytes = 300;
inline constexpr int kLoginNameBytes = 299;
// Answered by variable 0xC055 in place of the view-mode query while the document window has panes.
inline constexpr WORD kDisplayModeSplit = 5;
// This mask and the next have the same value but test different bytes: this one bDocState, the
// next one bDisplay. They are not interchangeable.
inline constexpr BYTE kDocStateReadOnly = 0x02;
inline constexpr BYTE kDocDisplayHidden = 0x02;
inline constexpr BYTE kGenerateNeeded = 0x04;

// ---- Storing a value ----

int VarFlag(CQMToken* pTok, LONG l)
{
    // The value is stored as it comes, not reduced to 0 or 1, so callers that test a bit mask do
    // the "? 1 : 0" themselves.
    pTok->SetResult(kTokResultTypeA, l);
    return 0;
}

int VarInt(CQMToken* pTok, LONG l)
{
    pTok->SetResult(kTokResultInteger, l);
    return 0;
}

int VarUnits(CQMToken* pTok, LONG l)
{
    pTok->SetResult(kTokResultUnits, l);
    return 0;
}

int VarAnsi(CQMToken* pTok, const std::string& str)
{
    pTok->SetData(kTokResultAnsiText, str.c_str());
    return 0;
}

int VarWide(CQMToken* pTok, LPCWSTR16 pwz)
{
    static const WCHAR16 kEmpty[1] = {0};
    // A null pointer stands for "no text" and is stored as an empty string. Table rows and helpers
    // pass nullptr on purpose to answer nothing.
    pTok->SetData(kTokResultWideText, pwz != nullptr ? pwz : kEmpty);
    return 0;
}

// An 8-bit setting as a 16-bit text.
int VarWideFromAnsi(CQMToken* pTok, const char* psz)
{
    // One 16-bit unit for each byte of the setting plus one for the terminator: a 5-byte name gets
    // room for 6.
    std::vector<WCHAR16> wide(std::strlen(psz) + 1);
    (void)Q6azTowz(wide.data(), psz);
    return VarWide(pTok, wide.data());
}

// The value with the path separator added when it does not end with one; an empty value
// stays empty. The string has the setting's own length, so no value is too long for it.
std::string VarWithSeparator(std::string str)
{
    if (!str.empty() && !PathIsSep(str.back()))
        str.push_back(kPathSep);
    return str;
}

int VarFolder(CQMToken* pTok, const char* pszSetting)
{
    return VarAnsi(pTok, VarWithSeparator(pszSetting));
}

// A template file setting: a bare file name (no folder separator) goes into the folder.
int VarTemplateFile(CQMToken* pTok, const char* pszFile, const char* pszFolder)
{
    const std::string strFile = pszFile;
    // The empty test comes first because joining an empty name to the folder would answer the
    // folder as if it were a template file. A name that already holds a separator is taken as a
    // path and answered unchanged.
    if (strFile.empty() || strFile.find(kPathSep) != std::string::npos)
        return VarAnsi(pTok, strFile);
    return VarAnsi(pTok, PathJoin(pszFolder, strFile));
}

// ---- The current window's document ----

std::string VarDocPath()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    // Without a current window the path is empty, and the folder and name variables built on it
    // then start from an empty path.
    return pInfo != nullptr ? std::string(static_cast<LPCSTR>(pInfo->fileName)) : std::string();
}

// The document's path when it is a document-management path; else none.
std::string VarDocManagementPath()
{
    std::string str = VarDocPath();
    return FmtIsOdmaPath(str.c_str()) ? str : std::string();
}

// The file behind the document: its own path; for a document-management path, which names no
// file, the file its management object names (none when the window keeps no such object).
std::string VarDocFilePath()
{
    const std::string str = VarDocPath();
    if (!FmtIsOdmaPath(str.c_str()))
        return str;
    std::vector<WCHAR16> name;
    if (!ObjDocManagementFileName(FrmCurDocWndInfo(), &name))
        return std::string();
    // The conversion below reads up to a zero, so one is added when the name came back without it.
    if (std::find(name.begin(), name.end(), WCHAR16(0)) == name.end())
        name.push_back(0);
    // Allows three bytes for each 16-bit unit plus one more, then cuts the string to the length
    // the conversion returns. A name of 8 characters and its terminator is 9 units, so 28 bytes
    // are reserved.
    std::string strFile(3 * name.size() + 1, '\0');
    strFile.resize(Q6wzToaz(strFile.data(), name.data()));
    return strFile;
}

int VarDocFolder(CQMToken* pTok, const std::string& strPath)
{
    // Also used for the program's path, not just for documents. The answer ends with a separator,
    // except that a path without a folder part gives an empty text.
    if (strPath.empty())
        return VarAnsi(pTok, "");
    return VarAnsi(pTok, VarWithSeparator(PathSplit(strPath).strFolder));
}

// ---- Bars ----

// A bar is up when it is shown and its window exists.
bool VarBarShown(const BARINFO* pBar) { return pBar->fShown != 0 && pBar->fCreated != 0; }

int VarToolbarCount()
{
    int n = BarListCount();
    // The property bar has its own variable (0xC02E), so it is taken off the count when it is
    // created and marked for saving. With it among 6 listed bars the answer is 5.
    const BARINFO* pProperty = BarTableEntry(kBarPropertyBar);
    if (pProperty != nullptr && pProperty->fCreated != 0 && pProperty->fMarkedForSave != 0)
        --n;
    return n;
}

int VarToolbarName(CQMToken* pTok)
{
    // The position counts from 1. A missing parameter becomes 0, which fails the range test below
    // and so ends in the failure answer.
    const LONG n = pTok->m_cParams > 0 && pTok->HasParam(0) ? pTok->ParamValue(0) : 0;
    if (n >= 1 && n <= BarListCount() && n <= kToolbarNameMax) {
        LONG iSeen = 0;
        // Stopping before kBarPropertyBar keeps the property bar out of the numbering. If the list
        // count includes that bar, the last position can pass the range test and still find no
        // name, which also ends in the failure below.
        for (int i = 0; i < kBarPropertyBar; ++i) {
            const BARINFO* pBar = BarTableEntry(i);
            // A toolbar of the list is one kept with the table and not released by a command.
            if (pBar == nullptr || pBar->fMarkedForSave == 0 || pBar->fReleased != 0)
                continue;
            // Skipped entries use up no position. If entries 0, 2 and 3 qualify, position 2 names
            // entry 2 and position 3 names entry 3.
            if (++iSeen == n)
                return VarWide(pTok, pBar->szName);
        }
    }
    (void)VarWide(pTok, nullptr);
    // The empty text is stored before failing, so the token does not keep an earlier result.
    return kTokFailedReported;
}

// ---- Variables answered through a query ----

int VarQueryAs(CQMToken* pTok, WORD wQuery, int iIndex)
{
    // CmdSetResultFromQuery takes the query from the token's own number, so the number is lent for
    // the call and put back afterwards. The token's parameters go along as query arguments. The
    // query's status is dropped: when it yields no cells, the token holds the integer 0 and this
    // still returns 0.
    const WORD wOwn = pTok->m_wNumber;
    pTok->m_wNumber = wQuery;
    (void)CmdSetResultFromQuery(pTok, iIndex);
    pTok->m_wNumber = wOwn;
    return 0;
}

// envCurrentStyle: query 0x4162 with the parameter 1; the engine's own answer when that gives
// nothing.
int VarCurrentStyle(CQMToken* pTok)
{
    TOKENPARAM* pArgs = EngParamArrayAlloc(1);
    int cCells = 0;
    TOKENPARAM* pCells = nullptr;
    // When the argument array cannot be had, the query is skipped and the engine's own answer
    // below is used.
    if (pArgs != nullptr) {
        (void)pArgs[0].SetInteger(1, 0);
        pCells = TokRunEnvQuery(kQryStyleName, pArgs, 1, &cCells);
        EngParamArrayFree(pArgs);
    }
    // Accepts the first cell only as a string with a real pointer. The text must be stored before
    // the cells are freed, since it is read through the cell's pointer.
    if (pCells != nullptr && cCells > 0 && pCells[0].IsString() && pCells[0].GetPointer() != nullptr) {
        (void)VarWide(pTok, static_cast<LPCWSTR16>(pCells[0].GetPointer()));
        EngParamArrayFree(pCells);
        return 0;
    }
    EngParamArrayFree(pCells);
    WCHAR16 awName[kStyleNameChars] = {};
    EngQueryStringParam(awName, kStyleNameChars);
    return VarWide(pTok, awName);
}

// envInOutline: the paragraph at the insertion point is an outline paragraph.
LONG VarInOutline()
{
    // Two ways lead to 1. Here, paired styles exist and no earlier flagged entry is found, and the
    // outline options are not looked at. Otherwise bit 0x04 must be set in both options, and then
    // either line flag 0x10 or the absence of a flagged entry decides. With no paired styles, both
    // options set and line flags 0x10, the answer is 1.
    if (EngPairedStyleCount() != 0 && EngFindPrevFlaggedEntry() == 0)
        return 1;
    const bool fOutline = (EngOutlineOption(0) & 0x04) != 0 && (EngOutlineOption(1) & 0x04) != 0;
    if (!fOutline)
        return 0;
    return (EngCursorLineFlags() & 0x10) != 0 || EngFindPrevFlaggedEntry() == 0 ? 1 : 0;
}

int VarColumnWidth(CQMToken* pTok)
{
    // Outside columns the width is 0. The test also keeps the index below positive: column 0 would
    // give -2, which the query code takes as a request for its default element.
    if (g_eng.doc.bColumns == 0 || g_fmt.iColumn == 0)
        return VarUnits(pTok, 0);
    // Each column takes four cells of the answer, and the wanted one is at 4 * column - 2: element
    // 2 for column 1, 6 for column 2, 10 for column 3.
    return VarQueryAs(pTok, kCmdEnvColumnDefine, 4 * int(g_fmt.iColumn) - 2);
}

int VarPauseKey(CQMToken* pTok)
{
    const MACPAUSEKEY key = MacPauseKey();
    // The type of the answer depends on the key: a character key gives a one-character text,
    // another key its number as an integer, and no key an empty text. The character wins when both
    // fields are set.
    if (key.chKey != 0) {
        const WCHAR16 awKey[2] = {key.chKey, 0};
        return VarWide(pTok, awKey);
    }
    if (key.wKey != 0)
        return VarInt(pTok, key.wKey);
    return VarWide(pTok, nullptr);
}

int VarHelpFilesPath(CQMToken* pTok)
{
    char szHelp[kHelpPathBytes] = {};
    if (!SysBuildHelpFilePath("qmmh10%s.hlp", szHelp, sizeof szHelp))
        return VarAnsi(pTok, "");
    std::string str = szHelp;
    // Keeps the part up to and including the last separator, so the answer can have a file name
    // appended directly.
    const size_t iSep = str.find_last_of(kPathSep);
    return VarAnsi(pTok, iSep == std::string::npos ? std::string() : str.substr(0, iSep + 1));
}

int VarInitials(CQMToken* pTok)
{
    char szName[kLoginNameBytes] = {};
    // A failed lookup fails the variable and stores no result, unlike the path variables, which
    // answer an empty text.
    if (!WnetGetLoginAlias(szName, sizeof szName))
        return kTokFailed;
    return VarAnsi(pTok, szName);
}

LONG VarNetwork()
{
    char szName[kLoginNameBytes] = {};
    // The same lookup as VarInitials, used just for its success; the name itself is discarded.
    return WnetGetLoginAlias(szName, sizeof szName) ? 1 : 0;
}

int VarProgramPath(CQMToken* pTok)
{
    char szProgram[1024] = {};
    const DWORD cch = GetModuleFileNameA(nullptr, szProgram, sizeof szProgram);
    // GetModuleFileNameA returns 0 on failure and the buffer size when the path was cut short.
    // Both give an empty text rather than a partial path.
    if (cch == 0 || cch >= sizeof szProgram)
        return VarAnsi(pTok, "");
    return VarDocFolder(pTok, szProgram);
}

int VarSharedPath(CQMToken* pTok)
{
    // The buffer starts zeroed and the call's result is ignored, so if nothing is written the
    // variable answers an empty text.
    char szShared[kSharedPathBytes] = {};
    (void)WutlGetSharedPath(szShared, sizeof szShared);
    return VarFolder(pTok, szShared);
}

int VarCurrentFolder(CQMToken* pTok)
{
    char szFolder[1024] = {};
    const DWORD cch = GetCurrentDirectoryA(sizeof szFolder, szFolder);
    // When the buffer is too small, GetCurrentDirectoryA returns the size it needs, which is
    // larger than the buffer, so this test catches that case as well as failure.
    if (cch == 0 || cch >= sizeof szFolder)
        return VarAnsi(pTok, "");
    return VarFolder(pTok, szFolder);
}

// 0xC06A and 0xC06B: whether the line above (below) the insertion point's line lies outside
// the window. The four values are compared as unsigned 32-bit numbers, so a line taller than
// its position reads as visible above.
LONG VarLineAboveHidden()
{
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr)
        return 0;
    const FMTCURSORLINE line = FmtCursorLineExtent();
    // With y 1200, h 240 and the window's top at 1000, the line above starts at 960, which is less
    // than 1000, so the answer is 1. With y 100, h 240 and top 0 the subtraction wraps to a huge
    // number and the answer is 0.
    return DWORD(line.y) - DWORD(line.h) < DWORD(pView->lTopPos) ? 1 : 0;
}

LONG VarLineBelowHidden()
{
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr)
        return 0;
    const FMTCURSORLINE line = FmtCursorLineExtent();
    // Adding the height twice gives the bottom of the next line, taking it to be as tall as the
    // current one. With y 2400, h 240, top 0 and a visible height of 2800, 2880 is greater than
    // 2800 and the answer is 1.
    return DWORD(line.y) + 2 * DWORD(line.h) > DWORD(pView->lTopPos) + DWORD(pView->lVisibleHeight) ? 1 : 0;
}

LONG VarSubdivisions()
{
    WORD cAcross = 0;
    WORD cDown = 0;
    EngSubdivisionCounts(&cAcross, &cDown);
    return LONG(cAcross) * LONG(cDown);
}

// Declared ahead because VarWholeDocumentSize goes back through the table, and the table in turn
// holds VarWholeDocumentSize.
int VarEvaluate(CQMToken* pTok);

// The selection as it was before a whole-document answer, and putting it back: its kind and
// both ends, the insertion point, and what ReselectLastSelection would bring back, so that the
// whole-document selection made for the answer leaves no trace.
struct SAVEDSELECTION {
    // 0 means nothing was selected; hAnchor then stays kEngMarkNone and the restore leaves the
    // selection fields alone.
    WORD wKind = 0;
    BYTE hAnchor = kEngMarkNone;
    BYTE hInsert = kEngMarkNone;
    WORD wPrevKind = 0;
    // This mark has its own "none" value, different from that of the two above, which is why the
    // mark helpers take the value as a parameter.
    BYTE hReselect = kEngSnapNoMark;
};

BYTE VarCopyMark(BYTE h, BYTE hNone)
{
    // The snapshot holds its own copy, so it does not depend on the document's mark, which the
    // selection commands may free or move. "None" is passed through, not copied.
    return h == hNone ? hNone : EngMarkCopy(h);
}

SAVEDSELECTION VarSaveSelection()
{
    const DOCSTATE& d = g_eng.doc;
    SAVEDSELECTION saved;
    saved.wKind = d.wSelection;
    if (saved.wKind != 0)
        saved.hAnchor = VarCopyMark(d.hSelAnchor, kEngMarkNone);
    // Taken whether or not there is a selection. It must be handed back by EngMarkReturn, so each
    // save needs exactly one VarRestoreSelection.
    saved.hInsert = EngMarkSave();
    saved.wPrevKind = d.wSelPrevKind;
    saved.hReselect = VarCopyMark(d.hReselect, kEngSnapNoMark);
    return saved;
}

void VarSendCommand(WORD wNumber)
{
    CQMToken tok(wNumber);
    (void)tok.Send();
}

void VarReplaceMark(BYTE* ph, BYTE hNew, BYTE hNone)
{
    // Frees the mark being overwritten, unless there is none, and then takes over hNew. The caller
    // must not free hNew afterwards.
    if (*ph != hNone)
        EngMarkFree(*ph);
    *ph = hNew;
}

void VarRestoreSelection(const SAVEDSELECTION& saved)
{
    DOCSTATE& d = g_eng.doc;
    // Must run after the select-off command, so that what that command leaves in these fields is
    // overwritten. The snapshot's marks pass to the document here, so a snapshot can be restored
    // once only.
    d.wSelPrevKind = saved.wPrevKind;
    VarReplaceMark(&d.hReselect, saved.hReselect, kEngSnapNoMark);
    if (saved.wKind != 0) {
        VarReplaceMark(&d.hSelAnchor, saved.hAnchor, kEngMarkNone);
        // A copy is stored because the saved mark itself is still needed by EngMarkReturn below.
        VarReplaceMark(&d.hSavedInsertMark, EngMarkCopy(saved.hInsert), kEngMarkNone);
        // The kind is set after both marks are in place, so the document is not marked as having a
        // selection while its ends are stale.
        d.wSelection = saved.wKind;
    }
    // The cursor's refresh draws the selection's highlight again.
    EngMarkReturn(saved.hInsert);
    EdtRefreshCursor();
}

// 0xC069: the text of the whole document, selected for the query and the selection (its kind
// and both ends) and the insertion point put back.
int VarWholeDocumentText(CQMToken* pTok)
{
    // The order matters: hold the refresh, save, select all, query, select off, restore, release.
    // Saving later would record the temporary selection, and an early return between these steps
    // would leave the hold and the saved marks unreleased.
    EdtRefreshHold();
    const SAVEDSELECTION saved = VarSaveSelection();
    VarSendCommand(kCmdSelectAll);
    // Must follow the select-all, because the query's buffer size is worked out from the current
    // selection's length. The index -1 picks the default element for this query, element 1.
    const int r = VarQueryAs(pTok, kCmdEnvSelectedText, -1);
    VarSendCommand(kCmdSelectOff);
    VarRestoreSelection(saved);
    EdtRefreshRelease(TRUE);
    return r;
}

// 0xC06C: the size of the whole document's text, measured over the whole document as 0xC069
// selects it, with the same restoration.
int VarWholeDocumentSize(CQMToken* pTok)
{
    EdtRefreshHold();
    const SAVEDSELECTION saved = VarSaveSelection();
    VarSendCommand(kCmdSelectAll);
    const WORD wOwn = pTok->m_wNumber;
    // Lends the token the number of the selected-text size, so the table's own row measures the
    // temporary selection. The token keeps its origin, so any halving for that origin applies here
    // too.
    pTok->m_wNumber = kCmdEnvSelectedTextSize;
    const int r = VarEvaluate(pTok);
    pTok->m_wNumber = wOwn;
    VarSendCommand(kCmdSelectOff);
    VarRestoreSelection(saved);
    EdtRefreshRelease(TRUE);
    return r;
}

// envSelectedTextSize: the selected text without its codes, in characters; halved for a token
// from the link window, whose callers count the text in bytes of the other half.
int VarSelectedTextSize(CQMToken* pTok)
{
    TOKENPARAM* pArgs = EngParamArrayAlloc(1);
    if (pArgs == nullptr)
        return VarInt(pTok, 0);
    (void)pArgs[0].SetInteger(LONG(2 * VwGetSelectionLength() + 2), 0);
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(kCmdEnvSelectedText, pArgs, 1, &cCells);
    EngParamArrayFree(pArgs);
    LONG lSize = 0;
    // The text is in the second cell, so at least two cells are needed. If the test fails, the
    // size stays 0 and is still a successful answer.
    if (pCells != nullptr && cCells > 1 && pCells[1].IsString() && pCells[1].GetPointer() != nullptr) {
        // The fix and the stripping of codes work on the cell's own buffer. The length is
        // therefore taken after them and before the cells are freed.
        auto* pwz = static_cast<LPWSTR16>(pCells[1].GetPointer());
        (void)Q6wzFix(pwz, 2);
        (void)TpiQmWordStripBuff(pwz, 0xFFFF, kTpiStripCodes);
        lSize = LONG(wwstrlen(pwz));
    }
    EngParamArrayFree(pCells);
    if (pTok->m_dwOrigin == kOriginHalvesTextSize)
        lSize /= 2;
    return VarInt(pTok, lSize);
}

// ---- The table ----

using VARFN = int (*)(CQMToken*);
struct APPVAR {
    WORD wNumber;
    VARFN pfn;
};

using FS = APPFILESETTINGS;
using ES = APPENVSETTINGS;
// Makes a row from a number and a function body in which t is the token. The body is a single
// macro argument, so a comma in it must stand inside parentheses, and each path through it must
// return.
#define VAR(n, body) {n, [](CQMToken* t) -> int { body; }}

// Rows are found by number, so their order does not matter, but a repeated number would never be
// reached. Numbers without a row, such as 0xC01A and 0xC034, answer integer 0. A row's store
// helper fixes the type its readers see, so changing VarInt to VarFlag changes the result. In
// 0xC048 the low bit of GetKeyState is the toggle state, not whether the key is held down. 0xC039
// keeps the random number within 0 to 32767.
const APPVAR kAppVars[] = {
    VAR(0xC000, return VarInt(t, g_appDisplaySettings.wDefaultView)),
    VAR(0xC001, return VarFlag(t, VwRevealCodesShown())),
    VAR(0xC002, return VarWideFromAnsi(t, g_appEnvSettings.szUserName)),
    VAR(0xC003, return VarWideFromAnsi(t, g_appEnvSettings.szUserInitials)),
    VAR(0xC004, return VarInt(t, g_appEnvSettings.abUserColor[0])),
    VAR(0xC005, return VarInt(t, g_appEnvSettings.abUserColor[1])),
    VAR(0xC006, return VarInt(t, g_appEnvSettings.abUserColor[2])),
    VAR(0xC007, return VarFlag(t, LONG(g_appEnvSettings.fConfirmCodeDeletion))),
    VAR(0xC008, return VarFlag(t, LONG(g_appEnvSettings.fConfirmFormulaDeletion))),
    VAR(0xC009, return VarInt(t, g_appExitSettings.wSaveWorkspace)),
    VAR(0xC00A, return VarFolder(t, g_appFileSettings.szDocuments)),
    VAR(0xC00B, return VarFolder(t, g_appFileSettings.szBackupFolder)),
    VAR(0xC00C, return VarAnsi(t, "qmd")),
    VAR(0xC00D, return VarFolder(t, g_appFileSettings.szTemplateFolder)),
    VAR(0xC00E, return VarFolder(t, g_appFileSettings.szAdditionalTemplatesFolder)),
    VAR(0xC00F, return VarTemplateFile(t, g_appFileSettings.szTemplateFile, g_appFileSettings.szTemplateFolder)),
    VAR(0xC010, return VarTemplateFile(t, g_appFileSettings.szAdditionalObjectsTemplate,
                                    g_appFileSettings.szAdditionalTemplatesFolder)),
    VAR(0xC011, return VarAnsi(t, "qmt")),
    VAR(0xC012, return VarFolder(t, g_appFileSettings.szSpreadsheetFolder)),
    VAR(0xC013, return VarFolder(t, g_appFileSettings.szSpreadsheetSupplemental)),
    VAR(0xC014, return VarFolder(t, g_appFileSettings.szDatabaseFolder)),
    VAR(0xC015, return VarFolder(t, g_appFileSettings.szDatabaseSupplemental)),
    VAR(0xC016, return VarFolder(t, g_cmdSavedSettings.szPrinterFolder)),
    VAR(0xC017, return VarAnsi(t, "")),
    VAR(0xC018, return VarAnsi(t, g_appFileSettings.szLabelFile)),
    VAR(0xC019, return VarInt(t, g_appFileSettings.wLabelsToDisplay)),
    VAR(0xC01B, return VarFolder(t, g_appFileSettings.szGraphicsFolder)),
    VAR(0xC01C, return VarFolder(t, g_appFileSettings.szGraphicsSupplemental)),
    VAR(0xC01D, return VarFolder(t, g_appFileSettings.szMacroFolder)),
    VAR(0xC01E, return VarFolder(t, g_appFileSettings.szMacroSupplemental)),
    VAR(0xC01F, return VarInt(t, MrgAddressBookSelectionCount())),
    VAR(0xC020, return VarFlag(t, FilTemplateFillCanceled())),
    VAR(0xC021, return VarFlag(t, LONG(g_appFileSettings.fUpdateQuickList))),
    VAR(0xC022, return VarAnsi(t, PrnPrinterInfo().strName)),
    VAR(0xC023, return VarInt(t, 1)),
    VAR(0xC024, return VarAnsi(t, EngDocTemplateName())),
    VAR(0xC025, return VarAnsi(t, PathFileName(VarDocPath()))),
    VAR(0xC026, return VarInt(t, 9)),
    VAR(0xC027, return VarInt(t, 0)),
    VAR(0xC028, return VarInt(t, 0)),
    VAR(0xC029, return VarFlag(t, EngProcessPendingCodes())),
    VAR(0xC02A, return VarFlag(t, 1)),
    VAR(0xC02B, return VarFlag(t, g_eng.doc.wContextKind != 0 ? 1 : 0)),
    VAR(0xC02C, return VarFlag(t, (MacState() & kMacRecording) != 0 ? 1 : 0)),
    VAR(0xC02D, return VarFlag(t, (MacState() & kMacPlaying) != 0 ? 1 : 0)),
    VAR(0xC02E, return VarFlag(t, LONG(BarTableEntry(kBarPropertyBar)->fShown))),
    VAR(0xC02F, for (int i = 0; i < kBarPropertyBar; ++i) if (VarBarShown(BarTableEntry(i))) return VarFlag(t, 1);
                return VarFlag(t, 0)),
    VAR(0xC030, return VarFlag(t, g_appBarSettings.dwVisible != 0 ? 1 : 0)),
    VAR(0xC031, const DOCWNDINFO* p = FrmCurDocWndInfo(); return VarFlag(t, p != nullptr ? p->rulerShown : 0)),
    VAR(0xC032, return VarInt(t, FrmCurrentFeatureBarId())),
    VAR(0xC033, return VarFlag(t, (g_eng.doc.bDocState & kDocStateReadOnly) != 0 ? 1 : 0)),
    VAR(0xC035, return VarUnits(t, FmtCursorLineExtent().y)),
    VAR(0xC036, return VarSelectedTextSize(t)),
    VAR(0xC037, return VarPauseKey(t)),
    VAR(0xC038, return VarDocFolder(t, VarDocPath())),
    VAR(0xC039, return VarInt(t, std::rand() & 0x7FFF)),
    VAR(0xC03A, return VarProgramPath(t)),
    VAR(0xC03B, return VarSharedPath(t)),
    VAR(0xC03C, return VarCurrentFolder(t)),
    VAR(0xC03D, return VarQueryAs(t, kCmdEnvDocChanged, -1)),
    VAR(0xC03E, return VarQueryAs(t, kCmdEnvBetweenTableCodes, -1)),
    VAR(0xC03F, return VarFlag(t, (MacState() & kMacPlaying) != 0 ? 1 : 0)),
    VAR(0xC040, return VarInitials(t)),
    VAR(0xC041, return VarFlag(t, VarNetwork())),
    VAR(0xC042, return VarFlag(t, LONG(g_appFileSettings.fUseDefaultExtension))),
    VAR(0xC043, return VarAnsi(t, PrnPrinterInfo().strPort)),
    VAR(0xC044, const DOCWNDINFO* p = FrmCurDocWndInfo(); return VarInt(t, p != nullptr ? p->documentNumber : 0)),
    VAR(0xC045, return VarQueryAs(t, kCmdEnvPaperSizeType, 5)),
    VAR(0xC046, return VarQueryAs(t, kQryPacketName, -1)),
    VAR(0xC047, return VarFlag(t, (EngDocGenerateState() & kGenerateNeeded) != 0 ? 1 : 0)),
    VAR(0xC048, return VarFlag(t, (GetKeyState(VK_CAPITAL) & 0x0001) != 0 ? 1 : 0)),
    VAR(0xC049, return VarInt(t, EngQueryEnvValue(kQryUndeleteCount, 0))),
    VAR(0xC04A, return VarFlag(t, VarInOutline())),
    VAR(0xC04B, const DOCWNDINFO* p = FrmCurDocWndInfo(); return VarInt(t, p != nullptr ? p->zoomPercent : 0)),
    VAR(0xC04C, return VarFlag(t, LONG(g_appEnvSettings.fSummaryOnSave))),
    VAR(0xC04D, return VarFlag(t, (g_eng.doc.bDisplay & kDocDisplayHidden) != 0 ? 1 : 0)),
    VAR(0xC04E, return VarUnits(t, TblCurrentColumnWidth())),
    VAR(0xC04F, return VarColumnWidth(t)),
    VAR(0xC050, return VarFlag(t, AppGraphicEditMode())),
    VAR(0xC051, return VarInt(t, AppDocWindowCount())),
    VAR(0xC052, return VarInt(t, 0)),
    VAR(0xC053, return VarInt(t, PrnPrinterInfo().lCopies)),
    VAR(0xC054, return VarInt(t, PrnPrinterInfo().lCopiesBy)),
    VAR(0xC055, if (FrmDocWndHasPanes()) return VarInt(t, kDisplayModeSplit);
                return VarQueryAs(t, kQryViewMode, -1)),
    VAR(0xC056, return VarFlag(t, LONG(g_appPrintSettings.fReformatForPrinter))),
    VAR(0xC057, return VarFlag(t, g_fAppHypertextKeys)),
    VAR(0xC058, return VarFlag(t, LONG(g_appEnvSettings.fZadudezevOnSave))),
    VAR(0xC059, return VarCurrentStyle(t)),
    VAR(0xC05A, LPCWSTR16 pwz = nullptr; BarCurrentKeyboardNames(&pwz, nullptr); return VarWide(t, pwz)),
    VAR(0xC05B, LPCWSTR16 pwz = nullptr; BarCurrentKeyboardNames(nullptr, &pwz); return VarWide(t, pwz)),
    VAR(0xC05C, return VarWide(t, nullptr)),
    VAR(0xC05D, return VarHelpFilesPath(t)),
    VAR(0xC05E, return VarFlag(t, LONG(g_appEnvSettings.fZadudezevOnOpen))),
    VAR(0xC05F, return VarFlag(t, LONG(SgmTreeVisibleSetting()))),
    VAR(0xC060, return VarDocFolder(t, VarDocManagementPath())),
    VAR(0xC061, return VarAnsi(t, PathFileName(VarDocManagementPath()))),
    VAR(0xC062, return VarDocFolder(t, VarDocFilePath())),
    VAR(0xC063, return VarAnsi(t, PathFileName(VarDocFilePath()))),
    VAR(0xC064, return VarFlag(t, PrnPrinterInfo().fColour)),
    VAR(0xC065, return VarFlag(t, PrnPrinterInfo().fDuplex)),
    VAR(0xC066, return VarInt(t, VarToolbarCount())),
    VAR(0xC067, return VarToolbarName(t)),
    VAR(0xC068, return VarInt(t, VarSubdivisions())),
    VAR(0xC069, return VarWholeDocumentText(t)),
    VAR(0xC06A, return VarFlag(t, VarLineAboveHidden())),
    VAR(0xC06B, return VarFlag(t, VarLineBelowHidden())),
    VAR(0xC06C, return VarWholeDocumentSize(t)),
};
#undef VAR

int VarEvaluate(CQMToken* pTok)
{
    for (const APPVAR& var : kAppVars) {
        if (var.wNumber == pTok->m_wNumber)
            return var.pfn(pTok);
    }
    // An unknown number is not an error: it answers integer 0 and returns success.
    return VarInt(pTok, 0);
}

// Queries whose answer becomes a flag whatever the type of its cell.
bool VarAnswersFlag(WORD w)
{
    // Both ends of each pair are included, and a single query is written as a pair of equal
    // numbers. 0x416D lies in 0x416B to 0x417A and is a flag; 0x417B falls between two pairs and
    // is not.
    static constexpr WORD kRanges[][2] = {
        {0x4008, 0x4018}, {0x401D, 0x401F}, {0x403A, 0x403C}, {0x4062, 0x4062}, {0x4113, 0x4113},
        {0x413E, 0x413E}, {0x4140, 0x4140}, {0x415F, 0x415F}, {0x4165, 0x4165}, {0x416B, 0x417A},
        {0x417C, 0x417C}, {0x4182, 0x4184}, {0x41FE, 0x41FE}, {0x4202, 0x4202}, {0x4204, 0x4204},
    };
    for (const auto& r : kRanges) {
        if (w >= r[0] && w <= r[1])
            return true;
    }
    return false;
}

int VarDefaultElement(WORD w)
{
    // The element used when the caller passes a negative index. A caller can still ask for another
    // one, as variable 0xC045 does with element 5 of the paper-size query, whose default is 3.
    switch (w) {
    case kCmdEnvPaperSizeType: return 3;
    case kCmdEnvBlockProtect:
    case kCmdEnvSelectedText:
    case kCmdEnvCurrentLabel: return 1;
    default: return 0;
    }
}

// The query's arguments: the buffer size for envSelectedText, a copy of the token's cells for
// the others. Null with *pnArgs 0 for none.
TOKENPARAM* VarQueryArgs(const CQMToken* pTok, int* pnArgs)
{
    *pnArgs = 0;
    // The token's own parameters are ignored for this query. The size is two bytes for each
    // selected character plus two for the terminator: 10 characters give 22.
    if (pTok->m_wNumber == kCmdEnvSelectedText) {
        TOKENPARAM* pArgs = EngParamArrayAlloc(1);
        if (pArgs == nullptr)
            return nullptr;
        (void)pArgs[0].SetInteger(LONG(2 * VwGetSelectionLength() + 2), 0);
        *pnArgs = 1;
        return pArgs;
    }
    if (pTok->m_cParams == 0)
        return nullptr;
    // The caller owns the returned array and frees it after the query. If it cannot be allocated,
    // the count stays 0 and the query runs without arguments.
    TOKENPARAM* pArgs = EngParamArrayAlloc(pTok->m_cParams);
    if (pArgs == nullptr)
        return nullptr;
    for (UINT i = 0; i < pTok->m_cParams; ++i)
        (void)pArgs[i].Copy(pTok->Param(i));
    *pnArgs = int(pTok->m_cParams);
    return pArgs;
}

// Stores one element of the answer as the token's result.
void VarStoreElement(CQMToken* pTok, WORD wQuery, TOKENPARAM& cell)
{
    // An unset cell has no value to convert, so it is answered as an empty text before its type is
    // looked at.
    if (!cell.IsSet()) {
        pTok->SetData(kTokResultAnsiText, "");
        return;
    }
    // The cell is retyped in place, which must come before SetResultFromCell reads it.
    if (VarAnswersFlag(wQuery))
        cell.SetTypeLetter(kTpTypeA);
    // These queries give a character code, which is turned into a one-character text: 0x41 becomes
    // "A", and 0 becomes an empty text.
    if (wQuery == 0x4051 || wQuery == 0x4052 || wQuery == 0x405E) {
        const WCHAR16 awChar[2] = {WCHAR16(cell.GetShort()), 0};
        pTok->SetData(kTokResultWideText, awChar);
        return;
    }
    if (wQuery == kCmdEnvBlockProtect) {
        // Only the lowest bit is answered: a value of 3 gives 1, a value of 2 gives 0.
        pTok->SetResult(kTokResultTypeA, cell.GetValue() & 1);
        return;
    }
    pTok->SetResultFromCell(cell);
}

} // namespace

int CmdSetResultFromQuery(CQMToken* pToken, int iIndex)
{
    APPCMDSTATE saved{};
    // The command state is saved around the query and restored at the single exit. A return added
    // in between would skip the restore and leak the cells.
    AppSaveCommandState(&saved);
    const WORD wQuery = pToken->m_wNumber;
    // For this query the token's first parameter chooses the element and the caller's index is
    // overridden. Parameter 2 picks element 2; a missing parameter, a negative one or one above 3
    // picks element 0.
    if (wQuery == kCmdHypertextInfo)
        iIndex = pToken->m_cParams > 0 && pToken->HasParam(0) && pToken->ParamValue(0) >= 0 && pToken->ParamValue(0) <= 3
                     ? int(pToken->ParamValue(0))
                     : 0;
    int nArgs = 0;
    TOKENPARAM* pArgs = VarQueryArgs(pToken, &nArgs);
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(wQuery, pArgs, nArgs, &cCells);
    EngParamArrayFree(pArgs);
    int r = 0;
    // No cells at all for the selected text is a normal answer, an empty text with status 0. For
    // other queries, or when the array exists but is empty, the token gets integer 0 and the
    // caller gets kCmdQueryNoCells.
    if (pCells == nullptr && wQuery == kCmdEnvSelectedText) {
        (void)VarWide(pToken, nullptr);
    } else if (pCells == nullptr || cCells <= 0) {
        pToken->SetResult(kTokResultInteger, 0);
        r = kCmdQueryNoCells;
    } else {
        // Strips the codes inside the cell before an element is chosen, because VarStoreElement
        // reads the same cell afterwards.
        if (wQuery == kCmdEnvSelectedText && cCells > 1 && pCells[1].IsString() && pCells[1].GetPointer() != nullptr) {
            auto* pwz = static_cast<LPWSTR16>(pCells[1].GetPointer());
            (void)Q6wzFix(pwz, 2);
            (void)TpiQmLongStripBuff(pwz, DWORD(wstrlen(pwz)), kTpiStripCodes);
        }
        const int iElement = iIndex < 0 ? VarDefaultElement(wQuery) : iIndex;
        // An index past the end of the answer gives an empty text and still returns 0, so it
        // cannot be told from an empty value by the status.
        if (iElement < cCells)
            VarStoreElement(pToken, wQuery, pCells[iElement]);
        else
            pToken->SetData(kTokResultAnsiText, "");
    }
    // Freed after the element has been stored, since the result is read out of these cells.
    EngParamArrayFree(pCells);
    AppRestoreCommandState(&saved);
    return r;
}

int CmdEvalAppEnvVariable(CQMToken* pToken)
{
    // The number decides the route: those below 0x8000, such as 0x4104, are engine queries
    // answered with their default element, while the rest, such as 0xC000, are looked up in the
    // table.
    if (pToken->m_wNumber < 0x8000)
        return CmdSetResultFromQuery(pToken, -1);
    return VarEvaluate(pToken);
}
