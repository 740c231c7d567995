// subdocexit.cpp: the table layer's side of leaving a sub-document (see subdocexit.h).
#include "tables/subdocexit.h"

#include "tables/editedcell.h"

int TblSubstructureExitCheck()
{
    TblCommitEditedCell();
    return 0;
}

int TblSubDocExit(WORD /*wKind*/)
{
    return TblSubstructureExitCheck();
}
