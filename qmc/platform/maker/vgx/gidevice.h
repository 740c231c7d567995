// gidevice.h: the graphics interface's devices: CGIBASE, a drawing device with a stack of
// transforms (translate, rotate, scale) and a largest extent, and CGIWINDISPLAY, the screen
// device that is bound to a window and, while drawing, to a DC.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// An affine transform x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct GITRANSFORM {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

// Display kinds of CGIBASE.
inline constexpr int kGiDisplayWindow = 1;

inline constexpr int kGiDisplayDevice = 0;   // a printer or other device set up by giBaseSetup

// A device of the graphics interface. The transform in force is the top of its stack; the
// operations below change that top, PushTransform saves it and PopTransform brings the saved one
// back.
struct CGIBASE {
public:
    explicit CGIBASE(int nDisplayKind) : m_nDisplayKind(nDisplayKind) {}
    virtual ~CGIBASE() = default;
    CGIBASE(const CGIBASE&) = delete;
    CGIBASE& operator=(const CGIBASE&) = delete;

    [[nodiscard]] int DisplayKind() const { return m_nDisplayKind; }
    // Saves the transform in force; the new top starts as a copy of it.
    void PushTransform();
    // Brings back the transform saved last; FALSE (and no change) when none is saved.
    BOOL PopTransform();
    // Transforms saved by PushTransform and not yet popped.
    [[nodiscard]] size_t TransformDepth() const { return m_stack.size(); }
    // Each applies before the transform in force (the new operation acts on the points first).
    void Translate(double dx, double dy);
    void Rotate(double dDegrees);   // counter-clockwise on the page, y down
    void Scale(double sx, double sy);
    [[nodiscard]] const GITRANSFORM& Transform() const { return m_xf; }
    // The device point of a point.
    [[nodiscard]] POINT Apply(double x, double y) const;

    void SetMaxExtent(LONG cx, LONG cy) { m_sizeMax = SIZE{cx, cy}; }
    [[nodiscard]] SIZE MaxExtent() const { return m_sizeMax; }

    // A device set up by giBaseSetup: its extent in pixels and resolution.
    LONG lExtentX = 0;
    LONG lExtentY = 0;
    LONG lResX = 0;
    LONG lResY = 0;
    BOOL fSetUp = FALSE;
    int nPushed = 0;           // transforms pushed and not popped (TransformDepth)

private:
    int m_nDisplayKind;
    GITRANSFORM m_xf;
    std::vector<GITRANSFORM> m_stack;
    SIZE m_sizeMax{};
};

// The screen device: drawing goes to the window it is bound to, through the DC it is bound to.
class CGIWINDISPLAY : public CGIBASE {
public:
    CGIWINDISPLAY() : CGIBASE(kGiDisplayWindow) {}
    void BindWindow(HWND hWnd) { m_hWnd = hWnd; }
    void BindDC(HDC hdc) { m_hdc = hdc; }
    // Binds the device to a DC for the drawing that follows; answers the DC bound before.
    HDC DCSet(HDC hdc)
    {
        const HDC hOld = m_hdc;
        m_hdc = hdc;
        return hOld;
    }
    [[nodiscard]] HWND Window() const { return m_hWnd; }
    [[nodiscard]] HDC DC() const { return m_hdc; }

private:
    HWND m_hWnd = nullptr;
    HDC m_hdc = nullptr;
};

// A new screen device, null when memory is short.
[[nodiscard]] CGIWINDISPLAY* giWinDisplayCreate();
// A new device base (display kind kGiDisplayDevice); null when memory is short.
[[nodiscard]] CGIBASE* giBaseCreate();
// Sets up the base for a device; FALSE for a null base.
BOOL giBaseSetup(CGIBASE* pBase, LONG lExtentX, LONG lExtentY, LONG lResX, LONG lResY);
// Pushes the base state (the device's own transform).
void giBasePushState(CGIBASE* pBase);
// Pops the transform pushed last; nothing when none is pushed.
void giBasePopTransform(CGIBASE* pBase);
void giBaseDelete(CGIBASE* pBase);
