// highlight.cpp: highlighting: the highlight codes' commands, the highlighter mode of a document
// window, and whether highlight codes are shown and printed.
#include "commands/highlight.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/cmdframe.h"
#include "commands/selection.h"
#include "commands/settingsave.h"
#include "core/envsettings.h"
#include "core/token.h"
#include "docwnd/comments.h"
#include "docwnd/cursors.h"
#include "docwnd/quickformat.h"
#include "engine/insertion.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/fonts/linereformat.h"
#include "format/markgoto.h"
#include "display/driver/update.h"
#include "frame/docwndinfo.h"
#include "display/dspstate.h"

#include <cstring>

namespace {

constexpr BYTE kHlCodeOn = 0xFB;
constexpr BYTE kHlCodeOff = 0xFC;
constexpr size_t kHlColorBytes = 4;       // red, green, blue, shade
constexpr LONG kHlEndCommandMode = 5;
constexpr int kHlCursorNormal = 1;
constexpr int kHlCursorHighlighter = 21;

struct HLCOLOR {
    BYTE ab[kHlColorBytes];
};

// The highlighter's colour as the codes carry it.
HLCOLOR HlColor()
{
    const APPHIGHLIGHT& h = g_appHighlight;
    return HLCOLOR{{h.abColor[0], h.abColor[1], h.abColor[2], h.bShade}};
}

// Whether the cursor lies in highlighting (of that colour, when one is given).
bool HlHighlightedHere(const HLCOLOR* pColor)
{
    const DOCSTATE& d = g_eng.doc;
    if (d.highlightOn == 0)
        return false;
    return pColor == nullptr || std::memcmp(d.highlightOpenColor, pColor->ab, kHlColorBytes) == 0;
}

// Whether the text at one end of the selection (at marker hMark) is highlighted in the colour:
// read past the highlight codes and the codes that may be stepped over standing at that end, on
// the selection's side (after the start, before the end). A word selection from the keyboard
// starts before the on code the toggle put at the words' start and ends after its off code;
// read at the marker itself, the words counted as plain and the toggle highlighted them again.
// With fMoveMark the marker moves past those codes too: the removal then closes the
// highlighting where the words start and opens it again where they end (from outside the codes
// it found none in force and wrote nothing).
bool HlSelectionEndHighlighted(BYTE hMark, bool fStart, const HLCOLOR& color, bool fMoveMark)
{
    EngMarkGoto(hMark);
    const auto passes = [](WORD w) {
        const BYTE b = BYTE(w & 0xFF);
        return w != 0 && (b == kHlCodeOn || b == kHlCodeOff || EngIsSkipCode(w) != 0);
    };
    if (fStart) {
        while (passes(EngCodePeek()) && FmtCodeAdvance() != 0) {
        }
    } else {
        while (passes(EngCodePeekBack()) && FmtCodeRetreat() != 0) {
        }
    }
    if (fMoveMark)
        EngMarkUpdate(hMark);
    return HlHighlightedHere(&color);
}

DOCWNDFLAGS* HlWindowFlags()
{
    DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    return pInfo != nullptr ? pInfo->flags : nullptr;
}

void HlQuickFormatOff()
{
    if (VwQuickFormatMode() != 0)
        (void)TokSendIntegers(kCmdQuickFormat, {0});
}

void HlInsertCode(BYTE bCode, HLCOLOR color)
{
    (void)EngInsertCode(bCode, 0, 0, color.ab, nullptr, nullptr);
}

// Ends the selection after a code went over it and shows the change: the insertion point back
// at its marker, the cursor refreshed, the changed lines marked, the line reformatted and drawn.
void HlFinishOverSelection()
{
    CQMToken end(kCmdSelectOff);
    if (end.SetParamCount(1) != 0)
        (void)end.SetParamInteger(0, kHlEndCommandMode);
    CmdEndCommand(&end);
    FmtGotoSavedMark();
    EdtRefreshCursor();
    EdtRequestLineRedraw();
    FmtReformatCurrentLine();
    DspUpdateDisplay();
}

// Deletes the on code nearest before the cursor, walking back to the top at most, and shows the
// change from the line's start. The cursor ends at the saved insertion marker.
void HlDeleteOnCodeBefore()
{
    const BYTE hMark = EngMarkSave();
    while (FmtCodeRetreat() != 0) {
        if ((EngCodePeek() & 0xFF) == kHlCodeOn) {
            (void)EngDeleteCode();
            break;
        }
    }
    EngMarkReturn(hMark);
    FmtGotoSavedMark();
    FmtReformatCurrentLine();
    DspUpdateDisplay();
}

// The highlighter is switched off where the insertion point is highlighted: the formatter is
// refreshed at the nearest highlight code around it (forward to an off code, else back to an on
// code, passing only codes that may be stepped over), and the cursor comes back.
void HlRefreshAtNearestCode()
{
    const BYTE hMark = EngMarkSave();
    bool fFound = false;
    for (WORD w = EngCodePeek(); w != 0; w = EngCodePeek()) {
        if ((w & 0xFF) == kHlCodeOff) {
            fFound = true;
            break;
        }
        if (EngIsSkipCode(w) == 0 || FmtCodeAdvance() == 0)
            break;
    }
    if (!fFound) {
        EngMarkGoto(hMark);
        for (WORD w = EngCodePeekBack(); w != 0; w = EngCodePeekBack()) {
            if (FmtCodeRetreat() == 0)
                break;
            if ((w & 0xFF) == kHlCodeOn) {
                fFound = true;
                break;
            }
            if (EngIsSkipCode(w) == 0)
                break;
        }
    }
    if (fFound)
        (void)FmtRefreshAtCursor(0);
    EngMarkReturn(hMark);
}

void HlRemoveOverSelection()
{
    HLCOLOR color = HlColor();
    color.ab[0] = BYTE(color.ab[0] + 1);
    HlInsertCode(kHlCodeOff, color);
    HlFinishOverSelection();
}

}  // namespace

