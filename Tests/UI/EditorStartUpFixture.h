#pragma once
// The editor's application in a test: settings in a scratch folder, the headless shell, and (for
// start-up) the simulated MIDI ports and a factory loaded from the embedded resources.

#include "Engine/KestraneCommon/Application.h"
#include "Platform/ScopedVariable.h"
#include "Tests/Support/HeadlessShell.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/Platform/Midi/MidiLayer.h"
#include "ZVFramework/Platform/Midi/MidiPlatform.h"
#include "ZVFramework/Platform/Midi/VirtualMidiBackend.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace ZVTest
{

using namespace ZV;
namespace fs = std::filesystem;

class EditorApplication : public testing::Test
{
protected:
    EditorApplication()
        : mFolder(fs::temp_directory_path() / ("zv_editor_application_" + std::to_string(getpid()))),
          mConfig("XDG_CONFIG_HOME", (mFolder / "config").c_str()),
          mData("XDG_DATA_HOME", (mFolder / "data").c_str())
    {
    }
    ~EditorApplication() override
    {
        Application = nullptr;
        fs::remove_all(mFolder);
    }

    fs::path mFolder;
    ScopedVariable mConfig;
    ScopedVariable mData;
    Testing::CHeadlessShell Shell;
    RCPtr<LApplication> Application = MakeRC<LApplication>(nullptr, nullptr, u"editor");
};

class EditorStartUp : public EditorApplication
{
protected:
    EditorStartUp()
    {
        Application = nullptr;
        EXPECT_EQ(Factory->LoadApplicationResources(String(u"::"), 0x0409), S_OK);
    }
    ~EditorStartUp() override
    {
        if (Application)
            Application->RunApplicationShutdown();
    }

    std::string Bound(const char16_t* keyText) const
    {
        const HotKeyBindings& bindings = Application->GetGlobalHotKeyManager()->GetBindings();
        return bindings.FindNotification(KeyCode(String(keyText))).ToNarrow().GetString();
    }

    Platform::CVirtualMidiBackend Backend;
    Platform::CMidiLayer Layer{Backend};
    Platform::CMidiLayerScope Midi{Layer};
    RCPtr<LControlFactory> Factory = MakeRC<LControlFactory>(String(u"Kestrane"));
};

} // namespace ZVTest
