#include "platform.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>
#else
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>
#endif

namespace platform {

EOSError::EOSError(int code, const QString &message) : EQuorvaleError(message), m_code(code) {}

EOSError MakeOSError(int code)
{
    if (code == 0)
        return EOSError(0, QStringLiteral("A call to an OS function failed"));
    const QString message =
        QStringLiteral("System Error.  Code: %1.\r\n%2%3").arg(code).arg(SystemErrorMessage(code), QString());
    return EOSError(code, message);
}

quint64 UnixTimeMilliseconds()
{
    using namespace std::chrono;
    return quint64(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

namespace {

volatile std::sig_atomic_t s_interruptSignal = 0;

extern "C" void RecordInterruptSignal(int signal)
{
    s_interruptSignal = signal;
}

} // namespace

int InterruptSignal()
{
    return int(s_interruptSignal);
}

void EndByInterruptSignal(int signal)
{
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

#ifdef Q_OS_WIN

QStringList ConsoleArguments(int, char **)
{
    // argv is in the console's code page; the wide command line is exact.
    QStringList args;
    int count = 0;
    if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            args.append(QString::fromWCharArray(wide[i]));
        LocalFree(wide);
    }
    return args;
}

QByteArray ArgumentBytes(QStringView text)
{
    return text.toUtf8();
}

bool HasRawNameBytes(QStringView)
{
    return false; // the wide command line and file names are text already
}

int OpenRawNameForReading(QStringView)
{
    errno = EINVAL;
    return -1;
}

int WriteAll(int stream, const char *data, std::size_t size)
{
    while (size > 0) {
        const unsigned chunk = size > (1u << 30) ? (1u << 30) : unsigned(size);
        const int written = _write(stream, data, chunk);
        if (written < 0)
            return errno;
        data += written;
        size -= std::size_t(written);
    }
    return 0;
}

bool IsBrokenPipe(int code)
{
    return code == EPIPE || code == EINVAL; // EINVAL: _write into a closed pipe
}

int SyncFileToDisk(int handle)
{
    if (handle < 0 || _commit(handle) == 0)
        return 0;
    return errno == EBADF || errno == EINVAL ? 0 : errno;
}

void StartWriteBack(int, qint64, qint64) {}

void PrepareConsoleStreams()
{
    _setmode(StandardInput, _O_BINARY);
    _setmode(StandardOutput, _O_BINARY);
}

void CatchInterruptSignals()
{
    std::signal(SIGINT, &RecordInterruptSignal);
    std::signal(SIGTERM, &RecordInterruptSignal);
}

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

namespace {

// U+DC80 to U+DCFF stand for the bytes 0x80 to 0xFF that are not part of
// valid UTF-8 (ASCII always is). Valid UTF-8 never decodes to a lone low
// surrogate, so the stand-ins cannot be confused with real text.
constexpr char16_t RawByteBase = 0xDC00;

// Length of the valid UTF-8 sequence at the start of bytes, 0 when there is
// none: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
int Utf8SequenceLength(const unsigned char *bytes, std::size_t available)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (available < std::size_t(length) || bytes[1] < low || bytes[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (bytes[i] < 0x80 || bytes[i] > 0xBF)
            return 0;
    return length;
}

QString DecodeArgument(const char *argument)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(argument);
    const std::size_t size = std::strlen(argument);
    QString text;
    text.reserve(qsizetype(size));
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < size;) {
        const int length = Utf8SequenceLength(bytes + i, size - i);
        if (length > 0) {
            i += std::size_t(length);
            continue;
        }
        text += QString::fromUtf8(argument + runStart, qsizetype(i - runStart));
        text += QChar(char16_t(RawByteBase + bytes[i]));
        runStart = ++i;
    }
    text += QString::fromUtf8(argument + runStart, qsizetype(size - runStart));
    return text;
}

bool IsRawByteStandIn(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    return c >= RawByteBase + 0x80 && c <= RawByteBase + 0xFF && !(i > 0 && text[i - 1].isHighSurrogate());
}

} // namespace

QStringList ConsoleArguments(int argc, char **argv)
{
    QStringList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args.append(DecodeArgument(argv[i]));
    return args;
}

QByteArray ArgumentBytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsRawByteStandIn(text, i))
            continue;
        bytes += text.mid(runStart, i - runStart).toUtf8();
        bytes += char(text[i].unicode() - RawByteBase);
        runStart = i + 1;
    }
    bytes += text.mid(runStart).toUtf8();
    return bytes;
}

bool HasRawNameBytes(QStringView argument)
{
    for (qsizetype i = 0; i < argument.size(); ++i)
        if (IsRawByteStandIn(argument, i))
            return true;
    return false;
}

int OpenRawNameForReading(QStringView argument)
{
    return ::open(ArgumentBytes(argument).constData(), O_RDONLY | O_CLOEXEC);
}

