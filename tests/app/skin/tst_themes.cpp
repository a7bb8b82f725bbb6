// The window under light, dark and high-contrast palettes: every caption is
// read from the grabbed image and must stand out from its background by the
// 4.5:1 that text needs; a high-contrast palette keeps its own selection
// colour; a palette change while running re-skins the window.

#include "collapsiblepanel.h"
#include "findchild.h"
#include "flatcombobox.h"
#include "formeditlist.h"
#include "formmain.h"
#include "formoutputforms.h"
#include "guidlistmodel.h"
#include "guidlistview.h"
#include "guidsession.h"
#include "htmlhint.h"
#include "isolatedsettings.h"
#include "outputformchoice.h"
#include "palettecolors.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>

using testwidgets::Find;

namespace {

constexpr double TextContrast = 4.5;
constexpr double EdgeContrast = 3.0;

QPalette LightPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// What qt6ct's "darker" scheme and most dark themes give.
QPalette DarkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::ToolTipBase, QColor(0x2A, 0x2A, 0x2A));
    p.setColor(QPalette::ToolTipText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    return p;
}

// qt6ct's "darker" colour scheme (/usr/share/qt6ct/colors/darker.conf): a
// window darker than its text boxes.
QPalette Qt6ctDarkerPalette()
{
    QPalette p;
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
    p.setColor(QPalette::Light, QColor(0x97, 0x97, 0x97));
    p.setColor(QPalette::Midlight, QColor(0x5E, 0x5C, 0x5B));
    p.setColor(QPalette::Dark, QColor(0x30, 0x2F, 0x2E));
    p.setColor(QPalette::Mid, QColor(0x4A, 0x49, 0x47));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x3D, 0x3D, 0x3D));
    p.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    p.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8A));
    p.setColor(QPalette::HighlightedText, QColor(0xF9, 0xF9, 0xF9));
    p.setColor(QPalette::Link, QColor(0x09, 0x86, 0xD3));
    p.setColor(QPalette::AlternateBase, QColor(0x5C, 0x5B, 0x5A));
    p.setColor(QPalette::ToolTipBase, QColor(0x3F, 0x3F, 0x36));
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

// libadwaita's dark colours, as GTK's Adwaita:dark hands them to Qt: a
// window colour that Fusion's box edges, drawn a shade darker, barely leave.
QPalette AdwaitaDarkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    p.setColor(QPalette::AlternateBase, QColor(0x2A, 0x2A, 0x2A));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x38, 0x38, 0x38));
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xE4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x91, 0x91, 0x91));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x91, 0x91, 0x91));
    return p;
}

// White on black with a yellow selection, as low-vision schemes have it:
// buttons black too (the two-colour constructor would give them white under
// their white text).
QPalette HighContrastPalette()
{
    QPalette p(Qt::white, Qt::black);
    p.setColor(QPalette::Button, Qt::black);
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0xFF, 0xFF, 0x00));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::ToolTipBase, Qt::black);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xA0, 0xA0, 0xA0));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0xA0, 0xA0, 0xA0));
    return p;
}

// How many pixels of an image have each colour, alpha left aside.
QHash<QRgb, int> PixelCounts(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    }
    return counts;
}

// The background is the colour most pixels have; the text is the pixel that
// stands out from it most (the core of a glyph).
double CaptionContrast(const QImage &image)
{
    const QHash<QRgb, int> counts = PixelCounts(image);
    if (counts.isEmpty())
        return 0.0;
    QRgb background = counts.begin().key();
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it.value() > counts.value(background))
            background = it.key();
    }
    double best = 1.0;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        best = std::max(best, ContrastRatio(QColor::fromRgb(background), QColor::fromRgb(it.key())));
    return best;
}

// A region of a widget's image, in the widget's own coordinates.
QImage Region(QWidget *widget, const QRect &rect)
{
    const QImage image = widget->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    return image.copy(QRect((rect.topLeft() * ratio), rect.size() * ratio));
}

