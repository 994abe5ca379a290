#include "ZVFramework/ControlBase/VisualPartDescriptor.h"

namespace ZV
{

LVisualPartDescriptor::LVisualPartDescriptor(const String& name, const PictureReference& image,
                                             std::int32_t resizeType, const RCPtr<LColorizer>& colorizer,
                                             std::int32_t width, std::int32_t height, float colorizerAlphaMod,
                                             const PictureReference& mask)
    : Name(name), Image(image), Width(width), Height(height), ResizeType(resizeType), Colorizer(colorizer),
      ColorizerAlphaMod(colorizerAlphaMod), Mask(mask)
{
}

RCPtr<LVisualPartDescriptor>
LVisualPartDescriptor::CreatePicturePart(const String& name, const PictureReference& image,
                                         std::int32_t resizeType, const RCPtr<LColorizer>& colorizer,
                                         float colorizerAlphaMod, const PictureReference& mask)
{
    if (image.Path.IsEmpty())
        return nullptr;
    return RCPtr<LVisualPartDescriptor>(new LVisualPartDescriptor(
        name, image, resizeType, colorizer, image.Width, image.Height, colorizerAlphaMod, mask));
}

RCPtr<LVisualPartDescriptor> LVisualPartDescriptor::CreateColorPart(
    const String& name, std::int32_t resizeType, const RCPtr<LColorizer>& colorizer, std::int32_t width,
    std::int32_t height, float colorizerAlphaMod, const PictureReference& mask)
{
    if (!colorizer)
        return nullptr;
    return RCPtr<LVisualPartDescriptor>(
        new LVisualPartDescriptor(name, {}, resizeType, colorizer, width, height, colorizerAlphaMod, mask));
}

} // namespace ZV
