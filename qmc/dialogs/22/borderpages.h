// borderpages.h: the pages of the border and fill sheet: the Border page (template 530) and the
// Fill page (template 531), which edit the sheet's one state (graphics/bordersheet.h), and the
// Apply step they share, which turns what the user chose into the text border commands.
#pragma once

#include "platform/afx/propsheet.h"

// The pages' templates and controls.
inline constexpr UINT kBoxBorderPageTemplate = 530;
inline constexpr UINT kBoxFillPageTemplate = 531;
enum : int {
    kBbpIdName = 12,         // the chosen border style's name
    kBbpIdStyles = 15,       // the border styles
    kBbpIdNoBorder = 23,     // takes border and fill away
    kBfpIdName = 10,         // the chosen fill style's name
    kBfpIdStyles = 12,       // the fill styles
};

// What the pages share: Apply, which sends the text border commands for the change word (once:
// the first page applied clears it, the others find nothing to send).
class CBoxTabBasePP : public CPropertyPage {
public:
    explicit CBoxTabBasePP(UINT nTemplate) : CPropertyPage(nTemplate) {}
    BOOL OnApply() override;

    // The Apply step: with a change, puts in the target's border code as the state gives it (or,
    // with neither a border nor a fill, one that ends the target's border). Answers FALSE when a
    // command refused.
    static BOOL ApplyChanges();
};

class CBoxBorderPP : public CBoxTabBasePP {
public:
    CBoxBorderPP() : CBoxTabBasePP(kBoxBorderPageTemplate) {}
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The style chosen in the list becomes the state's border.
    void ChooseBorderStyle(int iSelection);
};

class CBoxFillPP : public CBoxTabBasePP {
public:
    CBoxFillPP() : CBoxTabBasePP(kBoxFillPageTemplate) {}
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ChooseFillStyle(int iSelection);
};
