/*
 * Turns a caught exception into message text and shows it in a critical message box titled with
 * the application name; a hook set with SetErrorBoxHook receives the message instead of the box.
 */
#include "errorbox.h"

#include "guid.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <utility>

namespace {
TErrorBoxHook &Hook()
{
    // Built on first use; until a hook is set it stays empty and ShowErrorBox shows the box.
    static TErrorBoxHook hook;
    return hook;
}
} // namespace

QString ErrorMessage(const std::exception_ptr &error)
{
    if (!error)
        return {};
    try {
        // Rethrown only so the catch clauses below can pick the message by the exception's type.
        std::rethrow_exception(error);
    } catch (const EOSError &e) {
        return e.Message();
    } catch (const EConvertError &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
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
    QMessageBox::critical(parent, QCoreApplication::applicationName(), message);
}

void ShowErrorBox(QWidget *parent, const std::exception_ptr &error)
{
    ShowErrorBox(parent, ErrorMessage(error));
}

void SetErrorBoxHook(TErrorBoxHook hook)
{
    Hook() = std::move(hook);
}
