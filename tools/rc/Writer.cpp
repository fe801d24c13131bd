/*
 * Emits one byte array per resource, then one function that registers each array under its type
 * and its number or name; the shared index i ties array r<i> to its call.
 */
#include "Writer.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace rc {

namespace {

std::string wideLiteral(const std::wstring& text)
{
  std::string out = "L\"";
  for (wchar_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
      out += static_cast<char>(c);
    } else {
      char buffer[16];
      // The literal is closed and reopened after each escape, because a hex escape swallows all
      // hex digits that follow: a"1 becomes L"a\x0022"L"1", not \x00221.
      std::snprintf(buffer, sizeof buffer, "\\x%04X\"L\"", static_cast<unsigned>(c));
      out += buffer;
    }
  }
  return out + "\"";
}

}  // namespace

void writeOutput(std::ostream& out, const std::vector<Resource>& resources, const std::string& script,
                 const std::string& function)
{
  out << "// Generated from " << fs::path(script).filename().string() << " by grivet-rc; edit the script instead.\n"
      << "#include \"res/resources.h\"\n\nnamespace {\n";
  for (std::size_t i = 0; i < resources.size(); ++i) {
    out << "const BYTE r" << i << "[] = {";
    const auto& bytes = resources[i].bytes;
    for (std::size_t k = 0; k < bytes.size(); ++k)
      out << (k % 24 == 0 ? "\n  " : "") << static_cast<unsigned>(bytes[k]) << ",";
    // An array needs an element, so an empty resource gets a dummy 0; the size printed below stays
    // 0, leaving its range empty.
    if (bytes.empty())
      out << "0";
    out << "};\n";
  }
  out << "}  // namespace\n\nvoid " << function << "(HMODULE module)\n{\n";
  for (std::size_t i = 0; i < resources.size(); ++i) {
    const Resource& r = resources[i];
    std::string name = r.number >= 0 ? "MAKEINTRESOURCEW(" + std::to_string(r.number) + ")" : wideLiteral(r.name);
    out << "  RegisterResourceData(module, " << r.type << ", " << name << ", {r" << i << ", r" << i << " + "
        << r.bytes.size() << "});\n";
  }
  out << "}\n";
}

}  // namespace rc
