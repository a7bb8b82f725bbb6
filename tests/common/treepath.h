#pragma once
// Programs and folders of the build and source trees, as the build hands
// them to a test: relative to the test program's own folder. A compiled test
// then does not depend on where the tree was checked out, and the compiler
// cache serves every clone of it (quorvale_test_paths in
// cmake/QuorvaleOptions.cmake).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The absolute path of a path given relative to the running test program
// (an absolute one, from an older CMake, is kept as it is). Usable before the
// application object exists, e.g. in static data.
inline QString TreePath(const char *fromTestFolder)
{
    static const QString testFolder =
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    const QString path = QString::fromUtf8(fromTestFolder);
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : testFolder + u'/' + path);
}
