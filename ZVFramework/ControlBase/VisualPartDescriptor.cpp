#include "ZVFramework/ControlBase/VisualPartDescriptor.h"

#include "ZVFramework/ControlBase/VisualPart.h"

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

LVisualPartDescriptor::~LVisualPartDescriptor() = default;

namespace
{

// The cut of a cached picture; empty for no path or a picture that cannot be loaded.
ConstRCPtr<LBitmap> LoadPicture(const LVisualPartDescriptor::PictureReference& reference)
{
    if (reference.Path.IsEmpty())
        return nullptr;
    const ConstRCPtr<LBitmap> picture = LBitmap::GetCachedBitmap(reference.Path);
    if (!picture)
        return nullptr;
    return picture->CreateSubBitmap(reference.X, reference.Y, reference.Width, reference.Height);
}

} // namespace

RCPtr<LVisualPart> LVisualPartDescriptor::GetVisualPart()
{
    if (mVisualPart)
        return mVisualPart;
    const ConstRCPtr<LBitmap> mask = LoadPicture(Mask);
    RCPtr<LVisualPart> part;
    if (Image.Path.IsEmpty())
        part = MakeRC<LVisualPart>(Name, nullptr, ResizeType, Colorizer, SizeT<std::int32_t>{Width, Height},
                                   ColorizerAlphaMod, mask);
    else
        part = LVisualPart::Create(Name, LoadPicture(Image), ResizeType, Colorizer, ColorizerAlphaMod, mask);
    if (!part)
        return nullptr;
    part->SetOwner(RCPtr<LVisualPartDescriptor>(this));
    mVisualPart = part;
    return part;
}

void LVisualPartDescriptor::ForgetVisualPart()
{
    mVisualPart = nullptr;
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
