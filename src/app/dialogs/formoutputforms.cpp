/*
 * A modal editor for the list of output forms, each a name and a GUID template. Prepare copies the
 * caller's forms into m_forms; the list widget shows their names, and picking a row fills the name
 * and template fields through ShowCurrentForm. Edits in those fields write straight back into
 * m_forms and call UpdateState, which re-checks every form, marks refused ones with the style's
 * warning sign, shows the current form's reasons and a rendered preview, and enables OK only when
 * no form is refused. Add, Remove, Move and Restore change m_forms first and then rebuild the list
 * with FillList, so m_forms stays the single source the widgets are drawn from.
 */
#include "formoutputforms.h"

#include "accesskeys.h"
#include "fieldedge.h"
#include "fixedpitchfont.h"
#include "texts.h"
#include "windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>
#include <utility>
#include <variant>

namespace {

// The placeholders the menu offers, each with the catalogue key of the text
// that says what it gives.
struct TPlaceholderItem
{
    // The placeholder exactly as it is inserted into the template and shown in the menu.
    const char16_t *Text;
    // Catalogue key of the short description shown after a tab in the menu.
    const char16_t *Key;
};

// The menu follows this order. FillPlaceholderMenu finds "{d4}" and "{base64url}" by their text to
// place the byte and Microsoft submenus after them, so renaming either entry drops its submenu.
constexpr TPlaceholderItem PlaceholderItems[] = {
    {u"{guid}", u"OutputForms_PhGuid"},
    {u"{hex}", u"OutputForms_PhHex"},
    {u"{d1}", u"OutputForms_PhD1"},
    {u"{d2}", u"OutputForms_PhD2"},
    {u"{d3}", u"OutputForms_PhD3"},
    {u"{d4}", u"OutputForms_PhD4"},
    {u"{int128}", u"OutputForms_PhInt128"},
    {u"{base64}", u"OutputForms_PhBase64"},
    {u"{base64url}", u"OutputForms_PhBase64Url"},
    {u"{ulid}", u"OutputForms_PhUlid"},
    {u"{{", u"OutputForms_PhOpenBrace"},
    {u"}}", u"OutputForms_PhCloseBrace"},
};
// Byte placeholders run from {b0} to {b15}; the submenu caption shows "{b0} … {b15}", from
// ByteCount - 1 = 15.
constexpr int ByteCount = 16;

QString Text(const char16_t *key)
{
    // Keys are UTF-16 literals here, so each is turned into a QString before the catalogue lookup.
    return GetString(QString::fromUtf16(key));
}

// Why a template is refused, in the language of the window's texts.
QString RefusalText(const TGuidTemplateError &error)
{
    // Each fault gets catalogue text. Unknown placeholders and lone braces name the offending text
    // through Subject, and TooLong states the length limit rather than the template.
    switch (error.Fault) {
    case TGuidTemplateFault::UnknownPlaceholder:
        return Text(u"OutputForms_UnknownPlaceholder").arg(error.Subject);
    case TGuidTemplateFault::LoneBrace:
        return Text(u"OutputForms_LoneBrace").arg(error.Subject);
    case TGuidTemplateFault::TooLong:
        return Text(u"OutputForms_TooLong").arg(MaxGuidTemplateLength);
    case TGuidTemplateFault::LoneSurrogate:
        return Text(u"OutputForms_LoneSurrogate");
    }
    // A Fault value that none of the cases names falls back to the parser's own Message, which is
    // not taken from the catalogue.
    return error.Message;
}

// Why a name cannot be used, in the language of the window's texts; what
// follows "This name cannot be used:".
QString NameReasonText(const TOutputFormNameError &error)
{
    switch (error.Fault) {
    case TOutputFormNameFault::Empty:
        return Text(u"OutputForms_NameEmpty");
    case TOutputFormNameFault::BlankAtEnds:
        return Text(u"OutputForms_NameBlankEnds");
    case TOutputFormNameFault::TooLong:
        return Text(u"OutputForms_NameTooLong").arg(MaxOutputFormNameLength);
    case TOutputFormNameFault::ControlCharacter:
        return Text(u"OutputForms_NameControl");
    case TOutputFormNameFault::LoneSurrogate:
        // Only this reason states a position: the Column of the lone surrogate inside the name.
        return Text(u"OutputForms_NameLoneSurrogate").arg(error.Column);
    case TOutputFormNameFault::Number:
        return Text(u"OutputForms_NameNumber");
    case TOutputFormNameFault::FormatKey:
        return Text(u"OutputForms_NameFormatKey");
    }
    return error.Message;
}

QPushButton *NewButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    // Object names let styles and lookups by name find each control.
    button->setObjectName(QLatin1String(name));
    // Return presses OK, the default button, also while another button has
    // the focus; Space presses the button that has it.
    button->setAutoDefault(false);
    return button;
}

