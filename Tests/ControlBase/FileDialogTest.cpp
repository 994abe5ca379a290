#include "ZVFramework/ControlBase/FileDialog.h"
#include "ControlBase/FactoryTestSupport.h"
#include "Support/FakeFileChooser.h"
#include "Support/TestApplication.h"
#include "Support/TestHelpers.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/ControlBase/WindowOSServices.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"
#include "ZVFramework/Utilities/Storage/ZVFile.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZV;
using namespace ZVTest;

using ZVTest::Narrow;

using FakeChooser = ZV::Testing::CFakeFileChooser;

class FakeWindow final : public PlatformWindow
{
public:
    void PresentImageRect(const CDrawingImage&, const RectT<std::int32_t>&) override {}
};

// A window that is only active or not and names its native window; all else does nothing.
class OwnerServices final : public IWindowOSServices
{
public:
    ZVRESULT SetTitle(const String&) override { return E_FAIL; }
    ZVRESULT InvalidateAll() override { return S_OK; }
    ZVRESULT InvalidateRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { return S_OK; }
    ZVRESULT GetClientRect(std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t&) override
    {
        return E_FAIL;
    }
    ZVRESULT ScreenToClient(PointT<std::int32_t>&, const PointT<std::int32_t>&) override { return E_FAIL; }
    ZVRESULT ClientToScreen(PointT<std::int32_t>&, const PointT<std::int32_t>&) override { return E_FAIL; }
    ZVRESULT SetClientRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { return E_FAIL; }
    bool Show(bool) override { return true; }
    ZVRESULT RedrawNow() override { return S_OK; }
    ZVRESULT BringToTop() override { return S_OK; }
    ZVRESULT SetTopMost(bool) override { return S_OK; }
    ZVRESULT EndModal(std::int32_t) override { return S_OK; }
    std::int32_t RunModalLoop() override { return 0; }
    bool IsModal() override { return false; }
    bool IsActive() override { return mActive; }
    bool HasFocus() override { return mActive; }
    ZVRESULT SetFocus() override { return S_OK; }
    Platform::CursorHandle SetCursor(Platform::CursorHandle) override { return nullptr; }
    ZVRESULT GetCursorPos(PointT<std::int32_t>&) override { return E_FAIL; }
    std::int32_t GetMouseButtons() override { return 0; }
    WindowHandle GetNativeWindow() override { return &mWindow; }
    ZVRESULT UpdateCaret(bool, const RectT<std::int32_t>&) override { return S_OK; }
    void ResetInputMethod() override {}
    void SetTextInput(bool) override {}

    bool mActive = true;
    FakeWindow mWindow;
};

struct Owner
{
    OwnerServices services;
    RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, &services);

    ~Owner() { window->ForgetWindowServices(); }
};

const String kFilter(u"Programs (*.veltra)|*.veltra|All Files (*.*)|*.*");

class FileDialogs : public testing::Test
{
protected:
    FileDialogs() { mApplication->AddRootWindow(mMain.window); }
    ~FileDialogs() override
    {
        mApplication->RemoveRootWindow(mMain.window);
        mApplication->RemoveRootWindow(mOther.window);
    }

    std::string Root() const { return Narrow(File::GetFolderPart(mFolder.Write(".keep", ""))) + "/"; }

    TempFolder mFolder;
    FakeChooser mChooser;
    Platform::CShellServicesScope mServices{{.FileChooser = &mChooser}};
    RCPtr<LTestApplication> mApplication = MakeRC<LTestApplication>();
    Owner mMain;
    Owner mOther;
};

TEST(FileDialogFilter, BecomesNamedPatternListsAndDropsANameWithoutPatterns)
{
    const auto filters =
        LFileDialog::ParseFilter(String(u"Programs (*.veltra)|*.veltra|Pictures| *.png ;*.JPG;|Dangling"));
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].Name, "Programs (*.veltra)");
    EXPECT_EQ(filters[0].Patterns, std::vector<std::string>{"*.veltra"});
    EXPECT_EQ(filters[1].Patterns, (std::vector<std::string>{"*.png", "*.JPG"}));
    EXPECT_TRUE(LFileDialog::ParseFilter(String()).empty());
}

