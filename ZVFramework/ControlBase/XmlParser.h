#pragma once
// The one pass of Expat over a whole XML document: elements and character data
// are handed, as UTF-16, to a content handler in document order. The document's
// own declaration (or byte-order mark) decides its encoding. No exception
// crosses Expat: one raised by the handler stops the parse and is raised again
// once Expat has returned. A parse runs on the caller's thread.

#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>
#include <map>
#include <span>

namespace ZV
{

using XmlAttributes = std::map<String, String>;

class IXmlContentHandler
{
public:
    virtual void XMLStartElement(const String& name, const XmlAttributes& attributes) = 0;
    virtual void XMLEndElement(const String& name) = 0;
    // One run of text between two element boundaries, entity references resolved, in one call (a run
    // above 16 MiB arrives in several).
    virtual void XMLCharacterData(const String& text) = 0;

protected:
    ~IXmlContentHandler() = default;
};

class CXmlParser final
{
public:
    struct Error
    {
        String Text;
        std::int32_t Line = 0;
    };

    // True for a well-formed document; otherwise false with Expat's error text
    // and line. Everything before the error has been handed to the handler.
    static bool Parse(std::span<const char> document, IXmlContentHandler& handler, Error& error);
};

} // namespace ZV
