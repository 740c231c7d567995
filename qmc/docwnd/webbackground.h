// webbackground.h: the web page view's background image, found in the document and handed to
// the window's internet settings at the end of a text pass.
#pragma once

#include "display/wndservices.h"
#include "platform/win/wintypes.h"

struct VIEWSTATE;
struct PFXAREA;

// Bit of ENGSTATE::bDisplayOptions: the web page view shows the document's background image.
inline constexpr BYTE kVwDisplayWebBackground = 0x80;
// The prefix packet type that names the background image, its flag bit "in use", and the kind
// word its data starts with when a file-name packet follows.
inline constexpr BYTE kVwWebBackgroundPacket = 109;
inline constexpr int kVwWebBackgroundInUse = 0x01;
inline constexpr WORD kVwWebBackgroundByFile = 2;
inline constexpr int kVwWebImagePathMax = 300;    // bytes of the 8-bit path, terminator apart

// The background image step of the screen view's text pass (slots 11 and 13), for a view in web
// page view (mode 0) only. Nothing while a graphics box's content is drawn (unless print preview
// is on), for a view without a window, while kVwDisplayWebBackground is clear, or when the
// window has no internet settings or they already name an image. Otherwise the image's name is
// read from the current document's packet 109 (flag 0x01 set, data starting with the word 2 and
// the id of a file-name packet) as an 8-bit path of at most 300 bytes, and that name (empty
// when none was found, or when it does not fit) is handed with g_vw.rgbWebBackground to
// WebLoadBackgroundImage. Answers 1 when the settings were handed a name (empty or not), else 0.
// Declared in display/wndservices.h: int VwWebBackgroundStep(VIEWSTATE* pView).

// The id of the file-name packet that the document's background packet 109 names (in use, data
// starting with the word 2), or 0 when there is none.
[[nodiscard]] WORD VwWebBackgroundNamePacket(PFXAREA* pArea);
