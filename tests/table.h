// SPDX-License-Identifier: MIT
#ifndef TABLE_H
#define TABLE_H

#include <concepts>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

// Tables of cases for parameterised tests.  Each row of a table derives from
// table::row, whose name lists the row in test names and in failure messages
// instead of a dump of its bytes.
namespace table
{

struct row {
	const char *name;
};

template <std::derived_from<row> Row>
void
PrintTo(const Row &case_row, std::ostream *os)
{
	*os << case_row.name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P.
template <std::derived_from<row> Row>
std::string
row_name(const testing::TestParamInfo<Row> &info)
{
	return info.param.name;
}

} // namespace table

#endif
