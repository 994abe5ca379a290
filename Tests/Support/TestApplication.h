#pragma once
// The application stand-in for tests: an LFrameworkApp with neutral answers,
// a clock the test sets, a record of message boxes and settable pointer and key
// state. Making one installs it as GetApplication(); releasing the last
// reference uninstalls it. Its string tables are the factory's ("Framework" and
// "|" + application name), so a test that needs texts loads them into a factory
// first. User-interface (test) thread, except GetMilliseconds, which any thread
// may read while the test sets the clock.

#include "ZVFramework/Application/ElapsedTime.h"
#include "ZVFramework/Application/FrameworkApp.h"
#include "ZVFramework/Renderer/Renderer.h"

#include <array>
#include <atomic>
#include <map>
#include <utility>
#include <vector>

namespace ZV
{

class LTestApplication final : public LFrameworkApp
{
public:
    struct MessageBoxRecord
    {
        String Text;
        String Caption;
        std::uint32_t Type = 0;
    };

    // Without a factory: no string tables, no controls.
    LTestApplication();
    explicit LTestApplication(const RCPtr<LControlFactory>& factory, const String& commandLine = String());

    // The millisecond clock that GetMilliseconds and GetElapsedTime read; starts at 0.
    void SetMilliseconds(std::uint32_t now) { mMilliseconds.store(now); }
    void AdvanceMilliseconds(std::uint32_t step) { mMilliseconds.fetch_add(step); }

    const std::vector<MessageBoxRecord>& GetMessageBoxes() const { return mMessageBoxes; }
    // The button every later box answers; MessageBoxResultOk at first.
    void SetMessageBoxResult(std::int32_t result) { mMessageBoxResult = result; }
    void SetKeyState(std::int32_t virtualKey, bool down, bool toggled = false);
    void SetMouseButtonState(std::int32_t buttons) { mMouseButtons = buttons; }
    void SetWorkArea(const RectT<std::int32_t>& area) { mWorkArea = area; }
    // Lets tests tell the cursors apart by name.
    void SetNamedCursor(const String& name, CursorHandle cursor) { mCursors.emplace_back(name, cursor); }
    // The renderer GetRenderer answers (fonts and text layout measure through it) instead of the
    // first root window's; none at first.
    void SetRenderer(const RCPtr<LRenderer>& renderer) { mRenderer = renderer; }

    String GetCompanyName() override { return u"Havrel"; }
    String GetProductName() override { return u"Veltra Editor"; }
    String GetProductVersion() override { return u"1.0.0.0"; }
    String GetSettingsVersion() override { return u"1_0_0"; }
    String GetApplicationName() override { return GetProductName(); }
    String GetMainControlName() override { return u"mainControl"; }
    // The handle SetNamedCursor gave the name; null for any other name.
    CursorHandle GetCursor(const String& name) override
    {
        for (const auto& [known, cursor] : mCursors)
            if (known == name)
                return cursor;
        return nullptr;
    }
    std::int32_t GetLanguageId() override { return 0x0409; }
    // "Arial", 9 points, plain.
    ZVRESULT GetDefaultFont(String& face, float& size, std::int32_t& style) override;
    RectT<std::int32_t> GetWorkArea() override { return mWorkArea; }
    const RCPtr<LRenderer>& GetRenderer() override
    {
        return mRenderer ? mRenderer : LFrameworkApp::GetRenderer();
    }
    // "::" for the resources; the empty text for every other folder.
    String GetFolder(std::int32_t pathId) override;
    double GetElapsedTime() override { return mElapsed.Update(GetMilliseconds()); }
    std::uint32_t GetMilliseconds() override { return mMilliseconds.load(); }
    // 2024-01-01 (a Monday) 00:00:00.000.
    std::int32_t GetSystemTime(SystemTimeFields& fields) override;
    std::int32_t GetKeyState(std::int32_t virtualKey, bool& down, bool& toggled) override;
    std::int32_t ShowMessageBox(const String& text, const String& caption, std::uint32_t type) override;
    const RCPtr<LIniFileManager>& GetIniFileManager() override { return mSettings; }
    // The handle SetIniFile gave that file (0 the application's, 1 the user's); 0 (none) at first.
    std::int32_t GetIniFile(std::int32_t user) override { return user == 0 || user == 1 ? mIniFiles[user] : 0; }
    // A settings file the test opened through GetIniFileManager (which needs the settings library in
    // the test program's folder).
    void SetIniFile(std::int32_t user, std::int32_t handle) { mIniFiles.at(static_cast<std::size_t>(user)) = handle; }
    // The factory's control of that name, when there is a factory.
    RCPtr<LControl>& CreateControl(RCPtr<LControl>& output, const String& skinName) override;
    std::int32_t RunModal(const RCPtr<LControl>&, bool) override { return E_FAIL; }
    std::int32_t OpenWindow(const RCPtr<LControl>&, bool, bool, bool) override { return E_FAIL; }
    std::int32_t ShowCursor(bool show) override { return mCursorCount += show ? 1 : -1; }
    ZVRESULT SetCursorPos(std::int32_t x, std::int32_t y) override;
    PointT<std::int32_t> GetCursorPos() override { return mCursorPos; }
    std::int32_t GetMouseButtonState() override { return mMouseButtons; }
    std::int32_t GetRendererType() override { return 1; }
    std::int32_t OnPowerBroadcast(OSWindow*, std::uint32_t) override { return 1; }
    ZVRESULT CreateMainWindow(std::int32_t) override { return E_FAIL; }
    ZVRESULT RunApplicationStartup() override { return 0; }
    // There are no platform messages: the loop ends at once.
    void RunMessageLoop() override {}

private:
    ~LTestApplication() override = default;

    std::atomic<std::uint32_t> mMilliseconds{0};
    CElapsedTime mElapsed{0};
    std::vector<MessageBoxRecord> mMessageBoxes;
    std::int32_t mMessageBoxResult;
    std::map<std::int32_t, std::pair<bool, bool>> mKeyStates;
    std::int32_t mMouseButtons = 0;
    RectT<std::int32_t> mWorkArea{0, 0, 1920, 1080};
    PointT<std::int32_t> mCursorPos;
    std::int32_t mCursorCount = 0;
    RCPtr<LIniFileManager> mSettings;
    std::array<std::int32_t, 2> mIniFiles{};
    RCPtr<LRenderer> mRenderer;
    std::vector<std::pair<String, CursorHandle>> mCursors;
};

} // namespace ZV
