// seams.h: stand-ins for the box engine's records and routines whose own work is not built
// yet: the boxes a command will change, the box queries, the box dialog and frame tests.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The fields of a box record that the per-box checks read.
struct BOXRECORD {
    BYTE bAttach;              // bits 0x07 the anchor kind: 0 page, 1 paragraph, 2 character
    WORD wPosFlags;            // position flags; bits 0x5C give the vertical placement
};

inline constexpr int kBoxSeamTargets = 8;

// What the stand-ins answer from; tests set it.
struct BOXSEAMS {
    int cTargets;                          // the boxes the next command will change
    BOXRECORD aTargets[kBoxSeamTargets];
    LONG lBoxCount;                        // query 0x40A0: boxes in the document
    LONG lContentType;                     // query 0x40BC: content type of the current box
    LONG lLineQuery;                       // query 0x40DF: a graphic line is selected
    WORD wCurrentBox;                      // the number of the box being edited, 0 none
    BOOL fBoxDialogOpen;                   // the box dialog window is open
    BOOL fHasFrame;                        // the edited box has a caption or border
    BOOL fCanGroup;                        // the shape layer allows grouping or separating
    BOOL fCanFlip;                         // the shape layer allows flipping
    LONG lTableLineKind;                   // the kind a table box's line object reports
};
extern BOXSEAMS g_boxSeams;

// SEAM: the box engine's handler of a box code that the cursor passes without widths
// (EngStepCodeQuick): the full routine keeps the box's records up to date. The stand-in records
// its call, carries the code after the cursor across the gap and answers the code word.
WORD BoxQuickCodeHandler(WORD wCode);

// The box queries of the availability tests, by number.
inline constexpr WORD kBoxQueryCount = 0x40A0;
inline constexpr WORD kBoxQueryContentType = 0x40BC;
inline constexpr WORD kBoxQueryLine = 0x40DF;

// The boxes the command of the token will change: *pcBoxes records from the answer.
BOXRECORD* BoxCommandTargets(const CQMToken& tok, int* pcBoxes);
// The answer of a box query (kBoxQuery*); 0 for any other number.
[[nodiscard]] LONG BoxQueryValue(WORD wQuery);
[[nodiscard]] BOOL BoxHasFrame();
[[nodiscard]] BOOL BoxShapeCanGroup();
[[nodiscard]] BOOL BoxShapeCanFlip();

// SEAM: take a linked file's content (kind 3 of EngDispatchByKind) or an equation's content
// (kind 4); each records the data's length and answers 0. The box engine will keep the content
// with the box.
int BoxTakeLinkedFileData(const BYTE* pData, DWORD cbData);
int BoxTakeEquationData(const BYTE* pData, DWORD cbData);
