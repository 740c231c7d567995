// markerseams.h: the SGML model's position marker that the formatter's step asks for, until the
// SGML document model is built.
#pragma once

// SEAM: the SGML document model places its position marker at the cursor when the formatter's
// step meets a pending position notice (fmtMode 0x200) before any code other than the marker
// 0x09E2, or at the end of the text; the model writes the marker code after the cursor, which
// the step then carries over. The stand-in records its call and writes nothing.
void SgmPlacePositionMarker();
