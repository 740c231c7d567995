// preview.h: the style layer's runner of a command token, as the format-as-you-go rules use it.
#pragma once

class CQMToken;

// Runs the token through the dispatcher, which refuses it when its command's checker does.
// Answers the dispatcher's answer; 0 for no token.
int StyRunPreviewToken(CQMToken* pToken);
