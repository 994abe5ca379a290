#pragma once
// One skin part: a cut of a picture, or a colour area, with its colorizer and
// optional mask. Made by the skin loader, shared by name and read-only
// afterwards, except for the cache of the drawable part it turns into
// (LVisualPart): that reference is the part's back reference, so the part
// lives exactly while looks hold it. User-interface thread only.

#include "ZVFramework/Utilities/Graphics/Colorizer.h"

namespace ZV
{

class LVisualPart;

class LVisualPartDescriptor final : public virtual LRefCountedObject
{
public:
    // A picture file and the rectangle used from it; an empty Path means no picture.
    struct PictureReference
    {
        String Path;
        std::int32_t X = 0;
        std::int32_t Y = 0;
        std::int32_t Width = 0;
        std::int32_t Height = 0;
    };

    // ResizeType: 0 Stretch, 1 Tile, 2 Center.
    // A picture part takes its size from the picture's rectangle; null for an empty path.
    static RCPtr<LVisualPartDescriptor> CreatePicturePart(const String& name, const PictureReference& image,
                                                          std::int32_t resizeType,
                                                          const RCPtr<LColorizer>& colorizer,
                                                          float colorizerAlphaMod,
                                                          const PictureReference& mask);
    // A colour part of the given size; null without a colorizer.
    static RCPtr<LVisualPartDescriptor> CreateColorPart(const String& name, std::int32_t resizeType,
                                                        const RCPtr<LColorizer>& colorizer,
                                                        std::int32_t width, std::int32_t height,
                                                        float colorizerAlphaMod,
                                                        const PictureReference& mask);

    ~LVisualPartDescriptor() override;

    // The drawable part, made on the first call and shared until the last
    // holder releases it. Null when the picture cannot be loaded.
    RCPtr<LVisualPart> GetVisualPart();

    const String Name;
    const PictureReference Image;
    const std::int32_t Width;
    const std::int32_t Height;
    const std::int32_t ResizeType;
    const RCPtr<LColorizer> Colorizer;
    const float ColorizerAlphaMod;
    const PictureReference Mask;

private:
    friend class LVisualPart;

    LVisualPartDescriptor(const String& name, const PictureReference& image, std::int32_t resizeType,
                          const RCPtr<LColorizer>& colorizer, std::int32_t width, std::int32_t height,
                          float colorizerAlphaMod, const PictureReference& mask);

    // Called by the part when only this cache would hold it.
    void ForgetVisualPart();

    RCPtr<LVisualPart> mVisualPart;
};

} // namespace ZV
