#pragma once
// Version records and the functions that read them, shaped like the Windows
// version functions. A module's record is the resource of type
// ResourceType::Version and name VersionResourceName, a UTF-8 text:
//
//   # comment
//   \VarFileInfo\Translation = 0000 04b0 0409 04b0
//   \StringFileInfo\000004b0\CompanyName = Havrel
//
// Each line gives a sub-block path and its value: the translation list as
// (language, code page) pairs of four-digit hexadecimal words, any other path
// a text. GetFileVersionInfo compiles the text into a block of our own layout
// that VerQueryValue walks. Thread-safe.

#include "ZVFramework/Platform/ResourceModule.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZV::Platform
{

// The path of the module's file; empty when it has none.
std::string GetModuleFileName(const ResourceModule& module);

// The size of the block for the module of that file name (see
// ResourceModule::FindByFileName); 0 when there is no such module or it has no
// version record. A record that does not compile reports its own size, and
// GetFileVersionInfo then fails.
std::uint32_t GetFileVersionInfoSize(std::string_view fileName);

// Fills `block` (of `size` bytes) with the compiled record; false when the
// module or record is missing, the record does not compile or `size` is short.
bool GetFileVersionInfo(std::string_view fileName, std::uint32_t size, void* block);

// Finds a sub-block path (compared without regard to ASCII case). For a text,
// `value` points at its zero-terminated UTF-16 characters and `length` counts
// them with the terminator; for the translation list, `length` counts bytes.
bool VerQueryValue(const void* block, std::u16string_view subBlock, const void** value,
                   std::uint32_t* length);

// The block of a record text, or nothing when a line is malformed.
std::optional<std::vector<std::byte>> CompileVersionRecord(std::string_view text);

} // namespace ZV::Platform
