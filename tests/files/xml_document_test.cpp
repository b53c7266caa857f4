// The guarded XML loader: TinyXML only ever sees texts it can parse without
// reading past them, within a bounded depth of recursion.
#include "built_depth.h"
#include "files/xml_document.h"
#include "guarded_buffer.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>

namespace
{

// Tests the guarded XML layer against TinyXML itself, which serves as the reference. The depth
// test parses each prepared text with TinyXML, measures the tree it built and expects
// xml_nesting_depth to give the same number from the text alone. The others take loading to its
// limits of depth and element count, parse texts cut off inside a character from a guarded buffer,
// and compare saved bytes with those of TinyXML's own SaveFile.
std::string nested(int depth, const std::string &inner = "")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

struct DepthCase {
    const char *label;
    std::string text;
    int depth; // as TinyXML builds it
};

// Texts where a plain count of tags would go wrong: what looks like markup
// but is not, and characters TinyXML steps over whole.
TEST(XmlNestingDepth, FollowsTinyXmlThroughTextThatHidesTags)
{
    // A declaration without an encoding makes TinyXML read UTF-8, where the lead byte c3 announces
    // two bytes and so takes the following < with it. In the end tag case both </a> become text,
    // the second a nests in the first and b lands at depth 4; the same bytes without the
    // declaration give siblings and depth 2.
    const std::string utf8 = "<?xml version=\"1.0\"?>";
    for (const DepthCase &c : {
             DepthCase{"siblings", "<r><a/><a/><a></a><a x='1'/></r>", 2},
             DepthCase{"nested", nested(5), 5},
             DepthCase{"comment", "<r><!-- <a><a><a> --><b/></r>", 2},
             DepthCase{"cdata", "<r><![CDATA[<a><a></a>]]><b/></r>", 2},
             DepthCase{"unknown", "<r><!DOCTYPE <a> <b/></r>", 2},
             DepthCase{"quoted tag end", "<r><a x=\"/>\" y='>'><b/></a></r>", 3},
             DepthCase{"quoted end tags", "<r x=\"</r></r>\"><a><b/></a></r>", 3},
             DepthCase{"lead byte swallows an end tag", utf8 + "<r><a>\xc3</a><a>\xc3</a><b/></a></a></r>",
                       4},
             DepthCase{"no declaration: byte by byte", "<r><a>\xc3</a><a>\xc3</a><b/></r>", 2},
             DepthCase{"Latin-1 declared",
                       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><a>\xe9</a><b/></r>", 2},
             DepthCase{"lead byte swallows a quote", utf8 + "<r><a x=\"\xc3\"><b/>\"/></r>", 2},
             DepthCase{"reference swallows an end tag", "<r><a>&#1</a>#2;<b/></a></r>", 3},
             DepthCase{"byte order mark", "\xef\xbb\xbf<r><a>\xe2\x82</a><b/></a></r>", 3},
         }) {
        // Both the parser and the counter get the prepared text, since the depth has to hold for
        // what TinyXML is really given.
        const std::string prepared = prepare_xml_text(c.text);
        TiXmlDocument document;
        document.Parse(prepared.c_str());
        // First the table's own number is checked against the tree TinyXML built; only then does
        // it serve to judge the counter.
        ASSERT_EQ(builtDepth(document), c.depth) << c.label << ": the case itself is wrong";
        EXPECT_EQ(xml_nesting_depth(prepared.c_str()), c.depth) << c.label;
    }
}

TEST(XmlDocument, DepthIsBoundedSiblingsAreNot)
{
    TempFolder dir;
    const XmlLimits limits;
    std::string reason;
    TiXmlDocument deepest;
    // Exactly at the limit, which must still load; the loop below starts one level deeper, at 101
    // against 100.
    EXPECT_TRUE(load_xml_document(dir.write("deepest.xml", nested(limits.maxDepth)).c_str(), deepest, reason))
        << reason;
    std::string siblings = "<r>";
    // One less than the limit, because the enclosing r is an element too. The tree is only two
    // levels deep, so width alone is tried here.
    for (int i = 0; i < limits.maxElements - 1; ++i)
        siblings += "<a/>";
    TiXmlDocument wide;
    EXPECT_TRUE(load_xml_document(dir.write("wide.xml", siblings + "</r>").c_str(), wide, reason)) << reason;

    // 40,000 levels overflowed the stack, 20,000 took TinyXML 18 s.
    for (int depth : {limits.maxDepth + 1, 20000, 40000}) {
        TiXmlDocument document;
        EXPECT_FALSE(load_xml_document(dir.write("deep.xml", nested(depth)).c_str(), document, reason))
            << depth;
        EXPECT_EQ(reason, "too deep: more than 100 levels of nested elements");
    }
}

// TinyXML steps over a multi-byte character by its announced length even
// where the text ends inside it.
TEST(XmlDocument, TextEndingInsideAUtf8CharacterStaysInsideTheBuffer)
{
    // The three texts end after one of four announced bytes (f0), two of three (e2 82) and one of
    // two (df), in an attribute value or in element text.
    const GuardedBuffer buffer(4);
    for (const char *text :
         {"<?xml version=\"1.0\" ?>\n<settings>\n<resolution width=\"8\xf0",
          "<?xml version=\"1.0\" ?><settings>\xe2\x82", "<?xml version=\"1.0\" ?><s a='\xdf"}) {
        TiXmlDocument document;
        std::string reason;
        EXPECT_FALSE(parse_xml_text(buffer.place(prepare_xml_text(text)), document, reason)) << text;
    }
}

TEST(XmlDocument, SavedBytesAreTinyXmlsOwn)
{
    TempFolder dir;
    TiXmlDocument document;
    // Holds a declaration, an escaped attribute, a comment and text, so that several kinds of
    // node, and the escaping of & on the way out, enter the comparison.
    document.Parse("<?xml version=\"1.0\" ?><s a=\"1 &amp; 2\"><!-- c --><t>x</t></s>");
    ASSERT_FALSE(document.Error());
    const std::string theirs = dir.file("theirs.xml");
    ASSERT_TRUE(document.SaveFile(theirs.c_str()));
    const std::string ours = dir.file("ours.xml");
    std::string reason;
    ASSERT_TRUE(save_xml_document(ours.c_str(), document, reason)) << reason;
    EXPECT_EQ(read_file(ours), read_file(theirs));
    EXPECT_EQ(xml_document_bytes(document), read_file(theirs));
}

} // namespace
