#pragma once
// An ordinary user for the tests of a file's write protection, which binds
// everyone but root: when the suite runs as root, the files and folders of
// such a test are given to "nobody" (uid 65534) and the code under test runs
// as that user, in the test process (TEffectiveUser) or in a child started
// through setpriv; run by anyone else, the test's own user is ordinary
// already and nothing changes hands.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include "testfiles.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

namespace ordinaryuser {

constexpr uid_t Nobody = 65534;
constexpr gid_t NobodyGroup = 65534;

inline bool IsRoot()
{
    return ::geteuid() == 0;
}

// Gives the file or folder to the ordinary user (nothing to do unless root).
inline bool Give(const QString &path)
{
    return !IsRoot() || ::lchown(QFile::encodeName(path).constData(), Nobody, NobodyGroup) == 0;
}

// A folder the ordinary user may write to.
inline void GiveFolder(const QString &path)
{
    QVERIFY(Give(path));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0755), 0);
}

// The user's own file with the bytes and the permissions.
inline void MakeFile(const QString &path, const QByteArray &bytes, mode_t mode)
{
    testfiles::WriteFile(path, bytes);
    QVERIFY(Give(path));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// The command that runs the program as the ordinary user: the program and
// its arguments, or setpriv before them when the test runs as root.
struct TCommand
{
    QString Program;
    QStringList Args;
};

inline TCommand Command(const QString &program, const QStringList &args)
{
    if (!IsRoot())
        return {program, args};
    return {QStringLiteral("setpriv"),
            QStringList{QStringLiteral("--reuid=%1").arg(Nobody),
                        QStringLiteral("--regid=%1").arg(NobodyGroup), QStringLiteral("--clear-groups"),
                        QStringLiteral("--"), program} +
                args};
}

// The test process itself as the ordinary user, while the object lives.
class TEffectiveUser
{
public:
    TEffectiveUser()
    {
        if (IsRoot())
            m_changed = ::setegid(NobodyGroup) == 0 && ::seteuid(Nobody) == 0;
    }
    ~TEffectiveUser()
    {
        if (m_changed && ::seteuid(0) == 0)
            (void)::setegid(0);
    }
    TEffectiveUser(const TEffectiveUser &) = delete;
    TEffectiveUser &operator=(const TEffectiveUser &) = delete;

    // False when root could not become the ordinary user.
    bool IsOrdinary() const { return !IsRoot(); }

private:
    bool m_changed = false;
};

} // namespace ordinaryuser
#endif
