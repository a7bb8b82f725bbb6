#include "formmain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvale"));
    TFormMain formMain;
    formMain.show();
    return app.exec();
}