TEST_F(FileDialogs, FiltersMatchWithoutRegardToCase)
{
    const RCPtr<LFileDialog> dialog = MakeRC<LFileDialog>(String(u"/start"));
    dialog->ShowOpen(kFilter, String(u"veltra"), String(u"Open"), false);
    const auto& request = mChooser.Requests.at(0);
    struct Case
    {
        std::size_t filter;
        const char* name;
        bool accepted;
    };
    for (const Case& c : {Case{0, "song.veltra", true}, Case{0, "SONG.VELTRA", true},
                          Case{0, "song.veltra.bak", false}, Case{1, "README", true}, Case{1, "a.b", true}})
        EXPECT_EQ(request.Accepts(c.filter, c.name), c.accepted) << c.name;
    EXPECT_EQ(request.Folder, "/start");
    EXPECT_EQ(request.Title, "Open");
    EXPECT_EQ(request.Mode, Platform::FileChooserMode::Open);
}

TEST_F(FileDialogs, AnOpenRemembersTheFolderForTheNextDialog)
{
    const RCPtr<LFileDialog> dialog = MakeRC<LFileDialog>(String(u"/start"));
    mChooser.Answers.push_back({"/songs/live/set.veltra"});
    EXPECT_EQ(dialog->ShowOpen(kFilter, String(), String(), false), S_OK);
    EXPECT_EQ(Narrow(dialog->GetFileName()), "/songs/live/set.veltra");
    EXPECT_EQ(Narrow(dialog->GetFolder()), "/songs/live");

    EXPECT_EQ(dialog->ShowOpen(kFilter, String(), String(), false), E_FAIL);
    EXPECT_EQ(mChooser.Requests.at(1).Folder, "/songs/live");
    EXPECT_EQ(Narrow(dialog->GetFolder()), "/songs/live");
}

// A backslash is a character of a Linux file name, not a folder separator.
TEST_F(FileDialogs, ABackslashInAChosenNameStaysInTheName)
{
    const RCPtr<LFileDialog> dialog = MakeRC<LFileDialog>(String(u"/start"));
    mChooser.Answers.push_back({"/songs/a\\b.veltra"});
    EXPECT_EQ(dialog->ShowOpen(kFilter, String(u"veltra"), String(), false), S_OK);
    EXPECT_EQ(Narrow(dialog->GetFileName()), "/songs/a\\b.veltra");
    EXPECT_EQ(Narrow(dialog->GetFolder()), "/songs");

    mChooser.Answers.push_back({"/sets\\live/x.y\\song"});
    EXPECT_EQ(dialog->ShowSave(kFilter, String(u"veltra"), String(), 9), S_OK);
    EXPECT_EQ(Narrow(dialog->GetFileName()), "/sets\\live/x.y\\song");
    EXPECT_EQ(Narrow(dialog->GetFolder()), "/sets\\live");
}

TEST_F(FileDialogs, MultipleSelectionFollowsEachCall)
{
    const RCPtr<LFileDialog> dialog = MakeRC<LFileDialog>(String(u"/start"));
    mChooser.Answers.push_back({"/songs/a.veltra", "/songs/b.veltra"});
    EXPECT_EQ(dialog->ShowOpen(kFilter, String(), String(), true), S_OK);
    EXPECT_TRUE(mChooser.Requests.at(0).MultiSelect);
    EXPECT_EQ(Narrow(dialog->GetFileName()), "/songs");
    ASSERT_EQ(dialog->GetFiles().GetCount(), 2u);
    EXPECT_EQ(Narrow(*dialog->GetFiles().GetAtConst(1)), "/songs/b.veltra");

    mChooser.Answers.push_back({"/songs/c.veltra"});
    EXPECT_EQ(dialog->ShowOpen(kFilter, String(), String(), false), S_OK);
    EXPECT_FALSE(mChooser.Requests.at(1).MultiSelect);
    EXPECT_EQ(dialog->GetFlags() & LFileDialog::kAllowMultiSelect, 0u);
    EXPECT_EQ(Narrow(dialog->GetFileName()), "/songs/c.veltra");
}

