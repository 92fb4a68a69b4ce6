#ifndef VERIDANE_IMAGEGEN_ICOWRITER_H
#define VERIDANE_IMAGEGEN_ICOWRITER_H

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

// Builds an ICO file with the images in the given order: 32-bit DIBs with an
// alpha-derived AND mask, except 256-pixel images, which are embedded as PNG.
QByteArray icoData(const QVector<QImage> &images);
bool writeIco(const QString &path, const QVector<QImage> &images);

#endif
