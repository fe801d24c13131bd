#pragma once
// Puts a block, with its attribute values, into every selected cell.

bool InsertBlockIntoCells();
