#pragma once

#include <QString>
#include <vector>

class Query;

// Orders the rows of a query by a sort text such as "date_in DESC, id ASC". Text compares
// in Russian alphabetical order (letter case only breaks ties), numbers and dates by value,
// nulls first; equal rows keep their server order. Throws DbError for an unknown field.
std::vector<int> sortedRows(const Query& query, const QString& sortText);
