// pairseams.h: the paired-code copies that keep the closing copy of a paired code in step with
// its opening copy, which later formatter work builds. Each takes the opening code's bytes and
// the closing code after the cursor (its flags and data pointers).
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the copies of a counted name (numbering methods), prefixed data (page-number position,
// line numbering) and the header block (outline definitions), growing the closing code when
// needed. Each records its call with the code word of the closing code and answers 0; the full
// routines will copy.
int FmtPairCopyName(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData);
int FmtPairCopyPrefixed(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData);
int FmtPairCopyHeader(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData);
// SEAM: rebuilds the closing copy of a border code (kind 1 page, 2 paragraph, 3 column) from the
// border record when its packet ids differ; records its call with the kind and answers 0.
int FmtPairCopyBorder(int iKind, const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData);
