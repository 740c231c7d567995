// numfmtname.cpp: the name of the current cell's number format (see numfmtname.h).
#include "dialogs/23/numfmtname.h"

#include "platform/maker/qstr/convert.h"
#include "tables/langtables.h"
#include "tables/numtype.h"

#include <vector>

std::string DlgCellNumberFormatName()
{
    WORD wType = 0;
    BYTE bExtra = 0;
    if (!TblCurrentCellNumberType(&wType, &bExtra))
        return {};
    const TBLTEXT& name = g_tblNumTypes[TblNumberFormatType(wType)].strName;
    std::vector<WCHAR16> wz(name.begin(), name.end());
    wz.push_back(0);
    std::string text(3 * name.size() + 1, '\0');
    text.resize(Q6wzToaz(text.data(), wz.data()));
    return text;
}
