// refreshstyles.h: the style refresh over every style of the document, which brings the styles'
// texts up to date after a style's definition changed.
#pragma once

// The system style whose packet is the document's default font packet.
inline constexpr unsigned char kEngDefaultFontStyle = 33;

// Brings the styles up to date. Saves and clears the work-buffer pointer. In the document's own
// context (key 0) opens an update batch and starts the style pass (StyBeginStylePass); when the
// pass has work of its own, nothing more is refreshed here. Otherwise (also outside key 0): a
// sub-document marked 0x04 in its document flags clears the open style id and runs the refresh
// in its parent, then is selected again; any other document resets the style marks
// (EngResetStyleMarks), refreshes the default font packet (system style 33) when it exists and
// its cache entry is not yet done (kPfxWorkStyleFresh), then every named entry that is no outline
// definition and not yet done (PfxStyleRefresh). The batch it opened is closed and the work
// buffer put back in every case, also when an exception passes.
void EngRefreshStyles();
