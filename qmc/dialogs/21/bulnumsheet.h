// bulnumsheet.h: the bullets and numbering sheet (Format > Bullets and Numbering): the bullet,
// number and text list definitions shown as pictures in a picker grid, the way the chosen list
// is applied, and the definition dialog for editing or creating a list. OK fills the last list
// style and ends with kDlgBulNumApply, which BulletDlg applies.
#pragma once

#include "codes/lastlist.h"
#include "dialogs/21/qmdialog.h"

// The sheet's template and controls beside the page controls of codes/bulletsheet.h.
inline constexpr UINT kBnsTemplate = 250;
enum : int {
    kBnsIdBullets = 1101,       // the three pages, chosen by their buttons
    kBnsIdNumbers = 1102,
    kBnsIdText = 1103,
    kBnsIdEdit = 1130,          // edits the chosen definition
    kBnsIdCreate = 1131,        // creates a definition
    kBnsIdBulletLabel = 1036,   // the bullets page: characters typed for a bullet,
    kBnsIdBulletChars = 1039,   // which become the chosen bullet definition,
    kBnsIdBulletClear = 1038,   // and the button that clears them
};
// The result that applies the chosen list.
inline constexpr int kDlgBulNumApply = 1000;

class CBulNumSheet : public CQMDialog {
    DECLARE_DYNAMIC(CBulNumSheet)
public:
    explicit CBulNumSheet(LASTLISTSTYLE* pLast, CWnd* pParent = nullptr);
    ~CBulNumSheet() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    // Shows the page of a kind (kStyBulletPage*): a new picker over its list.
    void ShowPage(DWORD dwKind);
    void DropPickers();
    // The list chosen in the picker grid into *pOut (its apply mode kept): false when none is.
    bool Chosen(LASTLISTSTYLE* pOut) const;
    // Characters typed for a bullet: their bullet definition (found or made) chosen on the
    // bullets page, the characters cleared.
    void BulletCharsTyped();

    bool m_fClearing = false;   // the sheet itself empties the bullet characters

    LASTLISTSTYLE* m_pLast;
    DWORD m_dwKind = 1;
    int m_nModeButton = 0;
    DWORD m_dwEnabled = 0;
};
