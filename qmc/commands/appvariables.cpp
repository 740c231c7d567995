// appvariables.cpp: the application variables, one table row each ({number, value function}),
// and the answer of a system-variable query stored as one result of a token.
#include "commands/appvariables.h"

#include "bars/varseams.h"
#include "commands/cmdframe.h"
#include "commands/settingsave.h"
#include "core/appseams.h"
#include "core/appstate.h"
#include "core/dispatch.h"
#include "core/exec.h"
#include "core/exitseams.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "docwnd/seams.h"
#include "docwnd/selection.h"
#include "docwnd/viewstate.h"
#include "graphics/seams.h"
#include "commands/selection.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/paragraphs.h"
#include "engine/tokenparam.h"
#include "engine/varseams.h"
#include "files/seams.h"
#include "files/varseams.h"
#include "format/fmtstate.h"
#include "format/varseams.h"
#include "frame/seams.h"
#include "frame/varseams.h"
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
#include "tables/varseams.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Queries answered by these variables or treated specially by CmdSetResultFromQuery.
enum : WORD {
    kQryPaperSizeType = 0x4028,
    kQryColumnDefine = 0x402C,
    kQryBlockProtect = 0x4062,
    kQryViewMode = 0x4104,
    kQrySelectedText = 0x4119,
    kQryCurrentLabel = 0x412C,
    kQryDocChanged = 0x413E,
    kQryUndeleteCount = 0x414E,
    kQryHypertextInfo = 0x415C,
    kQryStyleName = 0x4162,
    kQryBetweenTableCodes = 0x4165,
    kQryPacketName = 0x4188,
};

// Numbers of variables in this file's own table, kept apart from the query numbers above:
// CmdEvalAppEnvVariable sends numbers below 0x8000 to a query and these to kAppVars.
enum : WORD {
    kVarSelectedTextSize = 0xC036,
    kVarToolbarName = 0xC067,
};

inline constexpr WORD kCmdSelectAll = 0x8138;
inline constexpr WORD kCmdSelectOff = 0x0005;
// The m_dwOrigin value for which SelectedTextSize halves its answer; 0xC06C is halved as well,
// since it runs through the same function on the same token.
inline constexpr DWORD kOriginHalvesTextSize = 3;
// The highest toolbar number that ToolbarName answers, not a limit on the length of a name.
inline constexpr int kToolbarNameMax = 10;
inline constexpr UINT kStyleNameChars = 128;
inline constexpr int kHelpPathBytes = 256;
inline constexpr int kSharedPathBytes = 300;
inline constexpr int kLoginNameBytes = 299;
// What 0xC055 answers while the document window has panes; without panes the answer comes from
// query 0x4104 instead.
inline constexpr WORD kDisplayModeSplit = 5;
// Tested in DOCSTATE::bDocState. The next constant has the same value but belongs to another byte,
// bDisplay, so the two are not interchangeable.
inline constexpr BYTE kDocStateReadOnly = 0x02;
inline constexpr BYTE kDocDisplayHidden = 0x02;
inline constexpr BYTE kGenerateNeeded = 0x04;

// ---- Storing a value ----

int Flag(CQMToken* pTok, LONG l)
{
    // These storing helpers return 0 so that a table row can store its value and return in a
    // single statement. They differ only in the type letter given to the result, which is what the
    // reader of the token sees.
    pTok->SetResult(kTokResultTypeA, l);
    return 0;
}

int Int(CQMToken* pTok, LONG l)
{
    pTok->SetResult(kTokResultInteger, l);
    return 0;
}

int Units(CQMToken* pTok, LONG l)
{
    pTok->SetResult(kTokResultUnits, l);
    return 0;
}

int Ansi(CQMToken* pTok, const std::string& str)
{
    // The text is often a temporary of the calling row, as in TemplateFile and DocFolder, so this
    // relies on the token keeping a copy and not the pointer.
    pTok->SetData(kTokResultAnsiText, str.c_str());
    return 0;
}

int Wide(CQMToken* pTok, LPCWSTR16 pwz)
{
    // A null pointer is stored as an empty wide text, so callers with nothing to say pass nullptr
    // and the result still has the text type.
    static const WCHAR16 kEmpty[1] = {0};
    pTok->SetData(kTokResultWideText, pwz != nullptr ? pwz : kEmpty);
    return 0;
}

// An 8-bit setting as a 16-bit text.
int WideFromAnsi(CQMToken* pTok, const char* psz)
{
    // Room for one 16-bit unit per byte of the setting plus the terminating zero: a setting of 5
    // bytes gets 6 units.
    std::vector<WCHAR16> wide(std::strlen(psz) + 1);
    (void)Q6azTowz(wide.data(), psz);
    return Wide(pTok, wide.data());
}

// The value with the path separator added when it does not end with one; an empty value
// stays empty. The string has the setting's own length, so no value is too long for it.
std::string WithSeparator(std::string str)
{
    // "C:\docs" becomes "C:\docs\", and "C:\docs\" is left alone. The empty test comes first
    // because back() needs a character, and because a lone separator would turn an unset folder
    // into the root.
    if (!str.empty() && !PathIsSep(str.back()))
        str.push_back(kPathSep);
    return str;
}

