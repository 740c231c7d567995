// spoolgfx.h: the spool process's replay of a job's graphics records (types 1 to 52 and 98):
// each record is the recorded call of the graphics interface, made again on a graphics device
// bound to the DC the page is drawn on.
#pragma once

#include "platform/win/wintypes.h"

#include <memory>

struct SPOOLIN;
class CGIWINDISPLAY;

// Whether a record type is a graphics record.
[[nodiscard]] bool SpoolIsGraphicsRecord(WORD wType);

class CSpoolGfx {
public:
    CSpoolGfx();
    ~CSpoolGfx();
    CSpoolGfx(const CSpoolGfx&) = delete;
    CSpoolGfx& operator=(const CSpoolGfx&) = delete;

    // The DC drawing goes to; null keeps the state (transforms, attributes) and draws nothing.
    void BindDC(HDC hdc);
    // Makes the call a graphics record holds. FALSE, and nothing done, for a payload that does
    // not hold the call's arguments exactly or a call the device refuses.
    BOOL Play(WORD wType, SPOOLIN in);
    // The attribute sets back to their defaults (a print view's object or text block begins).
    void ResetAttributes();
    [[nodiscard]] CGIWINDISPLAY& Device() { return *m_pDev; }

private:
    std::unique_ptr<CGIWINDISPLAY> m_pDev;
};
