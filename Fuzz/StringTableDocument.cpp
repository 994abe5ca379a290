// A string-table document as the application's and the framework's tables come: loaded into a fresh
// factory for a locale with a fallback, and every loaded table read back.

#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/ControlBase/ControlFactory.h"

#include <cstdint>

using namespace ZV;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ZVFuzz::ScratchFile file("StringTables.xml");
    const String path(file.Write(data, size).c_str());
    const RCPtr<LControlFactory> factory = MakeRC<LControlFactory>(String(u"Kestrane"));
    // German first: its fallback and English are tried when nothing matches it.
    factory->LoadStringTables(path, path, 0x0407);

    RCPtr<LStringTable> table;
    StringPairArray pairs;
    for (RCPtr<LStringTable>* loaded :
         {&factory->GetApplicationStringTable(table), &factory->GetFrameworkStringTable(table),
          &factory->GetControlStringTable(table, RCPtr<LControl>(), String(u"mainControl"))})
        if (*loaded)
            (*loaded)->GetAllStrings(pairs);
    return 0;
}
