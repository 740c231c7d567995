// apphooks.h: what the box engine asks of the application floor above it, through a record that
// start-up fills (core/connect.h). An empty slot answers as "nothing there".
#pragma once

#include "platform/win/wintypes.h"

struct BOXAPPHOOKS {
    void (*pfnEndModalState)();               // AppEndModalState: closes a selection bracket
    BOOL (*pfnPreviewOn)();                   // the print preview is on
    // FilCountDocumentStatistics: the nine counts of the current document into a[0..8], each
    // from 0; 0 when counted.
    int (*pfnDocumentStatistics)(DWORD a[9]);
    // The align and distribute sheet (template 7187) for cBoxes boxes: IDOK with the align and
    // distribute flags, or IDCANCEL.
    int (*pfnAlignDistrSheet)(int cBoxes, BOOL fColumns, WORD* pwAlign, WORD* pwDistribute);
    // The warning that aligning changes the boxes' anchors: IDOK (with its do-not-show-again box)
    // or IDCANCEL.
    int (*pfnAlignDistrWarning)(BOOL* pfDontShowAgain);
    // AppErrorSet on the program's error report: records message nCode of class nClass.
    void (*pfnErrorSet)(int nClass, int nCode);
};
extern BOXAPPHOOKS g_boxAppHooks;

// The slots called, or their empty answers.
void BoxEndModalState();
[[nodiscard]] bool BoxPrintPreviewOn();
// Records message nCode of class nClass in the program's error report; nothing without one.
void BoxReportError(int nClass, int nCode);
// The nine document statistics; false when they cannot be counted (no service, or it failed).
[[nodiscard]] bool BoxDocumentStatistics(DWORD a[9]);
