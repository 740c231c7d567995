// commentcmds.cpp: the comment commands: creating a comment at the cursor (a selection moved
// into it), editing one, converting one back into the document's text, and their validator.
#include "commands/commentcmds.h"

#include "commands/clipboard.h"
#include "commands/clipinsert.h"
#include "commands/clipwrite.h"
#include "commands/commentseams.h"
#include "commands/deletion.h"
#include "commands/selection.h"
#include "commands/subdocstate.h"
#include "core/token.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/codestepping.h"
#include "engine/comments.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "engine/rangedelete.h"
#include "engine/subdocopen.h"
#include "engine/textpackets.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "reference/commentseams.h"

namespace {

// Puts the cursor in front of a comment code standing next to it, after or before; false (the
// cursor unmoved) when none does.
bool CursorBeforeComment()
{
    if (EngCodePeek() == kEngCommentCode)
        return true;
    if (EngCodePeekBack() != kEngCommentCode)
        return false;
    EngStepCodeBack(kEngCommentCode);
    return EngCodePeek() == kEngCommentCode;
}

// The sub-document of the comment code after the cursor when it is open, else null.
DOCSTATE* OpenCommentSubDoc()
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.nIds == 0)
        return nullptr;
    BYTE abHead[4] = {};
    const WORD wRecord = WdsGetU16(v.pIds);
    if (readPrefixData(g_eng.pfx.pArea, wRecord, 0, abHead, 4) != 4)
        return nullptr;
    return EngFindOpenSubDoc(g_eng.hDocCurrent, WdsGetU16(abHead + 2));
}

}  // namespace

int CommentCommandAllowed(CQMToken* pToken)
{
    const WORD wKind = g_eng.doc.wContextKind;
    if (wKind == kEngKindBoxContent || wKind == kEngKindEditA)
        return 0;
    const WORD wNumber = pToken->m_wNumber;
    if (wNumber != 0x01EC && wNumber != 0x01ED)
        return 0;
    if (EngCurrentParent() != nullptr || EdtFileNamePending() != 0 || g_eng.doc.wSelection != 0 ||
        (g_eng.pfx.bEditContext & 0x03) != 0)
        return 1;
    return 0;
}

int CommentsDisplaySetup(CQMToken* pToken)
{
    CQMToken tok(0x864A);
    if (pToken->m_cParams != 0 && tok.SetParamCount(pToken->m_cParams) != 0)
        tok.CopyParams(0, *pToken, 0, pToken->m_cParams, 0);
    return tok.Send();
}

namespace {

// Bit 0x04 of the redraw request: the whole window; bit 0x80 is kept.
constexpr WORD kCommentRedrawKeep = 0x80;
constexpr WORD kCommentRedrawWindow = 4;

// A text parameter, or null when parameter i is missing or no text.
LPCWSTR16 TextParam(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i) || !tok.ParamIsString(i))
        return nullptr;
    return static_cast<LPCWSTR16>(tok.ParamPointer(i));
}

// The text a comment command moves: the current selection written into a temporary clip file
// of its own (the clipboard keeps what it holds), read back at the cursor by Insert. The file is
// closed when the clip goes.
class CommentClip {
public:
    CommentClip() = default;
    CommentClip(const CommentClip&) = delete;
    CommentClip& operator=(const CommentClip&) = delete;
    ~CommentClip()
    {
        if (m_pFile != nullptr)
            (void)wclose(m_pFile);
    }
    // Writes the selection; false with notice 6 queued when no file could be had or written.
    bool Write()
    {
        if (EdtOpenClipFile(&m_pFile) == 0 && EdtWriteSelectionToFile(m_pFile, nullptr, kClipOptHeader) == 0) {
            m_bKind = EdtClipKindFor(g_eng.doc.wSelection);
            return true;
        }
        EngQueueNoticeCode(kEngNoticeNoTempFile);
        return false;
    }
    // Puts the written text in at the cursor, every code kept; an empty selection wrote nothing and
    // puts nothing in. The clip is the program's own, never the system clipboard's. false when it
    // could not be loaded.
    [[nodiscard]] bool Insert() const
    {
        return wfsize(m_pFile) <= 0 || EdtInsertFile(m_pFile, m_bKind, kClipFilterAll, 0) == 0;
    }

private:
    WFILE* m_pFile = nullptr;
    BYTE m_bKind = kClipKindText;
};

