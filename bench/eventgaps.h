#pragma once

// How long the event loop goes without a turn: a 1 ms timer notes the
// longest wait between two of its ticks while the window works.

#include <QString>

#include <functional>

class MainWindow;
class QTreeWidget;

// The verses a hit tree lists, as its window counts them.
int versesListed(const QTreeWidget *p_Tree);

// The longest gap in the first p_Milliseconds after the window's first frame.
double longestGapAfterStart(int p_Milliseconds);

struct TypingGaps
{
    double longestGap = 0; // ms, from the first key until the hits are complete
    double untilComplete = 0; // ms, from the last key until the hits are complete
};

// Types p_Text into the window's emptied search field, a key every
// p_KeyInterval ms, and waits until the hit tree lists p_FinalVerses verses.
TypingGaps typeWithGaps(MainWindow &p_Window, const QString &p_Text, int p_FinalVerses,
                        int p_KeyInterval);

// The longest gap from p_Act, run on a turn of the loop, until p_Done holds
// (checked every millisecond) or p_Timeout ms have passed.
double longestGapUntil(const std::function<void()> &p_Act, const std::function<bool()> &p_Done, int p_Timeout);
