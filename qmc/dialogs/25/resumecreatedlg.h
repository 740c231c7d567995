// resumecreatedlg.h: the question a list command asks when the list it would start is the one in
// effect at the cursor: go on with that list (its numbers carry on) or start a new one.
#pragma once

#include "dialogs/21/qmdialog.h"

inline constexpr UINT kRcdTemplate = 583;
// The two answers are the buttons' own identifiers; Cancel answers IDCANCEL.
enum : int {
    kRcdIdResume = 1011,   // go on with the list in effect
    kRcdIdCreate = 1012,   // start a new list
};

class CResumeCreateDlg : public CQMDialog {
public:
    explicit CResumeCreateDlg(CWnd* pParent = nullptr);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// Asks the question modally, owned by the active window: kRcdIdResume, kRcdIdCreate, or IDCANCEL
// when it was cancelled or could not open. The list commands ask it through the commands' hooks
// (CmdRunResumeCreateDlg).
int DlgRunResumeCreate();
