// askreplace.h: the question a packet import asks before a named packet of the document is
// replaced by the file's packet of the same name.
#pragma once

#include "platform/win/wintypes.h"

struct PFXAREA;
struct WFILE;

inline constexpr UINT kIdsAskReplaceNamed = 3984;       // replace the document's packet?
inline constexpr UINT kIdsAskReplaceHiddenStyle = 3985; // the same for a hidden user style

// Whether the import replaces document packet wDocId of pArea (of type bType) by file packet
// wFileId: 2 replace, 3 keep. Only styles ('0'), outline definitions ('1') and box attribute
// styles ('A' to 'D') are asked about; every other type keeps. Without the ask bit (0x40) in
// *pdwOptions the document's packet stays; a remembered answer (0x10000 replace, 0x20000 keep)
// is used as it is; while a macro plays (not paused) the answer is replace. Otherwise a Yes/No
// box shows text 3984, or 3985 when the document's packet is a style whose record has flag 0x80
// (byte 27), under caption 5477. The answer given is remembered in *pdwOptions.
[[nodiscard]] int DlgAskReplaceNamed(PFXAREA* pArea, WORD wDocId, WFILE* pFile, WORD wFileId, BYTE bType,
                                     DWORD* pdwOptions);
