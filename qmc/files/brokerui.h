// brokerui.h: the user interface of the object broker's file dialog, which the broker's
// file-dialog object runs.
#pragma once

#include "platform/maker/ofob/ofobhooks.h"

#include <string>
#include <vector>

// The controls of the file dialog, by which scripts drive it: the folder shown, the list of its
// folders and matching files, the name field, the type box, the check box and the summary option.
// IDOK accepts (a typed name or path, else the list's selection), IDCANCEL cancels.
enum : int {
    kFilDlgFolder = 1088,
    kFilDlgList = 1120,
    kFilDlgType = 1136,
    kFilDlgName = 1152,
    kFilDlgCheck = 1040,
    kFilDlgSummary = 1041,
};

// The dialog's template in the language resource library.
inline constexpr unsigned kDlgFileBroker = 4731;

// The component's own texts live among the shared texts at kFilDlgTextBase plus their number; a
// resource value of the dialog's properties ({number, 0, 160, 0x70000000}) names one of them.
inline constexpr unsigned kFilDlgTextBase = 0xA000;
inline constexpr long kFilDlgResourceKind = 160;
inline constexpr long kFilDlgResourceMark = 0x70000000;
// The texts of the dialog itself, after the type lists the callers name.
inline constexpr unsigned kFilDlgTextOpen = 0x100;          // caption of an open run
inline constexpr unsigned kFilDlgTextSave = 0x101;          // caption of a save run
inline constexpr unsigned kFilDlgTextFolder = 0x102;        // caption of a folder run
inline constexpr unsigned kFilDlgTextNoFile = 0x103;        // "%1" names a file that does not exist
inline constexpr unsigned kFilDlgTextNoFolder = 0x104;      // "%1" names a folder that does not exist

// Bits of the flags word (kOfobDlgFlags) the dialog reads and writes.
inline constexpr long kFilDlgFlagCheck = 0x1;              // show the check box
inline constexpr long kFilDlgFlagMultiple = 0x4;           // an open run may choose several files
inline constexpr long kFilDlgFlagFolderChanged = 0x1000;   // written back: the folder differs from the start
inline constexpr long kFilDlgFlagDefaultExt = 0x8000;      // a saved name without extension gains the default one
// How the dialog was closed (kOfobDlgClosedBy), beside kOfobClosedReadOnly.
inline constexpr long kFilDlgClosedOk = 1;
inline constexpr long kFilDlgClosedCancel = 2;

// The chosen items come back as FILBROKERCHOICE records (platform/maker/ofob/ofobhooks.h); the
// broker's dialog object reaches this routine through its hooks record.
// Shows the dialog the object's properties describe, owned by hWndOwner (the active window when
// null), in the mode dwMode (kOfobRunOpen, kOfobRunSave, kOfobRunFolder). Answers 1 with the
// chosen items in chosen, 0 when it was cancelled, -1 when the dialog could not be made. OK and
// Cancel both write the dialog's state back into the object's properties.
LONG FilRunBrokerDialog(IOfobFileDialog* pDialog, HWND hWndOwner, DWORD dwMode, std::vector<FILBROKERCHOICE>& chosen);
