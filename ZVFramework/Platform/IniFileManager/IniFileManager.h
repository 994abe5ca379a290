#pragma once
// The call interface of the settings library "IniFileManager.dll"
// (libIniFileManager.so): C functions over 32-bit integers and UTF-8 texts.
// The proxy loads the library at run time and resolves these names; the
// library itself includes this header so both sides agree on the types.
//
// Results: 0 success; IniResultTooSmall when a text buffer is too small (the
// needed size, terminator included, is written to `needed`); other negative
// values for other failures. Outputs are left untouched on failure. Reading a
// value that is missing answers the fallback the caller passes.
//
// Keys are node paths separated by "/" (or "\"): "Window/Left" is the value
// "Left" of the node "Window"; the empty path is the root node. Names hold no
// control characters, "[", "]" or "=", and neither begin with "#" or a blank
// nor end with a blank. A key names either a value or an array. Every change
// is on disk when the call returns; a value that is not stored is never
// reported as set. All functions are thread-safe.

#include <cstdint>

#if defined(ZV_INI_FILE_MANAGER_LIBRARY)
#define ZV_INI_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define ZV_INI_EXPORT extern "C"
#endif

inline constexpr std::int32_t IniResultOk = 0;
inline constexpr std::int32_t IniResultNotFound = -1;    // no such node, array or array item
inline constexpr std::int32_t IniResultTooSmall = -2;    // the text needs a larger buffer
inline constexpr std::int32_t IniResultInvalid = -3;     // unknown handle, null pointer, bad key or count
inline constexpr std::int32_t IniResultFileFailure = -4; // the file could not be read or written
inline constexpr std::int32_t IniResultWrongType = -5;   // the value is not an integer
inline constexpr std::int32_t IniResultOutOfMemory = -6;

// Opens the file, creating it when missing, and records the version text and
// the application name in it (an existing file is written only when they
// change, and is read even when that write fails). The same file opened twice,
// by any path, shares one file. A file that cannot be parsed is renamed to
// "<name>.unreadable" (or "<name>.unreadable-2", ...) and a new one is made.
ZV_INI_EXPORT std::int32_t OpenIniFile(const char* path, const char* version, const char* application,
                                       std::int32_t* handle);
// Writes the file again (every set has already written it).
ZV_INI_EXPORT std::int32_t WriteIniFile(std::int32_t handle);
// Closes the handle; a non-zero `write` writes the file first.
ZV_INI_EXPORT std::int32_t CloseIniFile(std::int32_t handle, std::int32_t write);
// 1 when the key names a value, an array or a node; 0 when not; negative on failure.
ZV_INI_EXPORT std::int32_t DoesNodeExist(std::int32_t handle, const char* key);
ZV_INI_EXPORT std::int32_t GetIniValueInt(std::int32_t handle, const char* key, std::int32_t fallback,
                                          std::int32_t* value);
ZV_INI_EXPORT std::int32_t SetIniValueInt(std::int32_t handle, const char* key, std::int32_t value);
ZV_INI_EXPORT std::int32_t GetIniValueStr(std::int32_t handle, const char* key, const char* fallback,
                                          char* buffer, std::int32_t size, std::int32_t* needed);
ZV_INI_EXPORT std::int32_t SetIniValueStr(std::int32_t handle, const char* key, const char* value);
// The number of values and arrays directly in the node.
ZV_INI_EXPORT std::int32_t GetKeyCount(std::int32_t handle, const char* node, std::int32_t* count);
ZV_INI_EXPORT std::int32_t GetKeyNameAt(std::int32_t handle, const char* node, std::int32_t index,
                                        char* buffer, std::int32_t size, std::int32_t* needed);
ZV_INI_EXPORT std::int32_t GetArrayCount(std::int32_t handle, const char* key, std::int32_t* count);
// Grows the array with empty items or cuts it; makes the array when missing.
ZV_INI_EXPORT std::int32_t SetArrayCount(std::int32_t handle, const char* key, std::int32_t count);
ZV_INI_EXPORT std::int32_t GetArrayItemAt(std::int32_t handle, const char* key, std::int32_t index,
                                          char* buffer, std::int32_t size, std::int32_t* needed);
// `index` may equal the count, which appends.
ZV_INI_EXPORT std::int32_t SetArrayItemAt(std::int32_t handle, const char* key, std::int32_t index,
                                          const char* value);
ZV_INI_EXPORT std::int32_t RemoveArrayItemAt(std::int32_t handle, const char* key, std::int32_t index);
