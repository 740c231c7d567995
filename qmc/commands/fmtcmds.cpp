// fmtcmds.cpp: the formatter's shared command handlers and state functions.
#include "commands/fmtcmds.h"

#include "cmdnumbers.h"
#include "commands/formatcodes.h"
#include "commands/seams.h"
#include "commands/undo.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/predicates.h"
#include "engine/textstore.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/dialog.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>

namespace {
constexpr BYTE kCode1EGroup = 0xD4;
constexpr BYTE kCode1ESubgroup = 0x1E;
constexpr UINT kCode1EDataBytes = 3;
}  // namespace

int FmtUndoState(CQMToken* pToken)
{
    if (EdtUndoLocked())
        return 1;
    const DOCSTATE& d = g_eng.doc;
    if (d.wContextKind == 0 && d.wEditState == 0 && d.wSelection == 0 && d.bModified == 0)
        return 1;   // nothing has happened in the document yet
    // A missing token, or a parameter 0 that is absent or unset, asks for one step.
    LONG lAsked = 1;
    if (pToken != nullptr && pToken->HasParam(0) && pToken->Param(0).IsSet())
        lAsked = pToken->ParamValue(0);
    // A null token is answered as Undo.
    const bool fUndo = pToken == nullptr || pToken->m_wNumber == kCmdUndo;
    const LONG lSteps = fUndo ? EdtUndoDoneCount() : EdtRedoStepCount();
    // With two steps recorded, a request for two passes and a request for three answers 1; a
    // request of zero or less passes the count test even with no steps.
    if (lSteps >= lAsked && !EdtUndoBlocked())
        return 0;
    return 1;
}

int FmtInsertCode1E(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0) || !pToken->HasParam(1) || !pToken->Param(0).IsSet() ||
        !pToken->Param(1).IsSet())
        return kTokBadParam;
    // Only the low 16 bits of parameter 0 and the low 8 of parameter 1 are kept: 0x1234 and 0x56
    // become the data bytes 34 12 56.
    const WORD w = static_cast<WORD>(pToken->ParamValue(0));
    const std::array<BYTE, kCode1EDataBytes> data{static_cast<BYTE>(w), static_cast<BYTE>(w >> 8),
                                                  static_cast<BYTE>(pToken->ParamValue(1))};
    // The code is built by the engine's writer; the insertion takes its flags byte and data.
    VARCODEDEF def{};
    def.bGroup = kCode1EGroup;
    def.bSubgroup = kCode1ESubgroup;
    // The definition only points at the local array, so the array has to stay alive until the
    // writer has run.
    def.pData = data.data();
    def.cbData = kCode1EDataBytes;
    std::array<BYTE, 32> image{};
    const UINT cb = EngVarCodeWrite(def, image.data(), image.size());
    if (cb == 0)
        return kTokBadParam;
    // The writer's image from the flags byte on, less the data-size word, is what the insertion
    // takes: flags, then the data.
    std::array<BYTE, 1 + kCode1EDataBytes> ins{image[kVarOffFlags]};
    for (UINT i = 0; i < kCode1EDataBytes; ++i)
        ins[1 + i] = image[EngVarDataOffset(def.bFlags, 0) + i];
    // The length passed is the written code's size less the two bytes of the data-size word, which
    // the insertion is not given.
    return EdtInsertCodeAndPass(kCode1EGroup, kCode1ESubgroup, cb - 2, ins.data());
}

BYTE g_abFmtCodeBuffer[kFmtCodeBufferSize];

int FmtMoveCodesToBuffer(UINT* pcbLength, BYTE* pbFlags)
{
    constexpr WORD kStopCode = 0x3CD4;
    constexpr BYTE kStyleGroup = 0xDD;
    // Capping the length at the buffer's size keeps the unsigned subtraction in the fit test below
    // from wrapping.
    UINT cb = std::min<UINT>(*pcbLength, kFmtCodeBufferSize);
    int cMoved = 0;
    for (;;) {
        BYTE bLead = 0, bSub = 0;
        DWORD cbCode = 0;
        BYTE* pData = nullptr;
        BYTE* pContent = nullptr;
        // A length of zero must end the loop too, since nothing would be deleted and the same
        // place would be decoded again forever.
        if (EngCodeDecode(&bLead, &bSub, &cbCode, &pData, &pContent) != 0 || cbCode == 0)
            break;
        // The decode leaves the whole code after the gap.
        const BYTE* p = g_eng.pText->pGapEnd;
        const WORD wCode = EngCodeWordAt(p, cbCode);
        if (EngIsSkipCode(wCode) != 0 || wCode == kStopCode)
            break;
        // A code is moved whole or not at all: with 6140 bytes in use, a 5-byte code stays in the
        // text and ends the run.
        if (cbCode > kFmtCodeBufferSize - cb)
            break;
        // The copy has to come before the deletion, because p points into the text itself.
        std::memcpy(g_abFmtCodeBuffer + cb, p, cbCode);
        if (bLead == kStyleGroup)
            *pbFlags |= kFmtMovedStyleCode;
        // Deleting exactly the code's bytes brings the next code to the cursor for the next pass.
        for (DWORD i = 0; i < cbCode; ++i)
            EngDeleteByte();
        cb += cbCode;
        ++cMoved;
    }
    *pcbLength = cb;
    return cMoved;
}

int FmtTabSetDialogInit(HWND hDlg, const FMTTABSETDATA& data)
{
    CheckRadioButton(hDlg, kTabDlgRelative, kTabDlgAbsolute, data.fRelative ? kTabDlgRelative : kTabDlgAbsolute);
    // TRUE makes the control show a signed number, so a negative position survives the cast to
    // UINT.
    SetDlgItemInt(hDlg, kTabDlgPosition, static_cast<UINT>(data.lPosition), TRUE);
    SetDlgItemInt(hDlg, kTabDlgRepeat, static_cast<UINT>(data.lRepeat != 0 ? data.lRepeat : kTabDlgRepeatDefault),
                  TRUE);
    HWND hCombo = GetDlgItem(hDlg, kTabDlgType);
    // Emptying the list first keeps a repeated call from adding the kinds twice.
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    int nResult = 1;
    for (size_t i = 0; i < std::size(kFmtTabTypes); ++i) {
        const std::string strText = WresLoadText(kWresModuleLanguage, kFmtTabTypeTexts[i]);
        // A missing text makes the answer 0, but the loop goes on and the kind is still added with
        // an empty name.
        if (strText.empty())
            nResult = 0;
        const LRESULT iItem = SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strText.c_str()));
        if (iItem < 0)
            continue;
        // The index the combo box returned is used rather than i, as a sorted list may place the
        // item elsewhere.
        SendMessageA(hCombo, CB_SETITEMDATA, static_cast<WPARAM>(iItem), kFmtTabTypes[i]);
        // A bType that is not in kFmtTabTypes leaves the combo box without a selection.
        if (kFmtTabTypes[i] == data.bType)
            SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(iItem), 0);
    }
    return nResult;
}
