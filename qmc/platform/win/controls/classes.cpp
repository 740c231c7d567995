// classes.cpp: the table of standard control classes the window system registers.
#include "platform/win/commctrl.h"
#include "platform/win/controls/internal.h"

#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"

const CTLCLASSDEF* CtlSystemClasses()
{
    // Controls paint their whole client area, so none needs a class brush. Buttons, list
    // boxes and edits take double clicks (BN_DOUBLECLICKED, LBN_DBLCLK, word selection).
    static const CTLCLASSDEF s_defs[] = {
        {"BUTTON", CtlButtonProc, CS_DBLCLKS, kCtlWndExtra, IDC_ARROW, 0},
        {"STATIC", CtlStaticProc, CS_DBLCLKS, kCtlWndExtra, IDC_ARROW, 0},
        {"EDIT", CtlEditProc, CS_DBLCLKS, kCtlWndExtra, IDC_IBEAM, 0},
        {"LISTBOX", CtlListBoxProc, CS_DBLCLKS, kCtlWndExtra, IDC_ARROW, 0},
        {"COMBOBOX", CtlComboBoxProc, CS_DBLCLKS, kCtlWndExtra, IDC_ARROW, 0},
        {"SCROLLBAR", CtlScrollBarProc, CS_DBLCLKS, kCtlWndExtra, IDC_ARROW, 0},
        {PROGRESS_CLASSA, CtlProgressProc, 0, kCtlWndExtra, IDC_ARROW, 0},
        {nullptr, nullptr, 0, 0, nullptr, 0},
    };
    return s_defs;
}
