#include "Tests/Support/TestApplication.h"

#include "ZVFramework/Application/Folders.h"
#include "ZVFramework/Application/LIniFileManager.h"
#include "ZVFramework/ControlBase/ControlFactory.h"

namespace ZV
{

namespace
{

RCPtr<LStringTable> FrameworkStrings(const RCPtr<LControlFactory>& factory)
{
    RCPtr<LStringTable> table;
    if (factory)
        factory->GetFrameworkStringTable(table);
    return table;
}

} // namespace

LTestApplication::LTestApplication() : LTestApplication(nullptr) {}

LTestApplication::LTestApplication(const RCPtr<LControlFactory>& factory, const String& commandLine)
    : LFrameworkApp(factory, FrameworkStrings(factory), commandLine),
      mMessageBoxResult(Platform::MessageBoxResultOk), mSettings(MakeRC<LIniFileManager>())
{
}

void LTestApplication::SetKeyState(std::int32_t virtualKey, bool down, bool toggled)
{
    mKeyStates[virtualKey] = {down, toggled};
}

ZVRESULT LTestApplication::GetDefaultFont(String& face, float& size, std::int32_t& style)
{
    face = u"Arial";
    size = 9.0f;
    style = 0;
    return 0;
}

String LTestApplication::GetFolder(std::int32_t pathId)
{
    return pathId == PathIdResources ? String(u"::") : String();
}

std::int32_t LTestApplication::GetSystemTime(SystemTimeFields& fields)
{
    fields = {2024, 1, 1, 1, 0, 0, 0, 0};
    return 0;
}

std::int32_t LTestApplication::GetKeyState(std::int32_t virtualKey, bool& down, bool& toggled)
{
    const auto found = mKeyStates.find(virtualKey);
    down = found != mKeyStates.end() && found->second.first;
    toggled = found != mKeyStates.end() && found->second.second;
    return 0;
}

std::int32_t LTestApplication::ShowMessageBox(const String& text, const String& caption, std::uint32_t type)
{
    mMessageBoxes.push_back({text, caption, type});
    return mMessageBoxResult;
}

RCPtr<LControl>& LTestApplication::CreateControl(RCPtr<LControl>& output, const String& skinName)
{
    if (const RCPtr<LControlFactory>& factory = GetControlFactory())
        factory->CreateControlByName(output, skinName, nullptr);
    return output;
}

ZVRESULT LTestApplication::SetCursorPos(std::int32_t x, std::int32_t y)
{
    mCursorPos = {x, y};
    return 0;
}

} // namespace ZV
