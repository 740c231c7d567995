// groupmisc.cpp: the rows of groups 0xD5-0xE2 that the interpreter applies itself: the
// generate-needed codes, notes, styles, boxes, alignment codes, the web and SGML codes and the
// formatter's markers; and the small readers the rows share.
#include "format/interp/internal.h"

#include "engine/enghooks.h"
#include "format/editnotes.h"
#include "format/interp/alignlayout.h"
#include "engine/groupseams.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/breaks/breakutil.h"
#include "format/interp/boxcode.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/groupseams.h"
#include "format/handlers/structstate.h"
#include "format/interp/codeview.h"
#include "format/interp/interp.h"
#include "format/interp/savedarea.h"
#include "format/interp/services.h"
#include "format/state/restore.h"
#include "platform/maker/wds/wds.h"

namespace {

constexpr BYTE kMiscStyleGroup = 0xDD;
constexpr BYTE kMiscNoteSavedArea = 5;        // a note after a style keeps the hypertext byte
constexpr BYTE kMiscStepKeepsMarkers = 0x44;  // second step byte: the markers stay
constexpr WORD kMiscMarkMarker = 0x01E2;
constexpr BYTE kMiscRedrawLine = 0x80;
constexpr BYTE kMiscWebFormOpen = 0x01;
constexpr BYTE kMiscWebMarker = 0x02;

// The reformat marker with the mark set: the lines back to the mark 0x01E2 are redrawn.
void MiscRedrawBackToMark()
{
    const BYTE h = EngMarkSave();
    for (;;) {
        const WORD w = FmtCodeRetreat();
        if (w == 0 || w == 0xFFFF)
            break;
        if (w == kMiscMarkMarker) {
            (void)EdtNoteChangedRange();
            break;
        }
    }
    EngMarkReturn(h);
}

} // namespace

bool GrpSgmlDocument()
{
    return EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) != FALSE;
}

void GrpRedecode(GROUPCALL& c)
{
    if (!FmtDecodeAfter(c.pView))
        return;
    c.pFlags = c.pView->pFlags;
    c.pData = c.pView->pData;
    c.cbData = c.pView->cbData;
    c.cbSaved = c.pView->cbSaved;
    c.pSaved = c.cbSaved != 0 ? c.pData + c.cbData : nullptr;
}

WORD GrpDataWord(const GROUPCALL& c, UINT at)
{
    return at + 2 <= c.cbData ? WdsGetU16(c.pData + at) : 0;
}

BYTE GrpDataByte(const GROUPCALL& c, UINT at)
{
    return at < c.cbData ? c.pData[at] : 0;
}

WORD GrpFirstPacketId(const GROUPCALL& c)
{
    // The id list stands between the flags byte and the data: count byte, then 16-bit ids.
    if ((c.pFlags[0] & kVarFlagHasIds) == 0 || c.pFlags[1] == 0 || c.pData < c.pFlags + 4)
        return 0;
    return WdsGetU16(c.pFlags + 2);
}

int GrpGenerateNeeded(GROUPCALL& /*c*/)
{
    g_fmt.grp.bGenerateNeeded |= 0x01;
    return ActMove;
}

int GrpNote(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    const bool bFirst = c.bSubgroup == 0x01;
    const bool bAfterStyle = BYTE(FmtCodeBeforeSkips()) == kMiscStyleGroup;
    GrpRedecode(c);
    if (c.replay == 0 && f.fBracketPass == 0 && !bAfterStyle) {
        // A note that no style introduces becomes its plain form (0x10, 0x11) and is read again.
        c.pView->pCode[kVarOffSubgroup] = bFirst ? 0x10 : 0x11;
        return ActInterpretNext;
    }
    f.settings.bNoteState &= BYTE(~(bFirst ? 0x08 : 0x04));
    if (!bFirst && bAfterStyle && (f.bViewFlags & 0x01) != 0 && c.replay == 0) {
        const UINT cb = FmtSetSavedAreaLength(kMiscNoteSavedArea, &c.pFlags, &c.pData);
        if (cb >= kMiscNoteSavedArea)
            c.pData[c.cbData + kMiscNoteSavedArea - 1] = f.settings.bHypertext;
    }
    return ActMove;
}

int GrpAlignment(GROUPCALL& c)
{
    return FmtLayoutAlignmentCode(c.replay, c.pFlags, c.bSubgroup, c.pData);
}

int GrpStyleOff(GROUPCALL& c)
{
    return EngCallHook(g_engHooks.pfnApplyStyleOff, 0, c.pData);
}

int GrpStyleRun(GROUPCALL& c)
{
    // The open style code is the second place the style end looks for the codes recorded after
    // the style's opening code; a code the engine takes out leaves no open run.
    g_fmtStruct.dwStyleRunStart = EngTextCursorOffset();
    const int iAction = EngApplyStyleCode(c.replay, c.pFlags, c.pData);
    if (iAction == ActDelete || iAction == ActDeleteNested)
        g_fmtStruct.dwStyleRunStart = 0;
    return iAction;
}