// The chooser keeps an open dialog up until the chosen file exists, under its name or with the default
// extension added; a save asks nothing of the kind.
TEST_F(FileDialogs, AnOpenTakesOnlyAFileThatExists)
{
    mFolder.Write("song.veltra", "x");
    mFolder.Write("notes", "x");
    const RCPtr<LFileDialog> dialog = MakeRC<LFileDialog>(String());
    dialog->ShowOpen(kFilter, String(u"veltra"), String(), false);
    const auto& exists = mChooser.Requests.at(0).Exists;
    ASSERT_TRUE(exists);
    struct Case
    {
        const char* name;
        bool taken;
    };
    for (const Case& c : {Case{"song.veltra", true}, Case{"song", true}, Case{"notes", true},
                          Case{"missing.veltra", false}, Case{"missing", false}, Case{"", false}})
        EXPECT_EQ(exists(Root() + c.name), c.taken) << c.name;

    dialog->ShowSave(kFilter, String(u"veltra"), String(), -1);
    EXPECT_FALSE(mChooser.Requests.at(1).Exists);
}

TEST_F(FileDialogs, ASaveReplacesTheFlagsAndALaterOpenAddsToThem)
{
    const RCPtr<LFileDialog> dialog = MakeRC<LFileDialog>(String());
    EXPECT_EQ(dialog->GetFlags(), 0x00880000u);
    dialog->ShowSave(kFilter, String(), String(), -1);
    EXPECT_EQ(dialog->GetFlags(), 0x2u);
    dialog->ShowOpen(kFilter, String(), String(), false);
    EXPECT_EQ(dialog->GetFlags(), 0x1007u);
}

TEST_F(FileDialogs, ASaveOffersUntitledAndAddsTheDefaultExtension)
{
    const RCPtr<LFileDialog> dialog = MakeRC<LFileDialog>(String());
    mChooser.Answers.push_back({Root() + "song"});
    EXPECT_EQ(dialog->ShowSave(kFilter, String(u"veltra"), String(u"Save"), -1), S_OK);
    EXPECT_EQ(mChooser.Requests.at(0).FileName, "Untitled");
    EXPECT_EQ(mChooser.Requests.at(0).Mode, Platform::FileChooserMode::Save);
    EXPECT_EQ(Narrow(dialog->GetFileName()), Root() + "song.veltra");
    EXPECT_EQ(Narrow(dialog->GetFolder()) + "/", Root());

    mChooser.Answers.push_back({Root() + "song.old"});
    EXPECT_EQ(dialog->ShowSave(kFilter, String(u".veltra"), String(u"Save"), -1), S_OK);
    EXPECT_EQ(Narrow(dialog->GetFileName()), Root() + "song.old");
}

TEST_F(FileDialogs, ReplacingAnExistingFileIsAskedAndANoAsksForAnotherName)
{
    mFolder.Write("taken.veltra", "x");
    const RCPtr<LFileDialog> dialog = MakeRC<LFileDialog>(String());
    mChooser.Answers.push_back({Root() + "taken"});
    mChooser.Answers.push_back({Root() + "free.veltra"});
    mApplication->SetMessageBoxResult(Platform::MessageBoxResultNo);
    EXPECT_EQ(dialog->ShowSave(kFilter, String(u"veltra"), String(u"Save"), -1), S_OK);
    ASSERT_EQ(mApplication->GetMessageBoxes().size(), 1u);
    EXPECT_EQ(Narrow(mApplication->GetMessageBoxes()[0].Text),
              "taken.veltra already exists.\nDo you want to replace it?");
    EXPECT_EQ(mChooser.Requests.at(1).FileName, "taken.veltra");
    EXPECT_EQ(Narrow(dialog->GetFileName()), Root() + "free.veltra");

    mChooser.Answers.push_back({Root() + "taken.veltra"});
    mApplication->SetMessageBoxResult(Platform::MessageBoxResultYes);
    EXPECT_EQ(dialog->ShowSave(kFilter, String(u"veltra"), String(u"Save"), -1), S_OK);
    EXPECT_EQ(Narrow(dialog->GetFileName()), Root() + "taken.veltra");
}

