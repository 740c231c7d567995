// outlinefamily.h: the outline commands that act on the family at the cursor (promote, demote,
// hide, show) and the one that sets outline mode up.
#pragma once

class CQMToken;

// OutlineFamilyPromote (0x0251) / OutlineFamilyDemote (0x0252): every item of the family moves
// one level up / down (an item at the edge stays). Notices 20 with a selection, 0x5034 outside an
// item. 0.
int OutlineFamilyPromote(CQMToken* pToken);
int OutlineFamilyDemote(CQMToken* pToken);
// OutlineFamilyHide (0x0256) / OutlineFamilyShow (0x0257), State: the show/hide walk over the
// family from its first item, threshold its level + 1 / 9, flags 0x03 and, for a non-zero State,
// 0x04. Notice 0x5034 outside an item. 0.
int OutlineFamilyHide(CQMToken* pToken);
int OutlineFamilyShow(CQMToken* pToken);
// OutlineBarSetup (0x0247), State: 1 sets outline mode up with the level icons shown, any other
// value clears both. 0.
int OutlineBarSetup(CQMToken* pToken);
