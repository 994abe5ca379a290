#include "ZVFramework/ControlBase/AutoCursor.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/RootWindow.h"

namespace ZV
{

CAutoCursor::CAutoCursor(const String& text)
{
    IApplicationServices* application = GetApplicationServices();
    if (!application || application->GetRootWindows().GetCount() == 0)
        return;
    mWindow = application->GetActiveRootWindow();
    if (!mWindow)
        mWindow = *application->GetRootWindows().GetAtConst(0);
    if (!mWindow)
        return;
    mPreviousCursor = mWindow->SetCursor(application->GetCursor(UI_CURSOR_WAIT));
    application->SetStatusText(text, true);
    application->ProcessIdle(true);
}

CAutoCursor::~CAutoCursor()
{
    if (!mWindow)
        return;
    mWindow->SetCursor(mPreviousCursor);
    if (IApplicationServices* application = GetApplicationServices())
        application->ResetStatusText(false);
    mWindow = nullptr;
}

} // namespace ZV
