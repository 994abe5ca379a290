// The desktop's settings read without GTK's settings object: GTK's settings files in GTK's order, and
// the same answers as GTK's settings on this display.

#include "ZVFramework/Platform/Gtk/GtkDesktopSettings.h"
#include "Platform/Gtk/GtkTestLoop.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace ZV::Platform;

class GtkSettingsFilesTest : public testing::Test
{
protected:
    ~GtkSettingsFilesTest() override { std::filesystem::remove_all(mFolder); }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = mFolder / name;
        std::ofstream(path) << text;
        return path.string();
    }

    std::filesystem::path mFolder = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zv-settings-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
};

TEST_F(GtkSettingsFilesTest, TheFirstFileThatHasTheKeyGivesItsValue)
{
    const std::vector<std::string> files{
        (mFolder / "missing.ini").string(),
        Write("broken.ini", "gtk-font-name=Broken 9\n[Settings\n"),
        Write("other.ini", "[Settings]\ngtk-double-click-time=250\n[Other]\ngtk-font-name=Elsewhere 8\n"),
        Write("font.ini", "[Settings]\ngtk-font-name = Cantarell Bold 11\n"),
        Write("later.ini", "[Settings]\ngtk-font-name=Later 12\ngtk-double-click-time=900\n"),
    };
    EXPECT_EQ(ReadSettingsFiles(files, "gtk-font-name"), "Cantarell Bold 11");
    EXPECT_EQ(ReadSettingsFiles(files, "gtk-double-click-time"), "250");
    EXPECT_EQ(ReadSettingsFiles(files, "gtk-double-click-distance"), std::nullopt);
}

TEST(GtkSettingsFiles, TheUsersFileComesFirstThenTheSystemsFromTheLast)
{
    const std::vector<std::string> files = GtkSettingsFiles();
    ASSERT_GE(files.size(), 3u);
    EXPECT_EQ(files.front(), std::string(g_get_user_config_dir()) + "/gtk-3.0/settings.ini");
    const gchar* const* system = g_get_system_config_dirs();
    ASSERT_TRUE(system[0]);
    EXPECT_EQ(files[g_strv_length(const_cast<gchar**>(system))],
              std::string(system[0]) + "/gtk-3.0/settings.ini");
    EXPECT_EQ(files.back(), "/usr/share/gtk-3.0/settings.ini");
}

TEST(GtkDesktopSettings, AnswerAsGtksSettingsDo)
{
    ZVTest::GtkTestLoop();
    ASSERT_TRUE(gdk_display_get_default()) << "this test needs a display";
    gchar* font = nullptr;
    gint time = 0;
    gint distance = 0;
    g_object_get(gtk_settings_get_default(), "gtk-font-name", &font, "gtk-double-click-time", &time,
                 "gtk-double-click-distance", &distance, nullptr);
    // GTK's defaults stand where the desktop names none.
    EXPECT_EQ(ReadDesktopText("gtk-font-name").value_or(kDefaultFontName), font);
    EXPECT_EQ(ReadDesktopNumber("gtk-double-click-time").value_or(kDefaultDoubleClickTime), time);
    EXPECT_EQ(ReadDesktopNumber("gtk-double-click-distance").value_or(kDefaultDoubleClickDistance), distance);
    g_free(font);
}

} // namespace