QLabel *NewLabel(const char *name, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // The label's access key moves focus to its buddy. The error labels pass nullptr, so they have
    // no target.
    label->setBuddy(buddy);
    return label;
}

QLineEdit *NewEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // The name, template and preview fields share the fixed-pitch font.
    edit->setFont(FixedPitchFont());
    return edit;
}

// The style's warning sign, drawn at the height of a line of text.
QIcon WarningSign(const QWidget *widget)
{
    // Asking the widget's own style keeps the sign consistent with the platform theme. Callers
    // choose the drawn size.
    return widget->style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, widget);
}

QSize LineHeightSquare(const QWidget *widget)
{
    // A square as tall as one line of the widget's font. It sizes the list icons, the error signs
    // and the minimum height of the error rows, so all of them scale with the font.
    const int side = widget->fontMetrics().height();
    return {side, side};
}

// Names compare as -f compares them.
bool SameName(const QString &a, const QString &b)
{
    // Wraps a in a one-item list and asks FindOutputForm for b; a hit at index 0 means the names
    // match by whatever rule that lookup applies.
    return FindOutputForm({TOutputForm{a, QString()}}, b) == 0;
}

} // namespace

TFormOutputForms::TFormOutputForms(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormOutputForms"));
    setModal(true);

    // Single selection keeps CurrentRow meaningful: there is at most one form being edited.
    m_lbForms = new QListWidget(this);
    m_lbForms->setObjectName(QStringLiteral("lbForms"));
    m_lbForms->setSelectionMode(QAbstractItemView::SingleSelection);
    // A refused form's sign no taller than its name, at any scale.
    m_lbForms->setIconSize(LineHeightSquare(m_lbForms));
    m_lblForms = NewLabel("lblForms", m_lbForms, this);
    m_btnAdd = NewButton("btnAdd", this);
    m_btnRemove = NewButton("btnRemove", this);
    m_btnMoveUp = NewButton("btnMoveUp", this);
    m_btnMoveDown = NewButton("btnMoveDown", this);
    m_btnRestore = NewButton("btnRestore", this);

    m_edName = NewEdit("edName", this);
    m_lblName = NewLabel("lblName", m_edName, this);
    m_lblNameErrorIcon = new QLabel(this);
    m_lblNameError = NewLabel("lblNameError", nullptr, this);

    m_edTemplate = NewEdit("edTemplate", this);
    m_lblTemplate = NewLabel("lblTemplate", m_edTemplate, this);
    // The sign inside the template marks it refused, beside the message.
    m_templateMark = m_edTemplate->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_templateMark->setVisible(false);
    // A click on the mark takes the caret to where the template is refused.
    connect(m_templateMark, &QAction::triggered, this, [this] {
        m_edTemplate->setFocus();
        // Column counts from 1. A refusal at column 5 puts the caret at position 4, just before
        // the fifth character, and column 0 clamps to 0.
        m_edTemplate->setCursorPosition(std::max(0, TemplateErrorColumn() - 1));
    });
    // A push button with a menu leaves room for the menu's arrow beside its
    // text, which a tool button draws over the text's end.
    m_btnPlaceholders = NewButton("btnPlaceholders", this);
    // The menu is the button's child, so it is destroyed with the button.
    m_mnuPlaceholders = new QMenu(m_btnPlaceholders);
    m_mnuPlaceholders->setObjectName(QStringLiteral("mnuPlaceholders"));
    m_btnPlaceholders->setMenu(m_mnuPlaceholders);
    m_lblTemplateErrorIcon = new QLabel(this);
    m_lblTemplateError = NewLabel("lblTemplateError", nullptr, this);

    // The preview is text to read, not a field: no box, no edge, no stop
    // for Tab; the mouse still selects it, and it scrolls when it is long.
    m_edPreview = NewEdit("edPreview", this);
    // Read-only with no frame, no focus and a transparent background; the window's text colour
    // keeps it looking like a label.
    m_edPreview->setReadOnly(true);
    m_edPreview->setFrame(false);
    m_edPreview->setFocusPolicy(Qt::NoFocus);
    m_edPreview->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; color: palette(window-text); }"));
    m_lblPreview = NewLabel("lblPreview", m_edPreview, this);

    m_btnCancel = NewButton("btnCancel", this);
    m_btnOK = NewButton("btnOK", this);
    // Return in the name or the template presses OK, as in the list editor.
    m_btnOK->setDefault(true);
    for (QLabel *error : {m_lblNameError, m_lblTemplateError}) {
        error->setWordWrap(true);
        // Plain text, so a refused subject that looks like markup shows exactly as typed.
        error->setTextFormat(Qt::PlainText);
        error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // A refusal's line keeps its place while there is none, so that the list
    // above does not jump as messages come and go.
    for (QLabel *errorPart :
         {m_lblNameErrorIcon, m_lblNameError, m_lblTemplateErrorIcon, m_lblTemplateError}) {
        QSizePolicy policy = errorPart->sizePolicy();
        // Hidden error rows keep their space, so the layout height does not change between valid
        // and refused forms.
        policy.setRetainSizeWhenHidden(true);
        errorPart->setSizePolicy(policy);
        // Even an empty error row is one text line tall, the same height as its sign.
        errorPart->setMinimumHeight(LineHeightSquare(errorPart).height());
    }

    auto *commands = new QVBoxLayout;
    for (QPushButton *button : {m_btnAdd, m_btnRemove, m_btnMoveUp, m_btnMoveDown, m_btnRestore})
        commands->addWidget(button);
    commands->addStretch(1);

    // The sign is aligned to the top, so it stays beside the first line when a long message wraps.
    const auto errorRow = [](QLabel *icon, QLabel *text) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(text, 1);
        return row;
    };
    auto *templateRow = new QHBoxLayout;
    templateRow->addWidget(m_edTemplate, 1);
    templateRow->addWidget(m_btnPlaceholders);

    // Grid rows: 0 name, 1 name error, 2 template with the Insert button, 3 template error, 4
    // preview. Only column 1 stretches, so the labels keep their width.
    auto *form = new QGridLayout;
    form->addWidget(m_lblName, 0, 0);
    form->addWidget(m_edName, 0, 1);
    form->addLayout(errorRow(m_lblNameErrorIcon, m_lblNameError), 1, 1);
    form->addWidget(m_lblTemplate, 2, 0);
    form->addLayout(templateRow, 2, 1);
    form->addLayout(errorRow(m_lblTemplateErrorIcon, m_lblTemplateError), 3, 1);
    form->addWidget(m_lblPreview, 4, 0);
    form->addWidget(m_edPreview, 4, 1);
    form->setColumnStretch(1, 1);

    auto *list = new QHBoxLayout;
    list->addWidget(m_lbForms, 1);
    list->addLayout(commands);

    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(m_btnCancel);
    bar->addWidget(m_btnOK);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblForms);
    layout->addLayout(list, 1);
    layout->addLayout(form);
    layout->addLayout(bar);

    // Every row change in the list reloads the fields. FillList blocks this signal while it
    // rebuilds the list.
    connect(m_lbForms, &QListWidget::currentRowChanged, this, &TFormOutputForms::ShowCurrentForm);
    connect(m_btnAdd, &QPushButton::clicked, this, &TFormOutputForms::AddForm);
    connect(m_btnRemove, &QPushButton::clicked, this, &TFormOutputForms::RemoveForm);
    connect(m_btnMoveUp, &QPushButton::clicked, this, [this] { MoveForm(-1); });
    connect(m_btnMoveDown, &QPushButton::clicked, this, [this] { MoveForm(1); });
    connect(m_btnRestore, &QPushButton::clicked, this, &TFormOutputForms::RestoreStarterForms);
    // Name and template changes reach m_forms only through these two slots; both ignore changes
    // while m_filling is set or no row is chosen.
    connect(m_edName, &QLineEdit::textEdited, this, &TFormOutputForms::nameEdited);
    connect(m_edTemplate, &QLineEdit::textEdited, this, &TFormOutputForms::templateEdited);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);

    KeepFieldEdgesVisible(this);
    SetTexts();
    // m_forms is still empty here, so no row is selected and UpdateState disables the editing
    // controls until Prepare supplies forms.
    FillList(-1);
    // Room for a long template and its preview; showEvent fits it to the
    // screen at any scale.
    resize(620, 460);
}

