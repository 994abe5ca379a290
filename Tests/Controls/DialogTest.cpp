#include "ZVFramework/Controls/Dialog.h"
#include "ControlBase/WindowApplication.h"
#include "ControlBase/WindowTestSupport.h"
#include "Controls/ControlsTestSupport.h"
#include "ZVFramework/Notification/Notification.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

class RecordingDialog final : public LDialog
{
public:
    using LDialog::LDialog;
    void OnClosed() override { Events().push_back("on closed"); }
};

// A button that never gets the focus, as when the focused control keeps it.
class StubbornButton final : public LControl
{
public:
    using LControl::LControl;
    std::int32_t SetFocus(bool) override { return E_FAIL; }
};

// Writes the dialog's closing and closed notifications into the events; may refuse the close.
class CloseListener final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>& notification) override
    {
        const std::string name = Narrow(GetNotificationName(notification->GetID()));
        if (auto* args = dynamic_cast<LCancelArgs*>(notification->GetPayload().Get()))
        {
            Events().push_back(name + (args->Cancel ? " cancelled" : ""));
            args->Cancel = Refuse;
        }
        else
            Events().push_back(name);
        return 0;
    }
    bool Refuse = false;
};

class Dialog : public ControlsTree
{
protected:
    Dialog()
    {
        mFactory->RegisterControlCreateFunction(String(u"Test.Dialog"), &CreateControlInstance<RecordingDialog>);
        mFactory->RegisterControlCreateFunction(String(u"Test.Stubborn"), &CreateControlInstance<StubbornButton>);
        std::string buttons;
        for (const char* name :
             {"buttonOK", "buttonCancel", "buttonAbort", "buttonRetry", "buttonIgnore", "buttonYes", "buttonNo", "buttonok"})
            buttons += Sub(name, At(0, 0, 10, 10));
        buttons += Control("Test.Stubborn", "buttonClose", At(0, 0, 10, 10));
        EXPECT_EQ(mFactory->LoadSkins(mFolder.Write(
                      "Skins.xml", TreeSkin(Control("Test.Dialog", "dialog", At(0, 0, 200, 100), buttons)))),
                  S_OK);
        EXPECT_EQ(mWindow->SetRootControl(u"dialog"), S_OK);
        mDialog = RCPtr<LDialog>(dynamic_cast<LDialog*>(mWindow->GetRootControl().Get()));
        mListener->RegisterHandler(mDialog, u"NID_DIALOG_CLOSING", 0);
        mListener->RegisterHandler(mDialog, u"NID_DIALOG_CLOSED", 0);
        Events().clear();
    }
    ~Dialog() override
    {
        mListener->UnregisterAll();
        mWindow->SetRootControl(String());
    }

    // Clicks the dialog's child of that name; then lets the window's idle pass run.
    void Click(const char16_t* name)
    {
        mDialog->FindChild(name)->OnLeftClick(LMouseButtonParam::Create(1, {5, 5}, 0, 0, 0, 0));
        mWindow->ProcessQueuedNotifications(true);
    }
    std::vector<std::string> Ends() const
    {
        std::vector<std::string> ends;
        for (const std::string& call : mServices.Calls)
            if (call.rfind("end ", 0) == 0)
                ends.push_back(call);
        return ends;
    }

    FakeWindowServices mServices;
    RCPtr<LRootWindow> mWindow = LRootWindow::Create(nullptr, &mServices);
    RCPtr<LDialog> mDialog;
    RCPtr<CloseListener> mListener = MakeRC<CloseListener>();
};

struct ButtonCase
{
    const char16_t* Name;
    std::int32_t Result;
};

class DialogButtons : public Dialog, public testing::WithParamInterface<ButtonCase>
{
};

TEST_P(DialogButtons, AStandardButtonEndsTheModalLoopWithItsResult)
{
    Click(GetParam().Name);
    EXPECT_EQ(mDialog->GetResult(), GetParam().Result);
    EXPECT_EQ(Ends(), std::vector<std::string>{"end " + std::to_string(GetParam().Result)});
}

INSTANTIATE_TEST_SUITE_P(Table, DialogButtons,
                         testing::Values(ButtonCase{u"buttonOK", 1}, ButtonCase{u"buttonCancel", 2},
                                         ButtonCase{u"buttonAbort", 3}, ButtonCase{u"buttonRetry", 4},
                                         ButtonCase{u"buttonIgnore", 5}, ButtonCase{u"buttonYes", 6},
                                         ButtonCase{u"buttonNo", 7}));