// A main window with the settings of a first start, shown under a palette;
// null when it never comes on screen.
std::unique_ptr<TFormMain> ShownWindow(const QPalette &palette)
{
    QApplication::setPalette(palette);
    auto form =
        std::make_unique<TFormMain>(QStringList{QStringLiteral("--nosave"), QStringLiteral("--noload")});
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

// The part of a widget's hint that crop picks from the hint window's
// rectangle, as painted; null when the hint does not show.
QImage HintRegion(TZupHtmlHint *hint, QWidget *anchor, const std::function<QRect(const QRect &)> &crop)
{
    if (!hint->showHintFor(anchor, anchor->mapToGlobal(QPoint(4, 4))))
        return QImage();
    TZupHtmlHintWindow *window = hint->hintWindow();
    const QImage image = Region(window, crop(window->rect()));
    hint->hideHint();
    return image;
}

// A check box's caption, without its tick box.
QRect CaptionOfCheckBox(const QCheckBox *box)
{
    const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                          box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    return box->rect().adjusted(indicator, 0, 0, 0);
}

// The weakest contrast between an unticked box's edge and the panel right
// outside it: the middle pixel of each side of the indicator, against the
// pixel two steps further out.
double BoxEdgeContrast(QCheckBox *box, QWidget *panel, QString *detail)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QImage image = panel->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect r(box->mapTo(panel, indicator.topLeft()) * ratio, indicator.size() * ratio);
    const QPoint middle = r.center();
    const std::pair<QPoint, QPoint> sides[] = {
        {QPoint(r.left(), middle.y()), QPoint(-2, 0)},
        {QPoint(r.right(), middle.y()), QPoint(2, 0)},
        {QPoint(middle.x(), r.top()), QPoint(0, -2)},
        {QPoint(middle.x(), r.bottom()), QPoint(0, 2)},
    };
    double weakest = 21.0;
    for (const auto &[edge, outward] : sides) {
        const QColor edgeColor = image.pixelColor(edge);
        const QColor outside = image.pixelColor(edge + outward);
        const double contrast = ContrastRatio(edgeColor, outside);
        if (contrast < weakest) {
            weakest = contrast;
            *detail = QStringLiteral("%1 on %2").arg(edgeColor.name(), outside.name());
        }
    }
    return weakest;
}

struct TCaption
{
    QString name;
    QImage image;
};

// The weakest contrast of a field's edge, as its window shows it: on the
// left side with the window right outside it, at the bottom with the window
// outside and with the field's inside (the left side's inside may be text).
// The edge is the outer two pixels' one that stands out more; a side at the
// window's border is left out.
double FieldEdgeContrast(QWidget *field, QString *detail)
{
    QWidget *window = field->window();
    const QImage image = window->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect r(field->mapTo(window, QPoint(0, 0)) * ratio, field->size() * ratio);
    const struct
    {
        QPoint edge;
        QPoint outward;
        bool withInside;
    } sides[] = {
        {QPoint(r.left(), r.center().y()), QPoint(-1, 0), false},
        {QPoint(r.center().x(), r.bottom()), QPoint(0, 1), true},
    };
    double weakest = 21.0;
    for (const auto &side : sides) {
        const QPoint outside = side.edge + 2 * side.outward;
        if (!image.rect().contains(outside))
            continue;
        const QColor around = image.pixelColor(outside);
        QColor edge = image.pixelColor(side.edge);
        if (const QColor next = image.pixelColor(side.edge - side.outward);
            ContrastRatio(next, around) > ContrastRatio(edge, around))
            edge = next;
        // A text box's inside is its text area, not the scroll bar along it.
        QColor inside = image.pixelColor(side.edge - 4 * side.outward);
        if (const auto *area = qobject_cast<QAbstractScrollArea *>(field)) {
            const QWidget *view = area->viewport();
            inside =
                image.pixelColor(view->mapTo(window, QPoint(view->width() / 2, view->height() - 3)) * ratio);
        }
        double contrast = ContrastRatio(edge, around);
        if (side.withInside)
            contrast = std::min(contrast, ContrastRatio(edge, inside));
        if (contrast < weakest) {
            weakest = contrast;
            *detail = QStringLiteral("%1 between %2 and %3").arg(edge.name(), around.name(), inside.name());
        }
    }
    return weakest;
}

} // namespace

class TestThemes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void captionsAreReadable_data();
    void captionsAreReadable();
    void uncheckedBoxesShowTheirEdge_data();
    void uncheckedBoxesShowTheirEdge();
    void fieldsShowTheirEdge_data();
    void fieldsShowTheirEdge();
    void panelHeaderFollowsHighContrast();
    void highContrastSelectionIsKept();
    void highContrastHintTakesToolTipColours();
    void compatibilityRedReads_data();
    void compatibilityRedReads();
    void skinFollowsAPaletteChange();

