// qmg2draw.h: the record handlers of the renderer that draw bitmaps and text (records 27 to 30),
// and the attribute handler they share with the renderer's own records.
#pragma once

#include "boxes/qmg2/qmg2render.h"

#include <optional>

// Record 27: a bitmap decoded, adapted to monochrome, cropped to the clip, resampled to the
// device size (not in the print view) and drawn, in strips when the interface asks for them.
int BoxQmg2DrawBitmap(QMG2RENDER* pState, const QMG2HEADER& header);
// Records 28, 29 and 30: a text line, a text block and text along a path.
int BoxQmg2DrawTextLine(QMG2RENDER* pState, const QMG2HEADER& header);
int BoxQmg2DrawTextBlock(QMG2RENDER* pState, const QMG2HEADER& header);
int BoxQmg2DrawTextPath(QMG2RENDER* pState, const QMG2HEADER& header);
// An attribute record's body (types 37 to 53 and 61 to 63) applied to the fill and outline slots
// named (0 and 2 for records, 1 and 3 for the text's own attribute codes); 0, or 1 when a
// graphics call failed.
int BoxQmg2ApplyAttribute(QMG2RENDER* pState, BYTE bType, const std::vector<BYTE>& body, int nFillSlot, int nPenSlot);

// A drawable record read for its handler: the body, its object prefix and a cursor over the
// fields after the prefix.
struct QMG2DRAWABLE {
    std::vector<BYTE> body;
    QMG2OBJECT object;
    std::optional<QMG2CURSOR> cur;
    QMG2DRAWABLE() = default;
    QMG2DRAWABLE(const QMG2DRAWABLE&) = delete;
    QMG2DRAWABLE& operator=(const QMG2DRAWABLE&) = delete;
};
// Reads the record's body and object prefix; false when the body cannot be read or the prefix
// runs past it (the sub-records are then still to be read or skipped by the caller).
bool BoxQmg2ReadDrawable(QMG2RENDER* pState, const QMG2HEADER& header, QMG2DRAWABLE* pDrawable);
