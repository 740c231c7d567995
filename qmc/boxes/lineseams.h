// lineseams.h: what the line-style edit asks of the box engine until it lands: loading a line
// style packet into an edit record, releasing what an old packet referred to, reading a colour
// parameter and telling whether a line style is in use.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct LINESTYLEREC;
struct LINESEGMENT;

// What the stand-ins answer from; tests set it.
struct BOXLINESEAMS {
    BOOL fInUse;               // BoxLineStyleInUse's answer
};
extern BOXLINESEAMS g_boxLineSeams;

// SEAM: loads line style packet dwId of the bound area into *pRec: 0, or 1 when the packet is
// missing or damaged (the record then empty). The stand-in records its call and reads the layout
// EngLineStyleBuildPacket writes, every count and size checked against the packet; the box
// engine's reader will take its place.
int BoxLineStyleLoad(DWORD dwId, LINESTYLEREC* pRec);
// SEAM: releases what packet dwId referred to before it is rewritten. Records its call.
void BoxLineStyleRelease(DWORD dwId);
// SEAM: reads the colour of parameter i into the segment's red, green, blue and shading bytes:
// 0, or 1 when the parameter holds no colour. The stand-in records its call and reads an
// integer as 0xSSBBGGRR (red in the low byte, shading in the high one).
int BoxReadColorParam(CQMToken* pToken, UINT i, LINESEGMENT* pSeg);
// SEAM: whether the graphics hold line style dwId in use; records its call and answers fInUse.
[[nodiscard]] BOOL BoxLineStyleInUse(DWORD dwId);