int Folder(CQMToken* pTok, const char* pszSetting)
{
    return Ansi(pTok, WithSeparator(pszSetting));
}

// A template file setting: a bare file name (no folder separator) goes into the folder.
int TemplateFile(CQMToken* pTok, const char* pszFile, const char* pszFolder)
{
    const std::string strFile = pszFile;
    // An empty setting must be caught here: joined to the folder it would answer the folder itself
    // as if it were a template file. A name that already holds a separator is answered as it
    // stands.
    if (strFile.empty() || strFile.find(kPathSep) != std::string::npos)
        return Ansi(pTok, strFile);
    return Ansi(pTok, PathJoin(pszFolder, strFile));
}

// ---- The current window's document ----

std::string DocPath()
{
    // With no current document window the path is empty, which the variables built on it (0xC025,
    // 0xC038, 0xC062, 0xC063) pass on as an empty text.
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr ? std::string(static_cast<LPCSTR>(pInfo->fileName)) : std::string();
}

// The file behind the document: its own path, or none for a document-management path, whose
// file only its management object can name (and the window keeps none here).
std::string DocFilePath()
{
    const std::string str = DocPath();
    return FmtIsOdmaPath(str.c_str()) ? std::string() : str;
}

int DocFolder(CQMToken* pTok, const std::string& strPath)
{
    // No document, or one whose path DocFilePath withholds, answers an empty folder without going
    // through the path split.
    if (strPath.empty())
        return Ansi(pTok, "");
    return Ansi(pTok, WithSeparator(PathSplit(strPath).strFolder));
}

// ---- Bars ----

bool BarShown(const BARINFO* pBar) { return pBar->awState[0] != 0 && pBar->awState[1] != 0; }

int ToolbarCount()
{
    // Starts from the whole list and takes one off for the property bar when its states 1 and 2
    // are both set, so that it is not counted as a toolbar.
    int n = BarListCount();
    const BARINFO* pProperty = BarTableEntry(kBarPropertyBar);
    if (pProperty != nullptr && pProperty->awState[1] != 0 && pProperty->awState[2] != 0)
        --n;
    return n;
}

int ToolbarName(CQMToken* pTok)
{
    // The toolbar's number, from 1, is the token's first parameter. A missing or unset parameter
    // reads as 0, which falls through to the failure below.
    const LONG n = pTok->m_cParams > 0 && pTok->HasParam(0) ? pTok->ParamValue(0) : 0;
    if (n >= 1 && n <= BarListCount() && n <= kToolbarNameMax) {
        // Counts only the bars that pass the filter below, so n is a position among those and not
        // a table index: if entry 1 of the entries 0, 1 and 2 is filtered out, number 2 names
        // entry 2.
        LONG iSeen = 0;
        for (int i = 0; i < kBarPropertyBar; ++i) {
            const BARINFO* pBar = BarTableEntry(i);
            // A bar takes a number only with state 2 set and state 3 clear; empty table slots are
            // skipped too. Changing this test renumbers the bars after the one affected.
            if (pBar == nullptr || pBar->awState[2] == 0 || pBar->awState[3] != 0)
                continue;
            if (++iSeen == n)
                return Wide(pTok, pBar->szName);
        }
    }
    (void)Wide(pTok, nullptr);
    // The token already holds an empty text here, so a caller that ignores the failure code still
    // finds a text result.
    return kTokFailedReported;
}

// ---- Variables answered through a query ----

int QueryAs(CQMToken* pTok, WORD wQuery, int iIndex)
{
    // CmdSetResultFromQuery takes the query from m_wNumber, so the token poses as the query for
    // the length of the call. Its own number must be put back, since callers go on using the
    // token. The token's parameters travel along as the query's arguments, and an index of -1
    // selects the query's default element.
    const WORD wOwn = pTok->m_wNumber;
    pTok->m_wNumber = wQuery;
    (void)CmdSetResultFromQuery(pTok, iIndex);
    pTok->m_wNumber = wOwn;
    // The query's return code is dropped: a query without cells leaves integer 0 in the token, and
    // the variable still reports success.
    return 0;
}

// envCurrentStyle: query 0x4162 with the parameter 1; the engine's own answer when that gives
// nothing.
int CurrentStyle(CQMToken* pTok)
{
    // When the argument array cannot be made the query is skipped, pCells stays null and the
    // engine's fallback below answers.
    TOKENPARAM* pArgs = EngParamArrayAlloc(1);
    int cCells = 0;
    TOKENPARAM* pCells = nullptr;
    if (pArgs != nullptr) {
        (void)pArgs[0].SetInteger(1, 0);
        pCells = TokRunEnvQuery(kQryStyleName, pArgs, 1, &cCells);
        EngParamArrayFree(pArgs);
    }
    // Only a string cell with a pointer is usable. Any other answer, including cells of another
    // type, falls through to the engine's name.
    if (pCells != nullptr && cCells > 0 && pCells[0].IsString() && pCells[0].GetPointer() != nullptr) {
        (void)Wide(pTok, static_cast<LPCWSTR16>(pCells[0].GetPointer()));
        // Freed only after Wide has stored the text, because the text lies in the cell.
        EngParamArrayFree(pCells);
        return 0;
    }
    // Reached with null or with cells that held no usable string; in the second case the array
    // still has to be released.
    EngParamArrayFree(pCells);
    // Zeroed first, so the name reads as empty if the engine writes nothing into it.
    WCHAR16 awName[kStyleNameChars] = {};
    EngQueryStringParam(awName, kStyleNameChars);
    return Wide(pTok, awName);
}

