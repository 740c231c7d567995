// wintitle.h: the mode suffix of a document window's title: the names of the modes the window is
// in (a substructure being edited, the main-text mode) inside one pair of brackets after the
// document's part of the title, separated by " - ".
#pragma once

#include "platform/win/wintypes.h"

#include <string>

struct DOCWNDINFO;

// The mode texts of the substructures edited in a window.
inline constexpr UINT kEdtTitleFootnote = 2828;
inline constexpr UINT kEdtTitleEndnote = 2829;
inline constexpr UINT kEdtTitleHeaderA = 5030;   // to 5035: header B, footers A and B, watermarks A and B
inline constexpr UINT kEdtTitleWatermarkA = 5034;
inline constexpr UINT kEdtTitleMainText = 5497;
// The bits of DOCSTATE::bModified that tell of unsaved changes.
inline constexpr BYTE kEdtDocChangedBits = 0x03;

// Adds the mode text to a suffix: an empty suffix becomes " (" text ")"; a suffix holding the
// text already stays as it is (answer 0); else the first ")" becomes " - " text ")", or, without
// one, " - " (after an open "(") or " (" then the text and ")" are appended. Answers 1 when added.
int EdtTitleSuffixAdd(std::string& suffix, const std::string& text);
// Removes the mode text from a suffix, then the separator it leaves: a remaining " ()" ends the
// suffix there; else the first of "( - " (the bracket stays), " - )" or " -  - " loses three
// characters. Answers 1 when the text was there, else 0 (the suffix unchanged).
int EdtTitleSuffixRemove(std::string& suffix, const std::string& text);

// The same with the mode text of resource number uText.
int EdtTitleAddMode(UINT uText, std::string& suffix);
int EdtTitleRemoveMode(UINT uText, std::string& suffix);

// The current document window's title with the mode text uText removed from its suffix (the
// part after DOCWNDINFO::titleLength); the title is set when fApply and something changed.
void EdtTitleUpdateMode(UINT uText, BOOL fApply);
// The current document window's title with the mode text uText added to its suffix; the title
// is set when it changed and fSet. Answers 1 when the text was added, 0 otherwise (also without
// a current document window).
int CmdSetTitleSuffix(UINT uText, BOOL fSet);
// The current document window's title loses its "unmodified" mode text (kEdtTitleMainText) once
// the document holds unsaved changes (bits 0x03 of DOCSTATE::bModified); a save or a new title
// puts the text back. The goto dialog is refreshed unless a substructure is being edited.
// Answers 1 when the title changed.
int EdtDropUnchangedModeText();
// EdtTitleUpdateMode and CmdSetTitleSuffix on the window of record pInfo.
void EdtTitleRemoveFrom(const DOCWNDINFO* pInfo, UINT uText, BOOL fApply);
int EdtTitleAddTo(const DOCWNDINFO* pInfo, UINT uText, BOOL fSet);
// A window's title and the record it belongs to, for those who restore a remembered title.
[[nodiscard]] std::string EdtWindowTitle(const DOCWNDINFO* pInfo);
void EdtSetWindowTitle(const DOCWNDINFO* pInfo, const std::string& title);
