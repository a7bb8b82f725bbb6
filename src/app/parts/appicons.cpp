#include "appicons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void InitIconResources()
{
    Q_INIT_RESOURCE(appparts_icons);
}

namespace {

const QString IconFolder = QStringLiteral(":/icons/");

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
    const QString path = IconFolder + name + QStringLiteral(".svg");
    // A name is a file of the icon folder, never a path into other resources.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || !QFile::exists(path))
        return {};
    QIcon icon(path);
    if (icon.pixmap(QSize(16, 16)).isNull())
        icon = RenderedIcon(path);
    return icon;
}

QIcon WithCheckMarkWhenOn(const QIcon &icon)
{
    if (icon.isNull())
        return icon;
    QIcon marked;
    for (const int side : {16, 20, 24, 32, 48, 64}) {
        const QPixmap off = icon.pixmap(QSize(side, side));
        marked.addPixmap(off, QIcon::Normal, QIcon::Off);
        QPixmap on = off;
        QPainter painter(&on);
        painter.setRenderHint(QPainter::Antialiasing);
        // A white-edged green tick over the lower right corner, readable on
        // the image and on a highlighted entry alike.
        const qreal u = side / 16.0;
        QPainterPath tick;
        tick.moveTo(7.5 * u, 11.5 * u);
        tick.lineTo(10.0 * u, 14.0 * u);
        tick.lineTo(15.0 * u, 8.0 * u);
        painter.setPen(QPen(Qt::white, 3.6 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
        painter.setPen(QPen(QColor(0x1E, 0x8C, 0x3A), 1.8 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
        painter.end();
        marked.addPixmap(on, QIcon::Normal, QIcon::On);
    }
    return marked;
}

QStringList QuorvaleIconNames()
{
    InitAppPartsResources();
    QStringList names;
    const QStringList files = QDir(IconFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        names << QFileInfo(file).completeBaseName();
    return names;
}
