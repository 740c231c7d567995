// webforms.h: web forms and their controls: the legacy control data of packet 125 and its
// conversion into attributes.
#pragma once

#include "platform/win/wintypes.h"

#include "platform/maker/qstr/qstrtypes.h"

#include <cstddef>
#include <string>

class CHTMLElement;

// Legacy control kinds (the kind of a legacy code and of packet A).
enum : WORD {
    kWebKindForm = 1,
    kWebKindFormEnd = 2,
    kWebKindCheckBox = 3,
    kWebKindRadio = 4,
    kWebKindHidden = 5,
    kWebKindPassword = 7,
    kWebKindReset = 8,
    kWebKindSubmit = 9,
    kWebKindTextLine = 10,
    kWebKindTextArea = 11,
    kWebKindSelect = 12,
    kWebKindApplet = 13,
};

// Item types of packet 125.
enum : BYTE {
    kWebItemExtra = 0,
    kWebItemName = 1,
    kWebItemValue = 2,
    kWebItemFormText1 = 3,
    kWebItemFormText2 = 4,
    kWebItemOption = 5,
    kWebItemAppletString = 7,
    kWebItemParamName = 8,
    kWebItemEnd = 0xFF,
};

// Converts the control data of a packet A (cb bytes at p) into the element's identifier,
// attributes and children. Every fixed field and item is checked against cb: a field past the
// end converts nothing more, an item past the end ends the list.
void WebConvertLegacyControl(CHTMLElement& e, const BYTE* p, size_t cb);

// The value of enumeration list 501 for a legacy applet alignment code.
[[nodiscard]] DWORD WebAppletAlignValue(BYTE bCode);

class CQMToken;

// A default control name: the resource text of the number followed by the counter's decimal
// value; the counter rises by one. Empty when the text cannot be loaded.
[[nodiscard]] std::basic_string<WCHAR16> WebMakeDefaultName(UINT uString, UINT* pCounter);

// The web insert commands: each builds its element from the token's parameters, names an
// unnamed control, puts a form around a control outside any form and sends the tree as command
// 0x866D. All answer 0.
int WebInsertForm(CQMToken* pToken);
int WebInsertRadioButton(CQMToken* pToken);
int WebInsertCheckBox(CQMToken* pToken);
int WebInsertTextLine(CQMToken* pToken);
int WebInsertPassword(CQMToken* pToken);
int WebInsertTextArea(CQMToken* pToken);
int WebInsertSelectList(CQMToken* pToken);
int WebInsertComboList(CQMToken* pToken);
int WebInsertSubmitButton(CQMToken* pToken);
int WebInsertResetButton(CQMToken* pToken);
int WebInsertHiddenField(CQMToken* pToken);

// The product command that moves to the start of the line (it has no name of its own).
inline constexpr WORD kWebCmdLineStart = 0x0027;

// Command 34158: an image box picked from a file becomes a form's submit image (inside a new
// form when the insertion point is in none), its HTML property "submit". Answers 0.
int WebInsertSubmitImage(CQMToken* pToken);
// A paragraph format of a web document, in one edit batch: the system style of the format bit
// (32 to 1024, 2048, 8192; else style 0) and, for the bits 4096, 16384, 32768 and 65536, a new
// outline of styles 80, 48, 51 and 81 begun at the start of the line.
void WebApplyParagraphFormat(DWORD dwFormat);

// The form create and modify commands (1013 to 1032): each writes a legacy control code of its
// kind from the parameters (packet A of the control data, packet B of the same as attributes;
// a submit or reset button or hidden field without a text gets no packet A); a modify command
// first takes out the matching control at the insertion point and does nothing without one.
// They answer the formatter's refresh at the insertion point (a modify without a control, 0).
// The form's own modify command (1014) lays a new form code around the form whose start or end
// code stands next to the insertion point, from that code to its partner; nothing without one.
int WebFormCreate(CQMToken* pToken);
int WebFormModify(CQMToken* pToken);
int WebFormCreateRadioButton(CQMToken* pToken);
int WebFormModifyRadioButton(CQMToken* pToken);
int WebFormCreateCheckBox(CQMToken* pToken);
int WebFormModifyCheckBox(CQMToken* pToken);
int WebFormCreateTextLine(CQMToken* pToken);
int WebFormModifyTextLine(CQMToken* pToken);
int WebFormCreateTextArea(CQMToken* pToken);
int WebFormModifyTextArea(CQMToken* pToken);
int WebFormCreatePassword(CQMToken* pToken);
int WebFormModifyPassword(CQMToken* pToken);
int WebFormCreateSelectList(CQMToken* pToken);
int WebFormModifySelectList(CQMToken* pToken);
int WebFormCreateSubmit(CQMToken* pToken);
int WebFormModifySubmit(CQMToken* pToken);
int WebFormCreateReset(CQMToken* pToken);
int WebFormModifyReset(CQMToken* pToken);
int WebFormCreateHidden(CQMToken* pToken);
int WebFormModifyHidden(CQMToken* pToken);
