#pragma once
// The editor program's set-up around the framework's start-up: SIGXFSZ ignored, the GTK shell services
// and window system, the application profile beside the user's settings, the MIDI back end that
// "VELTRA_MIDI" chooses, and the application object of the editor. Everything it installs stays
// installed for its lifetime. One per process; user-interface thread.

#include "Engine/KestraneCommon/Application.h"
#include "UI/Program/ProgramMidi.h"
#include "ZVFramework/Application/FrameworkShell.h"
#include "ZVFramework/Platform/Gtk/GtkClipboard.h"
#include "ZVFramework/Platform/Gtk/GtkDesktop.h"
#include "ZVFramework/Platform/Gtk/GtkFileChooser.h"
#include "ZVFramework/Platform/Gtk/GtkMessageBoxService.h"
#include "ZVFramework/Platform/Gtk/GtkMessageLoop.h"
#include "ZVFramework/Platform/Gtk/GtkWindowSystem.h"
#include "ZVFramework/Platform/Shell/IgnoredSignal.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"
#include "ZVFramework/Platform/Window/ProfileStore.h"

namespace ZV
{

class CEditorProgram final
{
public:
    // Services that replace the GTK ones (null: GTK's), for tests that drive the whole program.
    struct SServices
    {
        Platform::IMessageBoxService* MessageBoxes = nullptr;
        Platform::IFileChooser* FileChooser = nullptr;
    };

    CEditorProgram();
    explicit CEditorProgram(SServices replaced);
    CEditorProgram(const CEditorProgram&) = delete;
    CEditorProgram& operator=(const CEditorProgram&) = delete;

    // Runs the program with its whole command line (the program path first); its exit code.
    int Run(const String& commandLine);

    Platform::CGtkMessageLoop& GetLoop() { return mLoop; }
    CProgramMidi& GetMidi() { return mMidi; }

private:
    static Platform::ShellServices Services(CEditorProgram& program, const SServices& replaced);

    // First made and last gone: a save or a settings write past the process's file size limit fails as on
    // a full disk (the save says so, the settings stay as they were), rather than ending the program with
    // the user's edits.
    Platform::CIgnoredSignal mFileSizeLimitSignal{SIGXFSZ};
    Platform::CGtkMessageLoop mLoop;
    Platform::CGtkMessageBoxService mMessageBoxes;
    Platform::CGtkDesktop mDesktop;
    Platform::CSystemClock mClock;
    Platform::CGtkClipboard mClipboard;
    Platform::CGtkFileChooser mFileChooser;
    Platform::CShellServicesScope mServices;
    Platform::CGtkWindowSystem mWindows;
    Platform::CWindowSystemScope mWindowSystem{mWindows};
    Platform::CProfileStore mProfile;
    Platform::CProfileStoreScope mProfileScope{mProfile};
    CProgramMidi mMidi;
    MFCFrameworkApp<LApplication> mApplication;
};

} // namespace ZV
