// macvalueseams.h: the macro layer's services that the window, macro-value and shortcut commands
// call, until the macro work lands: the hand-over of a command's result to a macro variable, the
// playing state of the macro automation object and the DDE link handler.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

class CQMToken;

// One value handed to the macro server.
struct MACRETURNED {
    LONG lVariable;            // parameter 0 of the token: the variable it names
    DWORD dwKind;              // the result block's kind (kTokResult*), 0 without a block
    LONG lValue;               // a scalar kind's value
    std::string strText;       // a text kind's bytes as the block holds them
};

// What the stand-ins answer and what they were handed; tests set and read it.
struct OBJMACVALUESEAMS {
    std::vector<MACRETURNED> returned;   // MacReturnTokenValue's calls, oldest first
    BOOL fAutomationExists;    // the macro automation object exists
    BOOL fAutomationPlaying;   // and reports that it plays
    int nDdeAnswer;            // what the DDE link handler answers
};
extern OBJMACVALUESEAMS g_objMacValueSeams;

// SEAM: sends the token's result to the macro server as the value of the variable named by the
// token's parameter 0 (a DDE execute transaction on the macro conversation). The stand-in
// records the variable, kind and value (g_objMacValueSeams.returned) and the call.
void MacReturnTokenValue(WORD wMacState, CQMToken* pToken);
// SEAM: whether the macro automation object exists and reports that it is playing. The stand-in
// answers both fields of g_objMacValueSeams.
[[nodiscard]] BOOL MacAutomationPlaying();
// SEAM: the DDE link handler of the link commands 0x841A to 0x8422 and 0x845D; the object work
// will create, edit, update and delete the window's DDE links. The stand-in records the number
// and answers g_objMacValueSeams.nDdeAnswer.
[[nodiscard]] int ObjDdeLinkHandler(CQMToken* pToken);
