// relay.h: laying out the rest of a paragraph anew once a line end took its soft return back.
#pragma once

// Whether a line end of the current paragraph took its soft return back (the first word of the
// next line fits on it, after a deletion before it): the rest of the paragraph is then laid out
// anew instead of replayed, so that the text pulled up wraps again and each later line can pull
// words up in turn, however far the reformat range reached. It ends when the paragraph's hard
// end has been laid out, and with the formatter's state (FmtStateReset). The flag belongs to the
// current document (DOCSTATE::fRelayParagraph): selecting another document swaps it with the rest
// of the document's block.
[[nodiscard]] bool FmtRelayingParagraph();
void FmtSetRelayParagraph(bool fOn);