// envInOutline: the paragraph at the insertion point is an outline paragraph.
LONG InOutline()
{
    // With paired styles present, a zero from EngFindPrevFlaggedEntry settles the answer before
    // the outline options are looked at.
    if (EngPairedStyleCount() != 0 && EngFindPrevFlaggedEntry() == 0)
        return 1;
    // Bit 0x04 must be set in both outline options; one of them alone answers 0.
    const bool fOutline = (EngOutlineOption(0) & 0x04) != 0 && (EngOutlineOption(1) & 0x04) != 0;
    if (!fOutline)
        return 0;
    // The condition covers both tests before the ?: applies: either the line flag 0x10 or a zero
    // from the search answers 1. The search is repeated because the first test above is skipped
    // when there are no paired styles.
    return (EngCursorLineFlags() & 0x10) != 0 || EngFindPrevFlaggedEntry() == 0 ? 1 : 0;
}

int ColumnWidth(CQMToken* pTok)
{
    // Zero columns or column number 0 answers a width of 0. This also keeps the index below from
    // going negative, which would select the default element instead.
    if (g_eng.doc.bColumns == 0 || g_fmt.iColumn == 0)
        return Units(pTok, 0);
    // Each column takes four cells of the answer, and the one wanted is at 4 * column - 2: column
    // 1 reads cell 2, column 2 reads cell 6. An index past the answer's end stores an empty text.
    return QueryAs(pTok, kQryColumnDefine, 4 * int(g_fmt.iColumn) - 2);
}

int PauseKey(CQMToken* pTok)
{
    // The result's type tells the reader what was pressed: a text of one character when the key
    // has one, otherwise the key's number as an integer, and an empty text when there is neither.
    // The character wins when both are set.
    const MACPAUSEKEY key = MacPauseKey();
    if (key.chKey != 0) {
        const WCHAR16 awKey[2] = {key.chKey, 0};
        return Wide(pTok, awKey);
    }
    if (key.wKey != 0)
        return Int(pTok, key.wKey);
    return Wide(pTok, nullptr);
}

int HelpFilesPath(CQMToken* pTok)
{
    char szHelp[kHelpPathBytes] = {};
    if (!SysBuildHelpFilePath("qmmh10%s.hlp", szHelp, sizeof szHelp))
        return Ansi(pTok, "");
    std::string str = szHelp;
    const size_t iSep = str.find_last_of(kPathSep);
    // The cut at iSep + 1 keeps the separator, so the folder ends with one as the other folder
    // variables do. A path without a separator has no folder and answers empty.
    return Ansi(pTok, iSep == std::string::npos ? std::string() : str.substr(0, iSep + 1));
}

int Initials(CQMToken* pTok)
{
    char szName[kLoginNameBytes] = {};
    // A failed lookup returns without storing anything, unlike most variables here, so the token
    // keeps whatever result it had.
    if (!WnetGetLoginAlias(szName, sizeof szName))
        return kTokFailed;
    return Ansi(pTok, szName);
}

LONG Network()
{
    char szName[kLoginNameBytes] = {};
    // Only the success of the lookup counts; the name itself is thrown away.
    return WnetGetLoginAlias(szName, sizeof szName) ? 1 : 0;
}

int ProgramPath(CQMToken* pTok)
{
    char szProgram[1024] = {};
    const DWORD cch = GetModuleFileNameA(nullptr, szProgram, sizeof szProgram);
    // GetModuleFileNameA returns 0 on failure and the buffer size when the path was cut short, so
    // a full buffer is refused rather than answered as a truncated path.
    if (cch == 0 || cch >= sizeof szProgram)
        return Ansi(pTok, "");
    // DocFolder serves here only to cut the file name off and end the folder with a separator.
    return DocFolder(pTok, szProgram);
}

int SharedPath(CQMToken* pTok)
{
    // Zeroed because the call's result is ignored: if nothing is written, the answer is an empty
    // text.
    char szShared[kSharedPathBytes] = {};
    (void)WutlGetSharedPath(szShared, sizeof szShared);
    return Folder(pTok, szShared);
}

