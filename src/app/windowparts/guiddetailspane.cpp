#include "guiddetailspane.h"

#include "guidinspect.h"
#include "guidlistmodel.h"
#include "guidulid.h"
#include "textcatalogue.h"
#include "texts.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTimeZone>
#include <QVBoxLayout>

namespace {

QString Line(const char16_t *key, const QString &value)
{
    return GetString(QString::fromUtf16(key)).arg(value);
}

// Milliseconds since 1970 in the system's time zone, to the millisecond with
// the zone's offset; the UTC text of a time outside QDateTime's range.
QString LocalTimeText(qint64 unixMilliseconds)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(unixMilliseconds, QTimeZone::systemTimeZone());
    return local.isValid() ? local.toString(Qt::ISODateWithMs)
                           : QString::fromLatin1(UtcMillisecondsText(unixMilliseconds));
}

} // namespace

QString GuidDetailsText(const TGuid &guid)
{
    const TGuidFacts facts = InspectGuid(guid);
    QStringList lines;
    lines << Line(u"Details_Guid", GuidToRegistryText(guid));
    QString version = facts.Version ? QString::number(*facts.Version) : QString();
    if (facts.Type)
        version = version.isEmpty() ? QString::fromLatin1(facts.Type)
                                    : version + QStringLiteral(" (") + QString::fromLatin1(facts.Type) + u')';
    if (!version.isEmpty())
        lines << Line(u"Details_Version", version);
    lines << Line(u"Details_Variant", QString::fromLatin1(facts.Variant));
    if (facts.Time) {
        lines << Line(u"Details_TimeUtc", QString::fromLatin1(*facts.Time));
        lines << Line(u"Details_TimeLocal", LocalTimeText(*facts.UnixMilliseconds));
    }
    lines << Line(u"Details_Ulid", GuidToUlidText(guid));
    // A GUID that follows no layout of RFC 9562 is most likely a ULID
    // pasted: its first 48 bits are its time.
    if (!facts.Version && !facts.Type) {
        const auto milliseconds = qint64(UlidMilliseconds(guid));
        lines << Line(u"Details_UlidTimeUtc", QString::fromLatin1(UtcMillisecondsText(milliseconds)));
        lines << Line(u"Details_UlidTimeLocal", LocalTimeText(milliseconds));
    }
    return lines.join(u'\n');
}

TGuidDetailsPane::TGuidDetailsPane(const TGuidListModel *model, QItemSelectionModel *selection,
                                   QWidget *parent)
    : QWidget(parent), m_model(model), m_selection(selection)
{
    setObjectName(QStringLiteral("pnDetails"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("edDetails"));
    m_text->setReadOnly(true);
    // Read-only text still takes the focus and a selection: copy and the
    // screen reader's caret work as in any text.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setTabChangesFocus(true);
    m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * 7 + 2 * m_text->frameWidth() +
                           int(m_text->document()->documentMargin() * 2));
    layout->addWidget(m_text);

    // The built-in texts; a language file's come through the catalogue's
    // row for the command's name.
    m_toggle = new QAction(CatalogueText(u"actGuidDetails.Caption"), this);
    m_toggle->setToolTip(CatalogueText(u"actGuidDetails.Hint"));
    m_toggle->setObjectName(QStringLiteral("actGuidDetails"));
    m_toggle->setCheckable(true);
    m_toggle->setShortcut(Qt::CTRL | Qt::Key_5);
    connect(m_toggle, &QAction::toggled, this, &TGuidDetailsPane::ShowPane);

    connect(m_selection, &QItemSelectionModel::currentChanged, this, &TGuidDetailsPane::ShowCurrent);
    // A row's GUID changes under the same current index when rows are
    // removed, moved or sorted.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TGuidDetailsPane::ShowCurrent);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &TGuidDetailsPane::ShowCurrent);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TGuidDetailsPane::ShowCurrent);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &TGuidDetailsPane::ShowCurrent);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TGuidDetailsPane::ShowCurrent);
    SetLang();
    ShowPane(false);
}

void TGuidDetailsPane::ShowPane(bool on)
{
    setVisible(on);
    if (m_toggle->isChecked() != on)
        m_toggle->setChecked(on);
    if (on)
        ShowCurrent();
}

bool TGuidDetailsPane::PaneShown() const
{
    return m_toggle->isChecked();
}

QString TGuidDetailsPane::Text() const
{
    return m_text->toPlainText();
}

void TGuidDetailsPane::SetLang()
{
    m_text->setAccessibleName(GetString(QStringLiteral("Details_Name")));
    ShowCurrent();
}

void TGuidDetailsPane::ShowCurrent()
{
    // Hidden, the pane does no work (the current row moves with every key);
    // showing it brings it up to date.
    if (!m_toggle->isChecked())
        return;
    const QModelIndex current = m_selection->currentIndex();
    const QString text = current.isValid() && current.row() < m_model->rowCount()
                             ? GuidDetailsText(m_model->Guid(current.row()))
                             : GetString(QStringLiteral("Details_NoRow"));
    if (text != m_text->toPlainText())
        m_text->setPlainText(text);
    m_text->setAccessibleDescription(text);
}
