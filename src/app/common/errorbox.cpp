#include "errorbox.h"

#include "errors.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

#include <utility>

namespace {
TErrorBoxHook &Hook()
{
    static TErrorBoxHook hook;
    return hook;
}
} // namespace

QString ErrorMessage(const std::exception_ptr &error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const EQuorvaleError &e) {
        return e.Message();
    } catch (const std::exception &e) {
        // Our own errors carry UTF-8 (QString::toStdString); the standard
        // library's are ASCII.
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void ShowErrorBox(QWidget *parent, const QString &message)
{
    if (const TErrorBoxHook &hook = Hook()) {
        hook(message);
        return;
    }
    if (!HasDisplay()) {
        const QByteArray line =
            (QCoreApplication::applicationName().toLower() + QStringLiteral(": ") + message).toLocal8Bit();
        std::fprintf(stderr, "%s\n", line.constData());
        std::fflush(stderr);
        return;
    }
    // Messages can hold file names and system texts: never read them as rich
    // text, which could show mark-up or follow links.
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowErrorBox(QWidget *parent, const std::exception_ptr &error)
{
    ShowErrorBox(parent, ErrorMessage(error));
}

bool HasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

void SetErrorBoxHook(TErrorBoxHook hook)
{
    Hook() = std::move(hook);
}
