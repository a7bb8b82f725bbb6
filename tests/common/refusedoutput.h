#pragma once
// The fixture of a refused output file: a file with old content, alone in a
// folder of its own, which a run under a file size limit of 0 bytes (see
// filesizelimit.h) is told to replace. The refusal must leave the old file
// whole and nothing beside it.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include "testfiles.h"

class TRefusedOutput
{
public:
    explicit TRefusedOutput(const QString &name) : m_name(name), m_path(m_dir.filePath(name))
    {
        QVERIFY(m_dir.isValid());
        testfiles::WriteFile(m_path, OldContent());
    }

    // The runs: one GUID and 431 (less than the 16 KiB that Qt keeps in its
    // buffer until the file is committed, whose refusal once went unseen: an
    // empty file and success), and a run of several megabytes.
    static void AddCountRows()
    {
        QTest::addColumn<int>("count");
        QTest::addRow("one GUID") << 1;
        QTest::addRow("431 GUIDs") << 431;
        QTest::addRow("250 000 GUIDs") << 250000;
    }

    static QByteArray OldContent() { return QByteArrayLiteral("old\r\n"); }

    QString Folder() const { return m_dir.path(); }
    QString Path() const { return m_path; }

    // The old file as it was, and no other file (no temporary one) beside it.
    void VerifyKept() const
    {
        QCOMPARE(testfiles::ReadFile(m_path), OldContent());
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{m_name});
    }

private:
    QTemporaryDir m_dir;
    QString m_name;
    QString m_path;
};
