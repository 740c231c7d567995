// previewseams.h: the style layer's runner of a command token under the style preview, as the
// format-as-you-go rules use it, until the styles work builds it.
#pragma once

class CQMToken;

// SEAM: runs the token as the style layer's preview does (a style in preview is applied to what
// the command makes). The stand-in records the token's number and sends the token; the styles
// work will keep a previewed style in step with it.
int StyRunPreviewToken(CQMToken* pToken);