private:
    void AddPaletteRows();
    QList<TCaption> MainWindowCaptions(TFormMain &form);
    QList<TCaption> MenuCaptions(QMenu *menu);
    TCaption HintCaption(TFormMain &form);
    TCaption ListEditorCaption(TFormMain &form);

    TIsolatedSettings m_settings;
};

void TestThemes::initTestCase()
{
    // The style most themes build on; its look does not depend on a desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void TestThemes::cleanup()
{
    QApplication::setPalette(LightPalette());
}

void TestThemes::AddPaletteRows()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << LightPalette() << false;
    QTest::newRow("dark") << DarkPalette() << true;
    QTest::newRow("qt6ct darker") << Qt6ctDarkerPalette() << true;
    QTest::newRow("Adwaita dark") << AdwaitaDarkPalette() << true;
    QTest::newRow("high contrast") << HighContrastPalette() << true;
}

QList<TCaption> TestThemes::MenuCaptions(QMenu *menu)
{
    QList<TCaption> captions;
    menu->adjustSize();
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->isSeparator() || !action->isEnabled() || !action->isVisible() || action->text().isEmpty())
            continue;
        // The text only: the icon column at the left has colours of its own.
        const QRect text = menu->actionGeometry(action).adjusted(30, 0, 0, 0);
        captions.append({menu->objectName() + QLatin1Char('/') + action->objectName(), Region(menu, text)});
    }
    // The entry under the pointer.
    for (QAction *action : actions) {
        if (action->isSeparator() || !action->isEnabled() || action->text().isEmpty())
            continue;
        menu->setActiveAction(action);
        captions.append({menu->objectName() + QStringLiteral("/selected"),
                         Region(menu, menu->actionGeometry(action).adjusted(30, 0, 0, 0))});
        menu->setActiveAction(nullptr);
        break;
    }
    return captions;
}

QList<TCaption> TestThemes::MainWindowCaptions(TFormMain &form)
{
    QList<TCaption> captions;
    QMenuBar *bar = form.menuBar();
    // Disabled entries are exempt (the Language menu, without language
    // files beside the test).
    for (QAction *menu : bar->actions()) {
        if (menu->isEnabled())
            captions.append(
                {QStringLiteral("menu bar: ") + menu->text(), Region(bar, bar->actionGeometry(menu))});
    }
    for (QMenu *menu : bar->findChildren<QMenu *>()) {
        if (menu->isEnabled())
            captions += MenuCaptions(menu);
    }
    captions += MenuCaptions(Find<QMenu>(&form, "pmGrid"));

    auto *toolBar = Find<QToolBar>(&form, "tbMain");
    QWidget *generate = toolBar->widgetForAction(Find<QAction>(&form, "actGenerate"));
    // Right of its icon.
    captions.append(
        {QStringLiteral("toolbar caption"), Region(generate, generate->rect().adjusted(24, 0, 0, 0))});

    QWidget *body = Find<QWidget>(&form, "fpSettingsBody");
    auto *count = Find<QLabel>(body, "lblCount");
    captions.append({QStringLiteral("lblCount"), Region(count, count->rect())});
    QLabel *formatLabel = Find<TZupFlatComboBox>(body, "cbFormat")->boundLabel();
    captions.append({QStringLiteral("cbFormat label"), Region(formatLabel, formatLabel->rect())});
    for (const char *name :
         {"chLowerCase", "chSwapBytes", "chPrefix", "chSuffix", "chAutoCopy", "chAutoGen"}) {
        // As it shows on the panel: a box draws no background of its own.
        auto *box = Find<QCheckBox>(body, name);
        captions.append({QLatin1String(name), Region(body, CaptionOfCheckBox(box).translated(box->pos()))});
    }

    QHeaderView *header = form.Grid()->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        const QRect section(header->sectionViewportPosition(column), 0, header->sectionSize(column),
                            header->height());
        captions.append(
            {QStringLiteral("column header %1").arg(column), Region(header->viewport(), section)});
    }
    auto *footer = Find<QWidget>(&form, "ngFooter");
    captions.append({QStringLiteral("footer"), Region(footer, footer->rect())});
    auto *status = Find<QLabel>(&form, "lblStatus");
    captions.append({QStringLiteral("status line"), Region(status, status->rect())});
    return captions;
}

