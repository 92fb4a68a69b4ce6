#pragma once

#include <QDialog>

namespace Ui {
class AboutDialog;
}

// Modeless About box; it deletes itself when closed.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent);
    ~AboutDialog() override;

private:
    Ui::AboutDialog *ui;
};