TEST_F(Dialog, ClosingIsAnnouncedThenTheLoopEndsThenClosedAndTheHookFollow)
{
    Click(u"buttonYes");
    EXPECT_EQ(Events(), (std::vector<std::string>{"NID_DIALOG_CLOSING", "NID_DIALOG_CLOSED", "on closed"}));
}

TEST_F(Dialog, AListenerThatCancelsKeepsTheDialogOpenEveryTime)
{
    mListener->Refuse = true;
    Click(u"buttonNo");
    Click(u"buttonCancel");
    EXPECT_EQ(Events(), (std::vector<std::string>{"NID_DIALOG_CLOSING", "NID_DIALOG_CLOSING"}));
    EXPECT_TRUE(Ends().empty());
    EXPECT_EQ(mDialog->GetResult(), 2) << "the refused request's result is kept";
}

TEST_F(Dialog, AConfirmingButtonThatCannotTakeTheFocusLeavesTheDialogOpen)
{
    Click(u"buttonClose");
    EXPECT_TRUE(Events().empty()) << "not even the closing notification";
    EXPECT_TRUE(Ends().empty());
}

TEST_F(Dialog, ANameThatDiffersOnlyInCaseIsNoStandardButton)
{
    Click(u"buttonok");
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Ends().empty());
}

TEST_F(Dialog, ClosingTheWindowIsACancelThroughTheDialog)
{
    mWindow->RequestClose();
    mWindow->ProcessQueuedNotifications(true);
    EXPECT_EQ(Ends(), std::vector<std::string>{"end 2"});
    EXPECT_EQ(Events().front(), "NID_DIALOG_CLOSING");

    mServices.Calls.clear();
    mListener->Refuse = true;
    mWindow->RequestClose();
    mWindow->ProcessQueuedNotifications(true);
    EXPECT_TRUE(Ends().empty()) << "a listener may refuse the window's close too";
}

// Keys that no control inside took: Enter answers as OK, Escape as Cancel; anything else closes nothing.
struct DialogKeyCase
{
    const char* What;
    KeyCode Key;
    std::vector<std::string> Ends;
};

class DialogKeys : public Dialog, public testing::WithParamInterface<DialogKeyCase>
{
};

TEST_P(DialogKeys, AnsweredFromTheFocusedControlAndFromTheDialogItself)
{
    // The focused control passes the key on to the dialog.
    ASSERT_GE(mDialog->FindChild(u"buttonYes")->SetFocus(true), 0);
    mWindow->RouteKey(LKeyParam::Create(GetParam().Key, true));
    mWindow->ProcessQueuedNotifications(true);
    EXPECT_EQ(Ends(), GetParam().Ends) << GetParam().What;

    // The dialog holding the focus itself answers the same.
    mServices.Calls.clear();
    mDialog->OnKey(LKeyParam::Create(GetParam().Key, true));
    mWindow->ProcessQueuedNotifications(true);
    EXPECT_EQ(Ends(), GetParam().Ends) << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DialogKeys,
    testing::Values(DialogKeyCase{"Enter", KeyCode(0x0Du, true, false, 0), {"end 1"}},
                    DialogKeyCase{"Escape", KeyCode(0x1Bu, true, false, 0), {"end 2"}},
                    DialogKeyCase{"Enter released", KeyCode(0x0Du, false, true, 0), {}},
                    DialogKeyCase{"Ctrl+Escape", KeyCode(0x1Bu, true, false, KeyCode::ModCtrl), {}},
                    DialogKeyCase{"Space", KeyCode(0x20u, true, false, 0), {}}));

TEST_F(Dialog, EnterTakesTheFocusToTheOkButtonAsItsClickDoes)
{
    ASSERT_GE(mDialog->FindChild(u"buttonYes")->SetFocus(true), 0);
    mWindow->RouteKey(LKeyParam::Create(KeyCode(0x0Du, true, false, 0), true));
    EXPECT_EQ(mWindow->GetFocusControl(), mDialog->FindChild(u"buttonOK"));
    EXPECT_EQ(mDialog->GetResult(), 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"NID_DIALOG_CLOSING", "NID_DIALOG_CLOSED", "on closed"}));
}

