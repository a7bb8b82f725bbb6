/*
 * Builds the fixed-size About dialog: a shaded panel with a band holding the product name, then
 * three fixed-height lines (build date, author, licence) and a link, each anchored below the one
 * before. The constructor calls ApplyColors once, and changeEvent calls it again on every palette
 * change. It picks the window's own blues, or the palette's colours when the palette is
 * high-contrast. Escape closes the dialog through an action bound to reject. Every show centres it
 * on its owner.
 */
#include "formabout.h"

#include "helpcommands.h"
#include "linklabel.h"
#include "palettecolors.h"
#include "shadowlabel.h"
#include "simplepanel.h"
#include "version.h"
#include "windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QEvent>

#include <array>

namespace {

const QColor PanelTop(36, 67, 119);
const QColor PanelBottom(27, 51, 90);
const QColor BandBack(0, 91, 183);
const QColor LightText(208, 232, 253);
const QColor LinkText(0, 191, 255);

constexpr int BandHeight = 48;
constexpr int LineLeft = 24;
constexpr int FirstLineTop = 69;
constexpr int LineHeight = 16;
constexpr int LineSpacing = 8;

QFont VerdanaFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif); // fallback where Verdana is not installed
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

const std::array<const char *, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

QString ProductNameText()
{
    // %2 is the pointer size in bits, so 8 bytes on a 64-bit build give 64.
    return QStringLiteral("Quorvale %1  [%2-bit]")
        .arg(QStringLiteral(QUORVALE_VERSION))
        .arg(QT_POINTER_SIZE * 8);
}

QString CompilerDateToText(const QString &compilerDate)
{
    // simplified() folds the double blank that __DATE__ puts before a one-digit day, so "Feb  8
    // 2021" splits into three parts, not four.
    const QStringList parts = compilerDate.simplified().split(u' ');
    if (parts.size() != 3)
        return compilerDate;
    int month = 0;
    // The month is the matching abbreviation's index plus one, so "Feb" gives 2; an unknown name
    // leaves 0, and the text comes back unchanged.
    for (std::size_t i = 0; i < Months.size(); ++i) {
        if (parts[0] == QLatin1StringView(Months[i]))
            month = int(i) + 1;
    }
    bool dayOk = false;
    bool yearOk = false;
    const int day = parts[1].toInt(&dayOk);
    const int year = parts[2].toInt(&yearOk);
    // Any failed check returns the input exactly as it came, not its simplified form.
    if (month == 0 || !dayOk || !yearOk || day < 1 || day > 31 || year < 1 || year > 9999)
        return compilerDate;
    // Zero-padded year, month and day: "Feb  8 2021" becomes "2021.02.08".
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
    // ClientWidth and ClientHeight also size the panel and the band, so both fill the window.
    setFixedSize(ClientWidth, ClientHeight);
    // CreateControls must run before ApplyColors, because ApplyColors writes to the labels it
    // creates.
    CreateControls();
    ApplyColors();

    m_actEsc = new QAction(QStringLiteral("Close"), this);
    m_actEsc->setObjectName(QStringLiteral("actEsc"));
    m_actEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    // With WidgetWithChildrenShortcut, Escape works while focus is on any child of the dialog.
    m_actEsc->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_actEsc);
    connect(m_actEsc, &QAction::triggered, this, &QDialog::reject);
}

void TFormAbout::CreateControls()
{
    m_pnMain = new TZupSimplePanel(this);
    m_pnMain->setObjectName(QStringLiteral("pnMain"));
    m_pnMain->setGradientDirection(Qt::Vertical);
    m_pnMain->setGeometry(0, 0, ClientWidth, ClientHeight);

    m_lblProductName = new TZupShadowLabel(m_pnMain);
    m_lblProductName->setObjectName(QStringLiteral("lblProductName"));
    m_lblProductName->setAutoSize(false);
    m_lblProductName->setFont(VerdanaFont(17, true));
    m_lblProductName->setCaption(ProductNameText());
    m_lblProductName->setAlignment(Qt::AlignCenter);
    m_lblProductName->setGeometry(0, 0, ClientWidth, BandHeight);

    // Fixed heights keep the stack at its place whatever font stands in for
    // Verdana.
    const auto makeLine = [this](const char *name, const QString &text) {
        auto *line = new TZupShadowLabel(m_pnMain);
        line->setObjectName(QLatin1StringView(name));
        line->setAutoSize(false);
        line->setFont(VerdanaFont(13, true));
        line->setCaption(text);
        line->resize(ClientWidth - 2 * LineLeft, LineHeight);
        return line;
    };
    m_lblDate = makeLine("lblDate", BuildDateText());
    m_lblAuthor = makeLine("lblAuthor", QStringLiteral("The Quorvale developers"));
    m_lblLicense = makeLine("lblLicense", QStringLiteral("Freeware"));

    m_lblWww = new TZupLinkLabel(m_pnMain);
    m_lblWww->setObjectName(QStringLiteral("lblWww"));
    m_lblWww->setCaption(help::HomePage.toString());
    m_lblWww->setUrl(help::HomePage.toString());

    // Anchors `below` to host's bottom edge with LineSpacing between them, so date, author,
    // licence and link follow one another.
    const auto stack = [](TZupShadowLabel *host, QWidget *below) {
        host->anchoredControls()->bottom()->setSpacing(LineSpacing);
        host->anchoredControls()->bottom()->setControl(below);
    };
    stack(m_lblDate, m_lblAuthor);
    stack(m_lblAuthor, m_lblLicense);
    stack(m_lblLicense, m_lblWww);
    // A hidden widget reports its moves only when shown, so the chain is
    // placed top-down here once; afterwards each line follows the one above.
    m_lblDate->move(LineLeft, FirstLineTop);
    // placeAll runs top-down, so each line is placed only after the one it hangs from has its
    // final position.
    for (TZupShadowLabel *host : {m_lblDate, m_lblAuthor, m_lblLicense})
        host->anchoredControls()->placeAll();
}

void TFormAbout::ApplyColors()
{
    const QPalette palette = QApplication::palette(this);
    const bool highContrast = IsHighContrastPalette(palette);
    // The window's own blues; a high-contrast palette's own colours instead,
    // since its users chose them.
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    // When the palette is high-contrast, the three lines get ReadableOn's result for the window
    // colour and the palette's text colour.
    const QColor text = ReadableOn(window, palette.color(QPalette::Active, QPalette::WindowText));
    m_pnMain->setColor(highContrast ? window : PanelTop);
    m_pnMain->setGradientColor(highContrast ? window : PanelBottom);
    m_lblProductName->setColor(highContrast ? highlight : BandBack);
    m_lblProductName->setTextColor(
        highContrast ? ReadableOn(highlight, palette.color(QPalette::Active, QPalette::HighlightedText))
                     : LightText);
    // A shadow only blurs text drawn for low vision.
    const QColor shadow = highContrast ? QColor() : QColor(Qt::black);
    m_lblProductName->setShadowColor(shadow);
    for (TZupShadowLabel *line : {m_lblDate, m_lblAuthor, m_lblLicense}) {
        line->setTextColor(highContrast ? text : LightText);
        line->setShadowColor(shadow);
    }
    m_lblWww->setColor(highContrast ? ReadableOn(window, palette.color(QPalette::Active, QPalette::Link))
                                    : LinkText);
}

void TFormAbout::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // An application-wide palette change and one set on this dialog both recolour it, after the
    // base class has handled the event.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        ApplyColors();
}

void TFormAbout::showEvent(QShowEvent *event)
{
    // Centres on every show, not only the first.
    CentreOnOwner(this);
    QDialog::showEvent(event);
}
