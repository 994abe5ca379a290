#include "ZVFramework/Platform/Shell/SingleInstance.h"
#include "Platform/ScopedVariable.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace ZV::Platform;
using namespace std::chrono_literals;

class HandOver : public testing::Test
{
protected:
    HandOver() : mFolder(fs::temp_directory_path() / ("zv_hand_over_" + std::to_string(getpid())))
    {
        fs::create_directories(mFolder);
        mPath = (mFolder / "socket").string();
    }
    ~HandOver() override { fs::remove_all(mFolder); }

    // Serves one connection once the server becomes readable (watchdog 10 s); what the receiver got.
    std::vector<std::string> ServeOne(CHandOverServer& server)
    {
        pollfd ready{server.GetDescriptor(), POLLIN, 0};
        EXPECT_EQ(poll(&ready, 1, 10000), 1);
        std::vector<std::string> received;
        server.ServeOne(
            [&](std::uint32_t wParam, std::uint32_t dwData, std::span<const char> bytes)
            {
                received.push_back(std::to_string(wParam) + " " + std::to_string(dwData) + " " +
                                   std::string(bytes.data(), bytes.size()));
                return std::intptr_t(7);
            });
        return received;
    }

    // Sends raw bytes as a client would and returns what came back.
    std::string SendRaw(const std::string& bytes)
    {
        const int client = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, mPath.c_str());
        EXPECT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(send(client, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
        shutdown(client, SHUT_WR);
        return std::async(std::launch::async,
                          [client]
                          {
                              timeval timeout{10, 0};
                              setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
                              std::string reply(64, '\0');
                              const ssize_t n = recv(client, reply.data(), reply.size(), MSG_WAITALL);
                              close(client);
                              return reply.substr(0, n > 0 ? static_cast<std::size_t>(n) : 0);
                          })
            .get();
    }

    fs::path mFolder;
    std::string mPath;
};

std::string Header(std::uint32_t wParam, std::uint32_t dwData, std::uint32_t count)
{
    const std::uint32_t values[] = {wParam, dwData, count};
    return std::string(reinterpret_cast<const char*>(values), sizeof(values));
}

TEST_F(HandOver, TheMessageArrivesWhole)
{
    CHandOverServer server;
    ASSERT_TRUE(server.Listen(mPath));
    const std::string text("editor -x\0", 10);
    auto sent = std::async(std::launch::async,
                           [&]
                           {
                               std::intptr_t answer = 0;
                               const HandOverResult result = SendCopyData(mPath, 1125, 1125, text, answer);
                               return std::make_pair(result, answer);
                           });
    EXPECT_EQ(ServeOne(server), std::vector<std::string>{"1125 1125 " + text});
    ASSERT_EQ(sent.wait_for(10s), std::future_status::ready);
    const auto [result, answer] = sent.get();
    EXPECT_EQ(result, HandOverResult::Delivered);
    EXPECT_EQ(answer, 7);
}

TEST_F(HandOver, WithoutAListenerThereIsNoWindow)
{
    std::intptr_t answer = 1;
    EXPECT_EQ(SendCopyData(mPath, 1125, 1125, std::string_view("x\0", 2), answer), HandOverResult::NoWindow);
    EXPECT_EQ(answer, 0);
    // A socket file left by a dead instance is no window either, and a new server replaces it.
    {
        CHandOverServer dead;
        ASSERT_TRUE(dead.Listen(mPath));
    }
    CHandOverServer server;
    ASSERT_TRUE(server.Listen(mPath));
    server.Close();
    EXPECT_EQ(SendCopyData(mPath, 1125, 1125, std::string_view("x\0", 2), answer), HandOverResult::NoWindow);
}

TEST_F(HandOver, APayloadWithoutItsZeroIsIgnored)
{
    CHandOverServer server;
    ASSERT_TRUE(server.Listen(mPath));
    auto reply = std::async(std::launch::async, [&] { return SendRaw(Header(1125, 1125, 3) + "abc"); });
    EXPECT_TRUE(ServeOne(server).empty());
    ASSERT_EQ(reply.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(reply.get(), std::string(8, '\0'));
}

TEST_F(HandOver, AByteCountPastTheBoundOrPastTheDataIsRefused)
{
    CHandOverServer server;
    ASSERT_TRUE(server.Listen(mPath));
    for (const std::string& message : {Header(1, 1, kMaxCopyDataBytes + 1) + std::string("a\0", 2),
                                       Header(1, 1, 100) + std::string("short\0", 6)})
    {
        auto reply = std::async(std::launch::async, [&] { return SendRaw(message); });
        EXPECT_TRUE(ServeOne(server).empty());
        ASSERT_EQ(reply.wait_for(10s), std::future_status::ready);
        EXPECT_EQ(reply.get(), "");
    }
}

// A peer that trickles a whole message, one byte at a time, is dropped once the one deadline for the
// whole message has passed, even though each byte came quickly after the last.
TEST_F(HandOver, ASlowSenderIsDroppedAtOneDeadlineForTheWholeMessage)
{
    CHandOverServer server;
    ASSERT_TRUE(server.Listen(mPath));
    const std::string message = Header(1125, 1125, 64) + std::string(63, 'a') + std::string(1, '\0');
    const std::size_t headerSize = message.size() - 64;
    std::atomic<std::size_t> sent{0};
    std::atomic<bool> stop{false};
    std::thread peer(
        [&]
        {
            const int client = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strcpy(address.sun_path, mPath.c_str());
            EXPECT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
            EXPECT_EQ(send(client, message.data(), headerSize, MSG_NOSIGNAL),
                      static_cast<ssize_t>(headerSize));
            for (std::size_t i = headerSize; i != message.size() && !stop; ++i)
            {
                std::this_thread::sleep_for(20ms);
                if (send(client, &message[i], 1, MSG_NOSIGNAL) != 1)
                    break;
                sent = i + 1 - headerSize;
            }
            close(client);
        });
    pollfd ready{server.GetDescriptor(), POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 10000), 1);
    bool received = false;
    server.ServeOne(
        [&](std::uint32_t, std::uint32_t, std::span<const char>)
        {
            received = true;
            return std::intptr_t(1);
        },
        100ms);
    const std::size_t sentWhenServed = sent;
    stop = true;
    peer.join();
    EXPECT_FALSE(received);
    EXPECT_LT(sentWhenServed, 64u) << "the server waited for the whole trickle";
}

TEST(InstanceLock, OnlyOneHolderAtATimeAndTheLockDiesWithItsHolder)
{
    const std::string path = (fs::temp_directory_path() / ("zv_lock_" + std::to_string(getpid()))).string();
    {
        CInstanceLock first;
        EXPECT_TRUE(first.Acquire(path));
        CInstanceLock second;
        EXPECT_FALSE(second.Acquire(path));
    }
    CInstanceLock next;
    EXPECT_TRUE(next.Acquire(path));
    fs::remove(path);
}

// Without XDG_RUNTIME_DIR the lock lives in a folder of the user's own below
// the temporary folder (here one of the test's, through TMPDIR).
class PrivateRuntimeFolder : public testing::Test
{
protected:
    PrivateRuntimeFolder()
        : mTemporary(fs::temp_directory_path() / ("zv_private_runtime_" + std::to_string(getpid()))),
          mTemporaryVariable("TMPDIR", mTemporary.c_str()), mRuntimeVariable("XDG_RUNTIME_DIR", nullptr),
          mExpected((mTemporary / ("zv-runtime-" + std::to_string(geteuid()))).string())
    {
        fs::create_directories(mTemporary);
    }
    ~PrivateRuntimeFolder() override { fs::remove_all(mTemporary); }

