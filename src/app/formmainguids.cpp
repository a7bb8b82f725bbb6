// The session's GUID kind (random or time-ordered) and its parameters shown
// in the settings panel.

#include "formmain.h"

#include "settingspanel.h"

#include <QScopedValueRollback>

TGuidKind TFormMain::GuidKind() const
{
    return m_session->Parameters().GuidKind;
}

void TFormMain::ShowParameters()
{
    // The widgets tell the session values it holds already: no list redraw.
    const QScopedValueRollback<bool> updating(m_updating, true);
    m_panel->ShowParameters();
}
