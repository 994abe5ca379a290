// The hold keeps what a test sets for all clients on an X server that resets when its last client
// leaves, as one started without -noreset does: the test starts such a server of its own and reads the
// keyboard's layouts through clients that connect after setxkbmap has left.

#include "Support/Display/DisplayHold.h"
#include "Platform/ScopedVariable.h"
#include "Support/Display/ResettingServer.h"
#include "Support/DisplayWait.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{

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

TEST(DisplayHold, ALayoutSetThroughAHoldLastsUntilTheHoldClosesOnAServerThatResets)
{
    const ZVTest::CResettingServer server;
    ASSERT_NE(server.Name(), "") << "Xvfb did not start";
    const ScopedVariable display("DISPLAY", server.Name().c_str());
    {
        const ZVTest::CDisplayHold hold;
        ASSERT_TRUE(hold.IsHeld());
        ASSERT_EQ(hold.SetKeyboardLayout("ru,us"), 0);
        // setxkbmap has left; only the hold keeps the server from resetting.
        EXPECT_EQ(Layouts(), "ru,us");
    }
    // Its last client gone, the server resets to its first layout, as it would have without the hold.
    EXPECT_TRUE(ZVTest::WaitFor([] { return Layouts() == "us"; })) << Layouts();
}

} // namespace
