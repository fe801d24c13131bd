#pragma once
// What a table holds, as JSON: what TABLEINFO prints and what tests compare.

#include <nlohmann/json.hpp>

class AcDbTable;

// Handle, position, style, margins, sizes, merged ranges, sub-selection and every cell's
// content and format.
nlohmann::json tableInfo(const AcDbTable& table);
