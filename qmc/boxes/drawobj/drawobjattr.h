// drawobjattr.h: DRAWOBJATTR, the drawing-object family of a box's attributes: what the drawing
// object is, its line, fill, arrows, rotation, points, shadow, geometry, shape flags and library
// shape data, and the live shape of the shapes library it is pushed into.
#pragma once

#include "boxes/styles/fillstyle.h"
#include "platform/win/wintypes.h"

#include <memory>
#include <vector>

class CShape;

// The record's mask: group bits and the state bit kDrawObjRetrieveOnly.
enum : WORD {
    kDrawObjGroupKind = 0x8000,
    kDrawObjGroupCreate = 0x4000,
    kDrawObjGroupPoints = 0x2000,
    kDrawObjGroupFill = 0x1000,
    kDrawObjGroupArrows = 0x0800,
    kDrawObjGroupRotation = 0x0400,
    kDrawObjGroupLine = 0x0200,
    kDrawObjGroupExtra = 0x0100,
    kDrawObjGroupShadow = 0x0040,
    kDrawObjGroupGeometry = 0x0020,
    kDrawObjRetrieveOnly = 0x0010,   // regeneration hands the picture to the retrieve-only path
    kDrawObjGroupShapeData = 0x0008,
    kDrawObjGroupShapeFlags = 0x0004,
};
// Kinds: 127 no drawing object; 6 a point list; 3 a library line (type 109); above 84 a
// library shape.
inline constexpr BYTE kDrawObjKindNone = 127;
inline constexpr BYTE kDrawObjKindPoints = 6;
inline constexpr BYTE kDrawObjKindLine = 3;
inline constexpr BYTE kDrawObjKindLibrary = 85;
// Shape flags.
enum : WORD {
    kDrawObjFlagLineBits = 0x0007,
    kDrawObjFlagFill = 0x2000,
    kDrawObjFlagMirrorY = 0x4000,
    kDrawObjFlagMirrorX = 0x8000,
};

// A point of a point list, in the shape's coordinates.
struct DRAWOBJPOINT {
    SHORT x;
    SHORT y;
};

struct DRAWOBJATTR {
    WORD wMask = 0;
    BYTE bKind = kDrawObjKindNone;
    LONG lCreateValue = 0;
    FILLEDIT fill{};                   // fill.pStyle owned; null when none
    WORD wLineWidth = 12;
    BYTE bLineStyle = 0;
    BYTE abLineColor[4] = {0, 0, 0, 0};   // red, green, blue, shading
    LONG lRotation = 0;                // 16.16 degrees
    WORD awRotationCentre[2] = {0, 0};
    std::vector<DRAWOBJPOINT> points;
    BYTE bArrowHead = 0;
    BYTE bArrowTail = 0;
    LONG lExtra = 0;
    BYTE bShadowLocation = 0;          // 0 none, 1 upper left, 2 lower left, 3 lower right, 4 upper right
    WORD wShadowX = 120;
    WORD wShadowY = 120;
    BYTE abShadowColor[4] = {128, 128, 128, 0};
    BYTE bShadowFlag = 0;
    WORD awInner[2] = {1140, 1140};
    SHORT anOrigin[2] = {-30, -30};
    WORD awOuter[2] = {1200, 1200};
    WORD wShapeFlags = 0;
    WORD wShapeType = 0;               // the library type; 0 chosen at regeneration
    WORD cAdjust = 0;
    WORD awAdjust[4] = {0, 0, 0, 0};
    WORD wShapeDataWord = 0;
    std::vector<BYTE> shapeData;       // library shape data (text frames) read from older data
    std::unique_ptr<CShape> pShape;    // the live shape; not stored, cloned with the record

    DRAWOBJATTR();
    DRAWOBJATTR(const DRAWOBJATTR& src);
    DRAWOBJATTR& operator=(const DRAWOBJATTR& src);
    ~DRAWOBJATTR();
};
