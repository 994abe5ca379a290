#include "ZVFramework/Utilities/Storage/ZVFile.h"

#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/Platform/FileSystem.h"
#include "ZVFramework/Utilities/Storage/ResourceName.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace ZV
{

namespace
{

constexpr const char* kSourcePath = "Utilities\\Storage\\ZVFile";

bool IsSeparator(char16_t c)
{
    return c == u'/' || c == u'\\';
}

// The index of the last '/' or '\', -1 when there is none.
int LastSeparator(const String& path)
{
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

String FolderPart(const String& path, int lastSeparator)
{
    return lastSeparator < 0 ? path : path.Left(lastSeparator);
}

String FileNamePart(const String& path, int lastSeparator)
{
    return lastSeparator < 0 || lastSeparator == path.GetLength() - 1 ? path : path.Mid(lastSeparator + 1);
}

std::string ToNative(const String& path)
{
    return path.ToNarrow().GetString();
}

// A "::" name is an embedded resource, whatever the working folder holds under that name.
Platform::PathKind KindOf(const String& path)
{
    return IsResourceName(path) ? Platform::PathKind::Missing : Platform::GetPathKind(ToNative(path));
}

// A drive root such as "C:\": its separator is part of the name.
bool IsDriveRoot(const String& path)
{
    return path.GetLength() == 3 && path[1] == u':';
}

// Makes every folder along the path, then the path itself; true when it exists.
bool CreateFolders(const String& path)
{
    std::string native = ToNative(path);
    // A leading separator is no cut point.
    for (std::size_t i = 1; i < native.size(); ++i)
    {
        if (native[i] != '/' && native[i] != '\\')
            continue;
        const char separator = native[i];
        native[i] = 0;
        // An existing folder is fine; the final test tells whether all went well.
        Platform::MakeFolder(native.c_str());
        native[i] = separator;
    }
    Platform::MakeFolder(native);
    return Platform::GetPathKind(native) != Platform::PathKind::Missing;
}

char16_t FoldCase(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// '*' any run, '?' any one character, everything else equal without regard to case.
bool MatchWildcard(const char16_t* pattern, const char16_t* name)
{
    const char16_t* starPattern = nullptr;
    const char16_t* starName = nullptr;
    while (*name)
    {
        if (*pattern == u'*')
        {
            starPattern = ++pattern;
            starName = name;
        }
        else if (*pattern == u'?' || (*pattern && FoldCase(*pattern) == FoldCase(*name)))
        {
            ++pattern;
            ++name;
        }
        else if (starPattern)
        {
            pattern = starPattern;
            name = ++starName;
        }
        else
        {
            return false;
        }
    }
    while (*pattern == u'*')
        ++pattern;
    return *pattern == 0;
}

// As the system's file search: a pattern ending in ".*" also matches a name
// without an extension, so "*.*" matches every name.
bool MatchPattern(const String& pattern, const String& name)
{
    if (MatchWildcard(pattern.GetString(), name.GetString()))
        return true;
    const int length = pattern.GetLength();
    return length >= 2 && pattern[length - 2] == u'.' && pattern[length - 1] == u'*' &&
           MatchWildcard(pattern.Left(length - 2).GetString(), name.GetString());
}

bool LessIgnoringCase(const String& a, const String& b)
{
    const char16_t* x = a.GetString();
    const char16_t* y = b.GetString();
    for (; *x && FoldCase(*x) == FoldCase(*y); ++x, ++y)
    {
    }
    if (FoldCase(*x) != FoldCase(*y))
        return FoldCase(*x) < FoldCase(*y);
    return a < b;
}

std::int32_t ToInt32(std::int64_t value)
{
    return value > std::numeric_limits<std::int32_t>::max() ? -1 : static_cast<std::int32_t>(value);
}

} // namespace

File::File(const String& path, const String& name, std::uint32_t flags) : mFlags(flags)
{
    Open(path, name, flags);
}

File& File::operator=(const File& other)
{
    if (this != &other)
    {
        Close();
        mDescriptor = other.mDescriptor;
        mFileName = other.mFileName;
        mFullPath = other.mFullPath;
        mFlags = other.mFlags;
    }
    return *this;
}

File::~File()
{
    Close();
}

ZVRESULT File::Open(const String& path, const String& name, std::uint32_t flags)
{
    if (mDescriptor)
        return S_FALSE;
    if (!name.IsEmpty())
    {
        mFileName = name;
        mFullPath = path + String(u"/") + name;
    }
    else
    {
        if (path.IsEmpty())
            Raise<std::runtime_error>("invalid pathname", {"ZV::File::Open", kSourcePath, 303});
        mFullPath = path;
    }
    mFlags = flags;
    if (IsResourceName(mFullPath))
        return E_FAIL;
    const int descriptor =
        Platform::OpenFile(ToNative(mFullPath), flags & kReadWrite, flags & kCreate, flags & kExclusive);
    if (descriptor < 0)
        return E_FAIL;
    mDescriptor = LHolder<int>::Create(descriptor);
    return S_OK;
}

ZVRESULT File::Close()
{
    if (!mDescriptor || mDescriptor->GetReferenceCount() != 1)
        return S_OK;
    Platform::CloseFile(mDescriptor->GetValue());
    if (mFlags & kDeleteOnClose)
        Platform::RemoveFile(ToNative(mFullPath));
    mDescriptor = nullptr;
    return S_OK;
}

int File::GetDescriptor() const
{
    return mDescriptor ? mDescriptor->GetValue() : -1;
}

void File::SeekForTransfer(std::int32_t offset, const char* function, int line)
{
    if (offset != -1 && Platform::SeekFile(GetDescriptor(), offset, 0) != offset)
        Raise<std::runtime_error>("lseek", {function, kSourcePath, line});
}

std::int32_t File::Read(void* buffer, std::uint32_t count, std::int32_t offset)
{
    SeekForTransfer(offset, "ZV::File::Read", 457);
    const std::size_t wanted = std::min<std::uint32_t>(count, std::numeric_limits<std::int32_t>::max());
    const std::int64_t done = Platform::ReadFile(GetDescriptor(), buffer, wanted);
    if (done < 0)
        Raise<std::runtime_error>("read", {"ZV::File::Read", kSourcePath, 484});
    return static_cast<std::int32_t>(done);
}

std::int32_t File::Write(const void* buffer, std::uint32_t count, std::int32_t offset)
{
    if (!(mFlags & kReadWrite))
        Raise<std::runtime_error>("file is read only", {"ZV::File::Write", kSourcePath, 583});
    SeekForTransfer(offset, "ZV::File::Write", 592);
    const std::size_t wanted = std::min<std::uint32_t>(count, std::numeric_limits<std::int32_t>::max());
    const std::int64_t done = Platform::WriteFile(GetDescriptor(), buffer, wanted);
    if (done < 0)
        Raise<std::runtime_error>("write", {"ZV::File::Write", kSourcePath, 628});
    return static_cast<std::int32_t>(done);
}

std::int32_t File::Seek(std::int32_t offset, int origin)
{
    return ToInt32(Platform::SeekFile(GetDescriptor(), offset, origin));
}

std::int32_t File::GetLength() const
{
    const std::int64_t size = Platform::GetFileSize(GetDescriptor());
    if (size < 0)
        Raise<std::runtime_error>("fstat", {"ZV::File::GetLength", kSourcePath, 122});
    return ToInt32(size);
}

ZVRESULT File::Replace(const String& path, const void* bytes, std::uint32_t count)
{
    if (path.IsEmpty() || IsResourceName(path) || (count != 0 && !bytes))
        return E_FAIL;
    return Platform::ReplaceFile(ToNative(path), bytes, count) ? S_OK : E_FAIL;
}

bool File::Exists(const String& path)
{
    return KindOf(path) == Platform::PathKind::File;
}

bool File::IsFolder(const String& path)
{
    String tested = path;
    const int length = path.GetLength();
    // "/" alone and drive roots keep their separator.
    if (length > 1 && IsSeparator(path[length - 1]) && !IsDriveRoot(path))
        tested = path.Left(length - 1);
    return KindOf(tested) == Platform::PathKind::Folder;
}

ZVRESULT File::CreateFolder(const String& path)
{
    if (IsFolder(path))
        return S_FALSE;
    if (Exists(path) || IsResourceName(path))
        return E_FAIL;
    return CreateFolders(path) ? S_OK : E_FAIL;
}

String File::GetLongPathName(const String& path)
{
    return path;
}

ZVRESULT File::FindFiles(const String& folder, const String& pattern, IArray<String>& names)
{
    names.RemoveAll();
    if (!IsFolder(folder))
        return E_NOTIMPL;
    std::vector<std::string> listed;
    if (!Platform::ListFileNames(ToNative(folder), listed))
        return E_FAIL;
    std::vector<String> found;
    for (const std::string& name : listed)
        found.emplace_back(name.c_str());
    std::sort(found.begin(), found.end(), LessIgnoringCase);
    for (const String& name : found)
    {
        if (MatchPattern(pattern, name))
            names.Add(folder + String(u"/") + name);
    }
    return static_cast<ZVRESULT>(names.GetCount());
}

String File::MakeValidFileName(const String& text)
{
    String valid = text;
    valid.ReplaceAny(u"\\/:*?\"<>|&;,^()", u'_');
    return valid;
}

bool File::MatchesPattern(const String& pattern, const String& name)
{
    return MatchPattern(pattern, name);
}

String File::GetFolderPart(const String& path)
{
    return FolderPart(path, LastSeparator(path));
}

String File::GetFileNamePart(const String& path)
{
    return FileNamePart(path, LastSeparator(path));
}

String File::GetFileSystemFolderPart(const String& path)
{
    return FolderPart(path, path.ReverseFind('/'));
}

String File::GetFileSystemFileNamePart(const String& path)
{
    return FileNamePart(path, path.ReverseFind('/'));
}

} // namespace ZV
