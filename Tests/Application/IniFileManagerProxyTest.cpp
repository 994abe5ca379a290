#include "ZVFramework/Application/LIniFileManager.h"
#include "ZVFramework/Application/SettingsFiles.h"

#include "Support/TestHelpers.h"
#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Platform/KnownFolders.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

namespace fs = std::filesystem;
using ZV::String;

using ZVTest::MakeTemporaryFolder;
using ZVTest::ReadFile;

String Wide(const std::string& text)
{
    return String(text.c_str());
}

// A settings manager and a folder for its files.
class SettingsProxy : public testing::Test
{
protected:
    ~SettingsProxy() override
    {
        if (mHandle)
            mManager->CloseIniFile(mHandle, 0);
        mManager->Unload();
        fs::remove_all(mFolder);
    }

    void LoadAndOpen(const String& folder = String())
    {
        ASSERT_EQ(mManager->Load(folder), S_OK);
        ASSERT_EQ(mManager->OpenIniFile(Wide(mPath), String(u"1_0_0"), String(u"Veltra Editor"), mHandle),
                  S_OK);
        ASSERT_GT(mHandle, 0);
    }

    String ReadText(const char16_t* key, const char16_t* fallback = u"")
    {
        String text(u"<preset>");
        const auto result = mManager->GetIniValueStr(mHandle, String(key), String(fallback), text);
        return result == S_OK ? text : String(u"<failed>");
    }

    ZV::RCPtr<ZV::LIniFileManager> mManager = ZV::MakeRC<ZV::LIniFileManager>();
    std::string mFolder = MakeTemporaryFolder("zv-proxy");
    std::string mPath = mFolder + "/UserSettings.ini";
    std::int32_t mHandle = 0;
};

TEST_F(SettingsProxy, WithoutTheLibraryEveryOperationFailsWithItsOutputsPreset)
{
    EXPECT_EQ(mManager->Load(Wide(mFolder)), E_FAIL);
    std::int32_t handle = 7;
    EXPECT_EQ(mManager->OpenIniFile(Wide(mPath), String(u"1_0_0"), String(u"Veltra Editor"), handle), E_FAIL);
    EXPECT_EQ(handle, 0);
    std::int32_t value = 9;
    EXPECT_EQ(mManager->GetIniValueInt(1, String(u"CurrentSkinIndex"), 0, value), E_FAIL);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(mManager->SetIniValueInt(1, String(u"CurrentSkinIndex"), 2), E_FAIL);
    String text(u"old");
    EXPECT_EQ(mManager->GetIniValueStr(1, String(u"Key"), String(u"fallback"), text), E_FAIL);
    EXPECT_TRUE(text == String(u"fallback"));
    EXPECT_EQ(mManager->GetKeyNameAt(1, String(), 0, text), E_FAIL);
    EXPECT_TRUE(text.IsEmpty());
    std::int32_t count = 9;
    EXPECT_EQ(mManager->GetArrayCount(1, String(u"List"), count), E_FAIL);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(mManager->DoesNodeExist(1, String()));
    EXPECT_EQ(mManager->WriteIniFile(1), E_FAIL);
    EXPECT_EQ(mManager->Unload(), S_FALSE);
    EXPECT_FALSE(fs::exists(mPath));
}

TEST_F(SettingsProxy, AnEmptyFolderLoadsTheLibraryBesideTheProgram)
{
    LoadAndOpen();
    EXPECT_NE(ReadFile(mPath).find("Application=Veltra Editor"), std::string::npos);
}

TEST_F(SettingsProxy, AFolderLoadsTheSameLibraryWithOrWithoutItsSeparator)
{
    const auto folder = ZV::Platform::GetExecutableFolder();
    for (const auto& spelling : {folder, folder + "/", folder + "\\"})
    {
        EXPECT_EQ(mManager->Load(Wide(spelling)), S_OK) << spelling;
        EXPECT_EQ(mManager->Unload(), S_OK);
    }
}

TEST_F(SettingsProxy, LoadingTwiceAnswersOneAndUnloadingTwiceZeroThenOne)
{
    ASSERT_EQ(mManager->Load(String()), S_OK);
    EXPECT_EQ(mManager->Load(String()), S_FALSE);
    EXPECT_EQ(mManager->Unload(), S_OK);
    EXPECT_EQ(mManager->Unload(), S_FALSE);
    std::int32_t value = 5;
    EXPECT_EQ(mManager->GetIniValueInt(1, String(u"Key"), 3, value), E_FAIL);
    EXPECT_EQ(value, 3);
}

TEST_F(SettingsProxy, IntegersRoundTrip)
{
    LoadAndOpen();
    ASSERT_EQ(mManager->SetIniValueInt(mHandle, String(u"CurrentSkinIndex"), -12345), S_OK);
    std::int32_t value = 0;
    EXPECT_EQ(mManager->GetIniValueInt(mHandle, String(u"CurrentSkinIndex"), 0, value), S_OK);
    EXPECT_EQ(value, -12345);
    EXPECT_EQ(mManager->GetIniValueInt(mHandle, String(u"Missing"), 4, value), S_OK);
    EXPECT_EQ(value, 4);
}

TEST_F(SettingsProxy, TextsOfAnyLengthRoundTripAsUtf16)
{
    LoadAndOpen();
    String longText;
    for (int i = 0; i < 1000; ++i)
        longText += String(u"\u00e9\U0001D11Ex"); // 2 + 4 + 1 bytes in UTF-8
    for (const auto& text : {String(u"/home/user/Programs"), String(), longText})
    {
        ASSERT_EQ(mManager->SetIniValueStr(mHandle, String(u"PresetLastFolderPath"), text), S_OK);
        EXPECT_TRUE(ReadText(u"PresetLastFolderPath") == text);
    }
    EXPECT_EQ(ReadText(u"PresetLastFolderPath").GetLength(), 4000);
}