TCaption TestThemes::HintCaption(TFormMain &form)
{
    // Beside the arrow strip: the text.
    const QImage text = HintRegion(
        Find<TZupHtmlHint>(&form, "AppHint"), Find<QLabel>(&form, "lblCount"),
        [](const QRect &window) { return window.adjusted(window.width() / 4, 2, -window.width() / 4, -2); });
    if (text.isNull())
        return {QStringLiteral("hint (not shown)"), QImage()};
    return {QStringLiteral("hint"), text};
}

TCaption TestThemes::ListEditorCaption(TFormMain &form)
{
    auto *editor = Find<TFormEditList>(&form, "FormEditList");
    editor->Prepare(QStringLiteral("Prefixes"), {QStringLiteral("HEXTORAW('"), QStringLiteral("[Guid(\"")});
    editor->show();
    QPlainTextEdit *text = editor->findChild<QPlainTextEdit *>(QStringLiteral("me"));
    TCaption caption{QStringLiteral("list editor"),
                     Region(text->viewport(), text->viewport()->rect().adjusted(0, 0, 0, -2))};
    editor->hide();
    return caption;
}

void TestThemes::captionsAreReadable_data()
{
    AddPaletteRows();
}

void TestThemes::captionsAreReadable()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, dark);
    const std::unique_ptr<TFormMain> shown = ShownWindow(palette);
    QVERIFY(shown);
    TFormMain &form = *shown;
    Find<QSpinBox>(&form, "spinCount")->setValue(3);
    form.actGenerateExecute();
    QCOMPARE(Find<TZupHtmlHint>(&form, "AppHint")->appearance()->colorMode(),
             dark ? TZupHtmlHintAppearance::hhcmDark : TZupHtmlHintAppearance::hhcmLight);

    QList<TCaption> captions = MainWindowCaptions(form);
    captions.append(HintCaption(form));
    captions.append(ListEditorCaption(form));
    QStringList unreadable;
    for (const TCaption &caption : captions) {
        const double contrast = CaptionContrast(caption.image);
        if (contrast < TextContrast)
            unreadable.append(QStringLiteral("%1 (%2:1)").arg(caption.name).arg(contrast, 0, 'f', 2));
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral(", "))));

    // The prefix box's edge against the panel around it.
    auto *prefix = Find<TZupFlatComboBox>(&form, "cbPrefix");
    Find<QCheckBox>(&form, "chPrefix")->click();
    QWidget *body = Find<QWidget>(&form, "fpSettingsBody");
    const QImage panel = body->grab().toImage();
    const QPoint edge = prefix->mapTo(body, QPoint(0, prefix->height() / 2));
    const QColor edgeColor = panel.pixelColor(edge);
    const QColor outside = panel.pixelColor(edge - QPoint(2, 0));
    const QColor inside = panel.pixelColor(edge + QPoint(3, 0));
    QVERIFY2(
        ContrastRatio(edgeColor, outside) >= EdgeContrast && ContrastRatio(edgeColor, inside) >= EdgeContrast,
        qPrintable(
            QStringLiteral("%1 between %2 and %3").arg(edgeColor.name(), outside.name(), inside.name())));
}

void TestThemes::uncheckedBoxesShowTheirEdge_data()
{
    AddPaletteRows();
}

void TestThemes::uncheckedBoxesShowTheirEdge()
{
    QFETCH(QPalette, palette);
    const std::unique_ptr<TFormMain> shown = ShownWindow(palette);
    QVERIFY(shown);
    TFormMain &form = *shown;
    QWidget *body = Find<QWidget>(&form, "fpSettingsBody");
    const QList<QCheckBox *> boxes = body->findChildren<QCheckBox *>();
    QVERIFY(boxes.size() >= 7);
    QStringList faint;
    for (QCheckBox *box : boxes) {
        box->setChecked(false);
        QString detail;
        const double contrast = BoxEdgeContrast(box, body, &detail);
        if (contrast < EdgeContrast)
            faint.append(
                QStringLiteral("%1 %2 (%3:1)").arg(box->objectName(), detail).arg(contrast, 0, 'f', 2));
    }
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral(", "))));
}