int GrpBox(GROUPCALL& c)
{
    if (c.bSubgroup == 0x03)
        return FmtBoxCode(c.replay, c.pData, 3);
    if (c.bSubgroup == 0x00)
        g_fmt.grp.bRedraw |= kMiscRedrawLine;
    return FmtApplyBoxCode(c.replay, c.pData, c.bSubgroup);
}

int GrpWebCode(GROUPCALL& c)
{
    BYTE& b = g_fmt.grp.bWebByte;
    switch (c.bSubgroup) {
    case 0x00: {
        if ((b & kMiscWebFormOpen) != 0)
            return ActDelete;
        // The byte after the packet count: the first id's low byte, or the first data byte.
        const BYTE bTest = (c.pFlags[0] & kVarFlagHasIds) != 0 ? c.pFlags[2] : GrpDataByte(c, 0);
        const int iAction = EngCallHook(g_engHooks.pfnBoxTextByteTest, 0, bTest);
        if (iAction != 0)
            return iAction;
        b |= kMiscWebFormOpen;
        return ActMove;
    }
    case 0x01:
        b &= BYTE(~kMiscWebFormOpen);
        return ActMove;
    case 0x2E:
        if ((b & kMiscWebMarker) != 0)
            return ActDelete;
        b |= kMiscWebMarker;
        return ActMove;
    default:
        b &= BYTE(~kMiscWebMarker);
        return ActMove;
    }
}

int GrpSgmlElement(GROUPCALL& c)
{
    if (GrpSgmlDocument())
        return EngCallHook(g_engHooks.pfnSgmlApplyGroupE1, 0, c.replay, c.pFlags, c.pData, c.bSubgroup);
    if (c.bSubgroup == 0x20)
        return FmtSgmlElementCode(c.replay, c.pFlags, c.pData);
    return FmtSgmlElementEndCode(c.replay, c.pFlags, c.pData);
}

int GrpSgmlOnly(GROUPCALL& c)
{
    return GrpSgmlDocument() ? EngCallHook(g_engHooks.pfnSgmlApplyGroupE1, 0, c.replay, c.pFlags, c.pData, c.bSubgroup)
                             : ActMove;
}

int GrpSgmlHandler(GROUPCALL& c)
{
    return EngCallHook(g_engHooks.pfnSgmlApplyGroupE1, 0, c.replay, c.pFlags, c.pData, c.bSubgroup);
}

int GrpClearSgmlBit(GROUPCALL& /*c*/)
{
    g_fmt.bSgmlState &= BYTE(~0x02);
    return ActMove;
}

int GrpPageEvent(GROUPCALL& c)
{
    return FmtApplyPageEvent(c.replay, c.pData, c.cbData);
}

int GrpMarkMarker(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    if (c.replay == 0 && (f.bStepByte2 & kMiscStepKeepsMarkers) == 0) {
        f.settings.bPageState &= BYTE(~kFmtPageStateMark);
        return ActDelete;
    }
    f.settings.bPageState |= kFmtPageStateMark;
    return ActMove;
}

int GrpReformatMarker(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    if (f.interpDepth > 1 || (f.bStepByte2 & kMiscStepKeepsMarkers) != 0 || c.replay != 0) {
        f.settings.bPageState &= BYTE(~kFmtPageStateMark);
        return ActMove;
    }
    if ((f.settings.bPageState & kFmtPageStateMark) != 0)
        MiscRedrawBackToMark();
    return ActDelete;
}

int GrpDropCapClose(GROUPCALL& c)
{
    if (c.replay == 0)
        return ActDelete;
    g_fmt.fmtMode &= WORD(~kFmtModeDropCapEnd);
    g_fmt.bDropCapState &= BYTE(~0x40);
    return ActMove;
}

int GrpSgmlPositionMarker(GROUPCALL& /*c*/)
{
    FMTSTATE& f = g_fmt;
    const bool bPending = (f.fmtMode & kFmtModeSgmlPending) != 0;
    f.fmtMode &= WORD(~kFmtModeSgmlPending);
    return bPending ? ActMove : ActDelete;
}

int GrpSoftHyphenState(GROUPCALL& c)
{
    if (c.cbData >= 1)
        FmtRestoreSoftHyphenState(c.pData);
    return ActMove;
}

int GrpViewMarker(GROUPCALL& /*c*/)
{
    FMTSTATE& f = g_fmt;
    if (g_eng.doc.wContextKind == 0 && (f.bViewFlags & 0x08) != 0)
        f.bViewFlags |= 0x04;
    return ActDelete;
}
