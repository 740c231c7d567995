// selmodes.h: the selection modes that SelectOn and TableSelectOn take, and the packed point
// that stands for none (FrmSelectAt, frame/selectat.h).
#pragma once

#include "platform/win/wintypes.h"

// Selection modes of SelectOn (3) and TableSelectOn (0x02F8).
enum : int {
    kFrmSelChar = 1, kFrmSelWord = 2, kFrmSelSentence = 4, kFrmSelParagraph = 8,
    kFrmSelTableRow = 2, kFrmSelTableColumn = 3, kFrmSelTableCell = 4, kFrmSelTable = 5,
};
inline constexpr DWORD kFrmNoPoint = 0xFFFFFFFF;   // FrmSelectAt without a point
