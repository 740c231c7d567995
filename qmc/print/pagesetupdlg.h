// pagesetupdlg.h: the page-setup record that the settings object exchanges with the program
// (its current form, operations 120 and 121), and the settings object's page-setup dialog:
// paper, orientation, margins, binding, two-sided printing, subdivision and the scope.
#pragma once

#include "print/paper.h"

#include "platform/win/wintypes.h"

#include <cstddef>
#include <string>
#include <vector>

// The page-setup record: the page's own settings ahead of the paper's form record, whose name,
// sizes, type and orientation the page takes. Sizes and margins are 1/1200 inch. It is handed
// between objects of this process only, so it is used in place (little-endian, no padding).
struct PRNPAGESETUP {
    LONG lReserved0;        // 0: kept as given
    LONG lMarginLeft;       // 4
    LONG lMarginTop;        // 8
    LONG lMarginRight;      // 12
    LONG lMarginBottom;     // 16
    LONG lColumns;          // 20: subdivided page, columns (1 when not subdivided)
    LONG lRows;             // 24: and rows
    LONG lBindLeft;         // 28: the binding offset at each edge; the edge with a value binds
    LONG lBindTop;          // 32
    LONG lBindRight;        // 36
    LONG lBindBottom;       // 40
    PRNFORM form;           // 44: name (ANSI), 304 height (lLength), 308 width, 328 type,
                            //     332 orientation (kPrnPortrait or kPrnLandscape)
};
inline constexpr size_t kPrnPageSetupBytes = 384;
static_assert(sizeof(PRNPAGESETUP) == kPrnPageSetupBytes, "the page-setup record is 384 bytes");
static_assert(offsetof(PRNPAGESETUP, form) == 44, "the paper follows the page's own settings");

// A document's two-sided character: one-sided, two-sided bound on the long edge, on the short
// edge.
inline constexpr LONG kPrnOneSided = '-';
inline constexpr LONG kPrnLongEdge = '.';
inline constexpr LONG kPrnShortEdge = '/';

// The scopes of a confirmed page setup.
enum : LONG {
    kPrnScopePage = 0,        // this page only
    kPrnScopeFromHere = 1,    // from the cursor on
    kPrnScopeDocument = 2,    // the whole document
};

// The dialog's template and controls.
inline constexpr UINT kDlgPageSetup = 4790;
enum : int {
    kPsIdPaper = 1001,        // drop-down list of the printer's forms
    kPsIdPortrait = 1002,
    kPsIdLandscape = 1003,
    kPsIdMarginLeft = 1004,   // margins in inches ("1", "0.75")
    kPsIdMarginTop = 1005,
    kPsIdMarginRight = 1006,
    kPsIdMarginBottom = 1007,
    kPsIdBindEdge = 1008,     // drop-down list: none, left, top, right, bottom
    kPsIdBindOffset = 1009,   // inches
    kPsIdAlternating = 1010,  // check box
    kPsIdTwoSided = 1011,     // drop-down list: one-sided, long edge, short edge
    kPsIdColumns = 1012,
    kPsIdRows = 1013,
    kPsIdScopePage = 1014,    // radio buttons of the scope
    kPsIdScopeFromHere = 1015,
    kPsIdScopeDocument = 1016,
};
// The binding edges in the order of the edge list (kPsIdBindEdge).
enum : int { kPsEdgeNone = 0, kPsEdgeLeft = 1, kPsEdgeTop = 2, kPsEdgeRight = 3, kPsEdgeBottom = 4 };

// What one run of the page-setup dialog is given and, when confirmed, gives back.
struct PRNPAGESETUPRUN {
    PRNPAGESETUP setup{};           // in: the document's setup; out: the chosen one
    std::vector<PRNFORM> forms;     // the printer's forms, offered by name
    LONG lAlternating = 0;          // the binding alternates between odd and even pages
    LONG lTwoSided = kPrnOneSided;  // kPrnOneSided, kPrnLongEdge or kPrnShortEdge
    LONG lScope = kPrnScopeFromHere;
};

// Shows the dialog (owner: the active window) and answers 1 when the user confirmed, with the
// run's fields set to the choice, else 0 with the run unchanged. OK is refused while a margin or
// the binding offset is not a number of inches from 0 to 100, or the columns or rows are not
// whole numbers from 1 to 255. A paper the forms do not hold is offered as the first entry, so
// an unchanged dialog gives back the paper it was given.
int PrnRunPageSetupDialog(PRNPAGESETUPRUN* pRun);

// A length in 1/1200 inch as the dialog shows it: inches with at most three decimals.
[[nodiscard]] std::string PrnInchText(LONG lUnits);
// The reverse; false for anything but a plain decimal number from 0 to 100.
[[nodiscard]] bool PrnParseInches(const std::string& str, LONG* plUnits);
