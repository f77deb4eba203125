/*
 * Measures nesting in one pass over the bytes, tracking only whether it is inside a string, so
 * brackets inside names do not count.
 */
#include "discinfo/musicbrainz/json_nesting.h"

#include <algorithm>

int jsonNestingDepth(QByteArrayView json, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i; // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            deepest = std::max(deepest, ++depth);
            if (deepest > limit)
                return deepest;
            break;
        case ']':
        case '}':
            // Clamped at 0, so a stray closer cannot hide later openers: "]]{" counts 1.
            depth = std::max(depth - 1, 0);
            break;
        default:
            break;
        }
    }
    return deepest;
}