int CurrentFolder(CQMToken* pTok)
{
    char szFolder[1024] = {};
    const DWORD cch = GetCurrentDirectoryA(sizeof szFolder, szFolder);
    // GetCurrentDirectoryA returns 0 on failure and the size it needs when the buffer is too
    // small; both answer an empty text.
    if (cch == 0 || cch >= sizeof szFolder)
        return Ansi(pTok, "");
    return Folder(pTok, szFolder);
}

// 0xC06A and 0xC06B: whether the line above (below) the insertion point's line lies outside
// the window. The four values are compared as unsigned 32-bit numbers, so a line taller than
// its position reads as visible above.
LONG LineAboveHidden()
{
    const VIEWSTATE* pView = g_eng.pView;
    if (pView == nullptr)
        return 0;
    const FMTCURSORLINE line = FmtCursorLineExtent();
    // The line above is taken to be as tall as the current one. With the line at 1000, a height of
    // 200 and the view's top at 900, its top would be 800, which is less than 900, so the answer
    // is 1.
    return DWORD(line.y) - DWORD(line.h) < DWORD(pView->lTopPos) ? 1 : 0;
}

LONG LineBelowHidden()
{
    const VIEWSTATE* pView = g_eng.pView;
    if (pView == nullptr)
        return 0;
    const FMTCURSORLINE line = FmtCursorLineExtent();
    // Twice the height reaches the bottom of the next line, again taken to be as tall as the
    // current one. With y 1000, height 200, top 900 and visible height 450, 1400 exceeds 1350 and
    // the answer is 1.
    return DWORD(line.y) + 2 * DWORD(line.h) > DWORD(pView->lTopPos) + DWORD(pView->lVisibleHeight) ? 1 : 0;
}

LONG Subdivisions()
{
    WORD cAcross = 0;
    WORD cDown = 0;
    EngSubdivisionCounts(&cAcross, &cDown);
    // The product of the two counts: 3 across and 2 down answer 6.
    return LONG(cAcross) * LONG(cDown);
}

// Declared ahead of the table because WholeDocumentSize, itself a row of the table, evaluates
// another variable through it.
int EvalVariable(CQMToken* pTok);

// The selection as it was before a whole-document answer, and putting it back: its kind and
// both ends, the insertion point, and what ReselectLastSelection would bring back, so that the
// whole-document selection made for the answer leaves no trace.
struct SAVEDSELECTION {
    // The mark members are handles this record holds until RestoreSelection hands them back, so a
    // saved record has to be restored exactly once. The reselect mark has its own "none" value,
    // different from that of the other two.
    WORD wKind = 0;
    BYTE hAnchor = kEngMarkNone;
    BYTE hInsert = kEngMarkNone;
    WORD wPrevKind = 0;
    BYTE hReselect = kEngSnapNoMark;
};

BYTE CopyMark(BYTE h, BYTE hNone)
{
    // A "none" handle is passed through, as there is no mark to copy. A real one is duplicated, so
    // that the saved mark survives when the commands in between free or move the document's own.
    return h == hNone ? hNone : EngMarkCopy(h);
}

SAVEDSELECTION SaveSelection()
{
    const DOCSTATE& d = g_eng.doc;
    SAVEDSELECTION saved;
    saved.wKind = d.wSelection;
    // The anchor is read only while a selection exists; otherwise it stays "none" and
    // RestoreSelection leaves the document's anchor alone.
    if (saved.wKind != 0)
        saved.hAnchor = CopyMark(d.hSelAnchor, kEngMarkNone);
    saved.hInsert = EngMarkSave();
    saved.wPrevKind = d.wSelPrevKind;
    saved.hReselect = CopyMark(d.hReselect, kEngSnapNoMark);
    return saved;
}

void SendCommand(WORD wNumber)
{
    CQMToken tok(wNumber);
    (void)tok.Send();
}

void ReplaceMark(BYTE* ph, BYTE hNew, BYTE hNone)
{
    // Takes over hNew and frees the mark it replaces. hNone must be the "none" value of that
    // particular field, or a handle that names no mark would be freed.
    if (*ph != hNone)
        EngMarkFree(*ph);
    *ph = hNew;
}

void RestoreSelection(const SAVEDSELECTION& saved)
{
    DOCSTATE& d = g_eng.doc;
    // Written after the select-off command has run, so that what the two commands recorded for
    // reselecting is replaced by the earlier state.
    d.wSelPrevKind = saved.wPrevKind;
    ReplaceMark(&d.hReselect, saved.hReselect, kEngSnapNoMark);
    // With no earlier selection nothing is done here, and the document stays as the select-off
    // command left it.
    if (saved.wKind != 0) {
        ReplaceMark(&d.hSelAnchor, saved.hAnchor, kEngMarkNone);
        // The document gets a copy because saved.hInsert itself is still needed below, where
        // EngMarkReturn goes back to it.
        ReplaceMark(&d.hSavedInsertMark, EngMarkCopy(saved.hInsert), kEngMarkNone);
        d.wSelection = saved.wKind;
    }
    // The cursor's refresh draws the selection's highlight again.
    EngMarkReturn(saved.hInsert);
    EdtRefreshCursor();
}

