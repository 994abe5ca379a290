#include "Benchmarks/Renderer/SkinFrame.h"

namespace ZV::Bench
{

namespace
{

ConstRCPtr<LBitmap> Picture(std::int32_t width, std::int32_t height, std::uint32_t argb)
{
    Color color;
    return LBitmap::CreateFilledBitmap({width, height}, color.SetARGB(argb));
}

} // namespace

SkinFrame MakeSkinFrame()
{
    SkinFrame frame;
    const ConstRCPtr<LBitmap> background = Picture(64, 64, 0xFF303438);
    const ConstRCPtr<LBitmap> panel = Picture(32, 32, 0xFF404850);
    const ConstRCPtr<LBitmap> button = Picture(20, 24, 0xFF6080A0);
    const ConstRCPtr<LBitmap> icon = Picture(16, 16, 0xC0FFD040);

    frame.pictures.push_back({background, {0, 0, kFrameWidth, kFrameHeight}, 1});
    for (std::int32_t panelIndex = 0; panelIndex < 4; ++panelIndex)
    {
        const std::int32_t x = 10 + panelIndex * 196;
        frame.pictures.push_back({panel, {x, 60, 186, 420}, 0});
        frame.fills.push_back({{x, 60, 186, 22}, 0xFF202428});
        frame.texts.push_back(
            {u"Panel " + std::u16string(1, char16_t(u'1' + panelIndex)), {x + 6, 76}, 0xFFFFFFFF});
        for (std::int32_t row = 0; row < 8; ++row)
        {
            const std::int32_t y = 92 + row * 46;
            frame.pictures.push_back({button, {x + 8, y, 80, 24}, 0});
            frame.pictures.push_back({icon, {x + 96, y + 2, 20, 20}, 2});
            frame.fills.push_back({{x + 124, y + 4, 54, 16}, 0x80102030});
            if (row % 2 == 0)
                frame.texts.push_back({u"Arpeggiator", {x + 12, y + 17}, 0xFFE0E0E0});
        }
    }
    frame.pictures.push_back({button, {0, 0, kFrameWidth, 40}, 0});
    frame.texts.push_back({u"Veltra Editor - Program 1", {12, 26}, 0xFFFFFFFF});
    frame.dirty = {{18, 92, 80, 24}, {134, 96, 54, 16}, {210, 230, 80, 24}};
    return frame;
}

bool Overlaps(const RectT<std::int32_t>& a, const RectT<std::int32_t>& b)
{
    RectT<std::int32_t> common;
    return RectT<std::int32_t>::Intersect(common, a, b);
}

} // namespace ZV::Bench
