#pragma once
// A program's folder, <prefix>/bin, in a temporary prefix, with the folders
// and empty files a test lays out around it: for the look-ups that search
// beside the program and below its prefix.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class TProgramFolder
{
public:
    // Paths are relative to the program's folder ("../share/..." reaches
    // into the prefix). Fails the calling test when one cannot be made;
    // the caller checks QTest::currentTestFailed().
    void Make(const QStringList &folders, const QStringList &files) const
    {
        QVERIFY(m_prefix.isValid());
        QVERIFY(QDir(m_prefix.path()).mkpath(QStringLiteral("bin")));
        const QDir program = Dir();
        for (const QString &folder : folders)
            QVERIFY(program.mkpath(folder));
        for (const QString &file : files) {
            QVERIFY(program.mkpath(QFileInfo(file).path()));
            QVERIFY(QFile(program.filePath(file)).open(QIODevice::WriteOnly));
        }
    }

    QDir Dir() const { return QDir(QDir(m_prefix.path()).filePath(QStringLiteral("bin"))); }
    QString Path() const { return Dir().path(); }

    // A path below the folder as the look-ups return it.
    QString NativePath(const QString &relative) const
    {
        return QDir::toNativeSeparators(QDir::cleanPath(Dir().filePath(relative)));
    }

private:
    QTemporaryDir m_prefix;
};
