// pendingop.h: the record of the operation a document window has begun and not finished, the
// message that asks the window to finish it, and the feature-bar flag that lets a closing window
// leave the engine's substructure state: plain values the frame keeps (frame/seams.h) and the
// substructure commands test.
#pragma once

#include "platform/win/wintypes.h"

struct DOCSTATE;

// A bit of the feature-bar flags: with it the bars let a closing window leave the engine's
// substructure state.
inline constexpr WORD kFrmFeatureBarLetsExit = 0x04;
// The operation a document window has begun and not finished: its kind (kFrmPendingSubdoc: an
// operation on a substructure), the engine document and the substructure kind it names.
inline constexpr WORD kFrmPendingSubdoc = 7;
struct FRMPENDINGOP {
    WORD wKind;                    // 0: none
    DOCSTATE* hDoc;
    WORD wSubdocKind;
};
// The private message that asks a document window to finish its pending operation.
inline constexpr UINT kFrmMsgFinishPending = 2049;