void TestThemes::fieldsShowTheirEdge_data()
{
    AddPaletteRows();
}

// Every field one types into or chooses from shows its edge at 3:1 from what
// lies around it and from its inside, without the focus: the settings
// panel's, the output forms editor's and the list editor's.
void TestThemes::fieldsShowTheirEdge()
{
    QFETCH(QPalette, palette);
    const std::unique_ptr<TFormMain> shown = ShownWindow(palette);
    QVERIFY(shown);
    TFormMain &form = *shown;
    for (const char *name : {"chPrefix", "chSuffix", "chAutoCopy"})
        Find<QCheckBox>(&form, name)->setChecked(true);
    QList<QWidget *> fields;
    for (const char *name : {"spinCount", "cbFormat", "cbGuidKind", "cbPrefix", "cbSuffix", "cbCopyRange"})
        fields << Find<QWidget>(&form, name);

    TFormOutputForms *forms = form.OutputForms()->Editor();
    forms->Prepare({{QStringLiteral("Mine"), QStringLiteral("{guid}")}}, QString(), TGuid{},
                   form.Session()->RenderOptions());
    forms->show();
    QVERIFY(QTest::qWaitForWindowExposed(forms));
    for (const char *name : {"edName", "edTemplate", "lbForms"})
        fields << Find<QWidget>(forms, name);
    auto *list = Find<TFormEditList>(&form, "FormEditList");
    list->Prepare(QStringLiteral("Prefixes"), {QStringLiteral("a")});
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    fields << Find<QWidget>(list, "me");

    QStringList faint;
    for (QWidget *field : std::as_const(fields)) {
        // The edge at rest: the focused field has a frame of its own.
        if (QWidget *focused = field->window()->focusWidget())
            focused->clearFocus();
        QString detail;
        const double contrast = FieldEdgeContrast(field, &detail);
        if (contrast < EdgeContrast)
            faint.append(
                QStringLiteral("%1 %2 (%3:1)").arg(field->objectName(), detail).arg(contrast, 0, 'f', 2));
    }
    forms->hide();
    list->hide();
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral(", "))));
}

// On a high-contrast palette the settings panel's header takes the palette's
// selection colours, as the menus' chosen item does, not the program's blue.
void TestThemes::panelHeaderFollowsHighContrast()
{
    const QPalette palette = HighContrastPalette();
    const std::unique_ptr<TFormMain> shown = ShownWindow(palette);
    QVERIFY(shown);
    auto *panel = Find<TZupCollapsiblePanel>(shown.get(), "fpSettings");
    const QImage header = Region(panel, panel->headerRect());
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QHash<QRgb, int> counts = PixelCounts(header);
    QVERIFY2(counts.value(highlight.rgb()) > header.width() * header.height() / 2,
             "the header is not in the palette's highlight colour");
    QVERIFY(CaptionContrast(header) >= TextContrast);

    // Back on a light palette: the program's own blue again.
    QApplication::setPalette(LightPalette());
    QTRY_VERIFY(panel->headerColorFrom() != highlight);
}

void TestThemes::highContrastSelectionIsKept()
{
    const QPalette palette = HighContrastPalette();
    const std::unique_ptr<TFormMain> shown = ShownWindow(palette);
    QVERIFY(shown);
    TFormMain &form = *shown;
    Find<QSpinBox>(&form, "spinCount")->setValue(3);
    form.actGenerateExecute();
    TGuidListView *grid = form.Grid();
    grid->setFocus();
    Find<QAction>(&form, "actSelectAll")->trigger();
    QTRY_VERIFY(grid->hasFocus());

    // The middle of the second row's GUID cell: the selection's own colour,
    // and its text readable on it.
    const QRect cell = grid->visualRect(grid->model()->index(1, TGuidListModel::ColGuid));
    const QImage rowImage = Region(grid->viewport(), cell.adjusted(2, 2, -2, -2));
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QHash<QRgb, int> counts = PixelCounts(rowImage);
    QVERIFY2(counts.value(highlight.rgb()) > rowImage.width() * rowImage.height() / 2,
             "the selected row is not in the palette's highlight colour");
    QVERIFY(CaptionContrast(rowImage) >= TextContrast);
}

