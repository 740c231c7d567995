// tblnamelist.h: the name-list record the engine's key index hands the tables to resolve: a
// plain record over the platform, below the table names that answer it (tables/tblnames.h).
#pragma once

#include "platform/win/wintypes.h"

// One name-list packet (type 96 or 97) handed to TblResolveNameLists: the engine fills the
// list's id and type; resolution names the table or floating cell whose code names the list and
// whether that table's names are registered in the key index already.
struct TBLNAMELIST {
    WORD wListId;              // the name-list packet
    BYTE bListType;            // 96 a floating cell's names, 97 a table's
    WORD wTableId;             // the table (102) or floating-cell (103) packet; 0 when no code names it
    BYTE fFound;               // 1 when the table's own name entry is in the key index
};
