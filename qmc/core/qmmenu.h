// qmmenu.h: CQMMenu, a menu whose owner-drawn items show engine texts (16-bit texts of the
// program's character sets) in the system's menu colours and font.
#pragma once

#include "platform/afx/colltyped.h"
#include "platform/afx/collarray.h"
#include "platform/afx/menu.h"
#include "platform/maker/qstr/qstrtypes.h"

// The platform family that decides the item spacings: GetVersionExA's dwPlatformId, read by
// the first CQMMenu made while it is -1. On the 9x family (VER_PLATFORM_WIN32_WINDOWS) the text
// starts kQMMenu9xTextIndent pixels further right and an item is kQMMenu9xWiden pixels wider
// on each side. Tests set it back to -1 to read the version again.
extern LONG g_nQMMenuPlatformId;
inline constexpr int kQMMenu9xTextIndent = 8;
inline constexpr int kQMMenu9xWiden = 4;

// The TpiWzDrawText flags of an item's text: drawn, and measured.
inline constexpr UINT kQMMenuDrawFlags = 0x9084;
inline constexpr UINT kQMMenuMeasureFlags = 0x30000;

// The menu owns the wrappers of the sub-menus attached to it and the copies of its items'
// texts; destroying it detaches (never destroys) the sub-menus, frees the texts and destroys
// its own menu handle.
class CQMMenu : public CMenu {
public:
    CQMMenu();
    ~CQMMenu() override;

    // Keeps a new wrapper attached to hSubMenu; FALSE (and no wrapper) when attaching fails.
    BOOL AttachSubMenu(HMENU hSubMenu);
    // A copy of the text that the menu keeps until it is destroyed; null for a null text or
    // when memory is short.
    LPWSTR16 AddItemText(LPCWSTR16 pwzText);
    // InsertMenuA of the item. An MF_OWNERDRAW item's data is a copy of pwzText (AddItemText);
    // when that copy fails nothing is inserted and the answer is FALSE.
    BOOL InsertItem(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR16 pwzText);

    void DrawItem(LPDRAWITEMSTRUCT lpDis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMis) override;

    int GetSubMenuCount() const { return static_cast<int>(m_subMenus.GetSize()); }
    CQMMenu* GetSubMenuWrapper(int i) const { return m_subMenus[i]; }
    int GetItemTextCount() const { return static_cast<int>(m_itemTexts.GetSize()); }

private:
    CTypedPtrArray<CPtrArray, CQMMenu*> m_subMenus;
    CTypedPtrArray<CPtrArray, WCHAR16*> m_itemTexts;
};

// Draws one owner-drawn menu item whose item data is an engine text (or null), in hFont when
// given. Items of other control types are left alone.
void AppMenuDrawItem(LPDRAWITEMSTRUCT lpDis, HFONT hFont);
// Measures one owner-drawn menu item in hFont, or in the system's menu font when hFont is
// null, on hWnd's device context (the screen's without a window).
void AppMenuMeasureItem(LPMEASUREITEMSTRUCT lpMis, HWND hWnd, HFONT hFont);
