// lineseams.h: what the line drawer calls of later display work: the page areas' erasing,
// repainting and guidelines, and the margin decorations of a line.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;

// SEAM: the margin decorations of the context's line (line number, change bar, margin mark) and
// its named-region marks; each records its call with the line's top. The margin decorations
// work will draw them.
void DspDrawMarginDecor(DRAWCTX* pCtx);
void DspDrawRegionMarks(DRAWCTX* pCtx);
// SEAM: a code placeholder of the line: its caption text number (0 none) and code word;
// records its call with the code word and keeps the line's icon bookkeeping (iconCode the code
// word of a first placeholder, 0xFFFF with iconParam counting them from the second on). The
// margin decorations work will draw the placeholder.
void DspDrawCodePlaceholder(DRAWCTX* pCtx, UINT uCaption, WORD wCodeWord);
// SEAM: what printing does with codes of the line that only the printed output uses, each
// recording its call with the code's subgroup: a printer command (0xD4/15), a bookmark
// (0xD4/25), a postal bar code (0xD4/30) and a hyperlink's start (0xD4/34). The print-time code
// effects will pass them to the printed output.
void DspSendPrinterCommand(DRAWCTX* pCtx);
void DspEmitBookmark(DRAWCTX* pCtx);
void DspDrawPostnet(DRAWCTX* pCtx);
void DspEmitHyperlink(DRAWCTX* pCtx);