TEST_F(SettingsProxy, AFailureOtherThanTooSmallKeepsTheDefaultText)
{
    LoadAndOpen();
    String text;
    EXPECT_EQ(mManager->GetIniValueStr(mHandle, String(u"bad=key"), String(u"fallback"), text), -3);
    EXPECT_TRUE(text == String(u"fallback"));
}

TEST_F(SettingsProxy, ArraysAndKeyNamesRoundTrip)
{
    LoadAndOpen();
    const String list(u"Window/Recent");
    ASSERT_EQ(mManager->SetArrayCount(mHandle, list, 1), S_OK);
    ASSERT_EQ(mManager->SetArrayItemAt(mHandle, list, 0, String(u"first;item")), S_OK);
    ASSERT_EQ(mManager->SetArrayItemAt(mHandle, list, 1, String(std::u16string(2000, u'z').c_str())), S_OK);
    ASSERT_EQ(mManager->RemoveArrayItemAt(mHandle, list, 0), S_OK);
    std::int32_t count = 0;
    ASSERT_EQ(mManager->GetArrayCount(mHandle, list, count), S_OK);
    EXPECT_EQ(count, 1);
    String item;
    ASSERT_EQ(mManager->GetArrayItemAt(mHandle, list, 0, item), S_OK);
    EXPECT_EQ(item.GetLength(), 2000);

    ASSERT_EQ(mManager->SetIniValueInt(mHandle, String(u"Window/Left"), 3), S_OK);
    EXPECT_TRUE(mManager->DoesNodeExist(mHandle, String(u"Window")));
    EXPECT_FALSE(mManager->DoesNodeExist(mHandle, String(u"Door")));
    ASSERT_EQ(mManager->GetKeyCount(mHandle, String(u"Window"), count), S_OK);
    EXPECT_EQ(count, 2);
    String name;
    ASSERT_EQ(mManager->GetKeyNameAt(mHandle, String(u"Window"), 1, name), S_OK);
    EXPECT_TRUE(name == String(u"Left"));
}

TEST_F(SettingsProxy, ALibraryMissingExportsFailsOnlyTheirOperations)
{
    EXPECT_EQ(mManager->Load(Wide(ZV_INI_MISSING_EXPORT_DIR)), E_FAIL);
    ASSERT_EQ(mManager->OpenIniFile(Wide(mPath), String(u"1_0_0"), String(u"Veltra Editor"), mHandle), S_OK);
    ASSERT_EQ(mManager->SetIniValueInt(mHandle, String(u"Key"), 1), S_OK);
    EXPECT_FALSE(mManager->DoesNodeExist(mHandle, String(u"Key")));
    EXPECT_EQ(mManager->RemoveArrayItemAt(mHandle, String(u"Key"), 0), E_FAIL);
    EXPECT_EQ(mManager->Load(String()), S_FALSE);
}

// A library that answers "too small" again after the proxy gave it the size it
// asked for, or without telling a size, fails the read: the caller keeps its
// default (or empty) text rather than a cut-off or unterminated one.
TEST_F(SettingsProxy, ASecondTooSmallOrNoSizeFailsTheReadAndKeepsThePresetText)
{
    EXPECT_EQ(mManager->Load(Wide(ZV_FAKE_INI_DIR)), E_FAIL);
    for (const char16_t* key : {u"Grows", u"NoSize", u"Refused"})
    {
        String text(u"old");
        EXPECT_LT(mManager->GetIniValueStr(1, String(key), String(u"fallback"), text), 0);
        EXPECT_TRUE(text == String(u"fallback"));
        text = String(u"old");
        EXPECT_LT(mManager->GetKeyNameAt(1, String(key), 0, text), 0);
        EXPECT_TRUE(text.IsEmpty());
        text = String(u"old");
        EXPECT_LT(mManager->GetArrayItemAt(1, String(key), 0, text), 0);
        EXPECT_TRUE(text.IsEmpty());
    }
    std::int32_t value = 5;
    EXPECT_EQ(mManager->GetIniValueInt(1, String(u"Grows"), 3, value), E_FAIL);
    EXPECT_EQ(value, 3);
}

} // namespace

namespace
{

class SettingsFiles : public SettingsProxy
{
protected:
    void Open(const std::string& folder)
    {
        ZV::OpenSettingsFileOnce(*mManager, Wide(folder), String(u"UserSettings.ini"), String(u"1_0_0"),
                                 String(u"Veltra Editor"), mHandle);
    }
};

TEST_F(SettingsFiles, AreOpenedOnceInTheirFolder)
{
    ASSERT_EQ(mManager->Load(String()), S_OK);
    Open(mFolder);
    ASSERT_GT(mHandle, 0);
    EXPECT_TRUE(fs::exists(mPath));
    const auto first = mHandle;
    Open(mFolder + "/elsewhere");
    EXPECT_EQ(mHandle, first);
}

TEST_F(SettingsFiles, WithoutAFolderNothingIsOpened)
{
    ASSERT_EQ(mManager->Load(String()), S_OK);
    Open("");
    EXPECT_EQ(mHandle, 0);
    EXPECT_FALSE(fs::exists("/UserSettings.ini"));
}

TEST_F(SettingsFiles, AFailedOpenLeavesTheHandleZeroForTheNextTry)
{
    ASSERT_EQ(mManager->Load(String()), S_OK);
    Open(mFolder + "/missing");
    EXPECT_EQ(mHandle, 0);
    Open(mFolder);
    EXPECT_GT(mHandle, 0);
}

} // namespace
