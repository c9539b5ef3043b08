// Parsing the store's XML answers through expat into XmlElement trees (see
// xml_tree.h). The parser keeps a stack of the open elements only.
#include "extension/xml_tree.h"

#include <expat.h>

namespace dazevaviv {

namespace {

// Builds an XmlElement tree from expat's callbacks, looks children up by name, and escapes text
// for writing XML. parseXml hands one ParseState to the callbacks as user data: root owns the
// whole tree, while open holds plain pointers to the elements not yet closed, innermost last.
// onStart pushes, onEnd pops, and onText adds to the innermost.
struct ParseState {
    std::unique_ptr<XmlElement> root;
    std::vector<XmlElement *> open;
};

// "a:Key" gives "Key"; a name without a colon comes back whole. The view points into the caller's
// string, so onStart copies it into the element.
std::string_view localName(const char *name)
{
    std::string_view whole(name);
    const size_t at = whole.rfind(':');
    return at == std::string_view::npos ? whole : whole.substr(at + 1);
}

void XMLCALL onStart(void *data, const char *name, const char **)
{
    auto *state = static_cast<ParseState *>(data);
    auto element = std::make_unique<XmlElement>();
    element->name = localName(name);
    // Taken before the move empties element; the heap object keeps its address even when the
    // parent's children vector grows.
    XmlElement *raw = element.get();
    if (state->open.empty())
        state->root = std::move(element);
    else
        state->open.back()->children.push_back(std::move(element));
    state->open.push_back(raw);
}

void XMLCALL onEnd(void *data, const char *)
{
    static_cast<ParseState *>(data)->open.pop_back();
}

// Expat may deliver one text in several pieces, none null-terminated, so each is appended by its
// length.
void XMLCALL onText(void *data, const char *text, int length)
{
    auto *state = static_cast<ParseState *>(data);
    if (!state->open.empty())
        state->open.back()->text.append(text, static_cast<size_t>(length));
}

} // namespace

const XmlElement *XmlElement::child(std::string_view childName) const
{
    for (const auto &c : children)
        if (c->name == childName)
            return c.get();
    return nullptr;
}

std::string XmlElement::childText(std::string_view childName) const
{
    const XmlElement *c = child(childName);
    return c ? c->text : std::string();
}

std::vector<const XmlElement *> XmlElement::all(std::string_view childName) const
{
    std::vector<const XmlElement *> out;
    for (const auto &c : children)
        if (c->name == childName)
            out.push_back(c.get());
    return out;
}

std::unique_ptr<XmlElement> parseXml(std::string_view text)
{
    ParseState state;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser)
        return nullptr;
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    // The final 1 marks this as the whole input, so an element left open fails here.
    const bool ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok ? std::move(state.root) : nullptr;
}

std::string xmlEscape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace dazevaviv
