// tablerecord.h: the preparation of the layout record of the table being formatted (TBLLAYOUT,
// tbllayout.h), which the formatter's table definition fills.
#pragma once

#include "platform/win/wintypes.h"
#include "tables/tablemodel.h"
#include "tables/tbllayout.h"

#include <array>
#include <vector>

// SEAM: recomputes the table record's layout after a definition; records the call. The settings
// of the table's style that the table leaves to it are taken now (TblLayoutApplyStylePacket).
void TblPrepareRecord();
