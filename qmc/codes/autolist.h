// autolist.h: numbered lists while typing: a list marker typed at a paragraph's start ("1.",
// "a)", "(i)", a bullet) followed by a tab continues the outline in effect, starts a system
// outline, reuses an outline style whose first level has the marker's format, or creates an
// "AutoList" outline style; the paragraph is then numbered at the marker's level. Also the
// single-level bullet styles of the bullet sheet, one level for every selected item, and the tab
// stops laid for list markers.
#pragma once

#include "codes/outlinerecord.h"
#include "engine/outlineinfo.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// Numbering kinds of a typed marker.
enum : int {
    kStyListArabic = 0,
    kStyListLowerLetter = 1,
    kStyListUpperLetter = 2,
    kStyListLowerRoman = 3,
    kStyListUpperRoman = 4,
    kStyListBullet = 5,
    kStyListFurther = 6,
    kStyListKinds = 7,
};
// Answers of StyAutoListDecide (the resume-or-create question's buttons).
inline constexpr int kStyListContinue = 0x3F3;
inline constexpr int kStyListCreate = 0x3F4;
// Levels of a typed marker: 0 to 8 (tab stops before it).
inline constexpr int kStyListDeepest = 8;
inline constexpr int kStyListLevels = 9;

// A typed numbering pattern: what the recogniser found at the start of a paragraph.
struct STYNUMBERPATTERN {
    LPCWSTR16 pwzText;         // the typed text, opener included
    BOOL fOpener;              // it begins with an opener ("(", "-", ":", ";", "~"): the number
                               // stands one character further in
    int cchPattern;            // characters of the pattern, opener included, separator excluded
    int nKind;                 // kStyList*
    LONG lNumber;              // the number, letter (1 for a) or roman number's value
    int cLeadingZeros;         // leading zeros of a number
    BOOL fOutline;             // an outline style: groups of a letter or digit and a terminator
    WORD wBullet;              // a bullet: character set << 8 | number in the set
    int iLevel;                // tab stops before the marker, 0 to 8
};

// The placeholder a format holds for a numbering kind: '1', 'a', 'A', 'i', 'I', 'O' (bullet),
// 'F'; 0 for another kind.
[[nodiscard]] WCHAR16 StyListPlaceholder(int nKind);
// The numbering kind a level format's placeholder stands for (its first placeholder character);
// kStyListBullet when it holds none.
[[nodiscard]] int StyListKindOfFormat(LPCWSTR16 pwzFormat);
// The marker of a pattern as a level format: its characters; a number above 1 replaced by the
// kind's placeholder (the whole number, so that "12." reads "1."); a bullet without a trailing tab,
// its typed character replaced by the bullet it stands for (STYNUMBERPATTERN::wBullet).
[[nodiscard]] std::u16string StyListMarkerFormat(const STYNUMBERPATTERN& pattern);

// The entry of the recogniser: the marker typed before hMark (the insertion point) becomes a list
// item. The typed text is deleted (EdtDeleteTypedPattern) only once the outline to apply is
// ready; when nothing is applied (the question cancelled, a style that could not be made) it
// stays as typed. 1 when the paragraph was numbered, else 0.
int StyAutoListTyped(const STYNUMBERPATTERN* pPattern, BYTE hMark);
// kStyListContinue to continue the outline in effect, kStyListCreate to start a new one, 0 to do
// nothing: create without an outline, for another numbering kind or format at level iRelative;
// continue a numbered marker whose value follows the level's current number; otherwise the
// resume-or-create question decides (Cancel: 0).
[[nodiscard]] int StyAutoListDecide(const std::u16string& marker, int iRelative, int nKind, LONG lValue,
                                    const STYOUTLINEINFO* pInfo);
// The next "AutoList" name: "AutoList" and one more than the highest number any of the names
// carries as "AutoList" plus digits only (case ignored); "AutoList1" when none does.
[[nodiscard]] std::u16string StyAutoListNewName(const std::vector<std::u16string>& styles);
// The names of the outline styles of the document, in packet order.
[[nodiscard]] std::vector<std::u16string> StyDocumentOutlineStyles();
// Creates a single-level bullet outline style with the bullet format at every level, named by the
// "AutoList" rule into pwzName (kStyOutlineName characters). 0, or the first notice of a step
// that failed (the half-made style deleted again, pwzName empty).
int StyBulletStyleCreate(LPCWSTR16 pwzFormat, WCHAR16* pwzName);
// The bullet definition of characters typed for a bullet (the first kStyBulletCharsMax of them):
// the first bullet style of the document whose first level is those characters, else one made
// for them (StyBulletStyleCreate). 0 with its name in *pName; 1 for no characters; else the
// notice of the step that failed.
inline constexpr size_t kStyBulletCharsMax = 10;
int StyBulletNameFromChar(const std::u16string& chars, std::u16string* pName);
// Sets every item of the selection to the 1-based level iLevel (1 to 9) by promoting and demoting
// it; body text and hidden groups stay. The selection ends. Nothing without a selection.
void StyOutlineSetSelectionLevel(int iLevel);
// Sends TabSet with origin 1 (relative) and one left stop at every multiple of the interval that
// lies inside the line width (a width above 0x7FFF counts as 0x7FFF), at most 40. An interval
// below 1 sets nothing.
void StySetTabEvery(LONG lInterval);
