#pragma once
// Names a row of a table test in failure messages by its place in the table:
// SCOPED_TRACE(TableRow(cases, c)) at the top of the loop.
#include <iterator>
#include <string>

template <class Table, class Row>
std::string tableRow(const Table& table, const Row& row)
{
    return "row " + std::to_string(&row - std::data(table));
}
