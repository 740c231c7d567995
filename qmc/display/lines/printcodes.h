// printcodes.h: what the codes that only the printed output uses do when the line drawer prints
// them: hypertext links and bookmarks handed to the print layer, printer commands sent raw.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;

inline constexpr LONG kDspLinkTextBytes = 514;       // a link text read from its packet, at most
inline constexpr LONG kDspBookmarkBytes = 518;       // a bookmark packet, at most
inline constexpr DWORD kDspRawPiece = 4096;          // a printer command goes out in such pieces

// Each is for the context's reader standing after the lead byte of its code and does nothing
// outside printing (view mode 6); the pending run is flushed first. The reader does not move.
//
// Hypertext start (0xD4/0x34): the target file (packet at data offset 5, through the file
// layer's name reader) and the link text (packet at data offset 7, at most 514 bytes; empty
// without a packet); the codes up to the link's end (0xD4/0x35) are read: a text colour
// (0xD4/0x18) gives the link its colour (the first three data bytes), an attribute-on code of
// attribute 14 the link attribute. The link goes to the print job (PrnBeginLink: the colour
// flag is the link's active flag). A file packet that cannot be read leaves the link without a
// file.
void DspEmitHyperlink(DRAWCTX* pCtx);
// The link's end (0xD4/0x37): the print job's link ends (PrnEndLink).
void DspEmitLinkEnd(DRAWCTX* pCtx);
// Bookmark (0xD4/0x25): its packet (data offset 5, at most 518 bytes: flags at byte 2, the
// 16-bit name from byte 4). Nothing when it cannot be read or the name is empty. A block
// bookmark (flag 0x10) hands over its start when the code's flag byte has all of 0x07 and its end
// otherwise; any other its start and its end (PrnAddBookmark).
void DspEmitBookmark(DRAWCTX* pCtx);
// Printer command (0xD4/0x15), packet at data offset 5: with a first data byte other than 0 the
// packet's bytes go to the view's raw output (slot 48, kind 1) in pieces of at most 4096, read
// through the packet opened as a sub-file; with 0 the packet holds a file name, whose byte form
// (QMFNAMEToByte) goes to slot 48 with kind 0. A packet that cannot be opened or read sends
// nothing further.
void DspSendPrinterCommand(DRAWCTX* pCtx);
