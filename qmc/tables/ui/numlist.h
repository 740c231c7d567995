// numlist.h: the number types as the table dialogs and the property bar's format list edit them:
// the number type being edited for each family (cell, column, table, floating cell), the commands
// that set it, and the choice of a format type from the list.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

struct TBLCELLRANGE;

// The families of number-type commands.
enum : int {
    kTblNumFamilyCell = 0,
    kTblNumFamilyColumn = 1,
    kTblNumFamilyTable = 2,
    kTblNumFamilyFloating = 3,
    kTblNumFamilies = 4,
};
// The number type edited for one family.
struct TBLNUMEDIT {
    WORD wType;
    BYTE bExtra;
};
extern TBLNUMEDIT g_tblNumEdits[kTblNumFamilies];
// The format list's last entry: the number-type dialog.
inline constexpr int kTblNumListDialog = 10;
// The item data of the format list's first entry, which stands for differing types: it chooses
// nothing.
inline constexpr int kTblNumListNone = 0xFFFF;
// Resource strings of the format list: the first entry and the last.
inline constexpr UINT kTblNumListDifferText = 5415;
inline constexpr UINT kTblNumListDialogText = 4599;

// One entry of the format list: its text (UTF-8) and item data.
struct TBLNUMLISTENTRY {
    std::string text;
    int nData;
};
// The name of format type nType (0 to 9; others as 0) from the number-format table, in UTF-8.
[[nodiscard]] std::string TblFormatTypeName(int nType);
// The format list's entries in order: string 5415 (data kTblNumListNone), the names of the ten
// format types from the number-format table (data 0 to 9), string 4599 (data 10).
[[nodiscard]] std::vector<TBLNUMLISTENTRY> TblFormatTypeEntries();
// Fills a list box (fListBox TRUE) or combo box with the format list's entries, in their order.
void TblFillFormatTypeList(HWND hList, BOOL fListBox);
// The entry chosen in the list box or combo box: its item data goes to TblChooseFormatType.
void TblChooseFormatType(HWND hList, BOOL fListBox);

// The format type's defaults (its word with the type in bits 8 to 11, and its extra byte); a
// currency or accounting type takes the digits of currency 0.
[[nodiscard]] TBLNUMEDIT TblNumberTypeDefaults(int nType);
// Sends the family's format command with the edited format type; then, unless the edited type is
// the format's defaults, for a date its date format when it differs, for text only nothing more,
// otherwise each setting that differs from the defaults (negative style, thousands separators,
// round, currency symbol, align currency, currency index) and last the decimal digits when they
// differ from the type's (or, with another currency chosen, from that currency's); then
// TableFormat.
void TblSendNumberTypeCommands(int nFamily);
// The format list's choice: 0 to 9 gives the current cell (or floating cell) that format type
// with its defaults; kTblNumListDialog opens the number-type dialog.
void TblChooseFormatType(int nData);
// The page the number-type sheet opens on: the table page (2) when the whole table is selected,
// the column page (1) when whole columns are (every row), else the first (0).
[[nodiscard]] int TblNumberTypeStartPage(bool fSelection, int iFirstRow, int iLastRow, int iFirstColumn,
                                         int iLastColumn, int cRows, int cColumns);

// ---- What the number-type sheet reads ----

// The number types of the selected cells (or columns) as the sheet shows them: the first one's
// word and extra byte (a cell's own when it has one, else its column's), its column's, and what
// differs among the others.
struct TBLNUMSHOWN {
    TBLNUMEDIT first{};           // the first cell's (column's) number type
    TBLNUMEDIT column{};          // the first cell's column's
    bool fUseColumn = false;      // the first cell follows its column (it has no type of its own)
    bool fUseColumnMixed = false; // some cells follow their column, others have their own
    bool fTypeMixed = false;      // the format types differ
};
// The cells of the range (every cell that starts in it), or the current cell alone without a
// range. The insertion point comes back; all false and 0 outside a table.
[[nodiscard]] TBLNUMSHOWN TblReadCellNumberTypes(const TBLCELLRANGE* pRange);
// The columns iFirst to iLast of the current table (clamped to it): the first column's number
// type, and whether another column has another format type.
[[nodiscard]] TBLNUMSHOWN TblReadColumnNumberTypes(int iFirst, int iLast);
// The sheet's sample of a number type: a date type writes the current date in its date format
// (0 the default one); any other type writes -1234, each alignment mark of a currency symbol
// shown as ten spaces.
[[nodiscard]] std::u16string TblFormatPreviewText(WORD wType, BYTE bExtra);
