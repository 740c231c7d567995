// overstrikefield.cpp: the overstrike dialog's text field: attribute characters, the attribute
// menu and the text sent on OK.
#include "commands/overstrikefield.h"

#include "cmdnumbers.h"
#include "core/token.h"

namespace {

// Translates overstrike text between the field's attribute characters, where on and off alternate,
// and the document's codes, which lie in two separate blocks of 16. A menu pick puts an on and off
// pair around the selection and marks the field modified; only a modified field is converted and
// sent as a command. The state all sits in the caller's OVSFIELD.
constexpr UINT kOvsMenuHalf = 16;

// The attribute of menu item 400 + k (k 0 to 15): bold, underline, double underline, italic,
// outline, shadow, small caps, redline, strikeout, superscript, subscript, fine, small, large,
// very large, extra large.
constexpr int kOvsMenuAttrs[kOvsMenuHalf] = {12, 14, 11, 8, 7, 9, 15, 10, 13, 5, 6, 4, 3, 2, 1, 0};

}  // namespace

WCHAR16 EdtOverstrikeFieldChar(int iAttr, BOOL fOn)
{
    // Attribute 12 gives 0xFE18 for on and 0xFE19 for off; EdtOverstrikeFieldAttr reverses this by
    // halving the offset and testing whether it is even.
    return WCHAR16(kOvsFieldFirst + 2 * iAttr + (fOn ? 0 : 1));
}

bool EdtOverstrikeFieldAttr(WCHAR16 ch, int* piAttr, BOOL* pfOn)
{
    if (ch < kOvsFieldFirst || ch >= kOvsFieldFirst + 2 * kOvsAttributes)
        return false;
    const int n = ch - kOvsFieldFirst;
    *piAttr = n / 2;
    *pfOn = (n % 2) == 0 ? TRUE : FALSE;
    return true;
}

UINT EdtOverstrikeNameString(WCHAR16 ch)
{
    int iAttr = 0;
    BOOL fOn = FALSE;
    if (!EdtOverstrikeFieldAttr(ch, &iAttr, &fOn))
        return 0;
    return (fOn ? kOvsStrOnFirst : kOvsStrOffFirst) + UINT(iAttr);
}

int EdtOverstrikeMenuAttr(UINT uId)
{
    if (uId < kOvsMenuFirst || uId > kOvsMenuLast)
        return -1;
    // The remainder lets both halves of the menu share the table: 401 and 417 each give index 1,
    // attribute 14.
    return kOvsMenuAttrs[(uId - kOvsMenuFirst) % kOvsMenuHalf];
}

bool EdtOverstrikeMenuPick(OVSFIELD* pField, UINT uId)
{
    const int iAttr = EdtOverstrikeMenuAttr(uId);
    std::vector<WCHAR16>& t = pField->text;
    if (iAttr < 0 || t.size() > kOvsPickLimit)
        return false;
    // A selection past the text (the control's own bounds were not kept) is clamped to it.
    const UINT uEnd = std::min<UINT>(std::max(pField->uSelStart, pField->uSelEnd), UINT(t.size()));
    const UINT uStart = std::min<UINT>(std::min(pField->uSelStart, pField->uSelEnd), uEnd);
    // The off character goes in first, at the higher position, so that uStart still holds for the
    // second insertion. A selection of 2 to 5 becomes 3 to 6, the same text between the new
    // characters.
    t.insert(t.begin() + uEnd, EdtOverstrikeFieldChar(iAttr, FALSE));
    t.insert(t.begin() + uStart, EdtOverstrikeFieldChar(iAttr, TRUE));
    pField->uSelStart = uStart + 1;
    pField->uSelEnd = uEnd + 1;
    pField->fModified = TRUE;
    return true;
}

std::vector<WCHAR16> EdtOverstrikeDocumentText(const std::vector<WCHAR16>& field)
{
    std::vector<WCHAR16> out;
    // Attribute characters count towards the limit as well, since each becomes exactly one code.
    for (size_t i = 0; i < field.size() && i < kOvsTextMax; ++i) {
        int iAttr = 0;
        BOOL fOn = FALSE;
        if (EdtOverstrikeFieldAttr(field[i], &iAttr, &fOn))
            out.push_back(WCHAR16((fOn ? kOvsCodeOnFirst : kOvsCodeOffFirst) + iAttr));
        else
            out.push_back(field[i]);
    }
    return out;
}

std::vector<WCHAR16> EdtOverstrikeFieldText(const std::vector<WCHAR16>& document)
{
    std::vector<WCHAR16> out;
    out.reserve(document.size());
    for (WCHAR16 ch : document) {
        if (ch >= kOvsCodeOnFirst && ch < kOvsCodeOnFirst + kOvsAttributes)
            out.push_back(EdtOverstrikeFieldChar(ch - kOvsCodeOnFirst, TRUE));
        else if (ch >= kOvsCodeOffFirst && ch < kOvsCodeOffFirst + kOvsAttributes)
            out.push_back(EdtOverstrikeFieldChar(ch - kOvsCodeOffFirst, FALSE));
        else
            out.push_back(ch);
    }
    return out;
}

int EdtOverstrikeSend(const OVSFIELD& field, BOOL fEdit)
{
    if (!field.fModified)
        return 0;
    std::vector<WCHAR16> text = EdtOverstrikeDocumentText(field.text);
    // The terminator is added after the cut, on top of the 95 characters, because the text is
    // handed over as a bare pointer without a length.
    text.push_back(0);
    CQMToken tok(fEdit ? kCmdOverstrikeEdit : kCmdOverstrikeCreate);
    if (tok.SetParamCount(1) == 0 || tok.SetParamString(0, text.data()) == 0)
        return -96;
    return tok.Send();
}