int EdtHighlightHidden()
{
    if (g_dsp.fHideHighlight != 0)
        return 1;
    // FIXME: the document window's own setting hides them as well once the window record
    // carries it.
    return CmdAppCurDocWndInfo() == nullptr ? 1 : 0;
}

int EdtHighlightIsPrinted()
{
    if (VwInWebDocument())
        return 1;
    const DOCWNDFLAGS* pFlags = HlWindowFlags();
    if (CmdAppCurDocWndInfo() == nullptr)
        return 1;
    return pFlags != nullptr && pFlags->printHighlight != 0 ? 1 : 0;
}

BOOL EdtHighlightValueOption()
{
    return g_eng.doc.highlightOn != 0 ? TRUE : FALSE;
}

DWORD EdtHighlightCurrentValue()
{
    if (g_eng.doc.highlightOn == 0)
        return 0;
    const BYTE* p = g_eng.doc.highlightOpenColor;
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

void EdtHighlightAfterMouseSelect()
{
    const DOCWNDFLAGS* pFlags = HlWindowFlags();
    if (pFlags == nullptr || pFlags->highlighterMode == 0 || g_eng.doc.wSelection == 0)
        return;
    CQMToken toggle(kCmdHighlightToggle);
    (void)toggle.Send();
}

int HighlightToggle(CQMToken* /*pToken*/)
{
    const HLCOLOR color = HlColor();
    if (g_eng.doc.wSelection != 0) {
        // Both ends already in highlighting of this colour: the toggle takes it away.
        const BYTE hStart = EdtGetSelectionStartMark();
        const BYTE hEnd = EdtGetSelectionEndMark();
        const bool fBoth = HlSelectionEndHighlighted(hStart, true, color, false) &&
                           HlSelectionEndHighlighted(hEnd, false, color, false);
        if (fBoth) {
            (void)HlSelectionEndHighlighted(hStart, true, color, true);
            (void)HlSelectionEndHighlighted(hEnd, false, color, true);
        }
        FmtGotoSavedMark();
        if (fBoth) {
            HlRemoveOverSelection();
            return 0;
        }
        HlQuickFormatOff();
        HlInsertCode(kHlCodeOn, color);
        HlFinishOverSelection();
        return 0;
    }
    DOCWNDFLAGS* pFlags = HlWindowFlags();
    if (pFlags == nullptr)
        return -96;
    if (pFlags->highlighterMode != 0) {
        pFlags->highlighterMode = 0;
        (void)VwSetMouseCursor(kHlCursorNormal);
        if (HlHighlightedHere(nullptr))
            HlRefreshAtNearestCode();
        return 0;
    }
    FmtGotoSavedMark();
    if (HlHighlightedHere(nullptr)) {
        HlDeleteOnCodeBefore();
        return 0;
    }
    HlQuickFormatOff();
    HlInsertCode(kHlCodeOn, color);
    (void)FmtRefreshAtCursor(0);
    pFlags->highlighterMode = 1;
    (void)VwSetMouseCursor(kHlCursorHighlighter);
    return 0;
}

int HighlightPrint(CQMToken* /*pToken*/)
{
    DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    if (pInfo == nullptr || pInfo->flags == nullptr)
        return -96;
    pInfo->flags->printHighlight = pInfo->flags->printHighlight != 0 ? 0 : 1;
    (void)CmdAppRepaintPanes(pInfo->frameWnd, 1);
    return 0;
}

int HighlightRemove(CQMToken* /*pToken*/)
{
    if (g_eng.doc.wSelection != 0) {
        HlRemoveOverSelection();
        return 0;
    }
    FmtGotoSavedMark();
    if (HlHighlightedHere(nullptr))
        HlDeleteOnCodeBefore();
    return 0;
}

int HighlightColor(CQMToken* pToken)
{
    HLCOLOR color = HlColor();
    for (UINT i = 0; i < kHlColorBytes; ++i) {
        if (!pToken->HasParam(i))
            continue;
        const LONG l = pToken->ParamValue(i);
        if (l < 0 || l > 255)
            return -95;
        color.ab[i] = BYTE(l);
    }
    APPHIGHLIGHT& h = g_appHighlight;
    std::memcpy(h.abColor, color.ab, 3);
    h.bShade = color.ab[3];
    g_cmdSettingFlags.fHighlight = 1;
    (void)CmdSaveHighlightSettings();
    return 0;
}
