#pragma once
// The two files the kill-safe test has saved over and over: a list of
// 50 000 GUIDs and a settings file with long prefix and suffix lists, each
// made from a seed so that two seeds give two different contents. Both are
// larger than the file writer's write-back step (1 MiB), so that kills also
// land between steps, yet small enough for 200 saves to take seconds.

#include "formatguidtext.h"
#include "guid.h"
#include "inidocument.h"
#include "listoutput.h"

#include <QStringList>

namespace killsafe {

inline QStringList GuidListLines(quint32 seed)
{
    QStringList lines;
    constexpr int count = 50000;
    lines.reserve(count);
    quint32 state = seed;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    for (int i = 0; i < count; ++i) {
        TGuid guid{};
        guid.D1 = next();
        guid.D2 = quint16(next());
        guid.D3 = quint16(next());
        for (quint8 &b : guid.D4)
            b = quint8(next() >> 24);
        lines.append(FormatGuidText(GuidToRegistryText(guid), int(seed % GuidFormatCount), false, false,
                                    QStringLiteral("GUID "), QStringLiteral(";")));
    }
    return lines;
}

inline TIniDocument SettingsDocument(quint32 seed)
{
    TIniDocument ini;
    ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("AppName"), QStringLiteral("Quorvale"));
    ini.WriteInteger(QStringLiteral("MAIN"), QStringLiteral("Left"), int(seed));
    ini.WriteInteger(QStringLiteral("GUID_PARAMS"), QStringLiteral("Count"), int(seed % 250000) + 1);
    for (const char *name : {"PREFIXES", "SUFFIXES"}) {
        const QString section = QString::fromLatin1(name);
        constexpr int items = 20000;
        ini.WriteInteger(section, QStringLiteral("Count"), items);
        for (int i = 1; i <= items; ++i)
            ini.WriteString(section, QStringLiteral("Item_%1").arg(i),
                            QuoteBrackets(QStringLiteral(" text %1 of seed %2 ").arg(i).arg(seed)));
    }
    return ini;
}

inline QByteArray SettingsBytes(quint32 seed)
{
    return SettingsDocument(seed).ToBytes();
}

} // namespace killsafe
