// stylepktseams.h: the style code's part in writing a document, until it is built.
#pragma once

#include "platform/win/wintypes.h"

struct PFXAREA;

// SEAM: writes or deletes the area's style packets (types 91 to 93) before the prefix is saved;
// the full routine rebuilds them from the styles in use. The stand-in records its call.
void StyWriteStylePackets(PFXAREA* pArea);

// SEAM: exchanges the two packets a definition-change code (0x54D4) names, the definition before
// and after a change, so that undoing or redoing the change brings the other one in force. The
// stand-in exchanges their data (swapPrefixes on the area) and records the call with the first
// id; the full routine also brings the styles that use the definition up to date.
void StySwapDefinitionPackets(PFXAREA* pArea, WORD wFirst, WORD wSecond);
