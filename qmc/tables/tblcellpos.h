// tblcellpos.h: the table cell under a point as the table navigation answers it: a plain
// record, which the document window's cell tip reads.
#pragma once

#include "platform/win/wintypes.h"

// A table cell: the table's number, its row and column, and the kind of table position there.
struct TBLCELLPOS {
    LONG lTable;
    LONG lRow;
    LONG lColumn;
    WORD wKind;
};
