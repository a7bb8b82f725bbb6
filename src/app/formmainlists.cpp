// The main window's side of the prefix and suffix lists: the list editor
// opened from the "..." buttons beside the two boxes. The lists' own rules
// (order, duplicates, quoting) live in src/settings.

#include "formmain.h"

#include "errorbox.h"
#include "formeditlist.h"
#include "texts.h"
#include "widgets.h"

#include <QAction>
#include <QToolButton>

#include <exception>

namespace {

// Takes a topmost window out of the topmost band for as long as it lives, so
// that a modal window cannot hide behind it, and puts it back on every way out.
class TTopmostHandOver
{
public:
    TTopmostHandOver(QWidget *window, bool onTop) : m_window(window), m_onTop(onTop)
    {
        if (m_onTop)
            SetTopmost(m_window, false);
    }
    ~TTopmostHandOver()
    {
        if (m_onTop)
            SetTopmost(m_window, true);
    }
    TTopmostHandOver(const TTopmostHandOver &) = delete;
    TTopmostHandOver &operator=(const TTopmostHandOver &) = delete;

private:
    QWidget *m_window;
    bool m_onTop;
};

} // namespace

void TFormMain::EditPrefixSuffixList(QObject *sender)
{
    QComboBox *box = nullptr;
    QString caption;
    if (sender == m_btnEditPrefixList) {
        box = m_cbPrefix;
        caption = GetString(QStringLiteral("Prefixes"), QStringLiteral("Prefixes"));
    } else if (sender == m_btnEditSuffixList) {
        box = m_cbSuffix;
        caption = GetString(QStringLiteral("Suffixes"), QStringLiteral("Suffixes"));
    } else {
        return;
    }
    std::exception_ptr error;
    {
        const TTopmostHandOver handOver(this, m_actStayOnTop->isChecked());
        try {
            m_formEditList->Prepare(caption, ListForEditor(box->currentText(), ComboItems(box)));
            if (m_formEditList->exec() == QDialog::Accepted)
                SetComboItems(box, ListFromEditor(m_formEditList->Lines()));
        } catch (...) {
            error = std::current_exception();
        }
    }
    if (error)
        ShowErrorBox(this, error);
}
