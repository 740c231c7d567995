// review.h: the document review's commands that are built: the margin marks' switch.
#pragma once

class CQMToken;

// ReviewDocMarginMarksToggle (0x811A): shows or hides the margin marks beside the lines of the
// current document that hold reviewers' marks (DOCSTATE::fMarginMarks), and asks for the whole
// window to be drawn again. The lines keep their marks either way: the page display reads the
// switch as it draws. Answers 1 without a document, else 0.
int ReviewDocMarginMarksToggle(CQMToken* pToken);
