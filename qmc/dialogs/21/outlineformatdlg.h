// outlineformatdlg.h: the outline definition dialog (Create... and Edit... of the bullets and
// numbering sheet, the property bar's list edit, the formatter's old definitions): the name and
// description, one level or nine, a preset of nine formats, and for the level chosen in the
// level list its leading text, number part and leading zeros; the mode (numbers, styles or
// both). It edits the outline layer's dialog data (STYOUTLINEDLG) and marks each change
// (StyOutlineFormNoteChange); the caller commits the changes after OK and ends the edit.
#pragma once

#include "codes/outlineform.h"
#include "dialogs/21/qmdialog.h"

#include <string>

inline constexpr UINT kOfdTemplate = 584;
enum : int {
    kOfdIdLevels = 1026,         // the nine levels: leading text, number part, style
    kOfdIdSingleLevel = 1007,
    kOfdIdAllLevels = 1008,
};
// The name may hold 12 characters, the description 53, a level's two parts 20 together.
inline constexpr int kOfdNameMax = 12;
inline constexpr int kOfdDescriptionMax = 53;
inline constexpr int kOfdLevelTextMax = 20;
// The presets of the preset list, in its order.
enum : int { kOfdPresetParagraph, kOfdPresetOutline, kOfdPresetLegal, kOfdPresetBullets, kOfdPresetUser };
// Texts: the mode items 3465-3467, the number parts 3468-3472, the presets 3473 (bullets) and
// 3474-3477, the leading zeros 3478-3481, the leading texts 3483-3485, the refusals 3486 and 4018
// with caption 5487.
inline constexpr UINT kIdsOfdModeFirst = 3465;
inline constexpr UINT kIdsOfdNumberFirst = 3468;
inline constexpr int kOfdNumberPresets = 5;
inline constexpr UINT kIdsOfdBulletsPreset = 3473;
inline constexpr UINT kIdsOfdParagraphPreset = 3474;
inline constexpr UINT kIdsOfdZerosFirst = 3478;
inline constexpr UINT kIdsOfdBeforeFirst = 3483;
inline constexpr int kOfdBeforePresets = 3;
inline constexpr UINT kIdsOfdTooLong = 3486;
inline constexpr UINT kIdsOfdNoName = 4018;
inline constexpr UINT kIdsOfdCaption = 5487;

// The nine formats of a preset (kOfdPreset*); the user-defined preset takes the paragraph's.
[[nodiscard]] std::u16string DlgOutlinePresetFormat(int nPreset, int iLevel);
// The preset whose nine formats the levels hold, kOfdPresetUser for none.
[[nodiscard]] int DlgOutlinePresetOf(const STYOUTLINEDLG& data);
// A number part as the dialog shows it, and back: the language's two sequences ("O", "F") read
// as their first words with a capital ("One", "First"); every other character as it stands.
[[nodiscard]] std::u16string DlgOutlineNumberShown(const std::u16string& number);
[[nodiscard]] std::u16string DlgOutlineNumberRead(const std::u16string& shown);
// The leading text as it is stored before a number part: a space added to a text that ends with
// a letter (a word such as "Chapter") when the number part does not start with one; any other
// text stays as it is.
[[nodiscard]] std::u16string DlgOutlineLeadingText(const std::u16string& before, const std::u16string& number);

class CCreateFormatDialog : public CQMDialog {
    DECLARE_DYNAMIC(CCreateFormatDialog)
public:
    explicit CCreateFormatDialog(STYOUTLINEDLG* pData, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The dialog data it edits.
    [[nodiscard]] STYOUTLINEDLG* Data() const { return m_pData; }

protected:
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    // The controls of level m_iLevel, and the level list rebuilt.
    void ShowLevel();
    void FillLevelList();
    // The text the user typed or chose in a combo box (the chosen item's while the selection
    // changes).
    std::u16string ComboText(int nId, bool fSelection) const;
    void Note(int nId);
    void ApplyPreset(int nPreset);
    void SetLevels(bool fSingle);

    STYOUTLINEDLG* m_pData;
    int m_iLevel = 0;
    bool m_fFilling = false;   // controls being filled: their notifications are no edits
};
