// subdocseams.h: stand-ins for the formatter's part in the texts of sub-documents.
#pragma once

// SEAM: formats the current text to its end, so that its line and page lists are complete
// before the text is saved or measured. The full routine runs the formatter's main loop to the
// end of the text. Records its call.
void FmtRunToEnd();
