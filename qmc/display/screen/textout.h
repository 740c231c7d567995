// textout.h: DspTextOut, which puts one run of single-byte text on the screen at the drawing
// view's pen: raise and page angle, caret protection, clipping to the line, simulated bold and
// outline faces, colour, highlight background, proofing marks, visible spaces, underlines and
// strike-outs, and the pen moved to the run's end.
#pragma once

#include "platform/win/wingdi.h"

#include <string>
#include <vector>

// The decoration state of the last run (bits kDspDecor*), process-wide.
enum : BYTE {
    kDspDecorDone = 0x01,       // the last run was underlined
    kDspDecorRaised = 0x02,     // the underline follows the raised pen
};
extern BYTE g_dspDecorState;

// Draws cb bytes of pb on the drawing view's text DC (the alternate DC in drawing mode 4, else
// curDC) at its pen. nAscent and nDescent are the font's pixels above and below the baseline,
// nStartAdjust pixels along the baseline before the first character, pnAdvances the pixel advance
// of each byte and plPositions the document position after each byte (the last is the run's
// end); dwExtra is handed on unchanged. The view's pen ends at the run's end.
void DspTextOut(const BYTE* pb, UINT cb, int nAscent, int nDescent, int nStartAdjust, const int* pnAdvances,
                const LONG* plPositions, DWORD dwExtra);

// The run's bytes as the platform's text calls read them (UTF-8) into pText, with an advance for
// each byte in pAdvances: a character of the program's sets 1 to 31, which the run holds as its
// set byte and then its index, becomes its Unicode character, a byte of 0x80 and up its Latin-1
// character; the advance of a character goes with its first byte. False (and the run as it
// stands) when nothing needed changing.
inline constexpr BYTE kDspRunSetLeadFirst = 0x01;
inline constexpr BYTE kDspRunSetLeadLast = 0x1F;
bool DspRunToPlatformText(const BYTE* pb, UINT cb, const int* pnAdvances, std::string* pText,
                          std::vector<int>* pAdvances);

// The drawing view's current actual font selected into its text DC for the life of the object
// (the font library's GDI font of it), the DC's font before put back after: the run's glyphs are
// those of the font its widths were measured in, not the DC's stock font.
class CDspRunFont {
public:
    CDspRunFont();
    ~CDspRunFont();
    CDspRunFont(const CDspRunFont&) = delete;
    CDspRunFont& operator=(const CDspRunFont&) = delete;

private:
    HDC m_hdc = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// The proofing pens, kept once made: red for spelling, blue (yellow on a black window) for
// grammar. Frees them; the next run makes them again.
void DspFreeProofingPens();