// 0xC069: the text of the whole document, selected for the query and the selection (its kind
// and both ends) and the insertion point put back.
int WholeDocumentText(CQMToken* pTok)
{
    // Screen refresh is held until the old selection is back, so the whole-document selection is
    // not shown. Every path has to reach the release at the end; an early return in between would
    // leave the hold in place and the saved marks unreturned.
    EdtRefreshHold();
    const SAVEDSELECTION saved = SaveSelection();
    SendCommand(kCmdSelectAll);
    // Has to run while everything is selected, because QueryArgs sizes the text buffer from the
    // current selection's length. The index -1 picks cell 1, the text.
    const int r = QueryAs(pTok, kQrySelectedText, -1);
    SendCommand(kCmdSelectOff);
    RestoreSelection(saved);
    EdtRefreshRelease(TRUE);
    return r;
}

// 0xC06C: the size of the whole document's text, measured over the whole document as 0xC069
// selects it, with the same restoration.
int WholeDocumentSize(CQMToken* pTok)
{
    EdtRefreshHold();
    const SAVEDSELECTION saved = SaveSelection();
    SendCommand(kCmdSelectAll);
    const WORD wOwn = pTok->m_wNumber;
    // The token is evaluated as 0xC036 while everything is selected. The number differs from its
    // own, so the table does not lead back here, and the origin is kept, so the halving still
    // applies.
    pTok->m_wNumber = kVarSelectedTextSize;
    const int r = EvalVariable(pTok);
    pTok->m_wNumber = wOwn;
    SendCommand(kCmdSelectOff);
    RestoreSelection(saved);
    EdtRefreshRelease(TRUE);
    return r;
}

// envSelectedTextSize: the selected text without its codes, in characters; halved for a token
// from the link window, whose callers count the text in bytes of the other half.
int SelectedTextSize(CQMToken* pTok)
{
    TOKENPARAM* pArgs = EngParamArrayAlloc(1);
    // Without memory for the argument the size is reported as 0, not as a failure.
    if (pArgs == nullptr)
        return Int(pTok, 0);
    (void)pArgs[0].SetInteger(LONG(2 * VwGetSelectionLength() + 2), 0);
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(kQrySelectedText, pArgs, 1, &cCells);
    EngParamArrayFree(pArgs);
    LONG lSize = 0;
    // The text is in cell 1, so at least two cells are needed; otherwise the size stays 0.
    if (pCells != nullptr && cCells > 1 && pCells[1].IsString() && pCells[1].GetPointer() != nullptr) {
        auto* pwz = static_cast<LPWSTR16>(pCells[1].GetPointer());
        (void)Q6wzFix(pwz, 2);
        (void)TpiQmWordStripBuff(pwz, 0xFFFF, kTpiStripCodes);
        // Measured after the codes are stripped in place, and before the cells that hold the text
        // are freed.
        lSize = LONG(wwstrlen(pwz));
    }
    EngParamArrayFree(pCells);
    // Integer division rounds down: 7 characters answer 3.
    if (pTok->m_dwOrigin == kOriginHalvesTextSize)
        lSize /= 2;
    return Int(pTok, lSize);
}

// ---- The table ----

using VARFN = int (*)(CQMToken*);
// One variable: its number and the function that stores its value in the token and returns the
// code for the caller.
struct APPVAR {
    WORD wNumber;
    VARFN pfn;
};

using FS = APPFILESETTINGS;
using ES = APPENVSETTINGS;
// Turns a body into a lambda without captures, which converts to VARFN. The preprocessor splits
// arguments at commas, so a comma in a body must stand inside parentheses; braces do not protect
// it. The last semicolon is supplied here.
#define VAR(n, body) {n, [](CQMToken* t) -> int { body; }}