void TFormOutputForms::SetTexts()
{
    // SetTexts runs again in each Prepare, so every caption follows the catalogue as it stands
    // when the dialog is opened.
    setWindowTitle(Text(u"OutputForms_Caption"));
    m_lblForms->setText(Text(u"OutputForms_List"));
    m_btnAdd->setText(Text(u"OutputForms_Add"));
    m_btnRemove->setText(Text(u"OutputForms_Remove"));
    m_btnMoveUp->setText(Text(u"OutputForms_MoveUp"));
    m_btnMoveDown->setText(Text(u"OutputForms_MoveDown"));
    m_btnRestore->setText(Text(u"OutputForms_Restore"));
    m_lblName->setText(Text(u"OutputForms_Name"));
    m_lblTemplate->setText(Text(u"OutputForms_Template"));
    m_btnPlaceholders->setText(Text(u"OutputForms_Insert"));
    m_lblPreview->setText(Text(u"OutputForms_Preview"));
    m_templateMark->setText(Text(u"OutputForms_TemplateMark"));
    m_btnOK->setText(GetString(QStringLiteral("OK")));
    m_btnCancel->setText(GetString(QStringLiteral("Cancel")));
    // Screen readers take a control's name from its label; the list and the
    // buttons without a label of their own get theirs here, without the
    // access-key mark.
    m_lbForms->setAccessibleName(ControlName(m_lblForms->text()));
    m_btnPlaceholders->setAccessibleName(WithoutAccessKey(m_btnPlaceholders->text()));
    m_edName->setAccessibleName(ControlName(m_lblName->text()));
    m_edTemplate->setAccessibleName(ControlName(m_lblTemplate->text()));
    m_edPreview->setAccessibleName(ControlName(m_lblPreview->text()));
    for (QLabel *sign : {m_lblNameErrorIcon, m_lblTemplateErrorIcon})
        sign->setAccessibleName(Text(u"OutputForms_Warning"));
    // The menu is rebuilt as well, because its descriptions also come from the catalogue.
    FillPlaceholderMenu();
}

