// A program's first connection to an X server that does not answer yet (one that is still starting, and
// one that resets because its last client has just left), and what a connection held for the program's
// run keeps on a server that resets: what a test sets for all clients, such as the keyboard's layouts.

#include "Support/Display/DisplayConnection.h"
#include "Platform/ScopedVariable.h"
#include "Support/Display/ResettingServer.h"
#include "Support/DisplayWait.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

namespace
{

// Whether the server answers a request on the connection.
bool Answers(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return !xcb_connection_has_error(connection);
}

TEST(DisplayConnection, TheFirstConnectionWaitsForAServerThatIsStillStarting)
{
    const std::string name = ":" + std::to_string(ZVTest::CResettingServer::FreeNumber());
    auto connecting =
        std::async(std::launch::async,
                   [&name] { return ZVTest::ConnectThroughReset(name.c_str(), ZVTest::kDisplayWatchdog); });
    const ZVTest::CResettingServer server(std::stoi(name.substr(1)));
    xcb_connection_t* connection = connecting.get();
    ASSERT_EQ(server.Name(), name) << "Xvfb did not start";
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(Answers(connection));
    xcb_disconnect(connection);
}

// Each round connects right as the previous round's connection, the server's only client, has left.
TEST(DisplayConnection, TheFirstConnectionWaitsThroughTheServersReset)
{
    const ZVTest::CResettingServer server;
    ASSERT_NE(server.Name(), "") << "Xvfb did not start";
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        xcb_connection_t* connection = ZVTest::ConnectThroughReset(server.Name().c_str());
        ASSERT_NE(connection, nullptr);
        EXPECT_TRUE(Answers(connection));
        xcb_disconnect(connection);
    }
}

// The keyboard's layouts ("ru,us") as a client that connects now reads them; empty when it could not.
std::string Layouts()
{
    const std::unique_ptr<FILE, int (*)(FILE*)> query(popen("setxkbmap -query 2>/dev/null", "r"), &pclose);
    char line[256];
    while (query && std::fgets(line, sizeof line, query.get()))
    {
        std::string text(line);
        if (text.rfind("layout:", 0) == 0)
        {
            text.erase(0, text.find_first_not_of(' ', 7));
            return text.substr(0, text.find('\n'));
        }
    }
    return "";
}

// setxkbmap has left at once; the held connection alone keeps the server from resetting to its first layout.
TEST(DisplayConnection, ALayoutSetWhileAConnectionIsHeldLastsUntilItClosesOnAServerThatResets)
{
    const ZVTest::CResettingServer server;
    ASSERT_NE(server.Name(), "") << "Xvfb did not start";
    const ScopedVariable display("DISPLAY", server.Name().c_str());
    xcb_connection_t* held = ZVTest::ConnectThroughReset(nullptr);
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(std::system("setxkbmap -option -layout ru,us"), 0);
    EXPECT_EQ(Layouts(), "ru,us");
    xcb_disconnect(held);
    EXPECT_TRUE(ZVTest::WaitFor([] { return Layouts() == "us"; })) << Layouts();
}

TEST(DisplayConnection, WithoutAServerNoConnectionComesOnceThePatienceRunsOut)
{
    const std::string name = ":" + std::to_string(ZVTest::CResettingServer::FreeNumber());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ZVTest::ConnectThroughReset(name.c_str(), std::chrono::milliseconds(300)), nullptr);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

} // namespace
