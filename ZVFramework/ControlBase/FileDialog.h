#pragma once
// Open and save dialogs for one kind of file, over the installed file chooser.
// One object serves any number of dialogs: each starts in the folder of the
// last chosen file. Filters are written "Name (*.ext)|*.ext|Other|*.a;*.b" and
// match without regard to case. Each dialog is modal for the root window the
// object was made in while that window is open, else for the active root
// window, else for none. User-interface thread only.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Platform/Shell/FileChooser.h"
#include "ZVFramework/Utilities/Storage/StringArray.h"

#include <cstdint>
#include <vector>

namespace ZV
{

class LRootWindow;

class LFileDialog final : public virtual LRefCountedObject
{
public:
    // The request flags that carry from one dialog to the next.
    enum Flags : std::uint32_t
    {
        kOverwritePrompt = 0x2,
        kReadOnly = 0x1,
        kAllowMultiSelect = 0x200,
        kHideReadOnly = 0x4,
        kFileMustExist = 0x1000,
        kExplorer = 0x80000,
        kEnableSizing = 0x800000,
    };

    explicit LFileDialog(const String& initialFolder);

    // 0 when the user chose a file (with multiSelect, one or more: see GetFiles),
    // E_FAIL when the dialog was cancelled or could not be shown.
    std::int32_t ShowOpen(const String& filter, const String& defaultExtension, const String& title,
                          bool multiSelect);
    // E_INVALIDARG for maxNameLength 0; 0 when a name was chosen whose file name
    // is at most maxNameLength characters (a negative one sets no limit); else
    // E_FAIL, after an error box when the name was too long. A name without an
    // extension gets the default one; replacing an existing file is asked first.
    std::int32_t ShowSave(const String& filter, const String& defaultExtension, const String& title,
                          std::int32_t maxNameLength);

    String GetFileName() const { return mFilePath; }
    const String& GetFolder() const { return mFolder; }
    // The full paths of the last multiple-selection open.
    const StringArray& GetFiles() const { return mFiles; }
    std::uint32_t GetFlags() const { return mFlags; }

    // "Name|pattern;pattern|..." as (name, patterns) pairs; a name without a pattern is dropped.
    static std::vector<Platform::FileChooserFilter> ParseFilter(const String& filter);

private:
    Platform::FileChooserRequest MakeRequest(Platform::FileChooserMode mode, const String& filter,
                                             const String& title) const;
    WindowHandle ResolveOwner() const;
    // Runs the chooser until the user keeps a name or cancels; the chosen path or empty.
    String RunSave(Platform::FileChooserRequest& request, const String& defaultExtension,
                   const String& title);
    void TakeOpenResult(const std::vector<std::string>& paths, const String& defaultExtension);

    // Only compared with the open root windows, never followed on its own: the
    // window may have closed since.
    const LRootWindow* mOwner;
    std::uint32_t mFlags = kExplorer | kEnableSizing;
    String mFilePath;
    String mFolder;
    StringArray mFiles;
};

} // namespace ZV
