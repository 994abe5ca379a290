#include "ZVFramework/Renderer/FontText.h"

#include "Renderer/FakeMeasurer.h"
#include "Support/TestApplication.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using namespace ZV;

std::vector<std::string> Narrow(const StringArray& lines)
{
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < lines.GetCount(); ++i)
        texts.push_back(lines.GetAtConst(i)->ToNarrow().GetString());
    return texts;
}

// The fake measurer makes every character one pixel wide unless a test says otherwise.
class TextLayout : public testing::Test
{
protected:
    TextLayout() { mApplication->SetRenderer(mMeasurer); }

    RCPtr<LFontText> MakeText(const char16_t* text) const { return MakeRC<LFontText>(text, mFont); }

    std::vector<std::string> LaidOutLines(LFontText& text) const
    {
        std::vector<std::string> lines;
        for (std::uint32_t i = 0; i < text.GetLineCount(); ++i)
            lines.push_back(text.GetLine(i).ToNarrow().GetString());
        return lines;
    }

    RCPtr<LFakeMeasurer> mMeasurer = MakeRC<LFakeMeasurer>();
    RCPtr<LTestApplication> mApplication = MakeRC<LTestApplication>();
    ConstRCPtr<LFont> mFont = LFont::FindOrCreate(u"Layout Face", 9.0f, 0);
};

struct WrapCase
{
    const char* name;
    const char16_t* text;
    std::int32_t width;
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* out)
{
    *out << c.name;
}

class Wrapping : public TextLayout, public testing::WithParamInterface<WrapCase>
{
};

