// importseams.h: the formatter's part in an import (the acceptance test of an imported type-17
// packet), until the formatter builds it.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers from; tests set it.
struct FMTIMPORTSEAMS {
    BOOL fRefuse;              // FmtAcceptImportedPacket refuses every packet
};
extern FMTIMPORTSEAMS g_fmtImportSeams;

// SEAM: the formatter's check of an imported type-17 packet: non-zero when it must be refused.
// Answers fRefuse; records its call.
[[nodiscard]] int FmtAcceptImportedPacket(DWORD dwId);
