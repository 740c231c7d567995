// tokhook.h: a test's token hook behind the external token handler of the hook-library service:
// the packed token that the dispatcher hands over is rebuilt as a token (number and cells) and
// given to the test's function, whose dispatcher result travels back as the handler's answer.
#pragma once

class CQMToken;

using TESTTOKHOOK = int (*)(CQMToken* pToken);

// Installs the hook (null takes it away, with the handler). The hook's result reaches the
// dispatcher as the handler's answer allows: 0, -95, -96 and -98 as they are, anything else as
// -93 (not handled).
void TestSetTokenHook(TESTTOKHOOK pfn);
// The installed hook, or null.
TESTTOKHOOK TestTokenHook();
