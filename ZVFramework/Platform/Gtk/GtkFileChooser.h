#pragma once
// The file chooser as GTK's file-chooser dialog, owned by the request's owner
// window (CGtkOwnedDialog) and run modally in GTK's nested loop (the
// application's idle pass does not run there). Filters list files through the
// request's own matching. User-interface thread.

#include "ZVFramework/Platform/Shell/FileChooser.h"

namespace ZV::Platform
{

class CGtkFileChooser final : public IFileChooser
{
public:
    std::vector<std::string> Run(const FileChooserRequest& request) override;
};

} // namespace ZV::Platform
