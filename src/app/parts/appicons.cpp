#include "appicons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void InitIconResources()
{
    Q_INIT_RESOURCE(appparts_icons);
}

namespace {

const QString kIconFolder = QStringLiteral(":/icons/");

// Without the SVG icon engine plugin an SVG icon would draw nothing; then
// the sizes the program shows are rendered here once.
QIcon RenderedIcon(const QString &path)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QIcon icon;
    for (const int side : {16, 20, 24, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

void InitAppPartsResources()
{
    static const bool done = (InitIconResources(), true);
    Q_UNUSED(done);
}

QIcon QuorvaleIcon(const QString &name)
{
    InitAppPartsResources();
    const QString path = kIconFolder + name + QStringLiteral(".svg");
    // A name is a file of the icon folder, never a path into other resources.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || !QFile::exists(path))
        return {};
    QIcon icon(path);
    if (icon.pixmap(QSize(16, 16)).isNull())
        icon = RenderedIcon(path);
    return icon;
}

QStringList QuorvaleIconNames()
{
    InitAppPartsResources();
    QStringList names;
    const QStringList files = QDir(kIconFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        names << QFileInfo(file).completeBaseName();
    return names;
}
