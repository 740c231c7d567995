// stylepktseams.h: the style code's part in writing a document, until it is built.
#pragma once

struct PFXAREA;

// SEAM: writes or deletes the area's style packets (types 91 to 93) before the prefix is saved;
// the full routine rebuilds them from the styles in use. The stand-in records its call.
void StyWriteStylePackets(PFXAREA* pArea);
