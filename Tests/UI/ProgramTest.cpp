// The program itself, started as a user would.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace
{

TEST(Program, WithoutADisplayItSaysSoOnOneLineAndEndsWithOne)
{
    const std::string command = std::string("env -u DISPLAY XDG_RUNTIME_DIR=/tmp '") + ZV_PROGRAM + "' 2>&1";
    FILE* program = popen(command.c_str(), "r");
    ASSERT_NE(program, nullptr);
    std::string output;
    std::array<char, 256> buffer;
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), program))
        output.append(buffer.data(), n);
    const int status = pclose(program);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(output, "Veltra Editor: cannot open a display: DISPLAY is not set\n");
}

} // namespace
