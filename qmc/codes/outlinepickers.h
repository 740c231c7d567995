// outlinepickers.h: the pickers of list definitions: an object attached to an owner list box of
// style names that reads each listed style's definition once, drops the styles of the wrong kind
// from the list, keeps up to 100 entries and draws entry n as a preview when the list asks; and
// the two renderers that make the property bar's outline and bullet pictures through a picker on
// a hidden list box.
#pragma once

#include "codes/outlineform.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

inline constexpr int kPickerEntriesMax = 100;
// The item data of a named (user) style in a style list.
inline constexpr DWORD kPickerUserStyle = 0xFF;
// The inset of a drawn entry, the indent of one tab code and the font of the previews.
inline constexpr int kPickerInset = 5;
inline constexpr int kPickerTabIndent = 14;
inline constexpr int kPickerFontHeight = 18;
inline constexpr char kPickerFontFace[] = "MS Sans Serif";

// One kept list item: its data (a system style number, kPickerUserStyle for a named style, 0
// when its definition could not be read), its name, the definition's flags byte and its nine
// level formats, and the library its name was found in.
struct PICKERENTRY {
    DWORD dwItemData;
    WCHAR16* pwzName;
    BYTE bFlags;
    WCHAR16 aszFormats[kOfLevels][kOfFormatChars];
    WCHAR16 aszStyles[kOfLevels][kOfStyleChars];     // the level styles, for the samples' indents
    int nLibrary;
};

// The library switches of the pickers' lists: the personal and the shared style library.
struct PICKERSWITCHES {
    BOOL fPersonal;
    BOOL fShared;
};
extern PICKERSWITCHES g_styPickerSwitches;
// The living pickers.
extern int g_cStyPickers;

class ArrayCtrlBmp {
public:
    ArrayCtrlBmp(HWND hList, int nFirstId, int nSecondId, LPCWSTR16 pwzSelect);
    ArrayCtrlBmp(const ArrayCtrlBmp&) = delete;
    ArrayCtrlBmp& operator=(const ArrayCtrlBmp&) = delete;
    // Loads the entries from the owner list box: the count kept.
    virtual int Load();
    virtual ~ArrayCtrlBmp();
    // Draws entry n into the item's rectangle.
    virtual void Draw(const DRAWITEMSTRUCT* pDraw) = 0;

    // The name and the item data of entry n (null and 0 for no such entry).
    [[nodiscard]] LPCWSTR16 GetItemText(int n) const;
    [[nodiscard]] DWORD GetItemCount(int n) const;
    [[nodiscard]] int Count() const { return m_cEntries; }
    [[nodiscard]] const PICKERENTRY* Entry(int n) const;
    [[nodiscard]] HWND List() const { return m_hList; }

protected:
    // Whether the kind (flags byte & 0xE0) is one this picker keeps.
    [[nodiscard]] virtual bool Keeps(BYTE bKind) const = 0;
    // The preview of an outline or bullet entry: three sample lines.
    void DrawSample(const DRAWITEMSTRUCT* pDraw) const;
    // The entry's name: the preview of a text entry.
    void DrawName(const DRAWITEMSTRUCT* pDraw) const;

    HWND m_hList;
    int m_nFirstId;
    int m_nSecondId;
    std::u16string m_select;
    PICKERENTRY m_aEntries[kPickerEntriesMax];
    int m_cEntries = 0;
};

class OutlineArrayBmp : public ArrayCtrlBmp {
public:
    OutlineArrayBmp(HWND hList, int nFirstId, int nSecondId, LPCWSTR16 pwzSelect, int nInitial = -1);
    void Draw(const DRAWITEMSTRUCT* pDraw) override { DrawSample(pDraw); }
    // The flags byte of entry n (0 for no such entry).
    [[nodiscard]] BYTE GetEntryKind(int n) const;

protected:
    [[nodiscard]] bool Keeps(BYTE bKind) const override { return bKind == 0x20 || bKind == 0x40 || bKind == 0xA0; }
    int m_nInitial;
};

class BulletArrayBmp : public ArrayCtrlBmp {
public:
    BulletArrayBmp(HWND hList, int nFirstId, int nSecondId, LPCWSTR16 pwzSelect, int nInitial = -1);
    void Draw(const DRAWITEMSTRUCT* pDraw) override { DrawSample(pDraw); }

protected:
    [[nodiscard]] bool Keeps(BYTE bKind) const override { return bKind == 0x60; }
    int m_nInitial;
};

class TextArrayBmp : public ArrayCtrlBmp {
public:
    TextArrayBmp(HWND hList, int nFirstId, int nSecondId, LPCWSTR16 pwzSelect);
    void Draw(const DRAWITEMSTRUCT* pDraw) override { DrawName(pDraw); }

protected:
    [[nodiscard]] bool Keeps(BYTE bKind) const override { return bKind == 0x00 || bKind == 0x80 || bKind == 0xC0; }
};

// The x where level iLevel's sample starts: 14 pixels per tab code of its style, the previous
// level's when the style has none, never leaving less than a third of cxWidth.
[[nodiscard]] int StyPickerLevelIndent(int cTabs, int xPrevious, int cxWidth);
// The tab codes (group 0xE0 with subgroup bits 0x30) among the codes of the style named
// pwzStyle in the bound area; 0 for a style that cannot be read.
[[nodiscard]] int StyPickerStyleTabs(LPCWSTR16 pwzStyle);
// A sample's text as the screen's font draws it: each of the program's characters (set << 8 |
// index) as its Unicode character; one the character sets do not hold stays as it is.
[[nodiscard]] std::u16string StyPickerScreenText(const std::u16string& text);
// The number text of a format for its first number: the last placeholder replaced by 1 in its
// kind ("(a)" gives "(a)", "1." gives "1.", "0." gives "01.").
[[nodiscard]] std::u16string StyPickerNumberText(const std::u16string& format);

// The record of one rendered picture, handed to the property bar.
struct PICKERITEM {
    DWORD dwItemData;          // 0 for a user style
    WCHAR16* pwzName;          // a 304-byte buffer holding the entry's name
    DWORD dwSystem;            // 1 for a system style, 0 for a user style
    BYTE bOne;                 // 1
    DWORD dwZero;              // 0
};
// Renders up to cBitmaps pictures of cx x cy of the outline (bullet) definitions into phOut with
// one record each (their names freed by the caller with StyFreePickerItems): the count made.
int StyRenderOutlineBitmaps(HBITMAP* phOut, int cBitmaps, int cx, int cy, PICKERITEM* pItems);
int StyRenderBulletBitmaps(HBITMAP* phOut, int cBitmaps, int cx, int cy, PICKERITEM* pItems);
void StyFreePickerItems(PICKERITEM* pItems, int cItems);
