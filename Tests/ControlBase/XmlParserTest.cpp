#include "ZVFramework/ControlBase/XmlParser.h"

#include "FactoryTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace ZV;
using ZVTest::Narrow;

// Records what the parser delivers; raises at the start of a chosen element.
class ParseRecorder final : public IXmlContentHandler
{
public:
    void XMLStartElement(const String& name, const XmlAttributes& attributes) override
    {
        events.push_back("<" + Narrow(name));
        for (const auto& [key, value] : attributes)
            events.back() += " " + Narrow(key) + "=" + Narrow(value);
        if (name == raiseAt.c_str())
            throw std::runtime_error("raised by the handler");
    }
    void XMLEndElement(const String& name) override { events.push_back("</" + Narrow(name)); }
    void XMLCharacterData(const String& text) override
    {
        text_ += Narrow(text);
        ++pieces;
    }

    std::string raiseAt = "-";
    std::vector<std::string> events;
    std::string text_;
    int pieces = 0;
};

bool Parse(const std::string& document, ParseRecorder& recorder, CXmlParser::Error& error)
{
    return CXmlParser::Parse(document, recorder, error);
}

TEST(XmlParser, DeliversElementsAttributesAndTextInDocumentOrder)
{
    ParseRecorder recorder;
    CXmlParser::Error error;
    ASSERT_TRUE(Parse("<r><a x=\"1\" y=\"&lt;2\">A&amp;B\nC</a><b/></r>", recorder, error));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<r", "<a x=1 y=<2", "</a", "<b", "</b", "</r"}));
    EXPECT_EQ(recorder.text_, "A&B\nC");
}

TEST(XmlParser, ARunOfTextArrivesInOnePieceWhateverItsEntities)
{
    ParseRecorder recorder;
    CXmlParser::Error error;
    ASSERT_TRUE(
        Parse("<!DOCTYPE r [<!ENTITY e \"ab&amp;\">]><r>1&e;&e;&lt;2<a/>3&#x41;\n4</r>", recorder, error));
    EXPECT_EQ(recorder.text_, "1ab&ab&<23A\n4");
    EXPECT_EQ(recorder.pieces, 2);
}

TEST(XmlParser, ReadsUtf16DocumentsWithAByteOrderMark)
{
    ZVTest::TempFolder folder;
    const String path =
        folder.WriteUtf16("doc.xml", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><r t=\"é\">ü</r>");
    std::ifstream file(Narrow(path), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ParseRecorder recorder;
    CXmlParser::Error error;
    ASSERT_TRUE(Parse(bytes, recorder, error));
    EXPECT_EQ(recorder.events.front(), "<r t=é");
    EXPECT_EQ(recorder.text_, "ü");
}

TEST(XmlParser, AMalformedDocumentReportsExpatsErrorAndLine)
{
    ParseRecorder recorder;
    CXmlParser::Error error;
    EXPECT_FALSE(Parse("<r>\n<a>\n</b></r>", recorder, error));
    EXPECT_EQ(Narrow(error.Text), "mismatched tag");
    EXPECT_EQ(error.Line, 3);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<r", "<a"}));
}

TEST(XmlParser, AHandlersExceptionStopsTheParseAndIsRaisedAfterExpatReturns)
{
    ParseRecorder recorder;
    recorder.raiseAt = "b";
    CXmlParser::Error error;
    EXPECT_THROW(Parse("<r><a/><b/><c/></r>", recorder, error), std::runtime_error);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<r", "<a", "</a", "<b"}));
}

} // namespace
