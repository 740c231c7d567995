// tbllinepages.h: the two pages of the table lines and fill sheet (tbllinefill.h): the cell page
// (template 228: the sides, inside and outside lines and the fill of the selected cells) and the
// table page (template 541: the table's border, default line, fill and alternating fill).
#pragma once

#include "platform/afx/propsheet.h"

// The cell page's controls.
enum : int {
    kTlcIdEveryCell = 60,      // the side lists act on every selected cell
    kTlcIdOutline = 61,        // on the selection's outline
    kTlcIdModeFrame = 62,
    kTlcIdLeft = 31,           // left, right, top, bottom: 31 to 34
    kTlcIdRight = 32,
    kTlcIdTop = 33,
    kTlcIdBottom = 34,
    kTlcIdInside = 35,
    kTlcIdOutside = 36,
    kTlcIdInsideLabel = 41,
    kTlcIdOutsideLabel = 42,
    kTlcIdFill = 48,
};
// The table page's controls.
enum : int {
    kTltIdBorder = 72,
    kTltIdDefaultLine = 65,
    kTltIdFill = 80,
    kTltIdAltKind = 83,        // item data: the kind's string 5468 off, 5469 rows, 5470 columns, 5471 checkerboard
    kTltIdSecondFill = 103,
    kTltIdPrimarySpan = 91,
    kTltIdSecondarySpan = 102,
    kTltIdAltFirst = 89,       // the alternating fill's controls: 89 to 103
    kTltIdAltLast = 103,
};
inline constexpr UINT kIdsTltAltOff = 5468;
inline constexpr UINT kIdsTltAltRows = 5469;
inline constexpr UINT kIdsTltAltColumns = 5470;
inline constexpr UINT kIdsTltAltChecker = 5471;
inline constexpr UINT kIdsTltSpan = 4775;

class CTableLineFillCellPP : public CPropertyPage {
public:
    CTableLineFillCellPP();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Changed items (m_wChanged): what Apply sends.
    enum : WORD {
        kChLeft = 0x01,
        kChRight = 0x02,
        kChTop = 0x04,
        kChBottom = 0x08,
        kChInside = 0x10,
        kChOutside = 0x20,
        kChFill = 0x40,
    };
    WORD m_wChanged = 0;

private:
    // Loads the lists from the selected cells (fFirst: fills them first); false when the page
    // cannot be filled (no table at the insertion point, a text that cannot be had).
    bool FillCellPage(bool fFirst, bool fOutline);
    // Sends one command per changed item, then TableFormat.
    void ApplyCellPage(bool fOutline);
    // A list's choice: the differing entry cannot be chosen and falls back to the default.
    void ListChosen(int nCombo);
    // The outside list shows the four sides' common entry, or the differing one.
    void SyncOutside();
    // The page cannot work: it ends the sheet.
    void EndSheet();
    bool m_fFilled = false;
};

class CTableLineFillTablePP : public CPropertyPage {
public:
    CTableLineFillTablePP();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    bool m_fDefaultLineChanged = false;

private:
    bool FillTablePage();
    // The alternating fill's controls follow the kind chosen.
    void EnableAlternation();
    // The span fields checked; false (the field refocused) for a value outside 1 to 64.
    bool SpansValid();
    bool m_fFilled = false;
};
