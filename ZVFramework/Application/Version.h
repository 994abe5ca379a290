#pragma once
// A reader of one module's version record: the whole block, owned, and the
// translation chosen for the user. Each name query makes a reader, reads one
// value and drops it; nothing is cached. Any thread.

#include "ZVFramework/ObjectBase/StringFwd.h"
#include "ZVFramework/Platform/Locale.h"
#include "ZVFramework/Platform/ResourceModule.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace ZV
{

class Version final
{
public:
    // Reads the block and chooses the translation; raises a Runtime Error
    // with the error number 900 to 903 when the record cannot be read.
    explicit Version(const Platform::ResourceModule& module);

    // The text of a key in the chosen translation; empty when it is missing.
    String GetValue(const String& key) const;
    String GetCompanyName() const;
    String GetProductName() const;
    String GetProductVersion() const;

    // The index of the pair to use among (language, code page) pairs: the
    // first whose primary language is the user's, else the system's, else
    // English, else the first pair.
    static std::size_t ChooseTranslation(std::span<const std::uint16_t> pairs, Platform::LanguageId user,
                                         Platform::LanguageId system);

private:
    std::unique_ptr<std::byte[]> mBlock;
    const std::uint16_t* mTranslation = nullptr;
};

} // namespace ZV