    fs::path mTemporary;
    ScopedVariable mTemporaryVariable;
    ScopedVariable mRuntimeVariable;
    std::string mExpected;
};

TEST_F(PrivateRuntimeFolder, IsMadeForTheUserAloneAndNothingStaysAfterTheLock)
{
    const std::string folder = GetRuntimeFolder();
    ASSERT_EQ(folder, mExpected);
    struct stat status;
    ASSERT_EQ(lstat(folder.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(status.st_uid, geteuid());
    {
        CInstanceLock first;
        ASSERT_TRUE(first.Acquire(folder + "/Prevent"));
        CInstanceLock second;
        EXPECT_FALSE(second.Acquire(folder + "/Prevent"));
        EXPECT_TRUE(fs::exists(folder + "/Prevent"));
    }
    EXPECT_FALSE(fs::exists(folder)) << "left behind at a normal exit";
    EXPECT_EQ(GetRuntimeFolder(), mExpected);
}

TEST_F(PrivateRuntimeFolder, ANamePlantedInAdvanceIsRefused)
{
    const fs::path elsewhere = mTemporary / "elsewhere";
    fs::create_directories(elsewhere);
    fs::permissions(elsewhere, fs::perms::owner_all);
    struct Case
    {
        const char* Name;
        std::function<void()> Plant;
    };
    const Case cases[] = {
        {"a link to a folder", [&] { fs::create_directory_symlink(elsewhere, mExpected); }},
        {"a file", [&] { std::ofstream(mExpected) << "x"; }},
        {"a folder that others may enter",
         [&]
         {
             fs::create_directory(mExpected);
             fs::permissions(mExpected,
                             fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
         }},
        {"a folder of another user",
         [&]
         {
             fs::create_directory(mExpected);
             fs::permissions(mExpected, fs::perms::owner_all);
             // Only the superuser can give a folder away; otherwise this row plants nothing refusable.
             if (geteuid() != 0 || chown(mExpected.c_str(), geteuid() + 4242, getegid()) != 0)
                 fs::permissions(mExpected, fs::perms::others_all, fs::perm_options::add);
         }},
    };
    for (const Case& c : cases)
    {
        c.Plant();
        EXPECT_EQ(GetRuntimeFolder(), "") << c.Name;
        fs::remove(mExpected);
    }
}

TEST_F(PrivateRuntimeFolder, ALinkAtTheLockIsNeverFollowed)
{
    const std::string folder = GetRuntimeFolder();
    ASSERT_FALSE(folder.empty());
    const fs::path target = mTemporary / "target";
    fs::create_symlink(target, folder + "/Prevent");
    CInstanceLock lock;
    EXPECT_TRUE(lock.Acquire(folder + "/Prevent"));
    EXPECT_FALSE(fs::exists(target));
}

} // namespace