// The create commands: a selection is moved into a temporary file of its own and deleted from
// the text; the comment is made at the cursor, opened, and the moved text inserted into it. A
// comment that cannot be made puts the moved text back where it was. With fLeave the comment is
// left after the insertion and the cursor steps past its code.
int CreateAndOpen(const BYTE* pColour, LPCWSTR16 pwzName, LPCWSTR16 pwzInitials, LPCWSTR16 pwzStyle, bool fLeave)
{
    const bool fMoved = g_eng.doc.wSelection != 0;
    CommentClip clip;
    if (fMoved) {
        if (!clip.Write())
            return 0;
        EdtDeleteSelection();
    }
    const WORD wText = EngCreateComment(pColour, pwzName, pwzInitials, pwzStyle);
    if (wText == 0 || !CursorBeforeComment()) {
        if (fMoved) {
            const BYTE hMark = EngMarkSave();
            (void)clip.Insert();
            EngMarkReturn(hMark);
        }
        return 0;
    }
    if (EngCommentOpen() == nullptr)
        return 0;
    if (!fMoved) {
        EdtLayOutOpenedSubstructure();
        g_eng.redraw.flags = WORD((g_eng.redraw.flags & kCommentRedrawKeep) | kCommentRedrawWindow);
        return 0;
    }
    const BYTE hMark = EngMarkSave();
    (void)clip.Insert();
    EngMarkReturn(hMark);
    if (fLeave)
        EdtExitSubdocAndStep();
    else
        EdtLayOutOpenedSubstructure();
    return 0;
}

}  // namespace

int CommentCreateHere(CQMToken* pToken)
{
    return CreateAndOpen(nullptr, nullptr, nullptr, TextParam(*pToken, 0), /*fLeave=*/false);
}

int CommentCreateWith(CQMToken* pToken)
{
    const BYTE abColour[3] = {pToken->GetParamByte(2), pToken->GetParamByte(3), pToken->GetParamByte(4)};
    static const WCHAR16 kEmpty[1] = {0};
    LPCWSTR16 pwzName = TextParam(*pToken, 0);
    LPCWSTR16 pwzInitials = TextParam(*pToken, 1);
    return CreateAndOpen(abColour, pwzName != nullptr ? pwzName : kEmpty, pwzInitials != nullptr ? pwzInitials : kEmpty,
                         TextParam(*pToken, 5), /*fLeave=*/true);
}

int CommentEditHere(CQMToken* /*pToken*/)
{
    // 1.
    if (!CursorBeforeComment()) {
        EngQueueNoticeCode(kEngNoticeNoComment);
        return 0;
    }
    // 2.
    if ((g_eng.doc.wSelection & (kEngSelRectangular | kEngSelTabular)) != 0 && EngCurrentParent() == nullptr)
        EdtLeaveSelection();
    // 3.
    VARCODEVIEW v{};
    BYTE abHead[4] = {};
    if (!EngVarCodeAtCursor(&v) || v.nIds == 0)
        return 0;
    const WORD wRecord = WdsGetU16(v.pIds);
    WORD wText = wRecord;
    if (getPrefixType(g_eng.pfx.pArea, wRecord) == kEngCommentRecordType) {
        if (readPrefixData(g_eng.pfx.pArea, wRecord, 0, abHead, 4) != 4)
            return 0;
        wText = WdsGetU16(abHead + 2);
    }
    // 4.
    if (RefCommentRefuses(wText) != 0)
        return 0;
    EdtLeaveSelection();
    if (EngCommentOpen() != nullptr) {
        EdtSetWindowChange(2);
        EdtLayOutOpenedSubstructure();
    }
    return 0;
}

int CommentConvert(CQMToken* /*pToken*/)
{
    // 1.
    if (!CursorBeforeComment()) {
        EngQueueNoticeCode(kEngNoticeNoComment);
        return 0;
    }
    // 2.
    DOCSTATE* hParent = g_eng.hDocCurrent;
    DOCSTATE* hSub = OpenCommentSubDoc();
    if (hSub != nullptr)
        EngSelectDocument(hSub);
    else
        hSub = EngCommentOpen();
    if (hSub == nullptr || g_eng.hDocCurrent != hSub)
        return 0;
    (void)EdtSelectOn(/*nCommand=*/3, kSelDocument, /*lExtent=*/0, kSelOptExtent | kSelOptWordAnchor);
    // 3.
    CommentClip clip;
    const bool fWritten = clip.Write();
    EngSubDocLeave();
    if (!fWritten || g_eng.hDocCurrent != hParent || EngCodePeek() != kEngCommentCode)
        return 0;
    // 4. The text goes in before the code (the insertion ends in front of it), and the code is
    // deleted only once its text is in the document.
    if (!clip.Insert() || EngCodePeek() != kEngCommentCode)
        return 0;
    (void)EngDeleteStep();
    // 5.
    g_eng.redraw.flags = WORD((g_eng.redraw.flags & kCommentRedrawKeep) | kCommentRedrawWindow);
    return 0;
}