// The table is searched by number from the top, so the rows need no order, but of two rows with
// one number only the first would ever run. The functions read the live settings and state at each
// call; nothing is cached.
const APPVAR kAppVars[] = {
    VAR(0xC000, return Int(t, g_appDisplaySettings.wDefaultView)),
    VAR(0xC001, return Flag(t, VwRevealCodesShown())),
    VAR(0xC002, return WideFromAnsi(t, g_appEnvSettings.szUserName)),
    VAR(0xC003, return WideFromAnsi(t, g_appEnvSettings.szUserInitials)),
    VAR(0xC004, return Int(t, g_appEnvSettings.abUserColor[0])),
    VAR(0xC005, return Int(t, g_appEnvSettings.abUserColor[1])),
    VAR(0xC006, return Int(t, g_appEnvSettings.abUserColor[2])),
    VAR(0xC007, return Flag(t, LONG(g_appEnvSettings.fConfirmCodeDeletion))),
    VAR(0xC008, return Flag(t, LONG(g_appEnvSettings.fConfirmFormulaDeletion))),
    VAR(0xC009, return Int(t, g_appExitSettings.wSaveWorkspace)),
    VAR(0xC00A, return Folder(t, g_appFileSettings.szDocuments)),
    VAR(0xC00B, return Folder(t, g_appFileSettings.szBackupFolder)),
    VAR(0xC00C, return Ansi(t, "qmd")),
    VAR(0xC00D, return Folder(t, g_appFileSettings.szTemplateFolder)),
    VAR(0xC00E, return Folder(t, g_appFileSettings.szAdditionalTemplatesFolder)),
    VAR(0xC00F, return TemplateFile(t, g_appFileSettings.szTemplateFile, g_appFileSettings.szTemplateFolder)),
    VAR(0xC010, return TemplateFile(t, g_appFileSettings.szAdditionalObjectsTemplate,
                                    g_appFileSettings.szAdditionalTemplatesFolder)),
    VAR(0xC011, return Ansi(t, "qmt")),
    VAR(0xC012, return Folder(t, g_appFileSettings.szSpreadsheetFolder)),
    VAR(0xC013, return Folder(t, g_appFileSettings.szSpreadsheetSupplemental)),
    VAR(0xC014, return Folder(t, g_appFileSettings.szDatabaseFolder)),
    VAR(0xC015, return Folder(t, g_appFileSettings.szDatabaseSupplemental)),
    VAR(0xC016, return Folder(t, g_cmdSavedSettings.szPrinterFolder)),
    VAR(0xC017, return Ansi(t, "")),
    VAR(0xC018, return Ansi(t, g_appFileSettings.szLabelFile)),
    VAR(0xC019, return Int(t, g_appFileSettings.wLabelsToDisplay)),
    VAR(0xC01B, return Folder(t, g_appFileSettings.szGraphicsFolder)),
    VAR(0xC01C, return Folder(t, g_appFileSettings.szGraphicsSupplemental)),
    VAR(0xC01D, return Folder(t, g_appFileSettings.szMacroFolder)),
    VAR(0xC01E, return Folder(t, g_appFileSettings.szMacroSupplemental)),
    VAR(0xC01F, return Int(t, MrgAddressBookSelectionCount())),
    VAR(0xC020, return Flag(t, FilTemplateFillCanceled())),
    VAR(0xC021, return Flag(t, LONG(g_appFileSettings.fUpdateQuickList))),
    VAR(0xC022, return Ansi(t, PrnPrinterInfo().strName)),
    VAR(0xC023, return Int(t, 1)),
    VAR(0xC024, return Ansi(t, EngDocTemplateName())),
    VAR(0xC025, return Ansi(t, PathFileName(DocPath()))),
    VAR(0xC026, return Int(t, 9)),
    VAR(0xC027, return Int(t, 0)),
    VAR(0xC028, return Int(t, 0)),
    VAR(0xC029, return Flag(t, EngProcessPendingCodes())),
    VAR(0xC02A, return Flag(t, 1)),
    VAR(0xC02B, return Flag(t, g_eng.doc.wContextKind != 0 ? 1 : 0)),
    VAR(0xC02C, return Flag(t, (MacState() & kMacRecording) != 0 ? 1 : 0)),
    VAR(0xC02D, return Flag(t, (MacState() & kMacPlaying) != 0 ? 1 : 0)),
    VAR(0xC02E, return Flag(t, BarTableEntry(kBarPropertyBar)->awState[0])),
    VAR(0xC02F, for (int i = 0; i < kBarPropertyBar; ++i) if (BarShown(BarTableEntry(i))) return Flag(t, 1);
                return Flag(t, 0)),
    VAR(0xC030, return Flag(t, g_appBarSettings.dwVisible != 0 ? 1 : 0)),
    VAR(0xC031, const DOCWNDINFO* p = FrmCurDocWndInfo(); return Flag(t, p != nullptr ? p->rulerShown : 0)),
    VAR(0xC032, return Int(t, FrmCurrentFeatureBarId())),
    VAR(0xC033, return Flag(t, (g_eng.doc.bDocState & kDocStateReadOnly) != 0 ? 1 : 0)),
    VAR(0xC035, return Units(t, FmtCursorLineExtent().y)),
    VAR(0xC036, return SelectedTextSize(t)),
    VAR(0xC037, return PauseKey(t)),
    VAR(0xC038, return DocFolder(t, DocPath())),
    VAR(0xC039, return Int(t, std::rand() & 0x7FFF)),
    VAR(0xC03A, return ProgramPath(t)),
    VAR(0xC03B, return SharedPath(t)),
    VAR(0xC03C, return CurrentFolder(t)),
    VAR(0xC03D, return QueryAs(t, kQryDocChanged, -1)),
    VAR(0xC03E, return QueryAs(t, kQryBetweenTableCodes, -1)),
    VAR(0xC03F, return Flag(t, (MacState() & kMacPlaying) != 0 ? 1 : 0)),
    VAR(0xC040, return Initials(t)),
    VAR(0xC041, return Flag(t, Network())),
    VAR(0xC042, return Flag(t, LONG(g_appFileSettings.fUseDefaultExtension))),
    VAR(0xC043, return Ansi(t, PrnPrinterInfo().strPort)),
    VAR(0xC044, const DOCWNDINFO* p = FrmCurDocWndInfo(); return Int(t, p != nullptr ? p->documentNumber : 0)),
    VAR(0xC045, return QueryAs(t, kQryPaperSizeType, 5)),
    VAR(0xC046, return QueryAs(t, kQryPacketName, -1)),
    VAR(0xC047, return Flag(t, (EngDocGenerateState() & kGenerateNeeded) != 0 ? 1 : 0)),
    VAR(0xC048, return Flag(t, (GetKeyState(VK_CAPITAL) & 0x0001) != 0 ? 1 : 0)),
    VAR(0xC049, return Int(t, EngQueryEnvValue(kQryUndeleteCount, 0))),
    VAR(0xC04A, return Flag(t, InOutline())),
    VAR(0xC04B, const DOCWNDINFO* p = FrmCurDocWndInfo(); return Int(t, p != nullptr ? p->zoomPercent : 0)),
    VAR(0xC04C, return Flag(t, LONG(g_appEnvSettings.fSummaryOnSave))),
    VAR(0xC04D, return Flag(t, (g_eng.doc.bDisplay & kDocDisplayHidden) != 0 ? 1 : 0)),
    VAR(0xC04E, return Units(t, TblCurrentColumnWidth())),
    VAR(0xC04F, return ColumnWidth(t)),
    VAR(0xC050, return Flag(t, AppGraphicEditMode())),
    VAR(0xC051, return Int(t, AppDocWindowCount())),
    VAR(0xC052, return Int(t, 0)),
    VAR(0xC053, return Int(t, PrnPrinterInfo().lCopies)),
    VAR(0xC054, return Int(t, PrnPrinterInfo().lCopiesBy)),
    VAR(0xC055, if (FrmDocWndHasPanes()) return Int(t, kDisplayModeSplit);
                return QueryAs(t, kQryViewMode, -1)),
    VAR(0xC056, return Flag(t, LONG(g_appPrintSettings.fReformatForPrinter))),
    VAR(0xC057, return Flag(t, g_nAppActivateHypertext)),
    VAR(0xC058, return Flag(t, LONG(g_appEnvSettings.fZadudezevOnSave))),
    VAR(0xC059, return CurrentStyle(t)),
    VAR(0xC05A, LPCWSTR16 pwz = nullptr; BarCurrentKeyboardNames(&pwz, nullptr); return Wide(t, pwz)),
    VAR(0xC05B, LPCWSTR16 pwz = nullptr; BarCurrentKeyboardNames(nullptr, &pwz); return Wide(t, pwz)),
    VAR(0xC05C, return Wide(t, nullptr)),
    VAR(0xC05D, return HelpFilesPath(t)),
    VAR(0xC05E, return Flag(t, LONG(g_appEnvSettings.fZadudezevOnOpen))),
    VAR(0xC05F, return Flag(t, LONG(SgmTreeVisibleSetting()))),
    VAR(0xC060, return Ansi(t, "")),
    VAR(0xC061, return Ansi(t, "")),
    VAR(0xC062, return DocFolder(t, DocFilePath())),
    VAR(0xC063, return Ansi(t, PathFileName(DocFilePath()))),
    VAR(0xC064, return Flag(t, PrnPrinterInfo().fColour)),
    VAR(0xC065, return Flag(t, PrnPrinterInfo().fDuplex)),
    VAR(0xC066, return Int(t, ToolbarCount())),
    VAR(0xC067, return ToolbarName(t)),
    VAR(0xC068, return Int(t, Subdivisions())),
    VAR(0xC069, return WholeDocumentText(t)),
    VAR(0xC06A, return Flag(t, LineAboveHidden())),
    VAR(0xC06B, return Flag(t, LineBelowHidden())),
    VAR(0xC06C, return WholeDocumentSize(t)),
};
#undef VAR

