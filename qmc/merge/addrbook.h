// addrbook.h: the address-book bridge as the file layer reaches it: an entry's fields, the
// user's selection, the address-book dialog and the formatted address. This platform has no
// address book, so the dialog and the last selection are stand-ins answering as a test sets.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/msgbox.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// One field of an address-book entry: its id (a field number n is id n x 65536 + 30), its name
// and its text.
struct ABFIELD {
    DWORD dwId = 0;
    std::string strName;
    std::string strText;
};

// An address-book record: the fields of its entries and the entry it stands on.
class cABRecord {
public:
    virtual ~cABRecord() = default;
    // The current entry's fields; empty when the record has no entry.
    [[nodiscard]] const std::vector<ABFIELD>* CurrentFields() const;
    // The current entry's field by id or by name (ASCII case ignored): its text into *pstrText;
    // FALSE when the entry has no such field.
    BOOL GetField(DWORD dwId, std::string* pstrText) const;
    BOOL GetFieldByName(const char* pszName, std::string* pstrText) const;

    std::vector<std::vector<ABFIELD>> m_entries;
    int m_iCurrent = 0;
};

// The entries the user chose in the address-book dialog, with the book they came from.
class cABSelection : public cABRecord {
public:
    // Moves to the first (or next) entry; FALSE when there is none.
    virtual BOOL First();
    virtual BOOL Next();

    std::string m_strBookName;
    std::string m_strBookId;
    std::vector<BYTE> m_providerId;
    DWORD m_dwBookType = 0;
};

// The address-book dialog's request.
struct ABDLGREQUEST {
    int nMode = 0;                 // 96400 the template fill, 80016 personal information
    LONG lSelectionType = 0;
    LONG lCurrentSelections = 0;
    std::string strBook;           // the book (or entry) to start on; empty: none
    std::string strTitle;          // empty: the dialog's own
    std::string strOkText;         // empty: the dialog's own
};

// What the stand-ins answer; tests set it.
struct MRGABSEAMS {
    int nDialogAnswer = IDCANCEL;         // MrgABRunDialog
    cABSelection* pDialogSelection = nullptr;   // the selection an IDOK hands out (not owned)
    cABSelection* pLastSelection = nullptr;     // MrgABLastSelection (not owned)
    ABDLGREQUEST lastRequest;             // what the last dialog was asked
};
extern MRGABSEAMS g_mrgABSeams;

// SEAM: runs the address-book dialog; IDOK with the chosen entries in *ppSelection (kept by the
// bridge as its last selection), else IDCANCEL and null. Records the mode. Without an address
// book the stand-in answers g_mrgABSeams.
int MrgABRunDialog(HWND hParent, const ABDLGREQUEST& request, cABSelection** ppSelection);
// SEAM: the bridge's last selection, null when the user chose nothing (always, without an
// address book). Records the call.
[[nodiscard]] cABSelection* MrgABLastSelection();
// SEAM: the entry's address laid out by the format (16-bit text); FALSE when the format is
// empty. The bridge will apply the address book's format; the stand-in gives the fields' texts
// that are not empty, one per line (CR LF between them), in the entry's order.
BOOL MrgABFormatAddress(const std::vector<ABFIELD>& fields, const WCHAR16* pwzFormat, std::string* pstrOut);
