// The main window's side of the user's output forms: the format box's rows
// after the built-in forms, the template a chosen row renders with, and the
// editor opened from the Edit menu and the button beside the format box.
// Templates themselves are parsed and rendered in src/guid.

#include "formmain.h"

#include "apputils.h"
#include "errorbox.h"
#include "fileio.h"
#include "fixedpitchfont.h"
#include "flatcombobox.h"
#include "formatchooser.h"
#include "formoutputforms.h"
#include "guidlistview.h"
#include "settings.h"
#include "settingsfile.h"
#include "settingspanel.h"
#include "textcatalogue.h"
#include "windowsystem.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <variant>

std::shared_ptr<const TGuidTemplate> TFormMain::ChosenTemplate() const
{
    const int form = UserFormOfRow(m_panel->FormatBox()->currentIndex());
    return form >= 0 && form < m_outputFormTemplates.size() ? m_outputFormTemplates[form] : nullptr;
}

QString TFormMain::ChosenOutputForm() const
{
    const int form = UserFormOfRow(m_panel->FormatBox()->currentIndex());
    return (form >= 0 && form < m_outputForms.size()) ? m_outputForms[form].Name : QString();
}

void TFormMain::SetOutputForms(const QList<TOutputForm> &forms, const QString &chosen)
{
    ListOutputForms(forms, chosen);
    cbFormatChange();
}

void TFormMain::ListOutputForms(const QList<TOutputForm> &forms, const QString &chosen)
{
    // A form whose template is refused is left out: it could render nothing.
    QList<TOutputForm> kept;
    QList<std::shared_ptr<const TGuidTemplate>> templates;
    for (const TOutputForm &form : forms) {
        auto parsed = ParseGuidTemplate(form.Template);
        if (auto *parsedTemplate = std::get_if<TGuidTemplate>(&parsed)) {
            kept.append(form);
            templates.append(std::make_shared<const TGuidTemplate>(std::move(*parsedTemplate)));
        }
    }
    m_outputForms = kept;
    m_outputFormTemplates = templates;
    const qsizetype form = chosen.isEmpty() ? -1 : FindOutputForm(m_outputForms, chosen);
    const int row = form >= 0 ? FirstUserFormRow + int(form) : m_session->Parameters().GuidFormat;
    QFont sampleFont = FixedPitchFont();
    if (!MonospaceFont().isEmpty())
        sampleFont.setFamily(MonospaceFont());
    SetUserFormRows(m_panel->FormatBox(), m_outputForms, sampleFont, row);
    m_session->SetOutputTemplate(ChosenTemplate());
}

void TFormMain::EditOutputForms()
{
    // The list's current GUID, or the chooser's sample while there is none.
    TGuid guid{};
    const int current = Grid()->CurrentRow();
    if (m_model->IsValidRow(current))
        guid = m_model->Guid(current);
    else
        TryRegistryTextToGuid(QStringLiteral("{6B29FC40-CA47-1067-B31D-00DD010662DA}"), guid);
    std::exception_ptr error;
    {
        const TTopmostHandOver handOver(this, Command(TCommandId::StayOnTop)->isChecked());
        try {
            const QString chosen = ChosenOutputForm();
            m_formOutputForms->Prepare(m_outputForms, chosen, guid, CurrentRenderOptions());
            if (m_formOutputForms->exec() == QDialog::Accepted)
                SetOutputForms(m_formOutputForms->Forms(), chosen);
        } catch (...) {
            error = std::current_exception();
        }
    }
    if (error)
        ShowErrorBox(this, error);
}

QList<TOutputForm> TFormMain::OutputFormsOnFile() const
{
    // The parameters window opens before the settings are read: the forms
    // come from the file the window is about to read.
    TSettings settings;
    try {
        const QString programDir = ProgramFolderPath(QCoreApplication::applicationDirPath());
        TSettingsFile file(
            ::SettingsFilePath({QCoreApplication::applicationFilePath(), programDir, UserSettingsDir(),
                                m_runTime->Options().HasIniFile, m_runTime->Options().IniFile}),
            UserSettingsDir());
        file.Load(settings, QSize(), m_runTime->Options().NoLoad);
    } catch (const TFileError &) {
        // The window itself reports a file it cannot read.
    }
    return settings.OutputForms;
}

QString TFormMain::WithFormatChoices(const QString &paramsText) const
{
    // After the options' usage, before the errors and the dump of the
    // parsed parameters.
    static const QString errorsMark = QStringLiteral("Errors:\r\n");
    static const QString parsedMark = QStringLiteral("-----------------------\r\n");
    QString text = paramsText;
    qsizetype at = text.indexOf(errorsMark);
    if (at < 0)
        at = text.lastIndexOf(parsedMark);
    text.insert(at < 0 ? text.size() : at, FormatChoicesText(OutputFormsOnFile()));
    return text;
}
