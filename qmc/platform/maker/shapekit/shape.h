// shape.h: the shapes library's shape object: a line, rectangle, ellipse, point list or
// adjustable shape with its property groups (switches, line, fill, shadow), bounds, transform,
// shape data and point list; made by CreateShape, written as QMG2 records and read back from them
// (ReadShape, shapeio.cpp).
#pragma once

#include "platform/afx/geometry.h"
#include "platform/maker/vgx/gimatrix.h"
#include "platform/win/wintypes.h"

#include <memory>
#include <vector>

struct CGIBASE;
struct WFILE;

// The library's shape types.
using SHAPETYPE = WORD;
enum : SHAPETYPE {
    kSkTypePolyline = 21,       // a point list, open (closed when its last point is its first)
    kSkTypeRectangle = 24,
    kSkTypeAdjustable = 66,     // a rectangle with four adjustment handles
    kSkTypeEllipse = 80,
    kSkTypeRoundRect = 82,
    kSkTypeLine = 109,          // a straight line from the bounds' first corner to their second
    kSkTypeCalloutFirst = 168,  // callouts: rectangles with a text frame, adjustable
    kSkTypeCalloutLast = 175,
};
// Whether the library makes shapes of the type.
[[nodiscard]] bool SkKnownType(SHAPETYPE type);

// Colours are four bytes in memory order: red, green, blue and a fourth byte (low byte first).
[[nodiscard]] inline DWORD SkRgb(BYTE r, BYTE g, BYTE b, BYTE x = 0)
{
    return DWORD(r) | DWORD(g) << 8 | DWORD(b) << 16 | DWORD(x) << 24;
}

// Fill kinds.
enum : int {
    kSkFillSolid = 0,
    kSkFillPattern = 1,
    kSkFillGradient = 2,
    kSkFillTexture = 3,
    kSkFillTexture4 = 4,       // a texture with four values
};

struct SKLINEPROPS {
    BYTE bStyle = 0;           // dash style 0 to 15
    DWORD dwColor = 0;         // SkRgb
    WORD wWidth = 12;          // 1/1200 inch
    BYTE bHead = 0;            // arrow head style at the line's start
    BYTE bTail = 0;            // arrow tail style at its end
    WORD wFlags = 0;           // bits 0-2 the line flags
};
struct SKFILLPROPS {
    int nKind = kSkFillSolid;
    DWORD dwFore = SkRgb(255, 255, 255);
    DWORD dwBack = SkRgb(0, 0, 0);
    WORD wPattern = 0;
    BYTE bGradientType = 1;    // 1 linear, 3 and 9 the other two forms
    WORD wGradientPattern = 0;
    double dGradientAngle = 0; // degrees
    double dGradientX = 50;    // percent of the bounds
    double dGradientY = 50;
    WORD wGradientSteps = 0;
    DWORD adwTexture[2] = {0, 0};   // texture ids: plain and four-valued
    LONG alTexture[4] = {0, 0, 0, 0};
    float fTexture = 0;
};
struct SKSHADOWPROPS {
    LONG x = 0;                // offset of the shadow from the shape
    LONG y = 0;
    DWORD dwColor = SkRgb(128, 128, 128);
    LONG lValue = 0;
};

// The properties of a shape: the three switches and the property groups.
class CShapeProperties {
public:
    BOOL m_fLine = TRUE;
    BOOL m_fFill = TRUE;
    BOOL m_fShadow = FALSE;
    BOOL m_fAuxiliary = FALSE;   // the auxiliary switch: the point list is drawn as its own outline
    SKLINEPROPS m_line;
    SKFILLPROPS m_fill;
    SKSHADOWPROPS m_shadow;

    // The defaults a new shape starts from: line on (black, 12 wide, solid), fill on (solid
    // white over black), no shadow, no arrows. nMode is kept for the library's other modes; 0
    // is the only one.
    void SetQmg2Defaults(int nMode);
    // The characterisation flags handed on in shape data: kSkChar* bits.
    [[nodiscard]] DWORD GetQmg2CharFlags() const;
};
enum : DWORD {
    kSkCharLine = 0x01,
    kSkCharFill = 0x02,
    kSkCharShadow = 0x04,
    kSkCharArrows = 0x08,
};
// An interface of the library that an undo record or an entity environment would implement;
// the program passes null for both.
class IDrawToolUndo;
class IEntityEnv;
using IShapeProperties = CShapeProperties;

// Point lists, adjust values and text frames handed to a shape. For a point list slot 1 is the
// point count and the points are in points (slot 2); an adjustable shape keeps its adjust values
// in slots 1 to 4; a callout's text frame is slots 5 and 6 (its left and top inset) with slots 2
// and 3 (its right and bottom inset).
struct CShapeData {
    DWORD dwIdentity = 0;      // the shape's identity
    DWORD dwCharFlags = 0;     // GetQmg2CharFlags of the shape's properties
    LONG alSlot[6] = {0, 0, 0, 0, 0, 0};   // slots 1 to 6 at index 0 to 5
    std::vector<POINT> points; // slot 2 of a point list
    WORD wKind = 0;            // the shape data kind: the shape type
};

// An entity of a QMG2 stream the library reads.
class IEntity {
public:
    virtual ~IEntity() = default;
};

