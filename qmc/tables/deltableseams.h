// deltableseams.h: the delete-table dialog as the delete key runs it, until the table dialogs
// land.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct TBLDELTABLESEAMS {
    INT_PTR nResult = 2;   // the button that ends the dialog: IDOK (1) or IDCANCEL (2)
    LONG lDelWhat = 0;     // the choice on OK: 0 the table with its contents
};
extern TBLDELTABLESEAMS g_tblDelTableSeams;

// SEAM: the delete-table dialog (template 223), which asks what to do with the table at the
// insertion point and on OK sends TableDeleteTable with the choice. The stand-in records its
// run, answers g_tblDelTableSeams.nResult and on IDOK sends TableDeleteTable with
// g_tblDelTableSeams.lDelWhat; the dialog will offer the four choices and the conversion to text.
class CTableDelTableNewDlg {
public:
    INT_PTR DoModal();
};
