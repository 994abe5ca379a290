#pragma once
// A shared library loaded at run time: the counterpart of LoadLibrary,
// GetProcAddress and FreeLibrary over dlopen, dlsym and dlclose. The object
// owns the loaded library and unloads it when destroyed. One object is used
// by one thread at a time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ZV::Platform
{

class DynamicLibrary final
{
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Loads the library that a Windows-style path names, its file name mapped
    // by MapLibraryFileName. A bare name is looked up in the program's folder
    // first, then by the system's library search. The result is not loaded
    // when the library cannot be found or loaded.
    static DynamicLibrary Open(std::string_view path);
    // A system library by its file name ("libasound.so.2"), through the
    // system's library search alone.
    static DynamicLibrary OpenSystem(const char* fileName);

    bool IsLoaded() const { return mHandle != nullptr; }

    // The address of an export, or null when it is missing or nothing is loaded.
    void* Resolve(const char* name) const;

    template <class Function>
    Function* ResolveAs(const char* name) const
    {
        return reinterpret_cast<Function*>(Resolve(name));
    }

    // Resolves the export of that name into `function`; whether it was found.
    template <class Function>
    bool ResolveInto(const char* name, Function*& function) const
    {
        function = ResolveAs<Function>(name);
        return function != nullptr;
    }

    // True when the library was loaded and is now unloaded; false when nothing
    // was loaded or the system refused (the object is cleared either way).
    bool Unload();

private:
    explicit DynamicLibrary(void* handle) : mHandle(handle) {}

    void* mHandle = nullptr;
};

// "X.dll" (any letter case) and "X" become "libX.so"; other names stay.
std::string MapLibraryFileName(std::string_view fileName);

// The program's folder, "/" and the file name; nothing when that path has
// more than `maxCharacters` UTF-16 code units, so that a path the Windows code
// would have cut off counts as absent instead of naming another file.
std::optional<std::string> ProgramFolderPath(std::string_view fileName, std::size_t maxCharacters);

} // namespace ZV::Platform
