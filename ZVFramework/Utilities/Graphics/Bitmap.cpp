#include "ZVFramework/Utilities/Graphics/Bitmap.h"

#include "ZVFramework/Platform/FileSystem.h"
#include "ZVFramework/Platform/PngDecoder.h"
#include "ZVFramework/Platform/ResourceModule.h"
#include "ZVFramework/Utilities/Storage/ResourceName.h"
#include "ZVFramework/Utilities/Storage/ZVFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ZV
{

struct LBitmap::Pixels
{
    Pixels(std::int32_t width, std::int32_t height, std::vector<std::uint32_t> argb)
        : Width(width), Height(height), Argb(std::move(argb)), Handle(++sLastHandle)
    {
    }

    const std::int32_t Width;
    const std::int32_t Height;
    // Width * Height values, rows from the top.
    std::vector<std::uint32_t> Argb;
    const std::uint64_t Handle;
    ZVRESULT LastStatus = S_OK;

private:
    static inline std::atomic<std::uint64_t> sLastHandle{0};
};

namespace
{

constexpr const char* kSourcePath = "Utilities\\Graphics\\Bitmap";

using BitmapCache = std::map<String, ConstRCPtr<LBitmap>>;

// Never destroyed: a picture released during static destruction still finds
// it. It is empty once every holder has released its pictures.
BitmapCache& Cache()
{
    static BitmapCache* const cache = new BitmapCache();
    return *cache;
}

// Resource names compare without regard to case; file names are case-sensitive.
String CacheKeyOf(const String& name)
{
    if (IsResourceName(name))
        return UpperCaseAscii(name);
    const std::string resolved = Platform::ResolvePath(name.ToNarrow().GetString());
    return resolved.empty() ? name : String(resolved.c_str());
}

// Pictures handed to the cache by ExpectLoadedAhead and not yet asked for.
// User-interface thread only: the loading thread's pictures arrive through the future.
struct PicturesAhead
{
    // The cache keys of the names handed over and not yet asked for.
    std::vector<String> Keys;
    // Until its pictures are taken over into Loaded.
    std::future<LBitmap::LoadedAhead> Loading;
    LBitmap::LoadedAhead Loaded;

    // Takes the loading's pictures over once it has ended; false while it runs.
    bool HasEnded()
    {
        if (!Loading.valid())
            return true;
        if (Loading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        try
        {
            Loaded = Loading.get();
        }
        catch (const std::exception&)
        {
            // Loading ahead only saves time: without its pictures each is loaded on request.
        }
        return true;
    }
};

// Never destroyed, like the cache; empty once start-up has dropped what it handed over.
PicturesAhead& Ahead()
{
    static PicturesAhead* const ahead = new PicturesAhead();
    return *ahead;
}

// The picture loaded ahead under that key, taken out; empty when none was
// handed over or it could not be loaded ahead.
RCPtr<LBitmap> TakeLoadedAhead(const String& key)
{
    PicturesAhead& ahead = Ahead();
    const auto expected = std::find(ahead.Keys.begin(), ahead.Keys.end(), key);
    if (expected == ahead.Keys.end())
        return nullptr;
    ahead.Keys.erase(expected);
    // The loading thread runs only on a core left free: waiting for it could take longer than decoding.
    if (!ahead.HasEnded())
        return nullptr;
    const auto loaded =
        std::find_if(ahead.Loaded.begin(), ahead.Loaded.end(),
                     [&key](const RCPtr<LBitmap>& picture) { return picture->GetCacheKey() == key; });
    if (loaded == ahead.Loaded.end())
        return nullptr;
    RCPtr<LBitmap> picture = std::move(*loaded);
    ahead.Loaded.erase(loaded);
    return picture;
}

std::optional<Platform::DecodedPicture> DecodeResource(const String& name)
{
    const auto bytes = Platform::ResourceModule::Executable().Find("GDIPLUS", ResourceNameOf(name));
    if (!bytes)
        return std::nullopt;
    return Platform::DecodePng(*bytes);
}

std::optional<Platform::DecodedPicture> DecodeFile(const String& path)
{
    if (path.IsEmpty() || !File::Exists(path))
        return std::nullopt;
    File file(path, String(), File::kRead);
    if (!file.IsOpen())
        return std::nullopt;
    const std::int32_t length = file.GetLength();
    if (length <= 0)
        return std::nullopt;
    std::vector<std::byte> bytes(static_cast<std::size_t>(length));
    try
    {
        if (file.Read(bytes.data(), static_cast<std::uint32_t>(length)) != length)
            return std::nullopt;
    }
    catch (const std::runtime_error&)
    {
        // An unreadable file is a picture that cannot be loaded, like an undecodable one.
        return std::nullopt;
    }
    return Platform::DecodePng(bytes);
}

bool IsGradient(const LColorizer& colorizer)
{
    return colorizer.ColorType != 0 && !(colorizer.GradientEndColor == colorizer.Color);
}

// (old / 255 * (1 - a) + c * a) * 255 + 0.5, truncated, in single precision;
// held to 0 .. 255 so that a weight or colour outside 0 .. 1 cannot wrap.
std::uint32_t BlendChannel(std::uint32_t old, float c, float a)
{
    const float value = ((static_cast<float>(old) / 255.0f) * (1.0f - a) + c * a) * 255.0f + 0.5f;
    if (!(value > 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    return static_cast<std::uint32_t>(value);
}

std::uint32_t BlendPixel(std::uint32_t pixel, const Color& color, float a)
{
    return (pixel & 0xFF000000u) | BlendChannel(pixel >> 16 & 0xFF, color.r, a) << 16 |
           BlendChannel(pixel >> 8 & 0xFF, color.g, a) << 8 | BlendChannel(pixel & 0xFF, color.b, a);
}

std::uint32_t* Row(std::uint8_t* scan0, std::int32_t stride, std::int32_t y)
{
    return reinterpret_cast<std::uint32_t*>(scan0 + static_cast<std::ptrdiff_t>(y) * stride);
}

} // namespace

LBitmap::LBitmap() = default;

LBitmap::LBitmap(const String& name, const String& cacheKey) : mName(name), mCacheKey(cacheKey)
{
    std::optional<Platform::DecodedPicture> picture =
        IsResourceName(name) ? DecodeResource(name) : DecodeFile(name);
    if (!picture)
        return;
    mSource = {0, 0, picture->Width, picture->Height};
    mPixels = std::make_unique<Pixels>(picture->Width, picture->Height, std::move(picture->Pixels));
}

LBitmap::LBitmap(std::unique_ptr<Pixels> pixels)
    : mSource{0, 0, pixels->Width, pixels->Height}, mPixels(std::move(pixels))
{
}

LBitmap::~LBitmap() = default;

ConstRCPtr<LBitmap> LBitmap::GetCachedBitmap(const String& name)
{
    const String key = CacheKeyOf(name);
    BitmapCache& cache = Cache();
    if (const auto entry = cache.find(key); entry != cache.end())
        return entry->second;
    RCPtr<LBitmap> picture = TakeLoadedAhead(key);
    if (picture)
        picture->mName = name;
    else
        picture = MakeRC<LBitmap>(name, key);
    if (!picture->mPixels)
        return nullptr;
    cache.emplace(key, picture);
    picture->AdjustBackReferenceCount(1);
    return picture;
}

LBitmap::LoadedAhead LBitmap::LoadAhead(const std::vector<String>& names, const std::atomic<bool>& wanted)
{
    LoadedAhead loaded;
    for (const String& name : names)
    {
        if (!wanted.load())
            return {};
        try
        {
            RCPtr<LBitmap> picture = MakeRC<LBitmap>(name, CacheKeyOf(name));
            if (picture->mPixels)
                loaded.push_back(std::move(picture));
        }
        catch (const std::exception&)
        {
            // Left to its request, which meets the failure where it always did.
        }
    }
    return loaded;
}

void LBitmap::ExpectLoadedAhead(const std::vector<String>& names, std::future<LoadedAhead> pictures)
{
    // An earlier loading that has not ended is waited for here, when this function returns.
    const std::future<LoadedAhead> unfinished = StopExpectingLoadedAhead();
    PicturesAhead& ahead = Ahead();
    ahead.Loading = std::move(pictures);
    for (const String& name : names)
        ahead.Keys.push_back(CacheKeyOf(name));
}

std::future<LBitmap::LoadedAhead> LBitmap::StopExpectingLoadedAhead()
{
    PicturesAhead& ahead = Ahead();
    std::future<LoadedAhead> unfinished;
    if (!ahead.HasEnded())
        unfinished = std::move(ahead.Loading);
    // The pictures dropped here were never cached: releasing them does not touch the cache.
    ahead = PicturesAhead();
    return unfinished;
}

ZVRESULT LBitmap::ReleaseBackReferences()
{
    BitmapCache& cache = Cache();
    const auto entry = mName.IsEmpty() ? cache.end() : cache.find(mCacheKey);
    // Only the cache's own entry for this picture is a back reference to drop.
    if (entry != cache.end() && entry->second.Get() == this)
    {
        mName.Clear();
        const ConstRCPtr<LBitmap> cached = std::move(entry->second);
        cache.erase(entry);
        AdjustBackReferenceCount(-1);
    }
    return LRefCountedObject::ReleaseBackReferences();
}

std::uint64_t LBitmap::GetHandle(const ConstRCPtr<LBitmap>& picture)
{
    const Pixels* pixels = picture ? picture->GetPixelHolder().mPixels.get() : nullptr;
    return pixels ? pixels->Handle : 0;
}

ZVRESULT LBitmap::GetLastStatus() const
{
    const Pixels* pixels = GetPixelHolder().mPixels.get();
    return pixels ? pixels->LastStatus : E_FAIL;
}

void LBitmap::SetLastStatus(ZVRESULT status) const
{
    if (Pixels* pixels = GetPixelHolder().mPixels.get())
        pixels->LastStatus = status;
}

bool LBitmap::LockSourceRect(PixelLock& lock) const
{
    Pixels* pixels = GetPixelHolder().mPixels.get();
    if (!pixels)
        return false;
    const RectT<std::int32_t>& rect = mSource;
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                        std::int64_t{rect.x} + rect.width <= pixels->Width &&
                        std::int64_t{rect.y} + rect.height <= pixels->Height;
    if (!inside)
    {
        pixels->LastStatus = E_INVALIDARG;
        return false;
    }
    lock.Width = rect.width;
    lock.Height = rect.height;
    lock.Stride = pixels->Width * 4;
    lock.Scan0 = reinterpret_cast<std::uint8_t*>(pixels->Argb.data() +
                                                 static_cast<std::size_t>(rect.y) * pixels->Width + rect.x);
    return true;
}

RCPtr<LBitmap> LBitmap::CreateSubBitmap(std::int32_t x, std::int32_t y, std::int32_t width,
                                        std::int32_t height) const
{
    if (width <= 0 || height <= 0)
    {
        x = 0;
        y = 0;
        width = mSource.width;
        height = mSource.height;
    }
    RCPtr<LBitmap> sub = MakeRC<LBitmap>();
    sub->mSource = {AddSaturated(mSource.x, x), AddSaturated(mSource.y, y), width, height};
    sub->mParent = mParent ? mParent : ConstRCPtr<LBitmap>(this);
    return sub;
}

RCPtr<LBitmap> LBitmap::CloneArea() const
{
    PixelLock lock;
    if (!LockSourceRect(lock))
        return MakeRC<LBitmap>();
    std::vector<std::uint32_t> copy(static_cast<std::size_t>(lock.Width) * lock.Height);
    for (std::int32_t y = 0; y < lock.Height; ++y)
        std::memcpy(copy.data() + static_cast<std::size_t>(y) * lock.Width, Row(lock.Scan0, lock.Stride, y),
                    static_cast<std::size_t>(lock.Width) * 4);
    return RCPtr<LBitmap>(new LBitmap(std::make_unique<Pixels>(lock.Width, lock.Height, std::move(copy))));
}

Color LBitmap::GetPixel(std::int32_t x, std::int32_t y) const
{
    const Pixels* pixels = GetPixelHolder().mPixels.get();
    const std::int64_t column = std::int64_t{mSource.x} + x;
    const std::int64_t row = std::int64_t{mSource.y} + y;
    if (!pixels || x < 0 || y < 0 || x >= mSource.width || y >= mSource.height || column < 0 || row < 0 ||
        column >= pixels->Width || row >= pixels->Height)
    {
        SetLastStatus(E_INVALIDARG);
        return Color();
    }
    return Color().SetARGB(pixels->Argb[static_cast<std::size_t>(row) * pixels->Width + column]);
}

ConstRCPtr<LBitmapData> LBitmap::GetBitmapData() const
{
    if (mParent)
        return mParent->GetBitmapData();
    return MakeRC<LBitmapData>(ConstRCPtr<LBitmap>(this));
}

void LBitmap::ApplyColorizer(const RCPtr<LBitmap>& picture, const ConstRCPtr<LColorizer>& colorizer,
                             float alphaModifier)
{
    if (!picture || !colorizer)
        Raise<std::runtime_error>({"ZV::LBitmap::ApplyColorizer", kSourcePath, 368});
    if (IsGradient(*colorizer))
    {
        // Gradient pictures cannot be made: this raises.
        CreateColorizedBitmap(colorizer, alphaModifier, {picture->mSource.width, picture->mSource.height});
        return;
    }
    PixelLock lock;
    if (!picture->LockSourceRect(lock))
        Raise<std::runtime_error>({"ZV::LBitmap::ApplyColorizer", kSourcePath, 392});
    const Color& color = colorizer->Color;
    const float weight = color.a * alphaModifier;
    for (std::int32_t y = 0; y < lock.Height; ++y)
    {
        std::uint32_t* row = Row(lock.Scan0, lock.Stride, y);
        for (std::int32_t x = 0; x < lock.Width; ++x)
            row[x] = BlendPixel(row[x], color, weight);
    }
}

RCPtr<LBitmap> LBitmap::CreateColorizedBitmap(const ConstRCPtr<LColorizer>& colorizer, float alphaModifier,
                                              const SizeT<std::int32_t>& size)
{
    if (size.width <= 0 || size.height <= 0)
        Raise<std::runtime_error>({"ZV::LBitmap::CreateColorizedBitmap", kSourcePath, 292});
    if (!colorizer)
        return nullptr;
    if (IsGradient(*colorizer))
        CreateGradientFilledBitmap(size, *colorizer, colorizer->ColorType == 2);
    Color color = colorizer->Color;
    color.a *= alphaModifier;
    return CreateFilledBitmap(size, color);
}

RCPtr<LBitmap> LBitmap::CreateFilledBitmap(const SizeT<std::int32_t>& size, const Color& color)
{
    if (size.width <= 0 || size.height <= 0)
        Raise<std::runtime_error>({"ZV::LBitmap::CreateFilledBitmap", kSourcePath, 321});
    // A row's stride in bytes must fit its 32-bit field.
    if (size.width > std::numeric_limits<std::int32_t>::max() / 4)
        RaiseBadAlloc();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) * size.height, color.GetARGB());
    return RCPtr<LBitmap>(new LBitmap(std::make_unique<Pixels>(size.width, size.height, std::move(pixels))));
}

void LBitmap::CreateGradientFilledBitmap(const SizeT<std::int32_t>&, const LColorizer&, bool)
{
    Raise<std::domain_error>({"ZV::LBitmap::CreateGradientFilledBitmap", kSourcePath, 356});
}

RCPtr<LBitmap> LBitmap::CreateColorizedPartBitmap(const ConstRCPtr<LColorizer>& colorizer,
                                                  float alphaModifier, const SizeT<std::int32_t>& size,
                                                  const ConstRCPtr<LBitmap>& image,
                                                  const ConstRCPtr<LBitmap>& mask)
{
    if (image && mask)
        Raise<std::domain_error>({"ZV::LBitmap::ApplyColorizer", kSourcePath, 438});
    const ConstRCPtr<LBitmap>& source = image ? image : mask;
    if (!source)
        return CreateColorizedBitmap(colorizer, alphaModifier, size);
    const RCPtr<LBitmap> copy = source->CloneArea();
    ApplyColorizer(copy, colorizer, alphaModifier);
    return copy;
}

LBitmapData::LBitmapData(const ConstRCPtr<LBitmap>& picture) : mPicture(picture)
{
    if (mPicture)
        mPicture->LockSourceRect(mLock);
}

const std::uint8_t* LBitmapData::GetPixelAddress(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= mLock.Width || y >= mLock.Height)
        return nullptr;
    return mLock.Scan0 + static_cast<std::ptrdiff_t>(y) * mLock.Stride + static_cast<std::ptrdiff_t>(x) * 4;
}

std::uint8_t* LBitmapData::GetPixelAddress(std::int32_t x, std::int32_t y)
{
    return const_cast<std::uint8_t*>(std::as_const(*this).GetPixelAddress(x, y));
}

} // namespace ZV
