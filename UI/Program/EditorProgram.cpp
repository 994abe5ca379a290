#include "UI/Program/EditorProgram.h"

#include "ZVFramework/Application/Folders.h"
#include "ZVFramework/Platform/X11/XlibSplashWindow.h"
#include "ZVFramework/Renderer/OpenGL/GLRenderer.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

namespace ZV
{

namespace
{

// The application profile (the main window's placement) beside the user's settings.
std::string ProfilePath()
{
    const String userFolder = GetFolder(Platform::ResourceModule::Executable(), PathIdLocalAppData);
    return ConvertToUtf8((userFolder + String(u"/Profile.ini")).GetString()).GetString();
}

} // namespace

CEditorProgram::CEditorProgram() : CEditorProgram(SServices{}) {}

CEditorProgram::CEditorProgram(SServices replaced)
    : mServices(Services(*this, replaced)), mProfile(ProfilePath())
{
    mApplication.SetSplashWindowFactory(&Platform::MakeXlibSplashWindow);
    // Renderer type 0; the editor itself asks for type 1.
    RegisterOpenGLRenderer();
}

Platform::ShellServices CEditorProgram::Services(CEditorProgram& program, const SServices& replaced)
{
    return {&program.mLoop,
            replaced.MessageBoxes ? replaced.MessageBoxes : &program.mMessageBoxes,
            &program.mDesktop,
            &program.mClock,
            &program.mClipboard,
            replaced.FileChooser ? replaced.FileChooser : &program.mFileChooser};
}

int CEditorProgram::Run(const String& commandLine)
{
    return FrameworkWinMain(commandLine, -1);
}

} // namespace ZV