void TestThemes::highContrastHintTakesToolTipColours()
{
    const std::unique_ptr<TFormMain> form = ShownWindow(HighContrastPalette());
    QVERIFY(form);
    const QImage image =
        HintRegion(Find<TZupHtmlHint>(form.get(), "AppHint"), Find<QLabel>(form.get(), "lblCount"),
                   [](const QRect &window) { return window.adjusted(window.width() / 4, 2, -2, -2); });
    QVERIFY(!image.isNull());
    const QHash<QRgb, int> counts = PixelCounts(image);
    // The palette's tool-tip background, not the dark grey of the dark mode.
    QVERIFY(counts.value(QColor(Qt::black).rgb()) > image.width() * image.height() / 2);
    QVERIFY(!counts.contains(TZupHintColorSet::darkDefaults()[TZupHintColor::Background].rgb()));
    QVERIFY(CaptionContrast(image) >= TextContrast);
}

void TestThemes::compatibilityRedReads_data()
{
    AddPaletteRows();
}

// "CoCreateGuid" in the compatibility box's hint: its red, as painted,
// reads on the hint's background.
void TestThemes::compatibilityRedReads()
{
    QFETCH(QPalette, palette);
    const std::unique_ptr<TFormMain> shown = ShownWindow(palette);
    QVERIFY(shown);
    TFormMain &form = *shown;
    TZupHtmlHint *hint = Find<TZupHtmlHint>(&form, "AppHint");
    const QImage image =
        HintRegion(hint, Find<QWidget>(&form, "chWinCompat"), [](const QRect &window) { return window; });
    QVERIFY(!image.isNull());
    const TZupHintColorSet &colors = hint->appearance()->currentColors()->colorSet();
    const QColor red = colors[TZupHintColor::mclLightRed];
    const QColor background = colors[TZupHintColor::Background];
    const QHash<QRgb, int> counts = PixelCounts(image);
    QVERIFY2(counts.value(red.rgb()) > 0 && counts.value(background.rgb()) > 0,
             qPrintable(red.name() + QLatin1Char(' ') + background.name()));
    const double contrast = ContrastRatio(red, background);
    QVERIFY2(contrast >= TextContrast,
             qPrintable(QStringLiteral("%1 on %2: %3:1").arg(red.name(), background.name()).arg(contrast)));
    QVERIFY(red.hslHue() <= 1 || red.hslHue() >= 359);
}

void TestThemes::skinFollowsAPaletteChange()
{
    const std::unique_ptr<TFormMain> shown = ShownWindow(LightPalette());
    QVERIFY(shown);
    TFormMain &form = *shown;
    // The hint window takes its colour mode from the skin in force.
    const auto hintMode = [&form] { return Find<TZupHtmlHint>(&form, "AppHint")->appearance()->colorMode(); };
    QVERIFY(hintMode() != TZupHtmlHintAppearance::hhcmDark);
    const QColor lightHeader = form.Grid()->SurroundColor();

    QApplication::setPalette(DarkPalette());
    QTRY_COMPARE(hintMode(), TZupHtmlHintAppearance::hhcmDark);
    QVERIFY(form.Grid()->SurroundColor() != lightHeader);
    QCOMPARE(form.Grid()->SelectionColor(), DarkPalette().color(QPalette::Active, QPalette::Highlight));
    QMenuBar *bar = form.menuBar();
    const double contrast = CaptionContrast(Region(bar, bar->actionGeometry(bar->actions().first())));
    QVERIFY2(contrast >= TextContrast, qPrintable(QString::number(contrast)));
    QString detail;
    QWidget *body = Find<QWidget>(&form, "fpSettingsBody");
    auto *lowerCase = Find<QCheckBox>(body, "chLowerCase");
    lowerCase->setChecked(false);
    const double boxEdge = BoxEdgeContrast(lowerCase, body, &detail);
    QVERIFY2(boxEdge >= EdgeContrast, qPrintable(detail));

    // And back.
    QApplication::setPalette(LightPalette());
    QTRY_VERIFY(hintMode() != TZupHtmlHintAppearance::hhcmDark);
    QCOMPARE(form.Grid()->SurroundColor(), lightHeader);
}

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
