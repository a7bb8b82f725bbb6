#pragma once
// The user's output forms as the main window offers them: the forms the
// format box lists after the built-in ones, their parsed templates, the one
// chosen, and the editor that changes them. The window holds one and routes
// the Edit menu's command and the button beside the format box to it.

#include "guid.h"
#include "guidtemplate.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QWidget;
class TFormOutputForms;
class TGuidSession;
struct TRunTimeOptions;

class TOutputFormChoice : public QObject
{
    Q_OBJECT

public:
    // The family the format box shows the forms' samples in; empty for the
    // fixed-pitch font.
    using TFontFamilySource = std::function<QString()>;

    // Lists the starter forms in `formatBox`; the chosen template goes to
    // `session`. The editor is a dialog of `window`, which owns this.
    TOutputFormChoice(TGuidSession *session, QComboBox *formatBox, TFontFamilySource sampleFamily,
                      QWidget *window);

    const QList<TOutputForm> &Forms() const { return m_forms; }
    // The chosen form's name; empty while a built-in form is chosen.
    QString Chosen() const;
    // The template of the format box's chosen row: a user form's, or none.
    std::shared_ptr<const TGuidTemplate> ChosenTemplate() const;

    // Lists the forms in the format box and chooses the one called `chosen`
    // (the last built-in form when none is, as when no form has the name),
    // then says formsChanged so that the list is rendered again. Each
    // template is parsed here, once, and every rendering then carries the
    // chosen one.
    void Set(const QList<TOutputForm> &forms, const QString &chosen);
    // Set without formsChanged.
    void List(const QList<TOutputForm> &forms, const QString &chosen);

    TFormOutputForms *Editor() const { return m_editor; }
    // Opens the editor on the forms, its preview showing `sample`; OK puts
    // the edited forms in place. A window that stays on top lets the editor
    // above it while it is open.
    void Edit(const TGuid &sample, bool windowOnTop);

    // The forms of the settings file the options name, for the run-time
    // parameters window, which opens before the window reads its settings.
    static QList<TOutputForm> FormsOnFile(const TRunTimeOptions &options);
    // The run-time parameters' text with what -f chooses from inserted:
    // the built-in forms and the user's forms as the settings file holds them.
    static QString WithFormatChoices(const QString &paramsText, const TRunTimeOptions &options);

signals:
    // The forms or the chosen one were replaced (Set, the editor's OK).
    void formsChanged();

private:
    TGuidSession *m_session = nullptr;
    QComboBox *m_formatBox = nullptr;
    TFontFamilySource m_sampleFamily;
    QWidget *m_window = nullptr;
    TFormOutputForms *m_editor = nullptr;
    QList<TOutputForm> m_forms;
    // The parsed templates of m_forms, in the same order.
    QList<std::shared_ptr<const TGuidTemplate>> m_templates;
};
