// Loading the XML text: the safety limits around TinyXML and the newline
// handling.
#include "archetype/archetype_document.h"
#include "archetype/parse_factory.h"
#include "guarded_buffer.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

namespace
{

// Hands the archetype loader raw XML, either as text or through a file in a temporary folder, and
// reads back its verdict and the reason it gives. The depth tests build their input with nested,
// which counts the root as the first level, so a depth of 3 is the root around two b elements. The
// same file that the loader refuses as too deep gives an empty map, not an exception, when
// parse_factory reads it.
std::string nested(int depth)
{
    std::string text = "<archetypes damagetypes=\"1\">";
    for (int i = 1; i < depth; ++i)
        text += "<b>";
    for (int i = 1; i < depth; ++i)
        text += "</b>";
    return text + "</archetypes>";
}

// Found by the fuzzer: a text that ends inside a multi-byte UTF-8 character
// made TinyXML read past the end of its buffer.
TEST(ArchetypeDocument, TextEndingInsideUtf8CharacterStaysInsideTheBuffer)
{
    const GuardedBuffer buffer(4);
    for (const char *text : {"<?xml version=\"1.0\"?><a>\xf0", "<?xml version=\"1.0\"?><a>x\xe0",
                             "<?xml version=\"1.0\"?><a>\xdf", "<?xml version=\"1.0\"?><a b=\"\xf0",
                             "<?xml version=\"1.0\"?><a><!--\xf0", "<?xml version=\"1.0\"?><a>\xf0\x9f"}) {
        TiXmlDocument document;
        std::string reason;
        EXPECT_FALSE(parse_archetype_text(buffer.place(prepare_archetype_text(text)), document, reason))
            << text;
    }
}

TEST(ArchetypeDocument, PreparedTextHasUnixNewlinesAndSpareZeros)
{
    // Each kind of line end must become one newline: CR LF after a, a lone CR after b, a plain LF
    // after c, then CR LF again. That leaves seven characters.
    const std::string prepared = prepare_archetype_text("a\r\nb\rc\n\r\n");
    // Without at least one spare character the last check would pass on nothing, since
    // find_first_not_of also returns npos at the end of the string.
    ASSERT_GT(prepared.size(), 7u);
    EXPECT_EQ(prepared.substr(0, 7), "a\nb\nc\n\n");
    EXPECT_EQ(prepared.find_first_not_of('\0', 7), std::string::npos);
}

TEST(ArchetypeDocument, WindowsNewlinesKeepLineNumbers)
{
    TempFolder dir;
    const std::string path = dir.write("crlf.xml", "<archetypes damagetypes=\"1\">\r\n\r\n"
                                                   "  <archetype duration=\"1\"/>\r\n</archetypes>\r\n");
    CoutCapture capture;
    try {
        parse_factory(path.c_str());
        ADD_FAILURE() << "nothing was thrown";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(),
                     "archetype number 1: element \"archetype\" at line 3 has no attribute \"name\"");
    }
}

// TinyXML parses nesting recursively, each level slower than the last; tens
// of thousands of levels overflow the stack, so the depth is bounded before
// parsing.
TEST(ArchetypeDocument, DepthLimitBoundsTheNesting)
{
    TempFolder dir;
    TiXmlDocument deepest;
    std::string reason;
    EXPECT_TRUE(
        load_archetype_document(dir.write("deep.xml", nested(maxArchetypeDepth)).c_str(), deepest, reason))
        << reason;

    TiXmlDocument tooDeep;
    const std::string path = dir.write("deeper.xml", nested(maxArchetypeDepth + 1));
    EXPECT_FALSE(load_archetype_document(path.c_str(), tooDeep, reason));
    EXPECT_EQ(reason, "too deep: more than 100 levels of nested elements");

    CoutCapture capture;
    EXPECT_TRUE(parse_factory(path.c_str()).empty());
    EXPECT_EQ(capture.text(), "");
}

TEST(ArchetypeDocument, EndTagsCommentsAndDeclarationsDoNotCount)
{
    TempFolder dir;
    std::string text = "<?xml version=\"1.0\"?><archetypes damagetypes=\"1\">";
    // One comment and one processing instruction per pass make twice the element limit in markup,
    // while the root is the only element.
    for (int i = 0; i < maxArchetypeElements; ++i)
        text += "<!-- c --><?pi?>";
    text += "</archetypes>";
    TiXmlDocument document;
    std::string reason;
    EXPECT_TRUE(load_archetype_document(dir.write("many.xml", text).c_str(), document, reason)) << reason;
}

TEST(ArchetypeDocument, OversizedFileIsRefused)
{
    TempFolder dir;
    std::string text = "<archetypes damagetypes=\"1\">";
    // The spaces alone reach the limit exactly; the root's tags push the file over it.
    text.append(maxArchetypeFileBytes, ' ');
    text += "</archetypes>";
    TiXmlDocument document;
    std::string reason;
    EXPECT_FALSE(load_archetype_document(dir.write("huge.xml", text).c_str(), document, reason));
    EXPECT_EQ(reason, "too large: more than 16777216 bytes");
}

} // namespace
