// docprops.h: the document-properties sheet and the command that shows it on the summary page.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// SEAM: the document-properties sheet (summary, statistics and document-management pages);
// the full sheet edits the summary through the summary's field table and packet. The
// stand-in keeps its two flags and, run, records "CDocPropertiesSheet" with the flags
// (document management 1, opened from the summary command 2) and answers IDCANCEL.
class CDocPropertiesSheet {
public:
    INT_PTR DoModal();
    BOOL m_fDocManagement = FALSE;   // shows the document manager's page
    BOOL m_fFromSummaryCommand = FALSE;
};

// The name the document manager answers for an unnamed document, and the attribute asked.
inline constexpr char kDlgOdmaUnnamedItem[] = "@DADedadar\\::ODMA\\::ODMA..";
inline constexpr DWORD kDlgOdmaNameAttribute = 20486;

// DocInfoSummaryDlg (and the older number 0x80EB): shows the sheet modally, with the document
// manager's page for the older number, for a document whose name holds "::ODMA", and for an
// unnamed document the document manager answers for. Answers 1.
int DocInfoSummaryDlg(CQMToken* pToken);
