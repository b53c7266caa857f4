// How deep the elements of a parsed document go, walked without recursion so
// that the walk itself cannot overflow on the deepest documents.
#pragma once

#include <tinyxml.h>

#include <algorithm>

inline int builtDepth(const TiXmlDocument &document)
{
    int deepest = 0;
    int depth = 1;
    const TiXmlNode *node = document.FirstChild();
    while (node) {
        if (node->ToElement())
            deepest = std::max(deepest, depth);
        if (node->FirstChild()) {
            node = node->FirstChild();
            ++depth;
            continue;
        }
        while (node && node != &document && !node->NextSibling()) {
            node = node->Parent();
            --depth;
        }
        node = node && node != &document ? node->NextSibling() : nullptr;
    }
    return deepest;
}