int EvalVariable(CQMToken* pTok)
{
    for (const APPVAR& var : kAppVars) {
        if (var.wNumber == pTok->m_wNumber)
            return var.pfn(pTok);
    }
    // A number without a row, such as 0xC01A, answers integer 0 and reports success.
    return Int(pTok, 0);
}

// Queries whose answer becomes a flag whatever the type of its cell.
bool AnswersFlag(WORD w)
{
    // Pairs of first and last number, both included: 0x4018 answers a flag and 0x4019 does not.
    // The numbers are those of queries, so a variable such as 0xC03D gets its flag through the
    // query 0x413E that QueryAs substitutes.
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

int DefaultElement(WORD w)
{
    // The cell taken when the caller passes a negative index. Both the code stripping in
    // CmdSetResultFromQuery and this choice count on the selected text being in cell 1.
    switch (w) {
    case kQryPaperSizeType: return 3;
    case kQryBlockProtect:
    case kQrySelectedText:
    case kQryCurrentLabel: return 1;
    default: return 0;
    }
}

// The query's arguments: the buffer size for envSelectedText, a copy of the token's cells for
// the others. Null with *pnArgs 0 for none.
TOKENPARAM* QueryArgs(const CQMToken* pTok, int* pnArgs)
{
    *pnArgs = 0;
    // The token's own parameters are ignored for this query. A selection length of 10 asks for 22:
    // two per character, and two more for the end.
    if (pTok->m_wNumber == kQrySelectedText) {
        TOKENPARAM* pArgs = EngParamArrayAlloc(1);
        if (pArgs == nullptr)
            return nullptr;
        (void)pArgs[0].SetInteger(LONG(2 * VwGetSelectionLength() + 2), 0);
        *pnArgs = 1;
        return pArgs;
    }
    if (pTok->m_cParams == 0)
        return nullptr;
    TOKENPARAM* pArgs = EngParamArrayAlloc(pTok->m_cParams);
    // When memory runs out the query still runs, but with no arguments, exactly as for a token
    // without parameters.
    if (pArgs == nullptr)
        return nullptr;
    for (UINT i = 0; i < pTok->m_cParams; ++i)
        (void)pArgs[i].Copy(pTok->Param(i));
    *pnArgs = int(pTok->m_cParams);
    // The caller owns the array and frees it once the query has run.
    return pArgs;
}

// Stores one element of the answer as the token's result.
void StoreElement(CQMToken* pTok, WORD wQuery, TOKENPARAM& cell)
{
    // An unset cell becomes an empty text even for the queries that otherwise answer a flag, so
    // this test has to come before the type is changed.
    if (!cell.IsSet()) {
        pTok->SetData(kTokResultAnsiText, "");
        return;
    }
    if (AnswersFlag(wQuery))
        cell.SetTypeLetter(kTpTypeA);
    // These three queries answer a character code, which is stored as a text of one character: 65
    // becomes "A", and 0 an empty text.
    if (wQuery == 0x4051 || wQuery == 0x4052 || wQuery == 0x405E) {
        const WCHAR16 awChar[2] = {WCHAR16(cell.GetShort()), 0};
        pTok->SetData(kTokResultWideText, awChar);
        return;
    }
    // Only the lowest bit of the value is the answer: 3 gives 1 and 2 gives 0.
    if (wQuery == kQryBlockProtect) {
        pTok->SetResult(kTokResultTypeA, cell.GetValue() & 1);
        return;
    }
    pTok->SetResultFromCell(cell);
}

} // namespace

