// delseams.cpp: stand-ins of the table layer's part in deletions; each records its call.
#include "tables/delseams.h"

#include "engine/seamlog.h"

void TblSkipToNextCell()
{
    EngSeamRecord("TblSkipToNextCell");
}
