#pragma once
// The editor's own texts: the application string table "|Kestrane" of the factory's string tables,
// looked up at each call, so texts loaded after the application was made are found too.
// User-interface thread.

#include "ZVFramework/Utilities/Storage/String.h"

namespace ZV
{

// The text of the key; empty when the key, the table or the application is absent.
String GetApplicationString(const String& key);

} // namespace ZV
