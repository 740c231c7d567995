// masterdoc.h: expanding the subdocument links of a master document.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Subdocument codes (group 0xD4): a condensed link and the end of an expanded subdocument; each
// lists the id of its file-name packet first.
inline constexpr WORD kEngCodeSubdocLink = 0x09D4;
inline constexpr WORD kEngCodeSubdocEnd = 0x0ED4;

// Whether token parameter i, a file name ('V') or a text, names the file of file-name packet
// wPacket (the file layer's comparison). False for another parameter or a name that cannot be
// read.
[[nodiscard]] bool EngSubdocNamedBy(WORD wPacket, const CQMToken& t, UINT i);

// Handler of MasterDocExpand (262). From the top, every subdocument link found forward is
// expanded (EdtExpandSubdoc, level 0); with file-name parameters ('V', or 'Q' texts) only the
// links whose file name (their file-name packet) is one of them, the others passed over. The
// search goes on after the end code of the subdocument just expanded, so that the links inside
// its text stay condensed. A failing expansion ends the run with its answer; 0 when every one
// succeeded. The cursor returns to where it was.
int MasterDocExpand(CQMToken* pToken);
