#pragma once
// Opening the application's settings files on first use: "AppSettings.ini" in
// folder 2 and "UserSettings.ini" in folder 3. User-interface thread.

#include "ZVFramework/Application/IIniFileManager.h"

namespace ZV
{

// Opens folder + "/" + fileName into `handle` when the handle is still 0; a
// failed open leaves it 0 for the next use to try again. An empty folder (one
// the system could not give) opens nothing rather than a file in the root folder.
void OpenSettingsFileOnce(IIniFileManager& manager, const String& folder, const String& fileName,
                          const String& version, const String& application, std::int32_t& handle);

} // namespace ZV
