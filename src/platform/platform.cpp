#include "platform.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#ifdef Q_OS_WIN
#include <objbase.h>
#include <windows.h>
#else
#include <pthread.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <time.h>
#endif

namespace platform {

EOSError::EOSError(int code, const QString &message)
    : std::runtime_error(message.toStdString()), m_code(code), m_message(message)
{}

EOSError MakeOSError(int code)
{
    if (code == 0)
        return EOSError(0, QStringLiteral("A call to an OS function failed"));
    const QString message =
        QStringLiteral("System Error.  Code: %1.\r\n%2%3").arg(code).arg(SystemErrorMessage(code), QString());
    return EOSError(code, message);
}

#ifdef Q_OS_WIN

QString SystemErrorMessage(int code)
{
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    QString text = length ? QString::fromWCharArray(buffer, int(length)).trimmed() : QString();
    LocalFree(buffer);
    return text;
}

void FillRandomBytes(void *buffer, std::size_t size)
{
    // BCryptGenRandom would need another library; CoCreateGuid is the only
    // random source the Windows build uses, so this path is for completeness.
    auto *out = static_cast<unsigned char *>(buffer);
    while (size > 0) {
        GUID g;
        const HRESULT hr = CoCreateGuid(&g);
        if (FAILED(hr))
            throw MakeOSError(int(GetLastError()));
        const std::size_t n = size < sizeof g ? size : sizeof g;
        std::memcpy(out, &g, n);
        out += n;
        size -= n;
    }
}

void CreateSystemGuid(unsigned char (&bytes)[16])
{
    GUID g;
    if (FAILED(CoCreateGuid(&g)))
        throw MakeOSError(int(GetLastError()));
    std::memcpy(bytes, &g, 16);
}

void AdviseLargeBuffer(void *, std::size_t) {}

quint32 HighResolutionCounter()
{
    LARGE_INTEGER counter;
    if (QueryPerformanceCounter(&counter))
        return quint32(counter.QuadPart);
    return quint32(GetTickCount());
}

#else

QString SystemErrorMessage(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

void FillRandomBytes(void *buffer, std::size_t size)
{
    auto *out = static_cast<unsigned char *>(buffer);
    while (size > 0) {
        const ssize_t got = getrandom(out, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw MakeOSError(errno);
        }
        out += got;
        size -= std::size_t(got);
    }
}

namespace {

// Random bytes are drawn from the kernel in blocks, which makes a run of
// 250 000 GUIDs cost a few hundred system calls instead of 250 000. Every byte
// is handed out once: the position only moves forward, and a forked child
// starts with an empty block so that it never repeats its parent's GUIDs.
struct RandomBlock
{
    static constexpr std::size_t Size = 4096;
    unsigned char bytes[Size];
    std::size_t position = Size;
};

thread_local RandomBlock t_block;

void ForgetBlockInChild()
{
    std::memset(t_block.bytes, 0, sizeof t_block.bytes);
    t_block.position = RandomBlock::Size;
}

const bool s_forkHandlerInstalled = [] {
    pthread_atfork(nullptr, nullptr, &ForgetBlockInChild);
    return true;
}();

} // namespace

void CreateSystemGuid(unsigned char (&bytes)[16])
{
    (void)s_forkHandlerInstalled;
    RandomBlock &block = t_block;
    if (block.position + 16 > RandomBlock::Size) {
        FillRandomBytes(block.bytes, RandomBlock::Size);
        block.position = 0;
    }
    std::memcpy(bytes, block.bytes + block.position, 16);
    std::memset(block.bytes + block.position, 0, 16);
    block.position += 16;
    // Version 4 in the high nibble of D3 (byte 7 of the memory image, as D3 is
    // stored least significant byte first) and the variant 10xx in D4[0].
    bytes[7] = static_cast<unsigned char>((bytes[7] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
}

void AdviseLargeBuffer(void *buffer, std::size_t size)
{
#ifdef MADV_HUGEPAGE
    // Only whole 2 MiB blocks inside the buffer can take a large page.
    constexpr std::uintptr_t block = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t first = (start + block - 1) & ~(block - 1);
    const std::uintptr_t last = (start + size) & ~(block - 1);
    if (last > first)
        (void)madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#else
    (void)buffer;
    (void)size;
#endif
}

quint32 HighResolutionCounter()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return quint32(quint64(ts.tv_sec) * 1000000000ull + quint64(ts.tv_nsec));
}

#endif

bool HasDisplayServer()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

} // namespace platform
