#include "ZVFramework/Utilities/Graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace ZV;

// The pixels of Grid.png, 32 x 32: alpha 255 - x, red 8x, green 8y, blue x + y.
std::uint32_t Grid(std::int32_t x, std::int32_t y)
{
    return static_cast<std::uint32_t>((255 - x) << 24 | (8 * x & 255) << 16 | (8 * y & 255) << 8 | (x + y));
}

std::uint32_t Argb(const LBitmap& picture, std::int32_t x, std::int32_t y)
{
    return picture.GetPixel(x, y).GetARGB();
}

std::string FixturePath(const char* name)
{
    return std::string(ZV_GRAPHICS_FIXTURES) + "/" + name;
}

// A folder of its own below the system's temporary folder, removed afterwards.
class TempFolder
{
public:
    TempFolder()
        : mPath(std::filesystem::temp_directory_path() /
                ("zv_bitmap_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name())))
    {
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~TempFolder() { std::filesystem::remove_all(mPath); }

    String Copy(const char* fixture, const std::string& name) const
    {
        std::filesystem::copy_file(FixturePath(fixture), mPath / name);
        return Path(name);
    }
    String Path(const std::string& relative) const
    {
        return String((mPath.string() + "/" + relative).c_str());
    }

private:
    std::filesystem::path mPath;
};

RCPtr<LColorizer> Solid(const Color& color)
{
    return MakeRC<LColorizer>(String(u"c"), 0, color, Color(), 0.0f, 0.0f, 0.0f, 0.0f);
}

RCPtr<LColorizer> Gradient(std::int32_t type, const Color& start, const Color& end)
{
    return MakeRC<LColorizer>(String(u"g"), type, start, end, 0.0f, 0.0f, 1.0f, 1.0f);
}

Color FromArgb(std::uint32_t argb)
{
    return Color().SetARGB(argb);
}

RCPtr<LBitmap> OnePixel(std::uint32_t argb)
{
    return LBitmap::CreateFilledBitmap({1, 1}, FromArgb(argb));
}

// The cache

TEST(BitmapCache, AResourcePictureDecodesToTheExactStoredPixels)
{
    const auto picture = LBitmap::GetCachedBitmap(String(u"::CE.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetSourceRect(), (RectT<std::int32_t>{0, 0, 32, 32}));
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{31, 0}, std::pair{7, 13}, std::pair{31, 31}})
        EXPECT_EQ(Argb(*picture, x, y), Grid(x, y)) << x << "," << y;
    EXPECT_TRUE(picture->GetName() == "::CE.png");
    EXPECT_TRUE(picture->GetCacheKey() == "::CE.PNG");
}

TEST(BitmapCache, ResourceNamesDifferingInCaseShareOneEntry)
{
    const auto first = LBitmap::GetCachedBitmap(String(u"::CE.png"));
    const auto second = LBitmap::GetCachedBitmap(String(u"::ce.PNG"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get());
    // The cache's own reference is a back reference.
    EXPECT_EQ(first->GetReferenceCount(), 3);
    EXPECT_EQ(first->GetBackReferenceCount(), 1);
    // Blanks and dots become underscores in the resource's name.
    EXPECT_TRUE(LBitmap::GetCachedBitmap(String(u"::Session Skin 2B.png")));
}

TEST(BitmapCache, TheLastReleaseRemovesThePictureAndTheNextRequestDecodesAgain)
{
    auto picture = LBitmap::GetCachedBitmap(String(u"::CE.png"));
    const std::uint64_t handle = LBitmap::GetHandle(picture);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(LBitmap::GetHandle(LBitmap::GetCachedBitmap(String(u"::CE.png"))), handle);
    picture = nullptr;
    picture = LBitmap::GetCachedBitmap(String(u"::CE.png"));
    ASSERT_TRUE(picture);
    EXPECT_NE(LBitmap::GetHandle(picture), handle);
}

TEST(BitmapCache, ASubPictureKeepsItsRootCached)
{
    auto picture = LBitmap::GetCachedBitmap(String(u"::CE.png"));
    const std::uint64_t handle = LBitmap::GetHandle(picture);
    auto sub = picture->CreateSubBitmap(1, 2, 3, 4);
    picture = nullptr;
    EXPECT_EQ(LBitmap::GetHandle(LBitmap::GetCachedBitmap(String(u"::CE.png"))), handle);
    EXPECT_EQ(Argb(*sub, 0, 0), Grid(1, 2));
    sub = nullptr;
    EXPECT_NE(LBitmap::GetHandle(LBitmap::GetCachedBitmap(String(u"::CE.png"))), handle);
}

TEST(BitmapCache, NamesThatCannotBeLoadedGiveNothingEveryTime)
{
    TempFolder folder;
    const String truncatedFile = folder.Copy("Truncated.png", "Truncated.png");
    for (const String& name : {String(u"::MISSING.png"), String(u"::Truncated.png"), truncatedFile,
                               folder.Path("missing.png"), folder.Path(""), String()})
    {
        EXPECT_FALSE(LBitmap::GetCachedBitmap(name)) << name.ToNarrow().GetString();
        EXPECT_FALSE(LBitmap::GetCachedBitmap(name)) << name.ToNarrow().GetString();
    }
}

TEST(BitmapCache, FilesAreKeyedByTheirResolvedCaseSensitivePath)
{
    TempFolder folder;
    const String path = folder.Copy("Grid.png", "Grid.png");
    folder.Copy("Grid.png", "grid.png");
    std::filesystem::create_directories((folder.Path("sub")).ToNarrow().GetString());
    const auto picture = LBitmap::GetCachedBitmap(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(Argb(*picture, 3, 4), Grid(3, 4));
    EXPECT_EQ(LBitmap::GetCachedBitmap(folder.Path("./sub/../Grid.png")).Get(), picture.Get());
    const auto other = LBitmap::GetCachedBitmap(folder.Path("grid.png"));
    ASSERT_TRUE(other);
    EXPECT_NE(other.Get(), picture.Get());
    const std::string resolved = std::filesystem::canonical(path.ToNarrow().GetString()).string();
    EXPECT_TRUE(picture->GetCacheKey() == resolved.c_str());
}

// Pictures loaded ahead

// Every pixel of the picture's rectangle, row by row.
std::vector<std::uint32_t> AllPixels(const LBitmap& picture)
{
    std::vector<std::uint32_t> pixels;
    const RectT<std::int32_t>& rect = picture.GetSourceRect();
    for (std::int32_t y = 0; y < rect.height; ++y)
        for (std::int32_t x = 0; x < rect.width; ++x)
            pixels.push_back(Argb(picture, x, y));
    return pixels;
}

// Start-up's road: the names loaded ahead on a thread of their own and handed to the cache, here once
// the loading has ended. The pictures the thread loaded are kept in mLoaded too, to be recognised.
class BitmapLoadedAhead : public testing::Test
{
protected:
    void TearDown() override { LBitmap::StopExpectingLoadedAhead(); }

    void LoadAheadOnAnotherThread(const std::vector<String>& names)
    {
        const auto load = [this, names]
        {
            const std::atomic<bool> wanted = true;
            LBitmap::LoadedAhead pictures = LBitmap::LoadAhead(names, wanted);
            mLoaded = pictures;
            return pictures;
        };
        std::future<LBitmap::LoadedAhead> loading = std::async(std::launch::async, load);
        loading.wait();
        LBitmap::ExpectLoadedAhead(names, std::move(loading));
    }

    LBitmap::LoadedAhead mLoaded;
};

TEST_F(BitmapLoadedAhead, TheFirstRequestTakesThePictureLoadedAheadAndItEqualsOneDecodedThere)
{
    LoadAheadOnAnotherThread({String(u"::ce.png"), String(u"::Session Skin 2B.png")});
    ASSERT_EQ(mLoaded.size(), 2u);
    const auto picture = LBitmap::GetCachedBitmap(String(u"::CE.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.Get(), mLoaded[0].Get());
    mLoaded.clear();
    // As if decoded on that request: its name, its key, the cache's back reference.
    EXPECT_TRUE(picture->GetName() == "::CE.png");
    EXPECT_TRUE(picture->GetCacheKey() == "::CE.PNG");
    EXPECT_EQ(picture->GetReferenceCount(), 2);
    EXPECT_EQ(picture->GetBackReferenceCount(), 1);
    EXPECT_EQ(LBitmap::GetCachedBitmap(String(u"::Ce.Png")).Get(), picture.Get());

    const auto decoded = MakeRC<LBitmap>(String(u"::CE.png"), String(u"::CE.PNG"));
    EXPECT_EQ(picture->GetSourceRect(), decoded->GetSourceRect());
    EXPECT_EQ(AllPixels(*picture), AllPixels(*decoded));
    EXPECT_NE(LBitmap::GetHandle(picture), LBitmap::GetHandle(decoded));
}

TEST_F(BitmapLoadedAhead, PicturesThatCannotBeLoadedAheadFailOnRequestAsBefore)
{
    TempFolder folder;
    const std::vector<String> names{String(u"::MISSING.png"), String(u"::Truncated.png"),
                                    folder.Copy("Truncated.png", "Truncated.png"),
                                    folder.Path("missing.png")};
    LoadAheadOnAnotherThread(names);
    EXPECT_TRUE(mLoaded.empty());
    for (const String& name : names)
    {
        EXPECT_FALSE(LBitmap::GetCachedBitmap(name)) << name.ToNarrow().GetString();
        EXPECT_FALSE(LBitmap::GetCachedBitmap(name)) << name.ToNarrow().GetString();
    }
}

TEST_F(BitmapLoadedAhead, APictureNobodyAskedForIsDroppedAndItsRequestDecodesAgain)
{
    LoadAheadOnAnotherThread({String(u"::CE.png")});
    // A loading that has ended is not handed back.
    EXPECT_FALSE(LBitmap::StopExpectingLoadedAhead().valid());
    ASSERT_EQ(mLoaded.size(), 1u);
    const RCPtr<LBitmap> dropped = mLoaded[0];
    mLoaded.clear();
    EXPECT_EQ(dropped->GetReferenceCount(), 1);
    const auto picture = LBitmap::GetCachedBitmap(String(u"::CE.png"));
    ASSERT_TRUE(picture);
    EXPECT_NE(picture.Get(), dropped.Get());
    EXPECT_EQ(AllPixels(*picture), AllPixels(*dropped));
}

TEST_F(BitmapLoadedAhead, ALoadingNoLongerWantedLoadsNothing)
{
    const std::atomic<bool> wanted = false;
    EXPECT_TRUE(LBitmap::LoadAhead({String(u"::CE.png")}, wanted).empty());
}

TEST_F(BitmapLoadedAhead, NoRequestWaitsForALoadingThatHasNotEnded)
{
    std::promise<LBitmap::LoadedAhead> loading;
    LBitmap::ExpectLoadedAhead({String(u"::CE.png")}, loading.get_future());
    auto requests = std::async(std::launch::async,
                               []
                               {
                                   return LBitmap::GetCachedBitmap(String(u"::CE.png")) &&
                                          LBitmap::GetCachedBitmap(String(u"::Session Skin 2B.png"));
                               });
    const bool answered = requests.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // Unblocks requests that wait, so that a failure ends.
    loading.set_value({});
    EXPECT_TRUE(answered);
    EXPECT_TRUE(requests.get());
}

TEST_F(BitmapLoadedAhead, StoppingHandsBackALoadingThatHasNotEnded)
{
    std::promise<LBitmap::LoadedAhead> loading;
    LBitmap::ExpectLoadedAhead({String(u"::CE.png")}, loading.get_future());
    std::future<LBitmap::LoadedAhead> unfinished = LBitmap::StopExpectingLoadedAhead();
    ASSERT_TRUE(unfinished.valid());
    EXPECT_NE(unfinished.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    loading.set_value({MakeRC<LBitmap>(String(u"::CE.png"), String(u"::CE.PNG"))});
    // Nothing is taken from it any more.
    const auto picture = LBitmap::GetCachedBitmap(String(u"::CE.png"));
    ASSERT_TRUE(picture);
    EXPECT_NE(picture.Get(), unfinished.get()[0].Get());
}

// Sub-pictures and pixels

TEST(Bitmap, SubPicturesAreCutFromTheRootAtTheSumOfTheirOffsets)
{
    const auto root = LBitmap::GetCachedBitmap(String(u"::CE.png"));
    const auto outer = root->CreateSubBitmap(10, 20, 8, 6);
    const auto inner = outer->CreateSubBitmap(5, 5, 2, 1);
    EXPECT_EQ(outer->GetSourceRect(), (RectT<std::int32_t>{10, 20, 8, 6}));
    EXPECT_EQ(inner->GetSourceRect(), (RectT<std::int32_t>{15, 25, 2, 1}));
    EXPECT_EQ(inner->GetParent().Get(), root.Get());
    EXPECT_TRUE(inner->GetName().IsEmpty());
    EXPECT_EQ(LBitmap::GetHandle(inner), LBitmap::GetHandle(root));
    EXPECT_EQ(Argb(*outer, 0, 0), Grid(10, 20));
    EXPECT_EQ(Argb(*inner, 1, 0), Grid(16, 25));
    EXPECT_EQ(root->CreateSubBitmap(3, 3, 0, 5)->GetSourceRect(), (RectT<std::int32_t>{0, 0, 32, 32}));
}

TEST(Bitmap, ReadingOutsideAPictureAnswersZero)
{
    const auto root = LBitmap::GetCachedBitmap(String(u"::CE.png"));
    const auto sub = root->CreateSubBitmap(10, 20, 5, 4);
    const auto overhanging = root->CreateSubBitmap(30, 30, 5, 5);
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const auto far = root->CreateSubBitmap(kMax, kMax, 5, 5);
    EXPECT_EQ(Argb(*overhanging, 1, 1), Grid(31, 31));
    EXPECT_EQ(root->GetLastStatus(), S_OK);
    const std::pair<const LBitmap*, std::pair<std::int32_t, std::int32_t>> outside[] = {
        {sub.Get(), {5, 0}},         {sub.Get(), {0, 4}},        {sub.Get(), {-1, 0}},
        {overhanging.Get(), {2, 1}}, {far.Get(), {0, 0}},        {root.Get(), {32, 0}},
        {root.Get(), {0, -1}},       {root.Get(), {kMax, kMax}}, {root.Get(), {-kMax - 1, 0}}};
    for (const auto& [picture, point] : outside)
        EXPECT_EQ(Argb(*picture, point.first, point.second), 0u) << point.first << "," << point.second;
    EXPECT_EQ(root->GetLastStatus(), E_INVALIDARG);
}

TEST(Bitmap, CloneAreaCopiesTheRectangleIntoAPictureOfItsOwn)
{
    const auto root = LBitmap::GetCachedBitmap(String(u"::CE.png"));
    const auto clone = root->CreateSubBitmap(10, 20, 5, 4)->CloneArea();
    EXPECT_EQ(clone->GetSourceRect(), (RectT<std::int32_t>{0, 0, 5, 4}));
    EXPECT_FALSE(clone->GetParent());
    EXPECT_NE(LBitmap::GetHandle(clone), LBitmap::GetHandle(root));
    EXPECT_EQ(Argb(*clone, 4, 3), Grid(14, 23));
    LBitmap::ApplyColorizer(clone, Solid(FromArgb(0xFF000000)), 1.0f);
    EXPECT_EQ(Argb(*root, 14, 23), Grid(14, 23));
    // A rectangle reaching outside the pixels has nothing to copy.
    EXPECT_EQ(LBitmap::GetHandle(root->CreateSubBitmap(30, 30, 5, 5)->CloneArea()), 0u);
}

TEST(Bitmap, TheViewShowsTheWholeRootPictureAndKeepsItAlive)
{
    auto root = LBitmap::GetCachedBitmap(String(u"::CE.png"));
    const auto view = root->CreateSubBitmap(10, 20, 5, 4)->GetBitmapData();
    root = nullptr;
    ASSERT_EQ(view->GetWidth(), 32);
    EXPECT_EQ(view->GetHeight(), 32);
    EXPECT_EQ(view->GetStride(), 128);
    const std::uint8_t* first = view->GetPixelAddress(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(view->GetPixelAddress(3, 2), first + 2 * 128 + 12);
    // Blue, green, red, alpha in memory order.
    const std::uint8_t* pixel = view->GetPixelAddress(7, 5);
    EXPECT_EQ((std::uint32_t{pixel[3]} << 24 | pixel[2] << 16 | pixel[1] << 8 | pixel[0]), Grid(7, 5));
    EXPECT_EQ(view->GetPixelAddress(32, 0), nullptr);
    EXPECT_EQ(view->GetPixelAddress(0, -1), nullptr);
}

TEST(Bitmap, APictureWithoutPixelsAnswersNothing)
{
    const RCPtr<LBitmap> empty = MakeRC<LBitmap>();
    EXPECT_EQ(Argb(*empty, 0, 0), 0u);
    EXPECT_EQ(LBitmap::GetHandle(empty), 0u);
    EXPECT_EQ(empty->GetLastStatus(), E_FAIL);
    const auto view = empty->GetBitmapData();
    EXPECT_EQ(view->GetWidth(), 0);
    EXPECT_EQ(view->GetPixelAddress(0, 0), nullptr);
}

// Colouring

struct BlendCase
{
    Color color;
    float modifier;
    std::uint32_t before;
    std::uint32_t after;
};

void PrintTo(const BlendCase& c, std::ostream* out)
{
    *out << std::hex << c.color.GetARGB() << " x " << c.modifier << " on " << c.before;
}

class SolidColouring : public testing::TestWithParam<BlendCase>
{
};

TEST_P(SolidColouring, BlendsEachColourChannelAndKeepsAlpha)
{
    const BlendCase& c = GetParam();
    const auto picture = OnePixel(c.before);
    LBitmap::ApplyColorizer(picture, Solid(c.color), c.modifier);
    EXPECT_EQ(Argb(*picture, 0, 0), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SolidColouring,
    testing::Values(BlendCase{FromArgb(0xFF000000), 1.0f, 0x80123456, 0x80000000},
                    BlendCase{Color{1.0f, 1.0f, 1.0f, 0.5f}, 1.0f, 0xFF000000, 0xFF808080},
                    BlendCase{FromArgb(0x80336699), 1.0f, 0x40C0E0F0, 0x4079A3C4},
                    BlendCase{FromArgb(0x00336699), 1.0f, 0x40C0E0F0, 0x40C0E0F0},
                    BlendCase{FromArgb(0xFF336699), 0.0f, 0x00C0E0F0, 0x00C0E0F0},
                    // Weights beyond 0 .. 1 are held to the channel's range instead of wrapping.
                    BlendCase{FromArgb(0xFFFFFFFF), 2.0f, 0x00102030, 0x00FFFFFF},
                    BlendCase{FromArgb(0xFF000000), -1.0f, 0x00808080, 0x00FFFFFF},
                    BlendCase{FromArgb(0xFF000000), std::numeric_limits<float>::quiet_NaN(), 0x11223344,
                              0x11000000}));

TEST(Bitmap, ColouringASubPictureChangesOnlyItsRectangle)
{
    const auto root = LBitmap::CreateFilledBitmap({4, 4}, FromArgb(0xFF102030));
    LBitmap::ApplyColorizer(root->CreateSubBitmap(1, 1, 2, 2), Solid(FromArgb(0xFF000000)), 1.0f);
    EXPECT_EQ(Argb(*root, 0, 0), 0xFF102030u);
    EXPECT_EQ(Argb(*root, 1, 2), 0xFF000000u);
    EXPECT_EQ(Argb(*root, 3, 2), 0xFF102030u);
}

TEST(Bitmap, AGradientWithEqualColoursColoursAsASolidFill)
{
    const auto picture = OnePixel(0xFF000000);
    LBitmap::ApplyColorizer(picture, Gradient(1, FromArgb(0xFFFFFFFF), FromArgb(0xFFFFFFFF)), 1.0f);
    EXPECT_EQ(Argb(*picture, 0, 0), 0xFFFFFFFFu);
}

TEST(Bitmap, FilledPicturesHoldTheColourWithItsAlphaTimesTheModifier)
{
    const auto filled = LBitmap::CreateFilledBitmap({3, 2}, FromArgb(0x80FF0000));
    EXPECT_EQ(filled->GetSourceRect(), (RectT<std::int32_t>{0, 0, 3, 2}));
    EXPECT_EQ(Argb(*filled, 2, 1), 0x80FF0000u);
    const auto colorized = LBitmap::CreateColorizedBitmap(Solid(FromArgb(0xFF336699)), 0.5f, {2, 2});
    EXPECT_EQ(Argb(*colorized, 1, 1), 0x80336699u);
    EXPECT_EQ(Argb(*LBitmap::CreateColorizedBitmap(Solid(FromArgb(0xFF336699)), 3.0f, {1, 1}), 0, 0),
              0xFF336699u);
}

TEST(Bitmap, APartPictureIsAColouredCopyOfItsImageOrMaskOrAFill)
{
    const auto root = LBitmap::GetCachedBitmap(String(u"::CE.png"));
    const auto image = root->CreateSubBitmap(2, 3, 4, 5);
    const auto black = Solid(FromArgb(0xFF000000));
    const auto fromImage = LBitmap::CreateColorizedPartBitmap(black, 1.0f, {9, 9}, image, nullptr);
    EXPECT_EQ(fromImage->GetSourceRect(), (RectT<std::int32_t>{0, 0, 4, 5}));
    EXPECT_EQ(Argb(*fromImage, 1, 1), Grid(3, 4) & 0xFF000000u);
    EXPECT_EQ(Argb(*image, 1, 1), Grid(3, 4));
    const auto fromMask = LBitmap::CreateColorizedPartBitmap(black, 1.0f, {9, 9}, nullptr, image);
    EXPECT_EQ(Argb(*fromMask, 0, 0), Grid(2, 3) & 0xFF000000u);
    const auto filled = LBitmap::CreateColorizedPartBitmap(black, 1.0f, {7, 8}, nullptr, nullptr);
    EXPECT_EQ(filled->GetSourceRect(), (RectT<std::int32_t>{0, 0, 7, 8}));
    EXPECT_EQ(Argb(*filled, 6, 7), 0xFF000000u);
}

struct ErrorCase
{
    const char* what;
    std::function<void()> call;
    std::string text;
};

void PrintTo(const ErrorCase& c, std::ostream* out)
{
    *out << c.what;
}

class BitmapErrors : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(BitmapErrors, RaiseWithTheirTexts)
{
    try
    {
        GetParam().call();
        FAIL() << "nothing raised";
    }
    catch (const std::exception& error)
    {
        EXPECT_EQ(std::string(error.what()), GetParam().text);
    }
}

const std::string kFrom = " : Utilities\\Graphics\\Bitmap : Line ";

INSTANTIATE_TEST_SUITE_P(
    Table, BitmapErrors,
    testing::Values(
        ErrorCase{"no picture", [] { LBitmap::ApplyColorizer(nullptr, Solid(Color()), 1.0f); },
                  "Runtime Error : ZV::LBitmap::ApplyColorizer" + kFrom + "368"},
        ErrorCase{"no colorizer", [] { LBitmap::ApplyColorizer(OnePixel(0), nullptr, 1.0f); },
                  "Runtime Error : ZV::LBitmap::ApplyColorizer" + kFrom + "368"},
        ErrorCase{"no pixels", [] { LBitmap::ApplyColorizer(MakeRC<LBitmap>(), Solid(Color()), 1.0f); },
                  "Runtime Error : ZV::LBitmap::ApplyColorizer" + kFrom + "392"},
        ErrorCase{
            "outside the pixels",
            [] { LBitmap::ApplyColorizer(OnePixel(0)->CreateSubBitmap(0, 1, 1, 1), Solid(Color()), 1.0f); },
            "Runtime Error : ZV::LBitmap::ApplyColorizer" + kFrom + "392"},
        ErrorCase{"linear gradient",
                  []
                  { LBitmap::ApplyColorizer(OnePixel(0), Gradient(1, Color(), FromArgb(0xFF000000)), 1.0f); },
                  "Domain Error : ZV::LBitmap::CreateGradientFilledBitmap" + kFrom + "356"},
        ErrorCase{"radial gradient",
                  [] {
                      LBitmap::CreateColorizedBitmap(Gradient(2, Color(), FromArgb(0xFF)), 1.0f, {1, 1});
                  },
                  "Domain Error : ZV::LBitmap::CreateGradientFilledBitmap" + kFrom + "356"},
        ErrorCase{
            "image with mask",
            [] {
                LBitmap::CreateColorizedPartBitmap(Solid(Color()), 1.0f, {1, 1}, OnePixel(0), OnePixel(0));
            },
            "Domain Error : ZV::LBitmap::ApplyColorizer" + kFrom + "438"},
        ErrorCase{"colorized size",
                  [] {
                      LBitmap::CreateColorizedBitmap(Solid(Color()), 1.0f, {0, 1});
                  },
                  "Runtime Error : ZV::LBitmap::CreateColorizedBitmap" + kFrom + "292"},
        ErrorCase{"filled size",
                  [] {
                      LBitmap::CreateFilledBitmap({1, -1}, Color());
                  },
                  "Runtime Error : ZV::LBitmap::CreateFilledBitmap" + kFrom + "321"}));

} // namespace
