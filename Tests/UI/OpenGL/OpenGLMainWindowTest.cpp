// The editor's main window made with renderer type 0 draws through OpenGL (Mesa's software renderer
// on the test display) and shows what the same window shows with type 1, the picture renderer, but
// for the edges of the text, which each renderer rasterises its own way.

#include "Platform/GtkWindow/GtkWindowTestSupport.h"
#include "Tests/UI/EditorStartUpFixture.h"
#include "ZVFramework/ControlBase/OSWindow.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/Platform/Gtk/GtkDesktop.h"
#include "ZVFramework/Platform/Gtk/GtkNativeWindow.h"
#include "ZVFramework/Platform/Gtk/GtkWindowSystem.h"
#include "ZVFramework/Renderer/OpenGL/GLRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// Xlib's macros (None, Bool, Status) after every C++ header.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace
{

using namespace ZV;
using namespace std::chrono_literals;

struct Picture
{
    int Width = 0;
    int Height = 0;
    std::vector<unsigned long> Pixels;
};

class OpenGLMainWindow : public ZVTest::EditorStartUp
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(ZVTest::OpenDisplayWithWindowManager()) << "these tests need a display";
        RegisterOpenGLRenderer();
    }

    // The editor's main window made with the renderer type, shown and painted: its client area.
    Picture Show(std::int32_t rendererType)
    {
        Picture picture;
        Application = MakeRC<LApplication>(Factory, nullptr, u"editor");
        EXPECT_EQ(Application->RunApplicationStartup(), S_OK);
        EXPECT_EQ(Application->CreateMainWindow(rendererType), S_OK);
        if (Application->GetRootWindows().GetCount() != 1)
            return picture;
        const RCPtr<LRootWindow> root = *Application->GetRootWindows().GetAtConst(0);
        EXPECT_EQ(root->SetRootControl(Application->GetMainControlName()), S_OK);
        auto* window = dynamic_cast<OSWindow*>(root->GetWindowServices());
        if (!window)
            return picture;
        EXPECT_EQ(window->GetRenderer()->GetRendererType(), rendererType);
        auto& native = static_cast<Platform::CGtkNativeWindow&>(window->GetNative());
        window->ShowWindow(true);
        EXPECT_TRUE(ZVTest::PumpUntil([&] { return native.IsVisible(); }));
        ZVTest::Pump(300ms);
        root->RedrawAll();
        ZVTest::Pump(300ms);

        GdkWindow* gdkWindow = native.GetGdkWindow();
        const RectT<std::int32_t> client = native.GetClientRect();
        XImage* image = XGetImage(GDK_WINDOW_XDISPLAY(gdkWindow), GDK_WINDOW_XID(gdkWindow), 0, 0,
                                  static_cast<unsigned>(client.width), static_cast<unsigned>(client.height),
                                  AllPlanes, ZPixmap);
        if (image)
        {
            picture.Width = client.width;
            picture.Height = client.height;
            for (int y = 0; y < client.height; ++y)
                for (int x = 0; x < client.width; ++x)
                    picture.Pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
            XDestroyImage(image);
        }
        window->DestroyWindow();
        delete window;
        ZVTest::Pump(100ms);
        Application->RunApplicationShutdown();
        Application = nullptr;
        return picture;
    }

    // The desktop of the display (the main window's icon), the rest of the headless shell.
    Platform::CGtkDesktop mDesktop;
    Platform::CShellServicesScope mServices{
        {&Shell.Loop, &Shell.MessageBoxes, &mDesktop, &Shell.Clock, &Shell.Clipboard}};
    Platform::CGtkWindowSystem mSystem;
    Platform::CWindowSystemScope mScope{mSystem};
};

int Channel(unsigned long pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

TEST_F(OpenGLMainWindow, TypeZeroDrawsThroughOpenGLWhatTypeOneShows)
{
    const Picture gl = Show(0);
    const Picture picture = Show(1);
    ASSERT_GT(gl.Width, 100);
    ASSERT_EQ(gl.Width, picture.Width);
    ASSERT_EQ(gl.Height, picture.Height);
    std::size_t differing = 0;
    std::size_t black = 0;
    for (std::size_t i = 0; i < gl.Pixels.size(); ++i)
    {
        int largest = 0;
        for (int shift : {0, 8, 16})
            largest =
                std::max(largest, std::abs(Channel(gl.Pixels[i], shift) - Channel(picture.Pixels[i], shift)));
        differing += largest > 40 ? 1 : 0;
        black += gl.Pixels[i] == 0 ? 1 : 0;
    }
    // An empty GL window would be black (or GTK's grey) all over.
    EXPECT_LT(black, gl.Pixels.size() / 2);
    // Text covers a small part of the window; everything else matches.
    EXPECT_LT(differing, gl.Pixels.size() / 25)
        << differing << " of " << gl.Pixels.size() << " pixels differ";
}

} // namespace