// The operations the display's shape answers use while a shape's text is edited in place.
class IBoxShapeObject {
public:
    virtual ~IBoxShapeObject() = default;
    // Non-zero while the shape is in its text state.
    [[nodiscard]] virtual int StateQuery() = 0;
    // The two 16-bit offsets of the shape's text while it is edited.
    [[nodiscard]] virtual WORD EditOffsetX() = 0;
    [[nodiscard]] virtual WORD EditOffsetY() = 0;
    // The flag byte for nWhich (1: the text flags; bit 0x10 the text stays upright).
    [[nodiscard]] virtual BYTE FlagByte(int nWhich) = 0;
    // Ends the edit in place of the shape (its text and handles go back to the box).
    virtual void FinishEdit() {}
};

class CShape : public IEntity, public IBoxShapeObject {
public:
    CShape(SHAPETYPE type, const RECT& rcBounds);
    CShape(const CShape&) = default;
    CShape& operator=(const CShape&) = default;
    [[nodiscard]] std::unique_ptr<CShape> Clone() const { return std::make_unique<CShape>(*this); }

    [[nodiscard]] SHAPETYPE Type() const { return m_type; }
    [[nodiscard]] DWORD Identity() const { return m_dwIdentity; }
    CShapeProperties& Properties() { return m_props; }
    [[nodiscard]] const CShapeProperties& Properties() const { return m_props; }

    // Switches.
    void SetLineOn(BOOL f) { m_props.m_fLine = f; }
    void SetFillOn(BOOL f) { m_props.m_fFill = f; }
    void SetShadowOn(BOOL f) { m_props.m_fShadow = f; }
    void SetAuxiliaryOn(BOOL f) { m_props.m_fAuxiliary = f; }
    [[nodiscard]] BOOL LineOn() const { return m_props.m_fLine; }
    [[nodiscard]] BOOL FillOn() const { return m_props.m_fFill; }
    [[nodiscard]] BOOL ShadowOn() const { return m_props.m_fShadow; }

    // Bounds: (x0, y0, x1, y1) as set; x1 < x0 or y1 < y0 mirror the shape.
    void GetBounds(RECT* prc) const { *prc = m_rcBounds; }
    void SetBounds(const RECT& rc) { m_rcBounds = rc; }
    void GetTransform(CTFMMATRIX* pm) const { *pm = m_matrix; }
    void SetTransform(const CTFMMATRIX& m) { m_matrix = m; }
    // Moves the shape by (dx, dy): its bounds move and the translation is kept in the transform.
    void Translate(LONG dx, LONG dy);
    // 1: the shape's y axis points up. The library's shapes are drawn with y growing downwards,
    // as QMG2 pictures are: 0.
    [[nodiscard]] int Orientation() const { return 0; }
    // Shapes with adjustment handles: type 66 and the callouts.
    [[nodiscard]] bool IsAdjustable() const;
    // 1 for a closed shape (every type but the line and an open point list).
    [[nodiscard]] int ClosedForm() const;

    // Shape data: 0 when the shape has none to give (neither a point list nor adjustable).
    [[nodiscard]] int GetShapeData(CShapeData* pData) const;
    // Takes a point list (type 21: slot 1 the count, the points) or adjust values and a text
    // frame (adjustable shapes). 0, or 1 when the data does not fit the shape.
    int SetShapeData(const CShapeData& data);
    // The point list: kind 1 and the points for a point list (type 21, in the bounds as they
    // stand), kind 0 and no points for every other shape.
    [[nodiscard]] int GetPointList(std::vector<POINT>* pPoints) const;
    // A callout's text frame in the shape's coordinates; the normalised bounds for others.
    [[nodiscard]] RECT TextFrame() const;

    // Writes the shape's records: with the shadow on, a group (class 4, type 32) of the shadow
    // shape and the shape; else the shape alone (a group of class 5, type 32, whose body carries
    // the library's description after its object prefix and whose sub-records draw it). 0, or 1
    // when a write fails.
    int Write(WFILE* pFile) const;
    // Draws the shape on a graphics device (the display's preview of an edited shape). 0 or the
    // device's error.
    int Draw(CGIBASE* pGi) const;
    [[nodiscard]] bool AttachedToDisplay() const { return m_fAttached; }
    void AttachToDisplay(bool f) { m_fAttached = f; }

    // The shape's text is not edited in place by this library: no text state, no offsets.
    int StateQuery() override { return 0; }
    WORD EditOffsetX() override { return 0; }
    WORD EditOffsetY() override { return 0; }
    BYTE FlagByte(int) override { return 0; }

private:
    friend IEntity* SkReadEntityBody(const std::vector<BYTE>& body);
    SHAPETYPE m_type;
    DWORD m_dwIdentity;
    CShapeProperties m_props;
    RECT m_rcBounds;
    CTFMMATRIX m_matrix{kTfmIdentityFlags, 1, 0, 0, 1, 0, 0};
    // Adjust values and text frame (slots 1 to 6).
    LONG m_alSlot[6] = {0, 0, 0, 0, 0, 0};
    // A point list's points and the rectangle they were given in, mapped onto the bounds.
    std::vector<POINT> m_points;
    RECT m_rcPoints{0, 0, 0, 0};
    bool m_fAttached = false;
};

// Makes a shape of a library type in the rectangle; null for a type the library does not make
// or a null rectangle. The undo record, transform, properties and data may be null; a given
// transform, properties or data are taken over.
[[nodiscard]] CShape* CreateShape(SHAPETYPE type, const CRect* pRect, IDrawToolUndo* pUndo, CTFMMATRIX* pMatrix,
                                  IShapeProperties* pProps, CShapeData* pData);
