// watchedfiles.cpp: the files the engine watches for changes made outside it.
#include "engine/watchedfiles.h"

#include "engine/changenotice.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/docselect.h"
#include "engine/docload.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/seams.h"
#include "engine/settingcodes.h"
#include "engine/stylepackets.h"
#include "engine/styletemplates.h"
#include "engine/refreshstyles.h"
#include "engine/textrepair.h"
#include "engine/textstore.h"
#include "platform/maker/wio/wiofind.h"
#include "tools/proofhold.h"

#include <algorithm>

ENGWATCHEDFILE g_engWatched[kEngWatchedFiles]{};

int FilWatchedTimesChanged(FILETIME* pftStored1, FILETIME* pftStored2)
{
    FILETIME* apftStored[kEngWatchedFiles] = {pftStored1, pftStored2};
    int nChanged = 0;
    for (int i = 0; i < kEngWatchedFiles; ++i) {
        const ENGWATCHEDFILE& w = g_engWatched[i];
        if (w.pName == nullptr)
            continue;
        if (w.fChanged)
            nChanged = 1;
        FILETIME ft{};
        if (WioFindFirst(w.pName, &ft) != 0)
            continue;
        FILETIME& stored = *apftStored[i];
        if (ft.dwLowDateTime != stored.dwLowDateTime || ft.dwHighDateTime != stored.dwHighDateTime) {
            stored = ft;
            nChanged = 1;
        }
    }
    return nChanged;
}

FILETIME g_engWatchedTimes[kEngWatchedFiles]{};

int FilWatchedRefresh(int nMode)
{
    if (FilWatchedTimesChanged(&g_engWatchedTimes[0], &g_engWatchedTimes[1]) == 0)
        return 0;
    EngCallHook(g_engHooks.pfnReloadWatchedData, nMode);
    for (ENGWATCHEDFILE& w : g_engWatched)
        w.fChanged = 0;
    return 1;
}

int EngRefreshFilesAndStyles(int fForce, int nMode)
{
    EngNestPush(PrfHoldRecord(), kPrfHoldEngine);
    const BYTE bFmtState = g_eng.bFmtState;
    int nChanged = 0;
    if (g_eng.hDocCurrent != nullptr && g_eng.doc.wContextKind == 0)
        nChanged = FilWatchedRefresh(nMode);
    const bool fStyles = g_eng.hDocCurrent != nullptr && (g_eng.doc.dwOpenFlags & kEngOpenNoStyleRefresh) == 0;
    if ((fForce != 0 || nChanged != 0) && fStyles)
        EngRefreshStyles();
    g_eng.bFmtState = bFmtState;
    EngNestPop(PrfHoldRecord(), kPrfHoldEngine);
    return nChanged;
}

namespace {

// The formatting groups whose codes a template's text starts with: page (0xD0, 0xD1), line and
// margin (0xD2), paragraph and column (0xD3), language and numbers (0xD4).
constexpr BYTE kTemplateSettingFirst = 0xD0;
constexpr BYTE kTemplateSettingLast = 0xD4;

// The loaded text's codes checked from the top: one that cannot be read by its stated size is
// taken out (with a notice) before the formatter meets it. The cursor keeps its offset, as far
// as the text still reaches.
void RemoveDamagedCodes()
{
    const DWORD dwAt = EngTextCursorOffset();
    EngTextMoveBackLong(LONG(dwAt));
    (void)EngRemoveDamagedCodes();
    (void)EngTextMoveForwardLong(LONG(std::min(dwAt, EngTextLength())));
}

}  // namespace

DWORD EngTemplateSettingCodesEnd()
{
    return EngSettingCodesEnd(kTemplateSettingFirst, kTemplateSettingLast, EngTextLength());
}

void EngPassTemplateSettingCodes()
{
    EngTextMoveRawTo(EngTemplateSettingCodesEnd());
}

DWORD EngTemplateSettingCodesSize(const BYTE* pText, size_t cbText)
{
    size_t cb = 0;
    while (cb < cbText && pText[cb] >= kTemplateSettingFirst && pText[cb] <= kTemplateSettingLast) {
        const UINT cbCode = EngRawCodeSize(pText + cb, cbText - cb);
        if (cbCode == 0)
            break;   // damaged, or cut off by the end of what was read: the run ends before it
        cb += cbCode;
    }
    return DWORD(cb);
}

int EngFinishDocumentOpen(WFILE* pFile, DWORD dwFlags, const CHARMAP* pMap)
{
    if (g_eng.hDocCurrent == nullptr)
        return kEngNoticeNotCurrent;
    g_eng.doc.dwOpenFlags = dwFlags;
    const bool fBlank = EngTextLength() == 0;
    int nError = 0;
    if ((dwFlags & kEngOpenConvert) != 0)
        nError = EngCallHook(g_engHooks.pfnConvertLoad, 3, pFile, dwFlags, pMap);
    else if ((dwFlags & kEngOpenPlainText) != 0)
        nError = EngCallHook(g_engHooks.pfnPlainTextLoad, 3, pFile, dwFlags, pMap);
    else {
        // The caller has loaded the prefix; the file's text goes in at the cursor: the whole
        // text of a blank document, or an insertion into the text already there. A template's
        // text (the initial codes a new default template takes from the regional settings,
        // and whatever the template's author wrote) starts every document made from it.
        nError = EngLoadDocumentText(pFile);
    }
    if (nError != 0)
        return nError;
    RemoveDamagedCodes();
    // A document opened at its top (a new one from its template, a file opened or converted into
    // a blank document) starts with its initial codes in force: a new one takes its template's
    // (the template's initial-codes style, when the load did not bring it). The cursor then goes
    // after the setting codes its text starts with (a document of an older make keeps its first
    // settings there), so that what the user types first takes them, never stands before them.
    if ((dwFlags & kEngLoadFromTemplate) != 0 || EngTextCursorOffset() == 0) {
        if ((dwFlags & kEngLoadFromTemplate) != 0 && EngSystemStyleId(kPfxInitialCodesStyle) == 0)
            (void)PfxStyleFromTemplatesByNumber(kPfxInitialCodesStyle, 1);
        if (fBlank) {
            // A blank document's text starts again on its first page, its first line laid out
            // from its top's settings (the page and the line its creation made had none).
            EngTextMoveRawTo(0);
            EngCallHook(g_engHooks.pfnStartTextAgain);
        } else if (EngTextCursorOffset() == 0) {
            EngCallHook(g_engHooks.pfnResetTopSettings);
        }
        EngPassTemplateSettingCodes();
    }
    // The whole text is formatted again: the dirty range runs from the top to the end.
    g_eng.doc.dwDirtyStart = EngTextLength();
    g_eng.doc.dwDirtyExtent = EngTextLength();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    if ((dwFlags & kEngOpenNoWatchCheck) == 0)
        (void)EngRefreshFilesAndStyles(/*fForce=*/0, /*nMode=*/0);
    if (g_engHooks.pfnDocumentLoaded != nullptr)
        g_engHooks.pfnDocumentLoaded();
    // The formulas of the loaded tables live in their cell codes: the records the formula
    // engine works from are made from them before anything asks for a cell's formula.
    if (g_engHooks.pfnIndexLoadedTables != nullptr)
        g_engHooks.pfnIndexLoadedTables();
    // The display hears of the new text through the change notice: the whole text changed.
    if ((dwFlags & kEngOpenNoDisplay) == 0) {
        EngNoteChange(kEngChangeText | kEngChangeCodes, 0, EngTextLength());
        EngRunChangeNotice();
    }
    return 0;
}
