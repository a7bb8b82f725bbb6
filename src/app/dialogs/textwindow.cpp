#include "textwindow.h"

#include "appicons.h"
#include "fixedpitchfont.h"
#include "windowplacement.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QTextEdit *TextBox(const QDialog *window)
{
    return window->findChild<QTextEdit *>(QStringLiteral("memText"));
}

// Where a line's wrapped part continues: under the explanation text of an
// option line ("  -c,   --count=NUM     Number of ..."), else under the
// line's own first character.
int HangingColumn(const QString &line)
{
    static const QRegularExpression OptionColumn(QStringLiteral("^ *-\\S*(?: +-\\S*)* {2,}(?=\\S)"));
    const QRegularExpressionMatch match = OptionColumn.match(line);
    if (match.hasMatch())
        return int(match.capturedLength());
    int spaces = 0;
    while (spaces < line.size() && line.at(spaces) == u' ')
        ++spaces;
    return spaces < line.size() ? spaces : 0;
}

// Each paragraph's wrapped lines start at its hanging column, so that a
// narrow window wraps the descriptions and never into the option column.
void IndentWrappedLines(QTextEdit *box)
{
    const qreal column = QFontMetricsF(box->font()).horizontalAdvance(QLatin1Char(' '));
    QTextCursor cursor(box->document());
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        const int hanging = HangingColumn(block.text());
        if (hanging == 0)
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(hanging * column);
        format.setTextIndent(-hanging * column);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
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

    // A QTextEdit rather than a QPlainTextEdit: only its layout indents the
    // wrapped lines of a paragraph.
    auto *box = new QTextEdit(window);
    box->setObjectName(QStringLiteral("memText"));
    // The one control: screen readers name it after the window.
    box->setAccessibleName(caption);
    box->setAcceptRichText(false);
    box->setFont(TextFont(fontName, fontSize));
    box->setLineWrapMode(QTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One paragraph per line; the box itself knows no CR.
    QString lines = text;
    lines.replace(CrLf, QStringLiteral("\n"));
    box->setPlainText(lines);
    IndentWrappedLines(box);
    box->document()->setModified(false);

    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);

    window->resize(width, height);
    CentreOnScreen(window);
    return window;
}

QString TextWindowText(const QDialog *window)
{
    const QTextEdit *box = TextBox(window);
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
