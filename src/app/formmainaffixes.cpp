// The main window's side of the prefix and suffix lists: the list editor
// opened from the "..." buttons beside the two boxes. The lists' own rules
// (order, duplicates, quoting) live in src/settings.

#include "formmain.h"

#include "errorbox.h"
#include "flatcombobox.h"
#include "formeditlist.h"
#include "settingspanel.h"
#include "texts.h"
#include "windowsystem.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>

#include <exception>

void TFormMain::EditPrefixSuffixList(QObject *sender)
{
    QComboBox *box = nullptr;
    QString caption;
    QString current;
    if (sender == m_panel->PrefixListButton()) {
        box = m_panel->PrefixBox();
        caption = GetString(QStringLiteral("Prefixes"));
        current = m_session->Parameters().PrefixStr;
    } else if (sender == m_panel->SuffixListButton()) {
        box = m_panel->SuffixBox();
        caption = GetString(QStringLiteral("Suffixes"));
        current = m_session->Parameters().SuffixStr;
    } else {
        return;
    }
    std::exception_ptr error;
    {
        const TTopmostHandOver handOver(this, Command(TCommandId::StayOnTop)->isChecked());
        try {
            m_formEditList->Prepare(caption, ListForEditor(current, ComboItems(box)));
            if (m_formEditList->exec() == QDialog::Accepted)
                SetComboItems(box, ListFromEditor(m_formEditList->Lines()));
        } catch (...) {
            error = std::current_exception();
        }
    }
    if (error)
        ShowErrorBox(this, error);
}
