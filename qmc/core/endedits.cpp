// endedits.cpp: ending every open graphics and attribute edit.
#include "core/endedits.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "core/errreport.h"
#include "core/token.h"
#include "docwnd/winroutines.h"
#include "engine/engstate.h"
#include "graphics/gfxseams.h"
#include "objects/inplaceseams.h"

namespace {

// The end commands' parameter: Cancel. Ending an edit that the user did not finish writes
// nothing into the document.
constexpr LONG kEndCancel = 0;

// The three border edits share one engine pointer, so the kind byte alone tells which end command
// fits.
WORD BorderEndCommand(BYTE bKind)
{
    switch (bKind) {
    case kBdEditStyle: return kCmdBorderStyleEnd;
    case kBdEditTable: return kCmdTableBorderEditEnd;
    default: return kCmdTextBorderEnd;
    }
}

}  // namespace

int GfxEndOpenEdits(BOOL fReport)
{
    if (g_gfxShapeDraw.fActive)
        GfxEndShapeDrawMode();
    // Each edit is tested on its own rather than as alternatives, because several can be open at
    // once and each needs its own end command.
    if (g_eng.pLineSegEdit != nullptr)
        (void)TokSendIntegers(kCmdLineSegmentEnd, {kEndCancel});
    if (g_eng.pLineStyleEdit != nullptr)
        (void)TokSendIntegers(kCmdLineStyleEnd, {kEndCancel});
    if (g_eng.pFillEdit != nullptr)
        (void)TokSendIntegers(kCmdFillStyleEnd, {kEndCancel});
    if (g_eng.pBorderEdit != nullptr)
        (void)TokSendIntegers(BorderEndCommand(g_eng.bBorderEditKind), {kEndCancel});
    if (AppGraphicEditMode() == kGfxEditLine)
        (void)TokSendIntegers(kCmdGraphicsLineEnd, {kEndCancel});
    // This test comes after the attribute edits, so an answer of 0 still means that those have
    // ended; only the box and the tool window stay as they were.
    if (BoxCurrentInstance() != nullptr) {
        if (ObjInPlaceItemRefusesClose()) {
            if (fReport && g_pAppErrorReport != nullptr)
                (void)AppErrorSet(g_pAppErrorReport, kGfxEndEditsErrClass, kGfxEndEditsErrCode, 0);
            // The refusal is answered even when nothing was recorded, so the caller must look at
            // the result and not at the error report.
            return 0;
        }
        GfxEndBoxEditing();
    }
    CmdCloseGraphicsToolWindow();
    return 1;
}
