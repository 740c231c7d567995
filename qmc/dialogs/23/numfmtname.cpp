// numfmtname.cpp: the name of the current cell's number format (see numfmtname.h).
#include "dialogs/23/numfmtname.h"

#include "tables/numtype.h"
#include "tables/ui/numlist.h"

std::string DlgCellNumberFormatName()
{
    WORD wType = 0;
    BYTE bExtra = 0;
    if (!TblCurrentCellNumberType(&wType, &bExtra))
        return {};
    return TblFormatTypeName(TblNumberFormatType(wType));
}
