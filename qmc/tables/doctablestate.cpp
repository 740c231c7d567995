// doctablestate.cpp: the table state kept per document (see doctablestate.h).
#include "tables/doctablestate.h"

#include "engine/docselect.h"
#include "engine/fmtstaterec.h"
#include "format/breaks/tblstate.h"
#include "tables/tablerecord.h"

#include <unordered_map>

namespace {

// Snapshots of the global table state are kept in a map keyed by document address: keeping copies
// the globals in, taking copies them back and drops the entry. The address is only a key, never
// dereferenced.
struct KEPTTABLESTATE {
    FMTTABLESTATE table;
    TBLLAYOUT layout;
    LONG lTablePos;
    int iCellRow, iCellColumn;
    int iAnchorRow, iAnchorColumn;
    int cTableRows, cTableColumns;
};

std::unordered_map<const DOCSTATE*, KEPTTABLESTATE>& KeptTableStates()
{
    static std::unordered_map<const DOCSTATE*, KEPTTABLESTATE> s_map;
    return s_map;
}

}  // namespace

void TblDocumentTableState(const DOCSTATE* hDoc, int nHow)
{
    if (hDoc == nullptr)
        return;
    auto& kept = KeptTableStates();
    switch (nHow) {
    case kEngTableStateKeep:
        // The values fill the struct by position, so their order must match its members; swapped
        // ints would still compile.
        kept[hDoc] = KEPTTABLESTATE{g_fmtTbl,          g_tblLayout,      g_fmt.lTablePos,   g_fmt.iCellRow,
                                    g_fmt.iCellColumn, g_fmt.iAnchorRow, g_fmt.iAnchorColumn, g_fmt.cTableRows,
                                    g_fmt.cTableColumns};
        break;
    case kEngTableStateTake: {
        const auto it = kept.find(hDoc);
        // With nothing kept, the globals stay as they are.
        if (it == kept.end())
            return;
        const KEPTTABLESTATE& k = it->second;
        g_fmtTbl = k.table;
        g_tblLayout = k.layout;
        g_fmt.lTablePos = k.lTablePos;
        g_fmt.iCellRow = k.iCellRow;
        g_fmt.iCellColumn = k.iCellColumn;
        g_fmt.iAnchorRow = k.iAnchorRow;
        g_fmt.iAnchorColumn = k.iAnchorColumn;
        g_fmt.cTableRows = k.cTableRows;
        g_fmt.cTableColumns = k.cTableColumns;
        // k refers into this entry, so the erase must follow the last read.
        kept.erase(it);
        break;
    }
    default:
        // Without this, a new document at the same address could take the old one's state.
        kept.erase(hDoc);
        break;
    }
}
