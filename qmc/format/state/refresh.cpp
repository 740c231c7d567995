// refresh.cpp: marking the document changed and in need of reformatting after an insertion.
#include "format/state/refresh.h"

#include "docwnd/seams.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/state/cursor.h"
#include "tables/seams.h"
#include "tools/seams.h"

namespace {

constexpr BYTE kLineFlagRowAware = 0x01;   // g_fmt.bLineFlags: the line holds a table row start
constexpr WORD kCodeRowAware = 1250;

// Everything but the reformat request that both invalidations do before their step.
void InvalidateNotify()
{
    DOCSTATE& d = g_eng.doc;
    if (d.hParent == nullptr) {
        d.bModified |= kEngModifiedChanged;
    } else {
        // The sub-document's own record, and the document at the top of its family.
        d.bModified |= kEngModifiedSubDoc;
        DOCSTATE* hTop = d.hParent;
        while (hTop->hParent != nullptr)
            hTop = hTop->hParent;
        hTop->bModified |= kEngModifiedChanged;
    }
}

void InvalidateFinish()
{
    PrfNoteTextChanged();
    if ((g_eng.doc.bTableState & kEngTableIn) != 0)
        TblNoteTextChanged();
    if ((g_fmt.bLineFlags & kLineFlagRowAware) != 0)
        FmtBackToCode(kCodeRowAware);
    VwNotifyViewsChanged();
}

}  // namespace

WORD FmtInvalidateAll()
{
    InvalidateNotify();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    InvalidateFinish();
    return FmtCodeAdvance();
}

WORD FmtInvalidateStep()
{
    InvalidateNotify();
    EngClampDirtyRange();
    InvalidateFinish();
    return FmtCodeAdvance();
}
