// Draws every image the program ships and writes them into a folder.
//   veridane-imagegen <folder>                  all program images
//   veridane-imagegen --app-icon-png <folder>   the application icon as PNGs for packaging

#include "drawings.h"
#include "icowriter.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <functional>

namespace {

using Drawing = std::function<QImage(int)>;

const QColor ribbonTeal(24, 138, 140);
const QColor ribbonRed(150, 24, 28);
const QColor ribbonBlue(36, 86, 184);

// Keeps the order of sizes, which becomes the order of the entries in the ICO file. Each size is
// drawn afresh instead of being scaled from a larger one.
QVector<QImage> drawSizes(const Drawing &draw, const QVector<int> &sizes)
{
    QVector<QImage> images;
    for (int size : sizes)
        images.append(draw(size));
    return images;
}

bool savePng(const QImage &image, const QString &path)
{
    return image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
}

// One icon file to write: a name relative to the output folder, and a drawing that is called once
// for each size in pixels.
struct IcoFile {
    QString name;
    Drawing draw;
    QVector<int> sizes;
};

// The lambda captures by value because it is called after this function has returned and its
// parameters are gone.
Drawing ribbon(const QColor &colour, RibbonSymbol symbol)
{
    return [colour, symbol](int size) { return ribbonIcon(size, colour, symbol); };
}

Drawing arrow(ArrowDirection direction)
{
    return [direction](int size) { return arrowIcon(size, direction); };
}

QVector<IcoFile> icoFiles()
{
    const QVector<int> arrowSizes{32, 24, 16};
    // Qt adds an "@2x" file to an icon on screens scaled above 100%; it holds the
    // 150% and 200% sizes of the 32-pixel ribbons. The arrows already carry theirs.
    const QVector<int> ribbonScaledSizes{64, 48};
    // Only the recipes are built here; nothing is drawn until writeProgramImages reaches the
    // entry.
    return {
        {"minimize.ico", ribbon(ribbonTeal, RibbonSymbol::Bar), {32}},
        {"exit.ico", ribbon(ribbonRed, RibbonSymbol::Cross), {32}},
        {"help.ico", ribbon(ribbonBlue, RibbonSymbol::Question), {32}},
        {"minimize@2x.ico", ribbon(ribbonTeal, RibbonSymbol::Bar), ribbonScaledSizes},
        {"exit@2x.ico", ribbon(ribbonRed, RibbonSymbol::Cross), ribbonScaledSizes},
        {"help@2x.ico", ribbon(ribbonBlue, RibbonSymbol::Question), ribbonScaledSizes},
        {"Actions-arrow-left.ico", arrow(ArrowDirection::Left), arrowSizes},
        {"Actions-arrow-right.ico", arrow(ArrowDirection::Right), arrowSizes},
        {"main_icon.ico", appIcon, {256, 128, 96, 64, 48, 32, 24, 16}},
        {"Actions-help-about.ico", aboutIcon, {256, 128, 96, 72, 64, 48, 32, 24, 16}},
    };
}

// mkpath also succeeds when the folder already exists, so a repeated run writes into the same
// place.
bool prepareFolder(const QString &folder)
{
    if (QDir().mkpath(folder))
        return true;
    QTextStream(stderr) << "cannot create folder " << folder << '\n';
    return false;
}

// Passes ok through unchanged, so a caller can report and accumulate in one expression.
bool report(bool ok, const QString &path)
{
    if (!ok)
        QTextStream(stderr) << "cannot write " << path << '\n';
    return ok;
}

// Returns the exit code of the process. A file that fails is reported and the rest are still
// written, but the result is then 1.
int writeProgramImages(const QString &folder)
{
    if (!prepareFolder(folder))
        return 1;
    const QDir dir(folder);
    bool ok = true;
    for (int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        const QString book = QStringLiteral("the_book%1.png").arg(suffix);
        // The new result stands left of && so that the save still runs after an earlier failure;
        // with ok first, it would be skipped.
        ok = report(savePng(bookPicture(scale), dir.filePath(book)), book) && ok;
        const QString logo = QStringLiteral("logo%1.png").arg(suffix);
        ok = report(savePng(logoPicture(scale), dir.filePath(logo)), logo) && ok;
    }
    for (const IcoFile &ico : icoFiles())
        ok = report(writeIco(dir.filePath(ico.name), drawSizes(ico.draw, ico.sizes)), ico.name) && ok;
    return ok ? 0 : 1;
}

// Works like writeProgramImages, with one PNG per size in place of a single ICO file, for example
// veridane-48.png.
int writeAppIconPngs(const QString &folder)
{
    if (!prepareFolder(folder))
        return 1;
    const QDir dir(folder);
    bool ok = true;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString name = QStringLiteral("veridane-%1.png").arg(size);
        ok = report(savePng(appIcon(size), dir.filePath(name)), name) && ok;
    }
    return ok ? 0 : 1;
}

} // namespace

// Exits with 0 when everything was written, 1 when a folder or file failed and 2 for wrong
// arguments.
int main(int argc, char *argv[])
{
    // QPainter wants a GUI application; the offscreen platform spares it a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    // A value set by the user is kept.
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args.at(0) == QLatin1String("--app-icon-png"))
        return writeAppIconPngs(args.at(1));
    // A lone argument starting with two dashes falls through to the usage text, so the option
    // without its folder does not create a folder of that name.
    if (args.size() == 1 && !args.at(0).startsWith(QLatin1String("--")))
        return writeProgramImages(args.at(0));

    QTextStream(stderr) << "usage: veridane-imagegen <folder>\n"
                        << "       veridane-imagegen --app-icon-png <folder>\n";
    return 2;
}
