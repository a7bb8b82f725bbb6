#pragma once
// Small file fixtures shared by the tests that read and write real files.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace testfiles {

inline const QByteArray Utf8Bom("\xEF\xBB\xBF");

// Writes the bytes as the whole file; fails the calling test when it cannot.
inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Grows an existing file to `size` bytes without writing them (a hole the
// system need not store): a file past a reader's limits, made at once.
// Fails the calling test when it cannot.
inline void GrowFile(const QString &path, qint64 size)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadWrite), qPrintable(file.errorString()));
    QVERIFY2(file.resize(size), qPrintable(file.errorString()));
}

// The text in UTF-16, little-endian, behind its byte-order mark. Lone
// surrogates stay as they are.
inline QByteArray Utf16Le(const QString &text)
{
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes;
}

// A language file's Info section, with the same name in English and in
// the language itself.
inline QByteArray LangInfo(const QByteArray &name)
{
    return "[Info]\r\nLangName_InEnglish=" + name + "\r\nLangName_Native=" + name + "\r\n";
}

// The whole file, or nothing when it cannot be read.
inline QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testfiles
