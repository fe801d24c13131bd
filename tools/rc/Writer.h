#pragma once
// Writing the compiled resources as a C++ source file whose one function registers them all.

#include <ostream>
#include <string>
#include <vector>

#include "Parser.h"

namespace rc {

void writeOutput(std::ostream& out, const std::vector<Resource>& resources, const std::string& script,
                 const std::string& function);

}  // namespace rc
