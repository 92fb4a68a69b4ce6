/*
 * Fills the form's labels with the application's name, version and pictures at run time, then fits
 * the dialog to them.
 */
#include "ui/window/aboutdialog.h"

#include "ui/window/paper.h"
#include "ui_aboutdialog.h"

#include <QIcon>

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AboutDialog)
{
    ui->setupUi(this);
    // Closing deletes the dialog, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // Colours only children that already exist, so it follows setupUi().
    layOnPaper(this);
    ui->name_label->setText(QStringLiteral("<span style=\" font-size:24pt;\">")
                            + QCoreApplication::applicationName() + QStringLiteral("</span>"));
    ui->version_label->setText(QStringLiteral("<span style=\" font-size:18pt;\">")
                               + QCoreApplication::applicationVersion()
                               + QStringLiteral("</span>"));
    const qreal ratio = devicePixelRatioF();
    // At ratio 1.5 on Qt 6, this is 192 device pixels wide.
    ui->icon_label->setPixmap(iconPixmap(QGuiApplication::windowIcon(), QSize(128, 128), ratio));
    // Through an icon the logo also finds its @2x drawing on a scaled screen.
    ui->date_label->setPixmap(iconPixmap(QIcon(QStringLiteral(":/images/logo.png")), QSize(322, 40), ratio));
    connect(ui->close_button, &QPushButton::clicked, this, &QWidget::close);
    adjustSize();
}

AboutDialog::~AboutDialog()
{
    // Frees only the struct of pointers; the widgets go with their parent dialog.
    delete ui;
}
