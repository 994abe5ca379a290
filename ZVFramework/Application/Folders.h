#pragma once
// The folders that the system names by small integer identifiers. Folders 2
// and 3 end in the company and product names of the program's version record
// and are made when missing. User-interface thread.

#include "ZVFramework/ObjectBase/StringFwd.h"
#include "ZVFramework/Platform/ResourceModule.h"

#include <cstdint>

namespace ZV
{

enum PathId : std::int32_t
{
    // The folder of the program file.
    PathIdProgram = 0,
    // The embedded resources, "::".
    PathIdResources = 1,
    // The shared application data + company + product.
    PathIdCommonAppData = 2,
    // The user's own application data + company + product.
    PathIdLocalAppData = 3,
    // The user's documents.
    PathIdDocuments = 4,
};

// The folder of an identifier for the program `module`; the empty text when
// the system has no such folder. Raises Out of Range "Unknown Path ID." for
// identifiers outside 0 to 4, and a Runtime Error when folder 2 or 3 is asked
// of a module without a version record.
String GetFolder(const Platform::ResourceModule& module, std::int32_t id);

} // namespace ZV
