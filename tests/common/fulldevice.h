#pragma once
// Linux's /dev/full, which refuses every write for want of space. A test
// that writes to it checks afterwards that the device was written to, not
// replaced by a file of that name.

#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

class TFullDevice
{
public:
    static constexpr const char *Path = "/dev/full";

    // False where the system has none (only Linux has it): the test skips.
    bool IsPresent() const { return m_present; }

#ifdef Q_OS_LINUX
    TFullDevice() : m_present(::stat(Path, &m_before) == 0 && S_ISCHR(m_before.st_mode)) {}

    // Fails the calling test when the name no longer stands for the device
    // it stood for at the start.
    void VerifyUnchanged() const
    {
        struct stat after = {};
        QCOMPARE(::stat(Path, &after), 0);
        QVERIFY(S_ISCHR(after.st_mode));
        QCOMPARE(after.st_ino, m_before.st_ino);
        QCOMPARE(after.st_dev, m_before.st_dev);
        QCOMPARE(after.st_rdev, m_before.st_rdev);
    }

private:
    struct stat m_before = {};
    bool m_present;
#else
    void VerifyUnchanged() const {}

private:
    bool m_present = false;
#endif
};