TEST_P(Wrapping, BreaksBeforeSpacesAndAfterHyphens)
{
    const WrapCase& c = GetParam();
    StringArray lines;
    MakeText(c.text)->WrapLines(*mMeasurer, c.width, lines);
    EXPECT_EQ(Narrow(lines), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Wrapping,
    testing::Values(
        WrapCase{"a line narrower than the width stays whole", u"abc def", 8, {"abc def"}},
        WrapCase{"a line exactly as wide as the width is wrapped", u"abc def", 7, {"abc", "def"}},
        WrapCase{"a piece exactly as wide as the width fits", u"abc def", 3, {"abc", "def"}},
        WrapCase{"words wider than the width stand alone", u"alpha beta", 2, {"alpha", "beta"}},
        WrapCase{"a word without break points is never split", u"unbreakable", 3, {"unbreakable"}},
        WrapCase{"a hyphen breaks when the word does not fit",
                 u"well-known words",
                 6,
                 {"well-", "known", "words"}},
        WrapCase{"a hyphen after the last space breaks later", u"ab cd-ef", 6, {"ab cd-", "ef"}},
        WrapCase{"a hyphen beyond the width breaks at the space first", u"ab cd-ef", 5, {"ab", "cd-", "ef"}},
        WrapCase{"the last hyphen that fits is chosen", u"a-b-c-d", 4, {"a-b-", "c-d"}},
        WrapCase{"blanks at a break start no piece", u"one   two", 4, {"one ", "two"}},
        WrapCase{"trailing blanks make a last piece", u"hello world   ", 11, {"hello world", "   "}},
        WrapCase{"the first piece keeps its leading blanks", u"  lead", 3, {" ", "lead"}},
        WrapCase{"line feeds end lines before wrapping", u"ab cd\nef\n\ngh", 3, {"ab", "cd", "ef", "", "gh"}},
        WrapCase{"carriage returns stay", u"a\r\nb", 9, {"a\r", "b"}},
        WrapCase{"an empty text is one empty line", u"", 0, {""}},
        WrapCase{"a zero width puts one word on each line", u"go on", 0, {"go", "on"}}));

TEST_F(TextLayout, SplitsAtLineFeedsWithoutWordWrap)
{
    EXPECT_EQ(LaidOutLines(*MakeText(u"a\n\nb")), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(LaidOutLines(*MakeText(u"a\n")), (std::vector<std::string>{"a"}));
    const RCPtr<LFontText> text = MakeText(u"one two three");
    text->SetAreaSize({5, 0});
    EXPECT_EQ(LaidOutLines(*text), (std::vector<std::string>{"one two three"}));
    EXPECT_TRUE(text->SetWordWrap(true));
    EXPECT_EQ(LaidOutLines(*text), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(TextLayout, PlacesLinesByTheAlignmentShares)
{
    const RCPtr<LFontText> text = MakeText(u"ab\nabcd");
    text->SetAreaSize({20, 40});
    text->SetHorizontalAlignment(0.5f);
    text->SetVerticalAlignment(1.0f);
    // Line height 10: 40 - 2 x 10 = 20 pixels above the first line.
    EXPECT_EQ(text->GetLineRect(0), (RectT<float>{9.0f, 20.0f, 2.0f, 10.0f}));
    EXPECT_EQ(text->GetLineRect(1), (RectT<float>{8.0f, 30.0f, 4.0f, 10.0f}));
    EXPECT_EQ(text->GetLineRect(2), RectT<float>{});
}

TEST_F(TextLayout, AnEmptyTextIsOneEmptyLineAtTheAlignedCorner)
{
    const RCPtr<LFontText> text = MakeText(u"");
    text->SetAreaSize({100, 40});
    text->SetHorizontalAlignment(0.5f);
    text->SetVerticalAlignment(0.5f);
    ASSERT_EQ(text->GetLineCount(), 1u);
    EXPECT_EQ(text->GetLineRect(0), (RectT<float>{50.0f, 15.0f, 0.0f, 0.0f}));
}

TEST_F(TextLayout, AlignmentMovesLinesWithoutWrappingAgain)
{
    const RCPtr<LFontText> text = MakeText(u"one two three");
    text->SetWordWrap(true);
    text->SetAreaSize({9, 50});
    ASSERT_EQ(text->GetLineCount(), 2u);
    const RectT<float> left = text->GetLineRect(1);
    const int measured = mMeasurer->MeasureCalls;
    EXPECT_TRUE(text->SetHorizontalAlignment(1.0f));
    EXPECT_FALSE(text->SetHorizontalAlignment(1.0f));
    ASSERT_EQ(text->GetLineCount(), 2u);
    EXPECT_EQ(text->GetLineRect(1),
              (RectT<float>{left.x + 9.0f - left.width, left.y, left.width, left.height}));
    // Placing measures each line once; wrapping would have measured more.
    EXPECT_EQ(mMeasurer->MeasureCalls, measured + 2);
    EXPECT_EQ(text->GetLine(0), String(u"one two"));
}

TEST_F(TextLayout, SettersClearTheLayoutOnlyOnAChange)
{
    const RCPtr<LFontText> text = MakeText(u"abc");
    ASSERT_EQ(text->GetLineRect(0).width, 3.0f);
    EXPECT_FALSE(text->SetText(u"abc"));
    EXPECT_FALSE(text->SetText(text->GetText()));
    EXPECT_TRUE(text->SetText(u"abcd"));
    EXPECT_EQ(text->GetLineRect(0).width, 4.0f);

    EXPECT_FALSE(text->SetFont(mFont));
    EXPECT_FALSE(text->SetWordWrap(false));
    EXPECT_FALSE(text->SetAreaSize({0, 0}));
    EXPECT_TRUE(text->SetAreaSize({10, 0}));
    EXPECT_TRUE(text->SetFont(LFont::FindOrCreate(u"Layout Face", 10.0f, 0)));
    EXPECT_TRUE(text->SetFont(nullptr));
    EXPECT_FALSE(text->SetFont(nullptr));
    EXPECT_TRUE(text->SetFont(mFont));
}

TEST_F(TextLayout, HeightForAWidthLeavesTheLayoutAlone)
{
    const RCPtr<LFontText> text = MakeText(u"one two three\nfour");
    text->SetAreaSize({100, 0});
    EXPECT_EQ(text->GetHeightForWidth(3), 20);
    text->SetWordWrap(true);
    EXPECT_EQ(text->GetHeightForWidth(3), 40);
    EXPECT_EQ(text->GetHeightForWidth(100), 20);
    EXPECT_EQ(text->GetLineCount(), 2u);
    EXPECT_EQ(text->GetHeightForWidth(3), 40);
    EXPECT_EQ(text->GetLineCount(), 2u);
}

TEST_F(TextLayout, NaturalWidthIsTheWidestLineRoundedUp)
{
    mMeasurer->CharWidth = 2.5f;
    EXPECT_EQ(MakeText(u"ab\nabc\na")->GetNaturalWidth(), 8);
    mMeasurer->CharWidth = 2.0f;
    EXPECT_EQ(MakeText(u"abcd")->GetNaturalWidth(), 8);
    EXPECT_EQ(MakeText(u"")->GetNaturalWidth(), 0);
}

TEST_F(TextLayout, TextSizeBoundsTheAreaCornerAndEveryLine)
{
    const RCPtr<LFontText> text = MakeText(u"abcdef\nab");
    text->SetAreaSize({4, 10});
    EXPECT_EQ(text->GetTextSize(), (SizeT<std::int32_t>{6, 20}));
    // Right-aligned in a narrow area the wide line starts left of the corner.
    text->SetHorizontalAlignment(1.0f);
    EXPECT_EQ(text->GetLineRect(0).x, -2.0f);
    EXPECT_EQ(text->GetTextSize(), (SizeT<std::int32_t>{6, 20}));
    text->SetVerticalAlignment(1.0f);
    EXPECT_EQ(text->GetLineRect(0).y, -10.0f);
    EXPECT_EQ(text->GetTextSize(), (SizeT<std::int32_t>{6, 20}));
    text->SetText(u"a");
    text->SetVerticalAlignment(0.0f);
    EXPECT_EQ(text->GetTextSize(), (SizeT<std::int32_t>{4, 10}));
}

TEST_F(TextLayout, WithoutFontOrRendererLinesHaveNoSize)
{
    const RCPtr<LFontText> text = MakeRC<LFontText>(u"ab\ncd", nullptr);
    text->SetAreaSize({10, 10});
    ASSERT_EQ(text->GetLineCount(), 2u);
    EXPECT_EQ(text->GetLineRect(1), (RectT<float>{0.0f, 0.0f, 0.0f, 0.0f}));
    mApplication->SetRenderer(nullptr);
    const RCPtr<LFontText> unmeasured = MakeText(u"ab");
    unmeasured->SetWordWrap(true);
    EXPECT_EQ(unmeasured->GetLineRect(0), RectT<float>{});
    EXPECT_EQ(unmeasured->GetNaturalWidth(), 0);
}

} // namespace