TEST_F(FileDialogs, ANameLongerThanTheLimitIsRefusedWithAMessage)
{
    const RCPtr<LFileDialog> dialog = MakeRC<LFileDialog>(String(u"/start"));
    EXPECT_EQ(dialog->ShowSave(kFilter, String(), String(), 0), E_INVALIDARG);
    EXPECT_TRUE(mChooser.Requests.empty());

    mChooser.Answers.push_back({"/x/thirteen-char"});
    EXPECT_EQ(dialog->ShowSave(kFilter, String(), String(), 12), E_FAIL);
    EXPECT_EQ(Narrow(dialog->GetFileName()), "/x/thirteen-char");
    EXPECT_EQ(Narrow(dialog->GetFolder()), "/start");
    ASSERT_EQ(mApplication->GetMessageBoxes().size(), 1u);
    EXPECT_EQ(Narrow(mApplication->GetMessageBoxes()[0].Text),
              "The file length is larger than the maximum limit of 12 characters ");
    EXPECT_EQ(Narrow(mApplication->GetMessageBoxes()[0].Caption), "File Save Error");
    EXPECT_EQ(mApplication->GetMessageBoxes()[0].Type, 16u);

    mChooser.Answers.push_back({"/x/twelve-chars"});
    EXPECT_EQ(dialog->ShowSave(kFilter, String(), String(), 12), S_OK);
    mChooser.Answers.push_back({"/y/a-name-of-any-length-at-all"});
    EXPECT_EQ(dialog->ShowSave(kFilter, String(), String(), -1), S_OK);
    EXPECT_EQ(Narrow(dialog->GetFolder()), "/y");
    EXPECT_EQ(mApplication->GetMessageBoxes().size(), 1u);
}

TEST_F(FileDialogs, ACancelledSaveKeepsTheFolderAndOfferedName)
{
    const RCPtr<LFileDialog> dialog = MakeRC<LFileDialog>(String(u"/start"));
    EXPECT_EQ(dialog->ShowSave(kFilter, String(), String(), -1), E_FAIL);
    EXPECT_EQ(Narrow(dialog->GetFileName()), "Untitled");
    EXPECT_EQ(Narrow(dialog->GetFolder()), "/start");
}

TEST_F(FileDialogs, TheOwnerIsResolvedAtEachShowing)
{
    const RCPtr<LFileDialog> dialog = MakeRC<LFileDialog>(String());
    dialog->ShowOpen(kFilter, String(), String(), false);
    EXPECT_EQ(mChooser.Requests.back().Owner, &mMain.services.mWindow);

    // The window it was made in closes: the active one owns the next dialog.
    mApplication->AddRootWindow(mOther.window);
    mApplication->RemoveRootWindow(mMain.window);
    dialog->ShowOpen(kFilter, String(), String(), false);
    EXPECT_EQ(mChooser.Requests.back().Owner, &mOther.services.mWindow);

    mOther.services.mActive = false;
    dialog->ShowOpen(kFilter, String(), String(), false);
    EXPECT_EQ(mChooser.Requests.back().Owner, nullptr);
}

TEST_F(FileDialogs, WithoutAChooserNothingIsChosen)
{
    const Platform::CShellServicesScope none({});
    const RCPtr<LFileDialog> dialog = MakeRC<LFileDialog>(String(u"/start"));
    EXPECT_EQ(dialog->ShowOpen(kFilter, String(), String(), false), E_FAIL);
    EXPECT_EQ(dialog->ShowSave(kFilter, String(), String(), -1), E_FAIL);
}

} // namespace