namespace {

// A placeholder, then what it gives after a tab: the menu lines the
// descriptions up in one column, where shortcuts would be.
QString PlaceholderCaption(QString placeholder, const QString &meaning)
{
    // "&" in a caption marks an access key; the braces stay as typed.
    QString caption = placeholder.replace(u'&', QStringLiteral("&&"));
    // An empty meaning, as for the byte and Microsoft entries, gives the placeholder alone with no
    // tab.
    if (!meaning.isEmpty())
        caption += u'\t' + QString(meaning).replace(u'&', QStringLiteral("&&"));
    return caption;
}

} // namespace

void TFormOutputForms::FillPlaceholderMenu()
{
    // The submenus are the menu's children and would outlive clear().
    qDeleteAll(m_mnuPlaceholders->findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
    // clear() removes the actions; the deleteAll above is what removes the submenus.
    m_mnuPlaceholders->clear();
    // Each action copies its placeholder string into its handler, so a trigger inserts that exact
    // text into the template.
    const auto add = [this](QMenu *menu, const QString &placeholder, const QString &meaning) {
        QAction *action = menu->addAction(PlaceholderCaption(placeholder, meaning));
        connect(action, &QAction::triggered, this, [this, placeholder] { InsertPlaceholder(placeholder); });
    };
    for (const TPlaceholderItem &item : PlaceholderItems) {
        add(m_mnuPlaceholders, QString::fromUtf16(item.Text), Text(item.Key));
        // The comparison is by content, through u16string_view; comparing the raw pointers would
        // depend on how the literals are stored.
        if (item.Text == std::u16string_view(u"{d4}")) {
            QMenu *bytes = m_mnuPlaceholders->addMenu(PlaceholderCaption(
                QStringLiteral("{b0} \u2026 {b%1}").arg(ByteCount - 1), Text(u"OutputForms_PhBytes")));
            bytes->setObjectName(QStringLiteral("mnuPlaceholderBytes"));
            for (int i = 0; i < ByteCount; ++i)
                add(bytes, QStringLiteral("{b%1}").arg(i), QString());
        }
        // The same bytes in Microsoft's order, after the plain Base64 forms.
        if (item.Text == std::u16string_view(u"{base64url}")) {
            QMenu *microsoft = m_mnuPlaceholders->addMenu(
                PlaceholderCaption(QStringLiteral("{\u2026:ms}"), Text(u"OutputForms_PhMicrosoft")));
            microsoft->setObjectName(QStringLiteral("mnuPlaceholderMicrosoft"));
            // The Microsoft submenu takes every placeholder name ending in ":ms}", in the order
            // GuidTemplatePlaceholders returns them.
            for (const QString &name : GuidTemplatePlaceholders())
                if (name.endsWith(QStringLiteral(":ms}")))
                    add(microsoft, name, QString());
        }
    }
}

void TFormOutputForms::Prepare(const QList<TOutputForm> &forms, const QString &current, const TGuid &guid,
                               const TGuidRenderOptions &options)
{
    SetTexts();
    // The dialog works on its own copy of the forms; the caller's list is untouched whatever the
    // user does here.
    m_forms = forms;
    m_previewGuid = guid;
    m_previewOptions = options;
    // The preview renders with the caller's options, except that LineEnd is left empty.
    m_previewOptions.LineEnd.clear();
    int row = 0;
    for (int i = 0; i < m_forms.size(); ++i) {
        // An exact comparison, unlike SameName elsewhere. The last matching row wins, and no match
        // leaves row 0.
        if (m_forms[i].Name == current)
            row = i;
    }
    // An empty list gets -1, so nothing is selected and the editing controls are disabled.
    FillList(m_forms.isEmpty() ? -1 : row);
    m_lbForms->setFocus();
}

int TFormOutputForms::CurrentRow() const
{
    const int row = m_lbForms->currentRow();
    // Out-of-range rows also give -1, so every caller can index m_forms after a single check for a
    // negative row.
    return (row >= 0 && row < m_forms.size()) ? row : -1;
}

QString TFormOutputForms::CurrentName() const
{
    const int row = CurrentRow();
    return row < 0 ? QString() : m_forms[row].Name;
}

void TFormOutputForms::FillList(int currentRow)
{
    {
        // Blocked so that clearing and refilling do not call ShowCurrentForm for each passing row
        // change; it runs once below, when the list and m_forms agree again.
        const QSignalBlocker quiet(m_lbForms);
        m_lbForms->clear();
        for (const TOutputForm &form : std::as_const(m_forms))
            m_lbForms->addItem(form.Name);
        m_lbForms->setCurrentRow(currentRow);
    }
    ShowCurrentForm();
}

void TFormOutputForms::ShowCurrentForm()
{
    const int row = CurrentRow();
    // m_filling makes the two slots ignore these field updates, so loading a form never writes
    // into m_forms.
    m_filling = true;
    m_edName->setText(row < 0 ? QString() : m_forms[row].Name);
    m_edTemplate->setText(row < 0 ? QString() : m_forms[row].Template);
    m_filling = false;
    // Coming to a refused template, the caret waits where it was refused.
    if (const std::optional<TGuidTemplateError> error = row < 0 ? std::nullopt : TemplateRefusal(row))
        m_edTemplate->setCursorPosition(std::max(0, error->Column - 1));
    UpdateState();
}

void TFormOutputForms::nameEdited(const QString &text)
{
    const int row = CurrentRow();
    if (m_filling || row < 0)
        return;
    m_forms[row].Name = text;
    // The list item is renamed in place instead of through FillList, so the selection and the
    // caret in the name field are kept.
    m_lbForms->item(row)->setText(text);
    UpdateState();
}

void TFormOutputForms::templateEdited(const QString &text)
{
    const int row = CurrentRow();
    if (m_filling || row < 0)
        return;
    m_forms[row].Template = text;
    UpdateState();
}

QString TFormOutputForms::NameRefusal(int row) const
{
    const QString &name = m_forms[row].Name;
    // A name of only spaces counts as empty here, before RefuseOutputFormName could report it as
    // blank at the ends.
    if (name.trimmed().isEmpty())
        return Text(u"OutputForms_NameEmpty");
    if (const std::optional<TOutputFormNameError> refusal = RefuseOutputFormName(name))
        return Text(u"OutputForms_NameRefused").arg(NameReasonText(*refusal));
    // Only earlier rows are checked, so of two matching names only the later one is marked taken.
    // Rows "A" and "A" refuse row 1 and keep row 0.
    for (int i = 0; i < row; ++i) {
        if (SameName(m_forms[i].Name, name))
            return Text(u"OutputForms_NameTaken");
    }
    return {};
}

std::optional<TGuidTemplateError> TFormOutputForms::TemplateRefusal(int row) const
{
    // Each call parses the template anew; the result holds either the parsed template or its
    // error.
    auto parsed = ParseGuidTemplate(m_forms[row].Template);
    if (auto *error = std::get_if<TGuidTemplateError>(&parsed))
        return std::move(*error);
    return std::nullopt;
}

QString TFormOutputForms::RefusalOf(int row) const
{
    QStringList reasons;
    if (const QString name = NameRefusal(row); !name.isEmpty())
        reasons << name;
    if (const std::optional<TGuidTemplateError> error = TemplateRefusal(row))
        reasons << Text(u"OutputForms_TemplateRefused").arg(error->Column).arg(RefusalText(*error));
    // A form refused for both reasons gets two lines. UpdateState uses this as the list item's
    // accessible description.
    return reasons.join(u'\n');
}

bool TFormOutputForms::IsRefused(int row) const
{
    // UpdateState calls this for every row after each keystroke, because editing one name can
    // create or clear a clash in another row.
    return !NameRefusal(row).isEmpty() || TemplateRefusal(row).has_value();
}

QString TFormOutputForms::NameError() const
{
    const int row = CurrentRow();
    return row < 0 ? QString() : NameRefusal(row);
}

QString TFormOutputForms::TemplateError() const
{
    const int row = CurrentRow();
    const std::optional<TGuidTemplateError> error = row < 0 ? std::nullopt : TemplateRefusal(row);
    // Column fills the first placeholder in the catalogue text and the reason fills the second.
    return error ? Text(u"OutputForms_TemplateRefused").arg(error->Column).arg(RefusalText(*error))
                 : QString();
}

int TFormOutputForms::TemplateErrorColumn() const
{
    const int row = CurrentRow();
    const std::optional<TGuidTemplateError> error = row < 0 ? std::nullopt : TemplateRefusal(row);
    return error ? error->Column : 0;
}

QString TFormOutputForms::PreviewText() const
{
    const int row = CurrentRow();
    if (row < 0)
        return {};
    auto parsed = ParseGuidTemplate(m_forms[row].Template);
    auto *parsedTemplate = std::get_if<TGuidTemplate>(&parsed);
    // A refused template previews as empty text; its reason is already shown on the template's
    // error row.
    if (!parsedTemplate)
        return {};
    TGuidRenderOptions options = m_previewOptions;
    // A copy of the preview options carries the parsed template, so m_previewOptions itself is
    // never given a template.
    options.Template = std::make_shared<const TGuidTemplate>(std::move(*parsedTemplate));
    return FormatGuid(m_previewGuid, options);
}

void TFormOutputForms::ShowError(QLabel *icon, QLabel *text, const QString &message)
{
    // An empty message also removes the pixmap, so the hidden sign leaves no stale picture behind.
    icon->setPixmap(message.isEmpty() ? QPixmap() : WarningSign(this).pixmap(LineHeightSquare(this)));
    icon->setVisible(!message.isEmpty());
    text->setText(message);
    text->setVisible(!message.isEmpty());
}

void TFormOutputForms::UpdateState()
{
    const int row = CurrentRow();
    const bool chosen = row >= 0;
    // OK depends on every form, not just the current one: a refused form elsewhere in the list
    // still keeps it disabled.
    bool anyRefused = false;
    for (int i = 0; i < m_forms.size(); ++i) {
        const bool refused = IsRefused(i);
        anyRefused = anyRefused || refused;
        QListWidgetItem *item = m_lbForms->item(i);
        // The sign on a list row matches the warning shown beside the fields, at the icon size set
        // in the constructor.
        item->setIcon(refused ? WarningSign(this) : QIcon());
        // What the sign says, for a reader walking the list.
        item->setData(Qt::AccessibleDescriptionRole, refused ? RefusalOf(i) : QString());
    }
    const QString nameError = NameError();
    const QString templateError = TemplateError();
    ShowError(m_lblNameErrorIcon, m_lblNameError, nameError);
    ShowError(m_lblTemplateErrorIcon, m_lblTemplateError, templateError);
    // A screen reader hears why along with the control's name.
    m_edName->setAccessibleDescription(nameError);
    m_edTemplate->setAccessibleDescription(templateError);
    m_templateMark->setIcon(templateError.isEmpty() ? QIcon() : WarningSign(this));
    m_templateMark->setVisible(!templateError.isEmpty());
    // The preview is recomputed on every change, so it always renders the template as it now
    // stands.
    m_edPreview->setText(PreviewText());

    for (QWidget *control : {static_cast<QWidget *>(m_edName), static_cast<QWidget *>(m_edTemplate),
                             static_cast<QWidget *>(m_btnPlaceholders), static_cast<QWidget *>(m_edPreview),
                             static_cast<QWidget *>(m_btnRemove)})
        control->setEnabled(chosen);
    // row > 0 also fails for -1, so Move up needs no separate check for a chosen row.
    m_btnMoveUp->setEnabled(row > 0);
    // Move down needs a chosen row that is not the last: with 3 forms, rows 0 and 1 may move down
    // and row 2 may not.
    m_btnMoveDown->setEnabled(chosen && row + 1 < m_forms.size());
    m_btnOK->setEnabled(!anyRefused);
}

void TFormOutputForms::AddForm()
{
    // "New form", or "New form 2" and up when that is taken.
    const QString base = Text(u"OutputForms_NewName");
    QString name = base;
    const auto taken = [this](const QString &candidate) {
        return std::any_of(m_forms.cbegin(), m_forms.cend(),
                           [&](const TOutputForm &form) { return SameName(form.Name, candidate); });
    };
    // With "New form" and "New form 2" taken, the loop tries 2, then 3, and settles on "New form
    // 3". Matching uses SameName.
    for (int n = 2; taken(name); ++n)
        name = QStringLiteral("%1 %2").arg(base).arg(n);
    // A new form starts from the plain {guid} template, which passes ParseGuidTemplate unless that
    // parser refuses it.
    m_forms.append(TOutputForm{name, QStringLiteral("{guid}")});
    FillList(int(m_forms.size()) - 1);
    m_lbForms->scrollToItem(m_lbForms->currentItem());
    m_edName->setFocus();
    // The name is selected whole, so typing replaces the generated name at once.
    m_edName->selectAll();
}

void TFormOutputForms::RemoveForm()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    m_forms.removeAt(row);
    // The selection stays at the same index, or moves to the new last row: removing index 4 of 5
    // forms selects index 3.
    FillList(m_forms.isEmpty() ? -1 : std::min(row, int(m_forms.size()) - 1));
}

