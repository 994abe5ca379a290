#pragma once
// The single-instance rule between processes of one user. The lock is a file
// locked with flock: the kernel drops the lock with its process, so a crashed
// first instance blocks no later start, and a normal exit removes the file. The first instance's main window
// is reached through a Unix-domain socket beside the lock, which that instance serves while it has a main
// window; a second instance hands it a copy-data message (two 32-bit values and bytes) and waits for the
// answer. User-interface thread; the files live in GetRuntimeFolder().

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace ZV::Platform
{

// $XDG_RUNTIME_DIR when set. Else a folder of the user's own below the
// temporary folder, made with mode 0700 when missing; empty when that name is
// taken by anything but such a folder (a link, a file, a folder of another
// user or one that others may enter), so that nobody can plant or share it.
std::string GetRuntimeFolder();

class CInstanceLock final
{
public:
    CInstanceLock() = default;
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // Creates the file when missing and takes the lock without waiting; true when
    // this process holds it, false when another process does. A file that cannot
    // be made (or a link in its place) counts as held by nobody: true, so the
    // program still starts. The holder removes the file, and the user's own
    // folder of GetRuntimeFolder when it is left empty, on destruction.
    bool Acquire(const std::string& path);

private:
    int mDescriptor = -1;
    std::string mPath;
};

// A copy-data message's payload is bounded: anything longer is refused unread.
inline constexpr std::uint32_t kMaxCopyDataBytes = 1u << 20;

// What the main window answers to a copy-data message.
using CopyDataReceiver =
    std::function<std::intptr_t(std::uint32_t wParam, std::uint32_t dwData, std::span<const char> bytes)>;

enum class HandOverResult
{
    // Nothing listens: the first instance has no main window (or is gone).
    NoWindow,
    Delivered,
    // The connection broke or no answer came in time.
    Failed,
};

// Sends one copy-data message to the instance listening at path and waits for
// its answer at most the time-out.
HandOverResult SendCopyData(const std::string& path, std::uint32_t wParam, std::uint32_t dwData,
                            std::span<const char> bytes, std::intptr_t& answer,
                            std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

class CHandOverServer final
{
public:
    CHandOverServer() = default;
    ~CHandOverServer() { Close(); }
    CHandOverServer(const CHandOverServer&) = delete;
    CHandOverServer& operator=(const CHandOverServer&) = delete;

    // Replaces a socket file left by a dead process and listens; false on failure.
    bool Listen(const std::string& path);
    // Stops listening and removes the socket file.
    void Close();
    // The listening descriptor, to watch for readability; -1 when closed.
    int GetDescriptor() const { return mDescriptor; }
    // Serves one waiting connection: reads one message (bounded by the byte
    // count the sender gave), hands it to the receiver unless its payload lacks
    // the terminating zero, and writes the answer back (0 for an ignored
    // message). The whole message must arrive within the deadline, however the
    // sender spreads it: a slow sender is dropped, so the window never waits on
    // a peer for longer than that.
    void ServeOne(const CopyDataReceiver& receiver,
                  std::chrono::milliseconds deadline = std::chrono::milliseconds(2000));

private:
    int mDescriptor = -1;
    std::string mPath;
};

} // namespace ZV::Platform