int WriteAll(int stream, const char *data, std::size_t size)
{
    while (size > 0) {
        // A stop request ends a write that a slow reader holds up.
        if (s_interruptSignal != 0)
            return EINTR;
        const ssize_t written = ::write(stream, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= std::size_t(written);
    }
    return 0;
}

bool IsBrokenPipe(int code)
{
    return code == EPIPE;
}

int SyncFileToDisk(int handle)
{
    if (handle < 0)
        return 0;
    int result = 0;
    do
        result = ::fsync(handle);
    while (result != 0 && errno == EINTR);
    // EINVAL / EROFS: a file that cannot be synced, such as a device.
    return result == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
}

void StartWriteBack(int handle, qint64 offset, qint64 length)
{
#ifdef Q_OS_LINUX
    // Its failures show again, and are reported, at the sync.
    if (handle >= 0)
        ::sync_file_range(handle, offset, length, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(handle);
    Q_UNUSED(offset);
    Q_UNUSED(length);
#endif
}

void PrepareConsoleStreams()
{
    std::signal(SIGPIPE, SIG_IGN);
}

void CatchInterruptSignals()
{
    // Without SA_RESTART, so that a write blocked on a full pipe returns.
    struct sigaction action = {};
    action.sa_handler = &RecordInterruptSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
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

QString LocalX11SocketPath(QStringView display)
{
    // [host]:number[.screen]; only "" and "unix" name this machine's socket.
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0)
        return {};
    const QStringView host = display.first(colon);
    if (!host.isEmpty() && host != u"unix")
        return {};
    QStringView number = display.sliced(colon + 1);
    if (const qsizetype dot = number.indexOf(u'.'); dot >= 0)
        number = number.first(dot);
    bool ok = false;
    const uint value = number.toUInt(&ok);
    if (!ok || number.isEmpty() || !number.front().isDigit())
        return {};
    return QStringLiteral("/tmp/.X11-unix/X%1").arg(value);
}

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
namespace {

enum class TSocketAnswer
{
    Accepted,
    Refused,
    Unknown
};

// Connects to a local stream socket and closes the connection at once. An
// abstract name (Linux) lives outside the file system, which is where X
// servers listen first.
TSocketAnswer ConnectLocalSocket(const QByteArray &path, bool abstractName)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstractName ? 1 : 0;
    if (path.isEmpty() || std::size_t(path.size()) + offset >= sizeof(address.sun_path))
        return TSocketAnswer::Unknown;
    std::memcpy(address.sun_path + offset, path.constData(), std::size_t(path.size()));
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return TSocketAnswer::Unknown;
    int result;
    do {
        result = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), length);
    } while (result != 0 && errno == EINTR);
    ::close(fd);
    return result == 0 ? TSocketAnswer::Accepted : TSocketAnswer::Refused;
}

bool X11DisplayReachable(const QString &display)
{
    const QString socket = LocalX11SocketPath(display);
    if (socket.isEmpty())
        return true; // another host, or a form we do not read: let Qt try
    const QByteArray path = QFile::encodeName(socket);
    return ConnectLocalSocket(path, true) != TSocketAnswer::Refused ||
           ConnectLocalSocket(path, false) != TSocketAnswer::Refused;
}

bool WaylandDisplayReachable(const QString &display)
{
    QString socket = display;
    if (!socket.startsWith(u'/')) {
        const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtimeFolder.isEmpty())
            return true; // the compositor's folder is unknown: let Qt try
        socket = runtimeFolder + u'/' + socket;
    }
    return ConnectLocalSocket(QFile::encodeName(socket), false) != TSocketAnswer::Refused;
}

} // namespace
#endif

bool DisplayServerReachable()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    const QString x11 = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    return (!x11.isEmpty() && X11DisplayReachable(x11)) ||
           (!wayland.isEmpty() && WaylandDisplayReachable(wayland));
#endif
}

#ifdef Q_OS_WIN

std::optional<QString> SystemCommandLine()
{
    return QString::fromWCharArray(GetCommandLineW());
}

std::optional<quint32> ThreadLocaleId()
{
    return quint32(GetThreadLocale());
}

bool NameHasFolderPart(QStringView name)
{
    return name.contains(u'\\') || name.contains(u'/') || name.contains(u':');
}

QString UserConfigFolder()
{
    return {};
}

TTextFileEncoding TextFileEncoding()
{
    // Qt's "System" converter is the ANSI code page on Windows.
    if (GetACP() == CP_UTF8)
        return {QStringConverter::Utf8, true};
    return {QStringConverter::System, false};
}

#else

std::optional<QString> SystemCommandLine()
{
    return std::nullopt;
}

std::optional<quint32> ThreadLocaleId()
{
    return std::nullopt;
}

bool NameHasFolderPart(QStringView name)
{
    return name.contains(u'/');
}

QString UserConfigFolder()
{
    // The XDG Base Directory rules ignore a relative value: it would put the
    // file wherever the program happens to be started.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isRelativePath(xdg))
        return QDir::homePath() + QStringLiteral("/.config");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

TTextFileEncoding TextFileEncoding()
{
    return {QStringConverter::Utf8, false};
}

#endif

} // namespace platform
