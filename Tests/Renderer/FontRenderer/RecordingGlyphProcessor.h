#pragma once
// A glyph processor that records the walk: the pass flags, every character
// looked up and every glyph handed over. It claims to hold the glyphs given to
// Hold (answering 0 and filling the record from them) and answers "produce
// everything" for the rest; its bounds are whatever the test sets.

#include "ZVFramework/Renderer/FontRenderer/GlyphProcessor.h"

#include <map>
#include <string>
#include <vector>

namespace ZV::Testing
{

class RecordingGlyphProcessor final : public LGlyphProcessor
{
public:
    void Begin(const ConstRCPtr<LFont>&, std::int32_t flags) override
    {
        calls.push_back("Begin");
        this->flags = flags;
    }
    void End() override { calls.push_back("End"); }
    std::uint16_t GetCachedGlyph(SGlyphInfo& info) override
    {
        calls.push_back("Get");
        lookedUp.push_back(info.character);
        const auto held = mHeld.find(info.character);
        if (held == mHeld.end())
            return kWorkAll;
        info.left = held->second.left;
        info.top = held->second.top;
        info.right = held->second.right;
        info.bottom = held->second.bottom;
        info.advanceX = held->second.advanceX;
        info.advanceY = held->second.advanceY;
        info.glyphIndex = held->second.glyphIndex;
        return 0;
    }
    void ProcessGlyph(const SGlyphInfo& info) override
    {
        calls.push_back("Process");
        processed.push_back(info);
    }
    void GetBounds(float& left, float& top, float& right, float& bottom) override
    {
        left = bounds[0];
        top = bounds[1];
        right = bounds[2];
        bottom = bounds[3];
    }

    void Hold(std::int32_t character, const SCachedGlyph& glyph) { mHeld[character] = glyph; }

    std::vector<std::string> calls;
    std::vector<std::int32_t> lookedUp;
    std::vector<SGlyphInfo> processed;
    std::int32_t flags = 0;
    float bounds[4] = {};

private:
    std::map<std::int32_t, SCachedGlyph> mHeld;
};

} // namespace ZV::Testing
