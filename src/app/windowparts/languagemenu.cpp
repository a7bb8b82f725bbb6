#include "languagemenu.h"

#include "accesskeys.h"
#include "errorbox.h"
#include "langchoice.h"
#include "langmgr.h"
#include "settingsfile.h"
#include "textcatalogue.h"
#include "texts.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMenu>
#include <QTranslator>

#include <exception>

namespace {

// Between a language's English and native name in the menu.
const QString LanguageNameSeparator = QStringLiteral(" - ");
// Which file a menu item stands for: its position in the language list.
constexpr const char *LanguageTag = "Tag";

} // namespace

TLanguageMenu::TLanguageMenu(const QString &folder, QMenu *menu, QWidget *window)
    : m_folder(folder), m_menu(menu), m_window(window)
{}

TLanguageMenu::~TLanguageMenu() = default;

void TLanguageMenu::Load(const QString &settingsFilePath)
{
    if (const QString chosen = InitLang(settingsFilePath, m_folder, UserPrimaryLanguage()); !chosen.isEmpty())
        m_currentFile = chosen;
    // The language manager and the text catalogue.
    InitLangMgr(m_langMgr, m_folder);
    m_lsMain = InitLangStrings(m_langMgr, m_folder, m_window);
    SetStringLookup(
        [section = m_lsMain](const QString &key, const QString &defaultText) {
            return section->GetString(key, defaultText);
        },
        m_window);
}

QString TLanguageMenu::SettingsName() const
{
    return m_currentFile.isEmpty() ? QString() : QFileInfo(m_currentFile).fileName();
}

void TLanguageMenu::ChooseSettingsName(const QString &fileName)
{
    if (const QString file = LanguageFileInFolder(m_folder, fileName); !file.isEmpty())
        m_currentFile = file;
}

void TLanguageMenu::Rebuild()
{
    // The menu owns its items, so clearing it frees them.
    m_menu->clear();
    if (!m_langMgr) {
        m_menu->setEnabled(false);
        return;
    }

    const int current = m_langMgr->IndexOfLangFile(m_currentFile);
    QStringList names;
    m_langMgr->GetLanguageNames(names, LanguageNameSeparator);
    QString takenKeys;
    for (int i = 0; i < names.size(); ++i) {
        // Language names are shown as the files give them; each item takes
        // the first letter of its name that no item above it has taken.
        const QString caption = WithFreeAccessKey(names.at(i), takenKeys);
        auto *item = new QAction(caption, m_menu);
        item->setObjectName(QStringLiteral("mnuLanguageItem%1").arg(i));
        item->setProperty(LanguageTag, i);
        item->setCheckable(true);
        item->setChecked(i == current);
        connect(item, &QAction::triggered, this, [this, item] { Choose(item); });
        m_menu->addAction(item);
    }
    m_menu->setEnabled(!m_menu->actions().isEmpty());
}

void TLanguageMenu::ActivateChosen()
{
    if (m_langMgr)
        m_langMgr->SetActiveLanguageByFile(m_currentFile);
}

QString TLanguageMenu::ReportUnreadFile() const
{
    if (!m_langMgr || m_langMgr->IndexOfLangFile(m_currentFile) >= 0)
        return {};
    const QString error = m_langMgr->LangFileReadError(m_currentFile);
    if (error.isEmpty())
        return {};
    // The window goes on with the built-in texts; without a word the user
    // would not know why the chosen language is missing.
    const QString note = QStringLiteral("Language file not read: %1").arg(error);
    qWarning("%s", qUtf8Printable(note));
    return note;
}

void TLanguageMenu::Choose(QAction *item)
{
    if (!m_langMgr)
        return;
    bool ok = false;
    const int tag = item->property(LanguageTag).toInt(&ok);
    if (!ok)
        return;
    try {
        m_langMgr->SetActiveLanguage(tag);
    } catch (...) {
        // The click has toggled the item already; the marks and the choice
        // stay as they were.
        item->setChecked(!item->isChecked());
        ShowErrorBox(m_window, std::current_exception());
        return;
    }
    m_currentFile = m_langMgr->GetLangFileName(tag);
    for (QAction *other : m_menu->actions())
        other->setChecked(other->property(LanguageTag).toInt() == tag);
    emit languageChanged();
}

QLocale::Language TLanguageMenu::TextLanguage() const
{
    return LocaleOfLangFile(m_langMgr ? m_langMgr->LoadedLanguageFile() : QString()).language();
}

void TLanguageMenu::LoadQtTranslations()
{
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
    }
    // The built-in texts are English, as are Qt's own.
    const QLocale locale = LocaleOfLangFile(m_currentFile);
    if (m_currentFile.isEmpty() || locale.language() == QLocale::C)
        return;
    auto translator = std::make_unique<QTranslator>();
    // Without the system's translations installed Qt's texts stay English.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    m_qtTranslator = std::move(translator);
}
