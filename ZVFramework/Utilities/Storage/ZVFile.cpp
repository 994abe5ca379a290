#include "ZVFramework/Utilities/Storage/ZVFile.h"

#include "ZVFramework/ObjectBase/Exception.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string ToNative(const String& path)
{
    return path.ToNarrow().GetString();
}

bool StatPath(const std::string& path, struct stat& info)
{
    return ::stat(path.c_str(), &info) == 0;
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
        ::mkdir(native.c_str(), 0777);
        native[i] = separator;
    }
    ::mkdir(native.c_str(), 0777);
    return ::access(native.c_str(), F_OK) == 0;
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

// The names of the folder's entries that are not folders; false when listing failed.
bool ListFileNames(const std::string& folder, std::vector<String>& names)
{
    DIR* directory = ::opendir(folder.c_str());
    if (!directory)
        return false;
    bool ok = true;
    for (;;)
    {
        errno = 0;
        const dirent* entry = ::readdir(directory);
        if (!entry)
        {
            ok = errno == 0;
            break;
        }
        struct stat info;
        if (::fstatat(::dirfd(directory), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode))
            continue;
        names.push_back(String(entry->d_name));
    }
    ::closedir(directory);
    return ok;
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
    int mode = (flags & kReadWrite) ? O_RDWR : O_RDONLY;
    if (flags & kCreate)
        mode |= O_CREAT | ((flags & kExclusive) ? O_EXCL : 0);
    const int descriptor = ::open(ToNative(mFullPath).c_str(), mode | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return E_FAIL;
    mDescriptor = LHolder<int>::Create(descriptor);
    return S_OK;
}

ZVRESULT File::Close()
{
    if (!mDescriptor || mDescriptor->GetReferenceCount() != 1)
        return S_OK;
    ::close(mDescriptor->GetValue());
    if (mFlags & kDeleteOnClose)
        ::unlink(ToNative(mFullPath).c_str());
    mDescriptor = nullptr;
    return S_OK;
}

int File::GetDescriptor() const
{
    return mDescriptor ? mDescriptor->GetValue() : -1;
}

void File::SeekForTransfer(std::int32_t offset, const char* function, int line)
{
    if (offset != -1 && ::lseek(GetDescriptor(), offset, SEEK_SET) != offset)
        Raise<std::runtime_error>("lseek", {function, kSourcePath, line});
}

std::int32_t File::Read(void* buffer, std::uint32_t count, std::int32_t offset)
{
    SeekForTransfer(offset, "ZV::File::Read", 457);
    const std::size_t wanted = std::min<std::uint32_t>(count, std::numeric_limits<std::int32_t>::max());
    const ssize_t done = ::read(GetDescriptor(), buffer, wanted);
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
    const ssize_t done = ::write(GetDescriptor(), buffer, wanted);
    if (done < 0)
        Raise<std::runtime_error>("write", {"ZV::File::Write", kSourcePath, 628});
    return static_cast<std::int32_t>(done);
}

std::int32_t File::Seek(std::int32_t offset, int origin)
{
    return ToInt32(::lseek(GetDescriptor(), offset, origin));
}

std::int32_t File::GetLength() const
{
    struct stat info;
    if (::fstat(GetDescriptor(), &info) != 0)
        Raise<std::runtime_error>("fstat", {"ZV::File::GetLength", kSourcePath, 122});
    return ToInt32(info.st_size);
}

bool File::Exists(const String& path)
{
    struct stat info;
    return StatPath(ToNative(path), info) && !S_ISDIR(info.st_mode);
}

bool File::IsFolder(const String& path)
{
    String tested = path;
    const int length = path.GetLength();
    // "/" alone and drive roots keep their separator.
    if (length > 1 && IsSeparator(path[length - 1]) && !IsDriveRoot(path))
        tested = path.Left(length - 1);
    struct stat info;
    return StatPath(ToNative(tested), info) && S_ISDIR(info.st_mode);
}

ZVRESULT File::CreateFolder(const String& path)
{
    if (IsFolder(path))
        return S_FALSE;
    if (Exists(path))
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
    std::vector<String> found;
    if (!ListFileNames(ToNative(folder), found))
        return E_FAIL;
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

String File::GetFolderPart(const String& path)
{
    const int last = LastSeparator(path);
    return last < 0 ? path : path.Left(last);
}

String File::GetFileNamePart(const String& path)
{
    const int last = LastSeparator(path);
    return last < 0 || last == path.GetLength() - 1 ? path : path.Mid(last + 1);
}

} // namespace ZV
