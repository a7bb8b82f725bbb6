#include "textwindow.h"

#include "appicons.h"
#include "fixedpitchfont.h"
#include "windowplacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QPlainTextEdit *TextBox(const QDialog *window)
{
    return window->findChild<QPlainTextEdit *>(QStringLiteral("memText"));
}

QFont TextFont(const QString &fontName, int fontSize)
{
    QFont font = fontName.isEmpty() ? FixedPitchFont() : QFont(fontName);
    font.setPointSize(fontSize);
    return font;
}

// Fitted to the screen first: on a small or scaled screen the window's
// design size would hide its last lines.
void CentreOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    FitToScreen(window);
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
    // A frame the window manager adds must not push it off the screen.
    FitToScreen(window);
}

} // namespace

QDialog *CreateTextWindow(const QString &text, const QString &caption, int width, int height,
                          const QString &fontName, int fontSize, QWidget *parent)
{
    // Title and close button only: no minimise, no maximise, no help button.
    const Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                  Qt::WindowStaysOnTopHint;
    auto *window = new QDialog(parent, flags);
    window->setObjectName(QStringLiteral("FormText"));
    window->setWindowTitle(caption);
    window->setWindowIcon(QuorvaleIcon(AppIconName.toString()));
    window->setModal(true);

    auto *box = new QPlainTextEdit(window);
    box->setObjectName(QStringLiteral("memText"));
    // The one control: screen readers name it after the window.
    box->setAccessibleName(caption);
    box->setFont(TextFont(fontName, fontSize));
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One paragraph per line; the box itself knows no CR.
    QString lines = text;
    lines.replace(CrLf, QStringLiteral("\n"));
    box->setPlainText(lines);

    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);

    window->resize(width, height);
    CentreOnScreen(window);
    return window;
}

QString TextWindowText(const QDialog *window)
{
    const QPlainTextEdit *box = TextBox(window);
    if (!box)
        return {};
    QString text = box->toPlainText();
    text.replace(QLatin1Char('\n'), CrLf);
    return text;
}

QString ShowTextWindow(const QString &text, const QString &caption, int width, int height,
                       const QString &fontName, int fontSize)
{
    const std::unique_ptr<QDialog> window(CreateTextWindow(text, caption, width, height, fontName, fontSize));
    window->exec();
    return TextWindowText(window.get());
}
