#include "ZVFramework/Platform/Shell/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace ZV::Platform
{

namespace
{

// wParam, dwData and the byte count, in the machine's byte order (one machine).
struct CopyDataHeader
{
    std::uint32_t WParam;
    std::uint32_t DwData;
    std::uint32_t ByteCount;
};

bool MakeAddress(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

void SetTimeouts(int descriptor, std::chrono::milliseconds timeout)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(timeout - seconds);
    const timeval value{static_cast<time_t>(seconds.count()), static_cast<suseconds_t>(micro.count())};
    ::setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &value, sizeof(value));
    ::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof(value));
}

// Reads exactly count bytes before the deadline, never blocking past it; false on an error, the end,
// or the deadline.
bool ReadBefore(int descriptor, void* buffer, std::size_t count,
                std::chrono::steady_clock::time_point deadline)
{
    auto* bytes = static_cast<char*>(buffer);
    while (count != 0)
    {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd readable{descriptor, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = ::recv(descriptor, bytes, count, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes exactly count bytes; false on an error, a time-out or the end.
bool WriteExactly(int descriptor, const void* buffer, std::size_t count)
{
    const auto* bytes = static_cast<const char*>(buffer);
    while (count != 0)
    {
        const ssize_t n = ::send(descriptor, bytes, count, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

class CDescriptor final
{
public:
    explicit CDescriptor(int descriptor) : mDescriptor(descriptor) {}
    ~CDescriptor()
    {
        if (mDescriptor >= 0)
            ::close(mDescriptor);
    }
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;
    int Get() const { return mDescriptor; }

private:
    int mDescriptor;
};

// The folder of this user's own below the temporary folder.
std::string PrivateFolderPath()
{
    return (std::filesystem::temp_directory_path() / ("zv-runtime-" + std::to_string(::geteuid()))).string();
}

// A folder itself (not a link to one) that this user owns and nobody else may enter.
bool IsPrivateFolder(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & 077) == 0;
}

// Whether the descriptor's file is the one the path names now: a holder that
// removes the file on release may have unlinked it since it was opened.
bool IsFileAtPath(int descriptor, const std::string& path)
{
    struct stat opened;
    struct stat named;
    return ::fstat(descriptor, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

std::string GetRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return runtime;
    const std::string folder = PrivateFolderPath();
    // An existing name is checked, never changed: mkdir fails on it.
    ::mkdir(folder.c_str(), 0700);
    return IsPrivateFolder(folder) ? folder : std::string();
}

CInstanceLock::~CInstanceLock()
{
    if (mDescriptor < 0)
        return;
    // Removed while still locked: a process that opened it meanwhile finds it gone and tries again.
    ::unlink(mPath.c_str());
    ::close(mDescriptor);
    const std::string folder = std::filesystem::path(mPath).parent_path().string();
    if (folder == PrivateFolderPath())
        ::rmdir(folder.c_str());
}

bool CInstanceLock::Acquire(const std::string& path)
{
    if (mDescriptor >= 0)
        return true;
    // Each round loses only to a holder that removed the file at its exit.
    for (int attempt = 0; attempt != 16; ++attempt)
    {
        const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0)
            return true;
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        {
            ::close(descriptor);
            return false;
        }
        if (IsFileAtPath(descriptor, path))
        {
            mDescriptor = descriptor;
            mPath = path;
            return true;
        }
        ::close(descriptor);
    }
    return true;
}

HandOverResult SendCopyData(const std::string& path, std::uint32_t wParam, std::uint32_t dwData,
                            std::span<const char> bytes, std::intptr_t& answer,
                            std::chrono::milliseconds timeout)
{
    answer = 0;
    sockaddr_un address;
    if (bytes.size() > kMaxCopyDataBytes || !MakeAddress(path, address))
        return HandOverResult::Failed;
    const CDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.Get() < 0)
        return HandOverResult::Failed;
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return errno == ENOENT || errno == ECONNREFUSED ? HandOverResult::NoWindow : HandOverResult::Failed;
    SetTimeouts(socket.Get(), timeout);
    const CopyDataHeader header{wParam, dwData, static_cast<std::uint32_t>(bytes.size())};
    std::int64_t reply = 0;
    if (!WriteExactly(socket.Get(), &header, sizeof(header)) ||
        !WriteExactly(socket.Get(), bytes.data(), bytes.size()) ||
        !ReadBefore(socket.Get(), &reply, sizeof(reply), std::chrono::steady_clock::now() + timeout))
        return HandOverResult::Failed;
    answer = static_cast<std::intptr_t>(reply);
    return HandOverResult::Delivered;
}

bool CHandOverServer::Listen(const std::string& path)
{
    Close();
    sockaddr_un address;
    if (!MakeAddress(path, address))
        return false;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return false;
    ::unlink(path.c_str());
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(descriptor, 4) != 0)
    {
        ::close(descriptor);
        return false;
    }
    mDescriptor = descriptor;
    mPath = path;
    return true;
}

void CHandOverServer::Close()
{
    if (mDescriptor < 0)
        return;
    ::close(mDescriptor);
    ::unlink(mPath.c_str());
    mDescriptor = -1;
    mPath.clear();
}

void CHandOverServer::ServeOne(const CopyDataReceiver& receiver, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    const CDescriptor connection(::accept4(mDescriptor, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (connection.Get() < 0)
        return;
    CopyDataHeader header;
    if (!ReadBefore(connection.Get(), &header, sizeof(header), end) || header.ByteCount > kMaxCopyDataBytes)
        return;
    std::vector<char> bytes(header.ByteCount);
    if (!ReadBefore(connection.Get(), bytes.data(), bytes.size(), end))
        return;
    std::int64_t reply = 0;
    if (!bytes.empty() && bytes.back() == '\0')
        reply = receiver(header.WParam, header.DwData, bytes);
    // Eight bytes into a fresh connection's empty buffer: this send never waits.
    WriteExactly(connection.Get(), &reply, sizeof(reply));
}

} // namespace ZV::Platform
