#include "formmain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvale"));
    // Lets the desktop match the window to quorvale.desktop (its icon and
    // name, and the Wayland application id).
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvale"));
    TFormMain formMain;
    formMain.show();
    return app.exec();
}
