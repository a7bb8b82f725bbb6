#include "outputformchoice.h"

#include "apputils.h"
#include "errorbox.h"
#include "fileio.h"
#include "fixedpitchfont.h"
#include "flatcombobox.h"
#include "formatchooser.h"
#include "formoutputforms.h"
#include "guidsession.h"
#include "runtimeoptions.h"
#include "settings.h"
#include "settingsfile.h"
#include "windowsystem.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <utility>
#include <variant>

TOutputFormChoice::TOutputFormChoice(TGuidSession *session, QComboBox *formatBox,
                                     TFontFamilySource sampleFamily, QWidget *window)
    : QObject(window), m_session(session), m_formatBox(formatBox), m_sampleFamily(std::move(sampleFamily)),
      m_window(window), m_editor(new TFormOutputForms(window))
{
    // The window's initial forms, which a settings file without forms keeps.
    List(StarterOutputForms(), QString());
}

std::shared_ptr<const TGuidTemplate> TOutputFormChoice::ChosenTemplate() const
{
    const int form = UserFormOfRow(m_formatBox->currentIndex());
    return form >= 0 && form < m_templates.size() ? m_templates[form] : nullptr;
}

QString TOutputFormChoice::Chosen() const
{
    const int form = UserFormOfRow(m_formatBox->currentIndex());
    return (form >= 0 && form < m_forms.size()) ? m_forms[form].Name : QString();
}

void TOutputFormChoice::Set(const QList<TOutputForm> &forms, const QString &chosen)
{
    List(forms, chosen);
    emit formsChanged();
}

void TOutputFormChoice::List(const QList<TOutputForm> &forms, const QString &chosen)
{
    // A form whose template is refused is left out: it could render nothing.
    // So is one whose name is refused: -f could not choose it, nor could the
    // settings file keep it as it is.
    QList<TOutputForm> kept;
    QList<std::shared_ptr<const TGuidTemplate>> templates;
    for (const TOutputForm &form : forms) {
        if (RefuseOutputFormName(form.Name))
            continue;
        auto parsed = ParseGuidTemplate(form.Template);
        if (auto *parsedTemplate = std::get_if<TGuidTemplate>(&parsed)) {
            kept.append(form);
            templates.append(std::make_shared<const TGuidTemplate>(std::move(*parsedTemplate)));
        }
    }
    m_forms = kept;
    m_templates = templates;
    const qsizetype form = chosen.isEmpty() ? -1 : FindOutputForm(m_forms, chosen);
    const int row = form >= 0 ? FirstUserFormRow + int(form) : m_session->Parameters().GuidFormat;
    QFont sampleFont = FixedPitchFont();
    if (const QString family = m_sampleFamily(); !family.isEmpty())
        sampleFont.setFamily(family);
    SetUserFormRows(m_formatBox, m_forms, sampleFont, row);
    m_session->SetOutputTemplate(ChosenTemplate());
}

void TOutputFormChoice::Edit(const TGuid &sample, bool windowOnTop)
{
    std::exception_ptr error;
    {
        const TTopmostHandOver handOver(m_window, windowOnTop);
        try {
            const QString chosen = Chosen();
            m_editor->Prepare(m_forms, chosen, sample, m_session->RenderOptions());
            if (m_editor->exec() == QDialog::Accepted)
                Set(m_editor->Forms(), chosen);
        } catch (...) {
            error = std::current_exception();
        }
    }
    if (error)
        ShowErrorBox(m_window, error);
}

QList<TOutputForm> TOutputFormChoice::FormsOnFile(const TRunTimeOptions &options)
{
    TSettings settings;
    try {
        const QString programDir = ProgramFolderPath(QCoreApplication::applicationDirPath());
        TSettingsFile file(::SettingsFilePath({QCoreApplication::applicationFilePath(), programDir,
                                               UserSettingsDir(), options.HasIniFile, options.IniFile}),
                           UserSettingsDir());
        // The window reads the file again once it is up, and tells then
        // what it found damaged.
        QStringList toldByTheWindow;
        file.Load(settings, QSize(), options.NoLoad, &toldByTheWindow);
    } catch (const TFileError &) {
        // The window itself reports a file it cannot read.
    }
    return settings.OutputForms;
}

QString TOutputFormChoice::WithFormatChoices(const QString &paramsText, const TRunTimeOptions &options)
{
    // After the options' usage, before the errors and the dump of the
    // parsed parameters.
    static const QString errorsMark = QStringLiteral("Errors:\r\n");
    static const QString parsedMark = QStringLiteral("-----------------------\r\n");
    const QList<TOutputForm> forms = FormsOnFile(options);
    QString text = paramsText;
    // A -f name that chooses nothing is one of the command line's problems.
    if (const QString problem = UnknownOutputFormNote(options, forms); !problem.isEmpty()) {
        const qsizetype errors = text.indexOf(errorsMark);
        const qsizetype end = errors < 0 ? -1 : text.indexOf(QStringLiteral("\r\n\r\n"), errors);
        if (end >= 0)
            text.insert(end + 2, problem + QStringLiteral("\r\n"));
        else
            text.insert(std::max<qsizetype>(text.lastIndexOf(parsedMark), 0),
                        errorsMark + problem + QStringLiteral("\r\n\r\n"));
    }
    qsizetype at = text.indexOf(errorsMark);
    if (at < 0)
        at = text.lastIndexOf(parsedMark);
    text.insert(at < 0 ? text.size() : at, FormatChoicesText(forms));
    return text;
}