TEST_F(Dialog, WithoutAnOkButtonToPressEnterFallsToCloseWhichMayRefuseTheFocus)
{
    mDialog->FindChild(u"buttonOK")->SetVisible(false);
    mDialog->OnKey(LKeyParam::Create(KeyCode(0x0Du, true, false, 0), true));
    mWindow->ProcessQueuedNotifications(true);
    EXPECT_TRUE(Events().empty()) << "buttonClose here keeps the focus from it, so the dialog stays open";
    EXPECT_TRUE(Ends().empty());
}

TEST_F(Dialog, ADisabledCancelButtonKeepsEscapeFromClosing)
{
    mDialog->FindChild(u"buttonCancel")->SetEnabled(false);
    mDialog->OnKey(LKeyParam::Create(KeyCode(0x1Bu, true, false, 0), true));
    mWindow->ProcessQueuedNotifications(true);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Ends().empty());
}

TEST_F(Dialog, ADialogWithoutARootWindowEndsNoLoopButStillAnnouncesTheClose)
{
    RCPtr<LControl> loose;
    mFactory->CreateControlByName(loose, String(u"dialog"), nullptr);
    auto* dialog = dynamic_cast<LDialog*>(loose.Get());
    ASSERT_NE(dialog, nullptr);
    mListener->RegisterHandler(loose, u"NID_DIALOG_CLOSED", 0);

    EXPECT_EQ(dialog->EndDialog(6), S_OK);
    EXPECT_EQ(Events(), (std::vector<std::string>{"NID_DIALOG_CLOSED", "on closed"}));
    EXPECT_TRUE(Ends().empty());
}

} // namespace

namespace
{

// The dialog run modally by the platform application on a fake window system.
class ModalDialog : public WindowApplicationTest
{
protected:
    ModalDialog()
        : WindowApplicationTest(
              "<SubControl Name=\"mainControl\" Class=\"Test.Panel\"><Skin Name=\"m\"/></SubControl>"
              "<SubControl Name=\"about\" Class=\"Test.Dialog\" XSizeAbs=\"120\" YSizeAbs=\"80\"><Skin Name=\"a\">"
              "<SubControl Name=\"buttonCancel\" Class=\"Test.Label\"><Skin Name=\"c\"/></SubControl>"
              "<SubControl Name=\"buttonYes\" Class=\"Test.Label\"><Skin Name=\"y\"/></SubControl>"
              "</Skin></SubControl>")
    {
        mFactory->RegisterControlCreateFunction(String(u"Test.Dialog"), &CreateControlInstance<LDialog>);
        mDialog = RCPtr<LDialog>(dynamic_cast<LDialog*>(MakeControl(u"about").Get()));
        Events().clear();
    }
    void Click(const char16_t* button)
    {
        mDialog->FindChild(button)->OnLeftClick(LMouseButtonParam::Create(1, {5, 5}, 0, 0, 0, 0));
    }

    RCPtr<LDialog> mDialog;
};

TEST_F(ModalDialog, ShowModalAnswersTheButtonThatClosedIt)
{
    MakeMainWindow();
    Then([&] { Click(u"buttonCancel"); });
    EXPECT_EQ(mDialog->ShowModal(), 2);
    Then([&] { Click(u"buttonYes"); });
    EXPECT_EQ(mDialog->ShowModal(), 6) << "a dialog can be shown again";
}

TEST_F(ModalDialog, ClosingTheWindowAnswersCancelUnlessAListenerRefuses)
{
    MakeMainWindow();
    const auto listener = MakeRC<CloseListener>();
    listener->Refuse = true;
    listener->RegisterHandler(mDialog, u"NID_DIALOG_CLOSING", 0);
    Then([&] { mSystem.Last->Events.OnCloseRequest(); });
    Then(
        [&]
        {
            listener->Refuse = false;
            mSystem.Last->Events.OnCloseRequest();
        });
    EXPECT_EQ(mDialog->ShowModal(), 2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"NID_DIALOG_CLOSING", "NID_DIALOG_CLOSING"}));
    listener->UnregisterAll();
}

TEST_F(ModalDialog, WithoutAWindowToOwnItShowModalFails)
{
    EXPECT_EQ(mDialog->ShowModal(), E_FAIL);
}

} // namespace
