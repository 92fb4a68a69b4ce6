#pragma once

#include <functional>

class QLineEdit;
class QWidget;

// What the reader's keys do.
struct ReaderCommands
{
    std::function<void()> nextVerse;
    std::function<void()> previousVerse;
    std::function<void()> nextChapter;
    std::function<void()> previousChapter;
    std::function<void()> copy;
    std::function<void()> zoomIn;
    std::function<void()> zoomOut;
    std::function<void()> resetZoom;
    std::function<void()> verseView;
    std::function<void()> chapterView;
    std::function<void()> compareView;
    std::function<void()> print;
    std::function<void()> nextHit;
    std::function<void()> previousHit;
};

// Gives p_Window the reader's keys, whatever has the focus inside it, and
// the search field its own: Ctrl+F goes to it, Escape empties it. The search
// field keeps the keys it edits with, the copy key among them.
void addReaderKeys(QWidget *p_Window, QLineEdit *p_Search, const ReaderCommands &p_Commands);
