#pragma once
// Helpers of the control-base tests: documents written to a private folder,
// UTF-16 string-table documents, and small fake controls made through the
// factory's registry.

#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include "Support/TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include <unistd.h>

namespace ZVTest
{

using namespace ZV;

// A folder of its own below the system's temporary folder, removed afterwards. The process id keeps
// concurrent runs of the same test (several build folders on one machine) apart.
class TempFolder
{
public:
    TempFolder()
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "zv_controlbase_" + std::to_string(::getpid()) + "_" +
                           std::string(test->test_suite_name()) + "_" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        mPath = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~TempFolder() { std::filesystem::remove_all(mPath); }

    // Writes bytes as a file of the folder; returns its path.
    String Write(const std::string& name, std::string_view bytes) const
    {
        const auto path = mPath / name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return String(path.string().c_str());
    }
    // Writes UTF-8 text as a UTF-16 little-endian document with a byte-order mark.
    String WriteUtf16(const std::string& name, const std::string& utf8) const
    {
        const String wide = ConvertFromUtf8(utf8.c_str(), static_cast<int>(utf8.size()));
        std::string bytes = "\xFF\xFE";
        for (int i = 0; i < wide.GetLength(); ++i)
        {
            bytes.push_back(static_cast<char>(wide[i] & 0xFF));
            bytes.push_back(static_cast<char>(wide[i] >> 8));
        }
        return Write(name, bytes);
    }
    String GetPath() const { return String(mPath.string().c_str()); }

private:
    std::filesystem::path mPath;
};

// An application string-table document of (table, key, text) rows, every text in the neutral locale.
inline std::string StringTableDocument(std::span<const std::array<const char*, 3>> rows)
{
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><Zavora_StringTable_Definitions>"
                           "<Application Name=\"Kestrane\">";
    for (const auto& [table, key, text] : rows)
        document += std::string("<StringTable ID=\"") + table + "\"><String ID=\"" + key +
                    "\"><Locale LCID=\"0x0009\">" + text + "</Locale></String></StringTable>";
    return document + "</Application></Zavora_StringTable_Definitions>";
}

// A control that counts how often it takes a descriptor.
class FakeControl : public LControl
{
public:
    using LControl::LControl;

    ZVRESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor) override
    {
        ++mApplyCount;
        return LControl::ApplyDescriptor(descriptor);
    }

    int mApplyCount = 0;
};

class FakeLabel final : public FakeControl
{
public:
    using FakeControl::FakeControl;
};

class FakePanel final : public FakeControl
{
public:
    using FakeControl::FakeControl;
};

// The creation sequence reduced to what the factory needs: construct, apply.
// A control whose parent refused its name is dropped.
template <class T>
RCPtr<LControl>& CreateFake(RCPtr<LControl>& output, const RCPtr<LControl>& parent,
                            const ConstRCPtr<LControlDescriptor>& descriptor)
{
    RCPtr<LControl> control(new T(parent, descriptor->GetName()));
    if (control->GetParent() != parent)
    {
        output = nullptr;
        return output;
    }
    control->ApplyDescriptor(descriptor);
    output = control;
    return output;
}

// The factory with the fixtures' type names registered.
inline RCPtr<LControlFactory> MakeFactory()
{
    RCPtr<LControlFactory> factory = MakeRC<LControlFactory>(String(u"Kestrane"));
    factory->RegisterControlCreateFunction(String(u"Test.Label"), &CreateFake<FakeLabel>);
    factory->RegisterControlCreateFunction(String(u"Test.Panel"), &CreateFake<FakePanel>);
    return factory;
}

inline ZVRESULT Parse(LControlFactory& factory, const std::string& document)
{
    return factory.ParseXml(document.data(), static_cast<std::uint32_t>(document.size()));
}

// A skin document with one skin set around the given sub-controls.
inline std::string SkinDocument(const std::string& skinSetAttributes, const std::string& subControls)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Zavora_Skin_Definitions><Application "
           "Name=\"Kestrane\">"
           "<Skins><Skin Name=\"Skin1\" " +
           skinSetAttributes + ">" + subControls + "</Skin></Skins></Application></Zavora_Skin_Definitions>";
}

} // namespace ZVTest
