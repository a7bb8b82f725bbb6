#pragma once
// Finds a named child of a window under test; a missing one ends the test
// run at once, since every later check would only fail less clearly.

#include <QLatin1String>
#include <QObject>

namespace testwidgets {

template <typename T> T *Find(QObject *root, const char *name)
{
    T *child = root->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("missing %s", name);
    return child;
}

} // namespace testwidgets
