// The libc calls that the replacement makes, interposed for the tests: each passes through to the real
// call unless a test asked for something else (FileReplacementTestKit.h).

#include "Platform/FileReplacementTestKit.h"

#include <dlfcn.h>

int gKillAtFlush = 0;
int gLockError = 0;
int gRenameError = 0;
int gReserveError = 0;
bool gReserveCutShort = false;
bool gReserveGranted = false;
bool gKillAfterReserve = false;
off_t gFullPast = -1;
bool gFailCloseAfterRename = false;
std::function<void()> gBeforeAccessListRead;
std::string gAccessListInBetween;

namespace
{

// A rename done while a close is to fail after it.
bool gRenamed = false;

template <class Function>
Function* Next(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int descriptor)
{
    if (gKillAtFlush > 0 && --gKillAtFlush == 0)
        ::raise(SIGKILL);
    static const auto next = Next<int(int)>("fsync");
    return next(descriptor);
}

extern "C" int flock(int descriptor, int operation)
{
    if (gLockError != 0)
    {
        errno = gLockError;
        return -1;
    }
    static const auto next = Next<int(int, int)>("flock");
    return next(descriptor, operation);
}

extern "C" int rename(const char* from, const char* to)
{
    if (gRenameError != 0)
    {
        errno = gRenameError;
        return -1;
    }
    static const auto next = Next<int(const char*, const char*)>("rename");
    const int result = next(from, to);
    gRenamed = result == 0 && gFailCloseAfterRename;
    return result;
}

extern "C" int fallocate(int descriptor, int mode, off_t offset, off_t length)
{
    if (gReserveError != 0)
    {
        errno = gReserveError;
        return -1;
    }
    if (gReserveGranted)
        return 0;
    static const auto next = Next<int(int, int, off_t, off_t)>("fallocate");
    if (gReserveCutShort)
    {
        next(descriptor, mode, offset, length / 2);
        errno = ENOSPC;
        return -1;
    }
    const int result = next(descriptor, mode, offset, length);
    if (gKillAfterReserve)
        ::raise(SIGKILL);
    return result;
}

extern "C" ssize_t write(int descriptor, const void* bytes, size_t count)
{
    static const auto next = Next<ssize_t(int, const void*, size_t)>("write");
    if (gFullPast < 0)
        return next(descriptor, bytes, count);
    const off_t at = ::lseek(descriptor, 0, SEEK_CUR);
    if (at >= gFullPast)
    {
        errno = ENOSPC;
        return -1;
    }
    return next(descriptor, bytes, at < 0 ? count : std::min(count, static_cast<size_t>(gFullPast - at)));
}

extern "C" ssize_t getxattr(const char* path, const char* name, void* value, size_t size)
{
    const bool accessList = std::string_view(name) == "system.posix_acl_access";
    if (gBeforeAccessListRead && accessList)
        std::exchange(gBeforeAccessListRead, nullptr)();
    if (!gAccessListInBetween.empty() && accessList)
    {
        // The size first, then the list itself, as a reading asks.
        if (size == 0)
            return static_cast<ssize_t>(gAccessListInBetween.size());
        const std::string list = std::exchange(gAccessListInBetween, {});
        list.copy(static_cast<char*>(value), std::min(size, list.size()));
        return static_cast<ssize_t>(list.size());
    }
    static const auto next = Next<ssize_t(const char*, const char*, void*, size_t)>("getxattr");
    return next(path, name, value, size);
}

extern "C" int close(int descriptor)
{
    static const auto next = Next<int(int)>("close");
    const int result = next(descriptor);
    if (!gRenamed)
        return result;
    gRenamed = false;
    gFailCloseAfterRename = false;
    errno = EIO;
    return -1;
}
