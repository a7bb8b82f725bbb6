#include "formmain.h"
#include "platform.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // On a server without a display Qt's usual platform would abort at once;
    // unattended runs (-g -of FILE --close) need no window anyone sees.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !platform::HasDisplayServer()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        std::fputs("quorvale: no display found; starting on Qt's offscreen platform\n", stderr);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvale"));
    // Lets the desktop match the window to quorvale.desktop (its icon and
    // name, and the Wayland application id).
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvale"));
    TFormMain formMain;
    formMain.show();
    return formMain.ExitStatus(app.exec());
}
