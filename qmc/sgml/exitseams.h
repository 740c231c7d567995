// exitseams.h: stand-in for the SGML model's leaving of the current element when the sub-document
// state of an SGML element is left, until the SGML model builds it.
#pragma once

// What the stand-in answers; tests set it.
struct SGMEXITSEAMS {
    int iLeaveElement;         // SgmLeaveElement's answer
};
extern SGMEXITSEAMS g_sgmExitSeams;

// SEAM: leaves the SGML element being edited: 0, or the error that keeps the element open.
// Records its call and answers g_sgmExitSeams.iLeaveElement.
[[nodiscard]] int SgmLeaveElement();
