#pragma once
// Functions that applications define in the editor's programming language, per drawing.

#include <map>
#include <string>
#include <vector>

class AcApDocument;

class LanguageFunctions {
 public:
  struct Definition {
    std::wstring name;
    short code = 0;
    int (*handler)() = nullptr;
  };

  static LanguageFunctions& instance();

  bool define(AcApDocument* document, const std::wstring& name, short code);
  bool undefine(AcApDocument* document, const std::wstring& name, short code);
  bool registerHandler(AcApDocument* document, int (*handler)(), int code);
  std::vector<Definition> definitions(AcApDocument* document) const;

  // The code of the function being invoked, and how often it was asked for.
  int functionCode() { ++m_codeReads; return m_currentCode; }
  int codeReads() const { return m_codeReads; }

 private:
  std::map<AcApDocument*, std::vector<Definition>> m_functions;
  int m_currentCode = -1;
  int m_codeReads = 0;
};
