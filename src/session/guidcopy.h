#pragma once
// One new GUID as text, for a copy that comes from outside the window (the
// tray, the global shortcut, `quorvale --copy-guid`): in a form named by a
// built-in key or index or by the name of one of the user's forms, or in
// the chosen one, with the case, byte swap, prefix, suffix and GUID kind of
// the parameters.

#include <QList>
#include <QString>

#include "guidtemplate.h"
#include "guidversions.h"
#include "settings.h"

struct TGuidCopySource
{
    TGuidParameters Parameters;
    QList<TOutputForm> OutputForms;
    QString ChosenOutputForm; // empty: Parameters.GuidFormat
};

class TGuidCopier
{
public:
    // Renders one new GUID in form (empty: the chosen one). True with the
    // text; false with the reason (an unknown form, a refused template, a
    // failing random source).
    bool NewGuidText(const TGuidCopySource &source, const QString &form, QString &textOrReason);

private:
    // Time-ordered copies keep rising across the copies of a run.
    TGuidV7Generator m_timeOrdered;
};
