#include "formabout.h"

#include "helpcommands.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <array>

#ifndef QUORVALE_VERSION_TEXT
#define QUORVALE_VERSION_TEXT "1.1"
#endif

namespace {

const QColor kPanelTop(36, 67, 119);
const QColor kPanelBottom(27, 51, 90);
const QColor kBandBack(0, 91, 183);
const QColor kLightText(208, 232, 253);
const QColor kLinkText(0, 191, 255);

constexpr int kBandHeight = 48;
constexpr int kLineLeft = 24;
constexpr int kFirstLineTop = 69;
constexpr int kLineHeight = 16;
constexpr int kLineSpacing = 8;

QFont VerdanaFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif); // fallback where Verdana is not installed
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The shaded background of the whole window.
class GradientPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, kPanelTop);
        gradient.setColorAt(1, kPanelBottom);
        QPainter(this).fillRect(rect(), gradient);
    }
};

// A label whose text carries a black shadow one pixel down and right.
class ShadowLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        const QRect area = contentsRect();
        const int flags = int(alignment()) | Qt::TextSingleLine;
        painter.setPen(Qt::black);
        painter.drawText(area.translated(1, 1), flags, text());
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(area, flags, text());
    }
};

// A label that opens its target address when clicked; one colour in every
// state, underlined while the mouse is over it.
class LinkLabel : public QLabel
{
public:
    LinkLabel(const QString &target, QWidget *parent) : QLabel(target, parent)
    {
        setProperty("target", target);
        setCursor(Qt::PointingHandCursor);
        setToolTip(target);
    }

protected:
    void enterEvent(QEnterEvent *event) override
    {
        SetUnderline(true);
        QLabel::enterEvent(event);
    }

    void leaveEvent(QEvent *event) override
    {
        SetUnderline(false);
        QLabel::leaveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            ShellOpen(property("target").toString());
        QLabel::mouseReleaseEvent(event);
    }

private:
    void SetUnderline(bool on)
    {
        QFont underlined = font();
        underlined.setUnderline(on);
        setFont(underlined);
    }
};

// Keeps each line of the window under the one above it whenever that one is
// moved or resized.
class LineStacker : public QObject
{
public:
    LineStacker(std::array<QWidget *, 4> lines, QObject *parent) : QObject(parent), m_lines(lines)
    {
        for (QWidget *line : m_lines)
            line->installEventFilter(this);
        Stack();
    }

    void Stack()
    {
        for (std::size_t i = 1; i < m_lines.size(); ++i) {
            const QRect above = m_lines[i - 1]->geometry();
            m_lines[i]->move(above.left(), above.bottom() + 1 + kLineSpacing);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched != m_lines.back())
            Stack();
        return QObject::eventFilter(watched, event);
    }

private:
    std::array<QWidget *, 4> m_lines;
};

const std::array<const char *, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

QString ProductNameText()
{
    return QStringLiteral("Quorvale %1  [%2-bit]")
        .arg(QStringLiteral(QUORVALE_VERSION_TEXT))
        .arg(QT_POINTER_SIZE * 8);
}

QString CompilerDateToText(const QString &compilerDate)
{
    const QStringList parts = compilerDate.simplified().split(u' ');
    if (parts.size() != 3)
        return compilerDate;
    int month = 0;
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        if (parts[0] == QLatin1StringView(kMonths[i]))
            month = int(i) + 1;
    }
    bool dayOk = false;
    bool yearOk = false;
    const int day = parts[1].toInt(&dayOk);
    const int year = parts[2].toInt(&yearOk);
    if (month == 0 || !dayOk || !yearOk || day < 1 || day > 31 || year < 1 || year > 9999)
        return compilerDate;
    return QStringLiteral("%1.%2.%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString BuildDateText()
{
    return CompilerDateToText(QStringLiteral(__DATE__));
}

TFormAbout::TFormAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFont(VerdanaFont(12, false));
    setFixedSize(kClientWidth, kClientHeight);
    CreateControls();

    m_actEsc = new QAction(QStringLiteral("Close"), this);
    m_actEsc->setObjectName(QStringLiteral("actEsc"));
    m_actEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    m_actEsc->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_actEsc);
    connect(m_actEsc, &QAction::triggered, this, &QDialog::reject);
}

void TFormAbout::CreateControls()
{
    m_pnMain = new GradientPanel(this);
    m_pnMain->setObjectName(QStringLiteral("pnMain"));
    m_pnMain->setGeometry(0, 0, kClientWidth, kClientHeight);

    m_lblProductName = new ShadowLabel(ProductNameText(), m_pnMain);
    m_lblProductName->setObjectName(QStringLiteral("lblProductName"));
    m_lblProductName->setGeometry(0, 0, kClientWidth, kBandHeight);
    m_lblProductName->setAlignment(Qt::AlignCenter);
    m_lblProductName->setFont(VerdanaFont(17, true));
    m_lblProductName->setAutoFillBackground(true);
    QPalette band = m_lblProductName->palette();
    band.setColor(QPalette::Window, kBandBack);
    m_lblProductName->setPalette(band);
    SetTextColour(m_lblProductName, kLightText);

    const auto makeLine = [this](const char *name, const QString &text) {
        QLabel *line = new ShadowLabel(text, m_pnMain);
        line->setObjectName(QLatin1StringView(name));
        line->setFont(VerdanaFont(13, true));
        SetTextColour(line, kLightText);
        return line;
    };
    m_lblDate = makeLine("lblDate", BuildDateText());
    m_lblAuthor = makeLine("lblAuthor", QStringLiteral("The Quorvale developers"));
    m_lblLicense = makeLine("lblLicense", QStringLiteral("Freeware"));

    m_lblWww = new LinkLabel(help::kHomePage.toString(), m_pnMain);
    m_lblWww->setObjectName(QStringLiteral("lblWww"));
    SetTextColour(m_lblWww, kLinkText);

    const int lineWidth = kClientWidth - 2 * kLineLeft;
    for (QLabel *line : {m_lblAuthor, m_lblLicense, m_lblWww})
        line->resize(lineWidth, kLineHeight);
    // The last line only as wide as its text, so that only the address
    // itself reacts to the mouse.
    m_lblWww->resize(m_lblWww->sizeHint().width(), kLineHeight);
    m_lblDate->setGeometry(kLineLeft, kFirstLineTop, lineWidth, kLineHeight);
    new LineStacker({m_lblDate, m_lblAuthor, m_lblLicense, m_lblWww}, this);
}

void TFormAbout::showEvent(QShowEvent *event)
{
    CentreOnParent();
    QDialog::showEvent(event);
}

void TFormAbout::CentreOnParent()
{
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    if (const QScreen *screen = owner->screen()) {
        const QRect available = screen->availableGeometry();
        frame.moveLeft(qBound(available.left(), frame.left(),
                              qMax(available.left(), available.right() - frame.width() + 1)));
        frame.moveTop(qBound(available.top(), frame.top(),
                             qMax(available.top(), available.bottom() - frame.height() + 1)));
    }
    move(frame.topLeft());
}
