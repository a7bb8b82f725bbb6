#pragma once
// Small look-ups into a window under test, shared by the GUI tests.

#include <QComboBox>
#include <QLatin1String>
#include <QObject>
#include <QStringList>

namespace testwidgets {

// A named child; a missing one ends the test run at once, since every later
// check would only fail less clearly.
template <typename T> T *Find(QObject *root, const char *name)
{
    T *child = root->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("missing %s", name);
    return child;
}

// The texts of a combo box's items, in order.
inline QStringList Items(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

} // namespace testwidgets
