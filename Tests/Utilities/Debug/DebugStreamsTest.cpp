#include "ZVFramework/Utilities/Debug/DebugStreams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

using ZV::DebugStreams;

std::vector<std::string> gCaptured;

void Capture(std::string_view text)
{
    gCaptured.emplace_back(text);
}

// Routes the trace streams to a captured debugger output.
class DebugStreamsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DebugStreams::SetUdpTarget("", -1);
        DebugStreams::SetDebuggerOutput(&Capture);
        gCaptured.clear();
    }
    void TearDown() override
    {
        DebugStreams::SetUdpTarget("", -1);
        DebugStreams::SetDebuggerOutput(nullptr);
    }
};

// A UDP socket bound to a free port on the loopback address only.
class LoopbackReceiver
{
public:
    LoopbackReceiver() : mSocket(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const timeval watchdog{5, 0};
        if (mSocket < 0 || ::bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            ::setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &watchdog, sizeof watchdog) != 0)
        {
            ADD_FAILURE() << "cannot bind a loopback socket";
        }
        mPort = ntohs(address.sin_port);
    }
    ~LoopbackReceiver() { ::close(mSocket); }

    int GetPort() const { return mPort; }

    // The next datagram; "<none>" when none arrives within the watchdog time.
    std::string Receive()
    {
        char buffer[4096];
        const ssize_t length = ::recv(mSocket, buffer, sizeof buffer, 0);
        return length < 0 ? "<none>" : std::string(buffer, static_cast<std::size_t>(length));
    }

    // True when no datagram is waiting.
    bool IsQuiet()
    {
        char byte;
        return ::recv(mSocket, &byte, 1, MSG_DONTWAIT) < 0;
    }

private:
    int mSocket;
    int mPort = 0;
};

TEST_F(DebugStreamsTest, FlushedTextGoesToTheDebuggerOutputByDefault)
{
    DebugStreams::GetNarrowStream() << "value " << 42 << std::endl;
    DebugStreams::GetNarrowStream() << std::flush;
    EXPECT_EQ(gCaptured, (std::vector<std::string>{"value 42\n"}));
}

TEST_F(DebugStreamsTest, WideTextArrivesAsUtf8)
{
    DebugStreams::GetWideStream() << L"Gr\u00FC\u00DFe \u20AC \U0001F600" << std::flush;
    EXPECT_EQ(gCaptured, (std::vector<std::string>{"Gr\xC3\xBC\xC3\x9F"
                                                   "e \xE2\x82\xAC \xF0\x9F\x98\x80"}));
}

TEST_F(DebugStreamsTest, ConversionStopsAtTheFirstCharacterThatIsNoScalarValue)
{
    EXPECT_EQ(DebugStreams::ToUtf8(std::wstring{L'a', 0xD800, L'b'}), "a");
    EXPECT_EQ(DebugStreams::ToUtf8(std::wstring{L'a', static_cast<wchar_t>(0x110000)}), "a");
    EXPECT_EQ(DebugStreams::ToUtf8(L"\u07FF\uFFFF"), "\xDF\xBF\xEF\xBF\xBF");
}

TEST_F(DebugStreamsTest, ALongWriteIsDeliveredInPiecesOf1023Characters)
{
    DebugStreams::GetNarrowStream() << std::string(3000, 'x') << std::flush;
    ASSERT_EQ(gCaptured.size(), 3u);
    EXPECT_EQ(gCaptured[0], std::string(1023, 'x'));
    EXPECT_EQ(gCaptured[1], std::string(1023, 'x'));
    EXPECT_EQ(gCaptured[2], std::string(954, 'x'));
}

TEST_F(DebugStreamsTest, TextLeftInADestroyedStreamIsDelivered)
{
    {
        ZV::basic_dostream<wchar_t> stream(&Capture);
        stream << L"unflushed";
    }
    EXPECT_EQ(gCaptured, (std::vector<std::string>{"unflushed"}));
}

TEST_F(DebugStreamsTest, AUdpTargetReceivesTheAnnouncementThenOneDatagramPerFlush)
{
    LoopbackReceiver receiver;
    DebugStreams::SetUdpTarget("127.0.0.1", receiver.GetPort());
    DebugStreams::GetNarrowStream() << "first line" << std::endl;
    EXPECT_EQ(receiver.Receive(), "*** APPLICATION Launched on ");
    EXPECT_EQ(receiver.Receive(), "127.0.0.1");
    EXPECT_EQ(receiver.Receive(), "***\n");
    EXPECT_EQ(receiver.Receive(), "first line\n");

    DebugStreams::GetNarrowStream() << std::flush; // nothing buffered: no datagram
    DebugStreams::GetWideStream() << L"\u00E9t\u00E9" << std::flush;
    EXPECT_EQ(receiver.Receive(), "\xC3\xA9t\xC3\xA9");
    DebugStreams::GetNarrowStream() << std::string(2000, 'y') << std::flush;
    EXPECT_EQ(receiver.Receive(), std::string(1023, 'y'));
    EXPECT_EQ(receiver.Receive(), std::string(977, 'y'));
    EXPECT_TRUE(receiver.IsQuiet());
    EXPECT_TRUE(gCaptured.empty());
}

TEST_F(DebugStreamsTest, ANewUdpTargetIsAnnouncedAgain)
{
    LoopbackReceiver first;
    DebugStreams::SetUdpTarget("127.0.0.1", first.GetPort());
    DebugStreams::GetNarrowStream() << "to the first" << std::flush;
    LoopbackReceiver second;
    DebugStreams::SetUdpTarget(nullptr, second.GetPort()); // the host name is kept
    DebugStreams::GetNarrowStream() << "to the second" << std::flush;
    EXPECT_EQ(second.Receive(), "*** APPLICATION Launched on ");
    EXPECT_EQ(second.Receive(), "127.0.0.1");
    EXPECT_EQ(second.Receive(), "***\n");
    EXPECT_EQ(second.Receive(), "to the second");
}

TEST_F(DebugStreamsTest, UnknownHostsFallBackToTheMachinesOwnAddress)
{
    EXPECT_EQ(DebugStreams::ResolveAddress("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(DebugStreams::ResolveAddress("localhost"), "127.0.0.1");
    const std::string own = DebugStreams::ResolveAddress(nullptr);
    EXPECT_FALSE(own.empty());
    EXPECT_EQ(DebugStreams::ResolveAddress("no-such-host.invalid"), own);
}

TEST(DebugConsoleDeathTest, TheConsoleWritesBothStreamsToStandardErrorAsUtf8)
{
    EXPECT_EXIT(
        {
            ZV::OpenDebugConsole();
            DebugStreams::GetNarrowStream() << "narrow;";
            DebugStreams::GetWideStream() << L"wide \u00FC;" << std::flush;
            std::exit(&DebugStreams::GetNarrowStream() == &std::cerr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "^narrow;wide \xC3\xBC;$");
}

} // namespace
