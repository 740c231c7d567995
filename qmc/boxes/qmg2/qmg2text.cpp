// qmg2text.cpp: the text records of QMG2 pictures: text lines, text blocks and text along a path.
// Until their layout is built here they are passed over whole with their sub-records.
#include "boxes/qmg2/qmg2draw.h"

int BoxQmg2DrawTextLine(QMG2RENDER* pState, const QMG2HEADER& header)
{
    return BoxQmg2SkipRecord(&pState->stream, header);
}

int BoxQmg2DrawTextBlock(QMG2RENDER* pState, const QMG2HEADER& header)
{
    return BoxQmg2SkipRecord(&pState->stream, header);
}

int BoxQmg2DrawTextPath(QMG2RENDER* pState, const QMG2HEADER& header)
{
    return BoxQmg2SkipRecord(&pState->stream, header);
}

void BoxQmg2TextEnd(QMG2RENDER* pState)
{
    (void)pState;
}
