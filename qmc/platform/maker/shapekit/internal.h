// internal.h: declarations shared by the shapes library's files.
#pragma once

#include "platform/maker/shapekit/shape.h"

#include <vector>

// ---- shape.cpp ----
// The primitives a shape is drawn with.
enum : int { kSkPrimPoly = 0, kSkPrimRect = 1, kSkPrimEllipse = 2 };
struct SKPRIMITIVE {
    int nKind = kSkPrimRect;
    std::vector<POINT> points;   // kSkPrimPoly
    RECT rc{0, 0, 0, 0};         // kSkPrimRect, kSkPrimEllipse: normalised
    LONG rx = 0;                 // corner rounding of a rectangle
    LONG ry = 0;
    bool fClosed = true;
};
[[nodiscard]] std::vector<SKPRIMITIVE> SkPrimitives(const CShape& shape);

// ---- shapeio.cpp ----
// A shape from the body of an entity record (object prefix and description); null when the
// body is not the library's or is damaged.
IEntity* SkReadEntityBody(const std::vector<BYTE>& body);