int CmdSetResultFromQuery(CQMToken* pToken, int iIndex)
{
    APPCMDSTATE saved{};
    // The command state is saved before the query and restored at the single exit below. A return
    // added in between would skip the restore and leak the cells.
    AppSaveCommandState(&saved);
    const WORD wQuery = pToken->m_wNumber;
    // For this query the token's first parameter picks the element, whatever index the caller
    // passed. Values 0 to 3 are used as they are; a missing, negative or larger one reads as 0.
    if (wQuery == kQryHypertextInfo)
        iIndex = pToken->m_cParams > 0 && pToken->HasParam(0) && pToken->ParamValue(0) >= 0 && pToken->ParamValue(0) <= 3
                     ? int(pToken->ParamValue(0))
                     : 0;
    int nArgs = 0;
    TOKENPARAM* pArgs = QueryArgs(pToken, &nArgs);
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(wQuery, pArgs, nArgs, &cCells);
    EngParamArrayFree(pArgs);
    int r = 0;
    // No cells for the selected text counts as an empty text and success. For any other query the
    // token gets integer 0 and the caller is told through kCmdQueryNoCells.
    if (pCells == nullptr && wQuery == kQrySelectedText) {
        (void)Wide(pToken, nullptr);
    } else if (pCells == nullptr || cCells <= 0) {
        pToken->SetResult(kTokResultInteger, 0);
        r = kCmdQueryNoCells;
    } else {
        // The codes are stripped inside the cell itself, before the element is stored, so the
        // token receives the plain text.
        if (wQuery == kQrySelectedText && cCells > 1 && pCells[1].IsString() && pCells[1].GetPointer() != nullptr) {
            auto* pwz = static_cast<LPWSTR16>(pCells[1].GetPointer());
            (void)Q6wzFix(pwz, 2);
            (void)TpiQmLongStripBuff(pwz, DWORD(wwstrlen(pwz)), kTpiStripCodes);
        }
        // An element beyond the answer is not an error: the token gets an empty text and the
        // return code stays 0.
        const int iElement = iIndex < 0 ? DefaultElement(wQuery) : iIndex;
        if (iElement < cCells)
            StoreElement(pToken, wQuery, pCells[iElement]);
        else
            pToken->SetData(kTokResultAnsiText, "");
    }
    EngParamArrayFree(pCells);
    AppRestoreCommandState(&saved);
    return r;
}

int CmdEvalAppEnvVariable(CQMToken* pToken)
{
    // The split is by number alone: 0x413E runs as a query with its default element, while 0xC03D
    // goes to the table, whose row may in turn run a query. Only the direct path can return
    // kCmdQueryNoCells, as QueryAs drops it.
    if (pToken->m_wNumber < 0x8000)
        return CmdSetResultFromQuery(pToken, -1);
    return EvalVariable(pToken);
}
