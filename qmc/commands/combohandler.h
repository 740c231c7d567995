// combohandler.h: the handler of the property bar's combo boxes: font face, font size, the
// QuickFont and style lists, zoom and the SGML elements.
#pragma once

#include "platform/win/wintypes.h"

// The boxes (their control identifiers) and the notifications handled.
enum : UINT {
    kEdtComboFace = 34023,
    kEdtComboSize = 34025,
    kEdtComboQuickFonts = 34027,
    kEdtComboStyles = 34028,
    kEdtComboZoom = 34132,
    kEdtComboElements = 34408,
};
inline constexpr UINT kEdtComboChosen = 1601;   // an item was chosen
inline constexpr UINT kEdtComboTyped = 1602;    // text was typed into the box and entered
// The answer for a handled notification.
inline constexpr int kEdtComboHandled = -3;
// The low word of a list item's data that names a QuickFont (its number in the high word).
inline constexpr WORD kEdtComboQuickFontItem = 0x0E03;

// Handles notification nCode of the box nId (its window hCombo): kEdtComboHandled when the box
// handled it, 0 for another control or a notification the box leaves alone.
// - face: typed text is matched exactly against the list and that item chosen (no match: nothing
//   applied); a chosen face ends the feature preview and is applied through Font, inside
//   DropCapBegin ... DropCapEnd(1) while a box is edited; the focus goes back to the document.
// - size: the feature preview ends; the typed or chosen size in points is applied through
//   FontSize (nothing for a text that is no positive size); the focus goes back to the document.
// - QuickFonts and styles: the chosen item's data names a QuickFont (QuickFontList) or a style by
//   number (StyleOn), else its text names the style (StyleOn).
// - zoom: the chosen item's data is the zoom (the zoom command).
// - elements: handed to the SGML element box.
int EdtPropertyBarCombo(HWND hCombo, UINT nId, UINT nCode);
