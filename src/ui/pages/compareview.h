#pragma once

#include "ui/pages/chapterview.h"

#include <QList>
#include <QString>

class BibleElement;

// One text's verse where the texts are compared: null where the text lacks it.
struct ComparedVerse
{
    const BibleElement *verse;
    QString title;
    int chooserPlace = -1; // the text's place in the text chooser, from 0
};

// The current verse in every text, in the order given (the chosen text
// first), each under a bold heading of its name and the text's title,
// "Génesis 1:1 — Reina Valera 1909". A text that lacks the verse shows its
// title alone as the heading and a short note in italics, unmarked.
//
// With nothing selected, a copy takes every verse shown as the verse page
// copies one, parted by an empty line. With a selection, it takes the same
// for each verse the selection touches, but only the selected words of it;
// a verse of which only the heading is selected comes whole. Texts lacking
// the verse are left out.
class CompareView : public BrowserPage
{
    Q_OBJECT

public:
    CompareView(QTextBrowser *p_Browser, QObject *parent);

    void show(const QList<ComparedVerse> &p_Verses);
    const QList<ComparedVerse> &verses() const { return m_Verses; }

    QString copyText() const override;

protected:
    TextGrounds::Ranges findMarks() const override;
    void applyZoom(QTextCursor &p_Edit) override;

private:
    QString selectedQuotation(int p_Index, int p_Start, int p_End) const;
    int textStart(int p_Index) const;

    QList<ComparedVerse> m_Verses;
};
