/*
 * Fills the form with the application's name, version and icon and the logo, sizes the dialog to
 * them, and leaves its end to the close button.
 */
#include "ui/aboutdialog.h"

#include "ui_aboutdialog.h"

#include <QIcon>

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AboutDialog)
{
    ui->setupUi(this);
    // Closing deletes the dialog, so it has to be made with new, and no pointer to it may be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->name_label->setText(QStringLiteral("<span style=\" font-size:24pt;\">")
                            + QCoreApplication::applicationName() + QStringLiteral("</span>"));
    ui->version_label->setText(QStringLiteral("<span style=\" font-size:18pt;\">")
                               + QCoreApplication::applicationVersion()
                               + QStringLiteral("</span>"));
    ui->icon_label->setPixmap(QGuiApplication::windowIcon().pixmap(128, 128));
    // Through an icon the logo also finds its @2x drawing on a scaled screen.
    ui->date_label->setPixmap(QIcon(QStringLiteral(":/images/logo.png")).pixmap(QSize(322, 40)));
    connect(ui->close_button, &QPushButton::clicked, this, &QWidget::close);
    // Comes last, since the texts and pictures set above decide the size needed.
    adjustSize();
}

AboutDialog::~AboutDialog()
{
    delete ui;
}
