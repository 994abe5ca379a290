#pragma once
// The GTK loop of the display tests, opened once for the whole test program, as in the program.

#include "ZVFramework/Platform/Gtk/GtkMessageLoop.h"

#include <gtest/gtest.h>

namespace ZVTest
{

inline ZV::Platform::CGtkMessageLoop& GtkTestLoop()
{
    static ZV::Platform::CGtkMessageLoop loop;
    static const bool opened = loop.Initialize();
    EXPECT_TRUE(opened) << "these tests need a display";
    return loop;
}

} // namespace ZVTest
