// The settings file as far as it is read and written so far: the language
// choice ("LanguageIni" in section MAIN, the file name without its folder).
// Every other setting keeps its built-in default.

#include "formmain.h"

#include "inidocument.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString SettingsSection = QStringLiteral("MAIN");
const QString LanguageIniKey = QStringLiteral("LanguageIni");

// The chosen file when the stored name is a plain file name of the language
// folder; a value that climbs out of the folder names no language file.
QString LanguageFileFromSetting(const QString &langDir, const QString &value)
{
    if (value.isEmpty() || value.contains(u'/') || value.contains(u'\\'))
        return {};
    const QString path = langDir + QDir::separator() + value;
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

void TFormMain::LoadSettingsFromIni()
{
    TIniDocument ini;
    ini.LoadFromFile(m_settingsFilePath);
    const QString chosen =
        LanguageFileFromSetting(m_langDir, ini.ReadString(SettingsSection, LanguageIniKey, QString()));
    if (!chosen.isEmpty())
        m_currentLangFile = chosen;
}

void TFormMain::SaveSettingsToIni()
{
    // Only into a settings file that exists: where a new one belongs is
    // decided with the rest of the settings. Errors are not reported.
    if (!QFileInfo(m_settingsFilePath).isFile())
        return;
    try {
        TIniDocument ini;
        ini.LoadFromFile(m_settingsFilePath);
        ini.WriteString(SettingsSection, LanguageIniKey,
                        m_currentLangFile.isEmpty() ? QString() : QFileInfo(m_currentLangFile).fileName());
        ini.SaveToFile(m_settingsFilePath);
    } catch (...) {
    }
}