void TFormOutputForms::MoveForm(int step)
{
    const int row = CurrentRow();
    const int to = row + step;
    // Moving past either end, or with no row chosen, does nothing.
    if (row < 0 || to < 0 || to >= m_forms.size())
        return;
    // The selection follows the moved form to its new index.
    m_forms.move(row, to);
    FillList(to);
    // The button may have become unavailable at the list's end.
    if (!focusWidget() || !focusWidget()->isEnabled())
        m_lbForms->setFocus();
}

void TFormOutputForms::RestoreStarterForms()
{
    // The starter forms come back as shipped, first; the user's own forms
    // stay after them.
    QList<TOutputForm> forms = StarterOutputForms();
    for (const TOutputForm &form : std::as_const(m_forms)) {
        const bool starter = std::any_of(forms.cbegin(), forms.cend(), [&](const TOutputForm &shipped) {
            return SameName(shipped.Name, form.Name);
        });
        // A form sharing a starter's name is dropped, so the shipped template replaces any edit
        // made to it; user forms keep their relative order.
        if (!starter)
            forms.append(form);
    }
    // The name is read before m_forms is replaced, while CurrentRow still points into the old
    // list.
    const QString current = CurrentName();
    m_forms = forms;
    int row = 0;
    for (int i = 0; i < m_forms.size(); ++i) {
        // The selection follows the name by SameName. If that name is gone, or nothing was
        // selected, row 0 is chosen.
        if (SameName(m_forms[i].Name, current))
            row = i;
    }
    FillList(m_forms.isEmpty() ? -1 : row);
}

void TFormOutputForms::InsertPlaceholder(const QString &text)
{
    // With no chosen form the template field is disabled, and a placeholder has nowhere to go.
    if (CurrentRow() < 0)
        return;
    // Inserted at the caret, replacing any selected text in the template.
    m_edTemplate->insert(text);
    m_edTemplate->setFocus();
    // Calling the slot directly stores the new template in m_forms and refreshes the state; the
    // insert did not come through the user-edit signal.
    templateEdited(m_edTemplate->text());
}

void TFormOutputForms::showEvent(QShowEvent *event)
{
    // The window is placed over its owner before the base class shows it.
    CentreOnOwner(this);
    QDialog::showEvent(event);
}
