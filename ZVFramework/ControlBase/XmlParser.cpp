#include "ZVFramework/ControlBase/XmlParser.h"

#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <expat.h>

#include <climits>
#include <exception>
#include <memory>
#include <string>

namespace ZV
{

namespace
{

struct ParserDeleter
{
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

// A run of text longer than this is handed on in pieces of about this size.
constexpr std::size_t kMaximumTextPiece = 16 * 1024 * 1024;

// What the Expat callbacks reach through the user data.
struct ParseContext
{
    IXmlContentHandler& handler;
    XML_Parser parser;
    std::exception_ptr failure;
    // The UTF-8 text gathered since the last element boundary: Expat hands it over in many small pieces
    // (one per entity reference), which appended one by one to a growing string would cost quadratic time.
    std::string text;
};

// Runs one handler call; a failure is kept and stops the parser, since Expat
// may still deliver a callback after being stopped.
template <class Call>
void Deliver(void* userData, Call call)
{
    auto& context = *static_cast<ParseContext*>(userData);
    if (context.failure)
        return;
    try
    {
        call(context.handler);
    }
    catch (...)
    {
        context.failure = std::current_exception();
        XML_StopParser(context.parser, XML_FALSE);
    }
}

// Hands the gathered text to the handler.
void DeliverText(ParseContext& context)
{
    if (context.text.empty())
        return;
    Deliver(&context,
            [&](IXmlContentHandler& handler) {
                handler.XMLCharacterData(
                    ConvertFromUtf8(context.text.data(), static_cast<int>(context.text.size())));
            });
    context.text.clear();
}

void OnStartElement(void* userData, const XML_Char* name, const XML_Char** attributes)
{
    DeliverText(*static_cast<ParseContext*>(userData));
    Deliver(userData,
            [&](IXmlContentHandler& handler)
            {
                XmlAttributes map;
                for (const XML_Char** attribute = attributes; attribute[0]; attribute += 2)
                    map.emplace(ConvertFromUtf8(attribute[0]), ConvertFromUtf8(attribute[1]));
                handler.XMLStartElement(ConvertFromUtf8(name), map);
            });
}

void OnEndElement(void* userData, const XML_Char* name)
{
    DeliverText(*static_cast<ParseContext*>(userData));
    Deliver(userData, [&](IXmlContentHandler& handler) { handler.XMLEndElement(ConvertFromUtf8(name)); });
}

void OnCharacterData(void* userData, const XML_Char* text, int length)
{
    auto& context = *static_cast<ParseContext*>(userData);
    if (context.failure || length <= 0)
        return;
    // Expat hands over whole characters, so a piece boundary never splits one.
    if (context.text.size() >= kMaximumTextPiece)
        DeliverText(context);
    context.text.append(text, static_cast<std::size_t>(length));
}

} // namespace

bool CXmlParser::Parse(std::span<const char> document, IXmlContentHandler& handler, Error& error)
{
    if (document.size() > INT_MAX)
    {
        error = {u"document too large", 0};
        return false;
    }
    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate(nullptr));
    if (!parser)
        RaiseBadAlloc();
    ParseContext context{handler, parser.get(), nullptr, {}};
    XML_SetUserData(parser.get(), &context);
    XML_SetElementHandler(parser.get(), &OnStartElement, &OnEndElement);
    XML_SetCharacterDataHandler(parser.get(), &OnCharacterData);

    const XML_Status status =
        XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE);
    DeliverText(context);
    if (context.failure)
        std::rethrow_exception(context.failure);
    if (status == XML_STATUS_OK)
        return true;
    error.Text = ConvertFromUtf8(XML_ErrorString(XML_GetErrorCode(parser.get())));
    error.Line = static_cast<std::int32_t>(XML_GetCurrentLineNumber(parser.get()));
    return false;
}

} // namespace ZV
