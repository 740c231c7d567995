// openseams.cpp: stand-ins of the merge layer's roles for an opened document.
#include "merge/openseams.h"

#include "engine/seamlog.h"

// SEAM: the merge layer will find the document's data source (query 16655) and keep it with the
// window; the stand-in records the kind.
void MrgAttachDataSource(BYTE bKind, BOOL /*fFlag*/)
{
    EngSeamRecord("MrgAttachDataSource", bKind);
}

// SEAM: the merge layer will show the merge bar of a form file; the stand-in records the call.
void MrgSetFormRole()
{
    EngSeamRecord("MrgSetFormRole");
}

// SEAM: the merge layer will show the merge bar of a text data file; the stand-in records the
// call.
void MrgSetDataRole()
{
    EngSeamRecord("MrgSetDataRole");
}

// SEAM: the merge layer will show the table data file's bar; the stand-in records the call.
void MrgSetTableDataRole()
{
    EngSeamRecord("MrgSetTableDataRole");
}

// SEAM: the merge layer will point the form file's data association (or the data file's forms)
// at the window's new path; the stand-in records the mode.
void MrgUpdateDocumentLinks(int nMode)
{
    EngSeamRecord("MrgUpdateDocumentLinks", nMode);
}
