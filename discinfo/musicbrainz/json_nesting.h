#pragma once
// How deeply a JSON text nests its arrays and objects, read before the text
// is parsed, so that a reply from outside cannot make the parser recurse
// without bound.
#include <QByteArrayView>

// The deepest nesting of "[" and "{" outside strings (escapes inside
// strings are skipped); 0 for a bare value. Counting stops at limit + 1, so
// a longer text costs no more than reading it once.
int jsonNestingDepth(QByteArrayView json, int limit);
