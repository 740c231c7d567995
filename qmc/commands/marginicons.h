// marginicons.h: the commands that show and hide the margin icons, a "Display" setting.
#pragma once

class CQMToken;

// ShowMarginIcons (0x864A): -95 for more than one parameter or a parameter that is not an
// integer; the token's result (kind 129) is the setting before the call; an integer different
// from the setting is stored, no parameter inverts it. While the display settings are marked
// changed the current document window is invalidated and PrefSave sent; icons turned on in
// print preview ask message 4074 and Yes ends print preview. 0.
int ShowMarginIcons(CQMToken* pToken);
// TabBarIconShow (0x8547): ShowMarginIcons with the same parameters; its result and answer.
int TabBarIconShow(CQMToken* pToken);
