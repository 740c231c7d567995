// proofdata.h: the proofing tools' pending document data written into the document before
// another file is opened.
#pragma once

struct PRFASYOUTYPE;

// When the as-you-type checker holds document data it loaded and changed since, reads them and
// writes them as the document's proofing data of id (1, 9) (tools/prfdocdata.h, replacing what
// was there). The pending state (loaded, changed) is cleared only once the data are in the
// document, so data that could not be written are flushed again next time.
void FilFlushProofingDocument(PRFASYOUTYPE* pState);
