#pragma once
// Large files for the benchmarks of the readers and of the window's start:
// a language file and settings files far beyond anything real, written piece
// by piece so that making them costs no memory.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace hostilefiles {

inline constexpr qint64 LargeFileBytes = 60 * 1024 * 1024;
inline constexpr int ListItems = 200'000;

// Appends numbered lines made by `line` until the file holds `bytes` bytes.
template <typename MakeLine> void FillTo(QFile &file, qint64 bytes, MakeLine line)
{
    QByteArray block;
    for (qint64 i = 0; file.size() < bytes; ++i) {
        block += line(i);
        if (block.size() >= (1 << 20)) {
            file.write(block);
            block.clear();
        }
    }
    file.write(block);
}

// A language file of 60 MiB: the Info names, then one [MAIN] section of
// translations, none of which the program knows.
inline void WriteLargeLangFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("\xEF\xBB\xBF[Info]\r\nLangName_InEnglish=Large\r\nLangName_Native=Large\r\n[MAIN]\r\n");
    FillTo(file, LargeFileBytes, [](qint64 i) {
        return "actKey" + QByteArray::number(i) + ".Caption=Text number " + QByteArray::number(i) + "\r\n";
    });
}

// A settings file of 60 MiB: the usual sections, then one section of its
// own (kept by every save) that makes up the size.
inline void WriteLargeSettingsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("\xEF\xBB\xBF[MAIN]\r\nLeft=100\r\nTop=100\r\n[Extra]\r\n");
    FillTo(file, LargeFileBytes, [](qint64 i) {
        return "key" + QByteArray::number(i) + "=value number " + QByteArray::number(i) + "\r\n";
    });
}

// A settings file of about 5.2 MiB with 200 000 prefix items.
inline void WriteLongListSettingsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("\xEF\xBB\xBF[MAIN]\r\nLeft=100\r\nTop=100\r\n[PREFIXES]\r\n");
    QByteArray block;
    for (int i = 1; i <= ListItems; ++i)
        block +=
            QByteArray::number(i) + "=[prefix itm " + QByteArray::number(i).rightJustified(6, '0') + "]\r\n";
    file.write(block);
}

} // namespace hostilefiles
