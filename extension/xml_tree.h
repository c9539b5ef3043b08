// The store's XML answers (listings, ACLs, errors) read through expat into
// a small tree. Element names lose their namespace prefix; a text is the
// concatenation of an element's character data.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dazevaviv {

struct XmlElement {
    std::string name;
    std::string text;
    std::vector<std::unique_ptr<XmlElement>> children;

    // The first child of that name, or nullptr.
    const XmlElement *child(std::string_view childName) const;
    // The first child's text, or "".
    std::string childText(std::string_view childName) const;
    std::vector<const XmlElement *> all(std::string_view childName) const;
};

// nullptr when the text is not well-formed XML.
std::unique_ptr<XmlElement> parseXml(std::string_view text);

// Text escaped for an XML element's content.
std::string xmlEscape(std::string_view text);

} // namespace dazevaviv
