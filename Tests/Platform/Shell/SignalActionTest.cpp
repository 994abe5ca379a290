#include "ZVFramework/Platform/Shell/SignalAction.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>

namespace
{

using namespace ZV::Platform;

void CatchNothing(int) {}

void CatchWithInformation(int, siginfo_t*, void*) {}

struct ActionCase
{
    const char* Name;
    void (*Set)(struct sigaction&);
    bool Default;
};

class SignalActions : public testing::TestWithParam<ActionCase>
{
};

// SIGUSR2 is this test's alone; its action is put back after each case.
TEST_P(SignalActions, OnlyTheDefaultActionCountsAsDefault)
{
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    GetParam().Set(action);
    struct sigaction previous = {};
    ASSERT_EQ(sigaction(SIGUSR2, &action, &previous), 0);
    const bool isDefault = HasDefaultSignalAction(SIGUSR2);
    sigaction(SIGUSR2, &previous, nullptr);
    EXPECT_EQ(isDefault, GetParam().Default);
}

INSTANTIATE_TEST_SUITE_P(
    SignalAction, SignalActions,
    testing::Values(ActionCase{"Default", [](struct sigaction& a) { a.sa_handler = SIG_DFL; }, true},
                    ActionCase{"Ignored", [](struct sigaction& a) { a.sa_handler = SIG_IGN; }, false},
                    ActionCase{"Caught", [](struct sigaction& a) { a.sa_handler = &CatchNothing; }, false},
                    ActionCase{"CaughtWithInformation",
                               [](struct sigaction& a)
                               {
                                   a.sa_sigaction = &CatchWithInformation;
                                   a.sa_flags = SA_SIGINFO;
                               },
                               false}),
    [](const testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.Name); });

TEST(SignalAction, ANumberThatNamesNoSignalHasNoDefaultAction)
{
    EXPECT_FALSE(HasDefaultSignalAction(0));
    EXPECT_FALSE(HasDefaultSignalAction(100000));
}

} // namespace
