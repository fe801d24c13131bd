#pragma once
// Finds the links and pictures of a document (Markdown or HTML) that lead nowhere: a relative
// file that is not there, an anchor the target does not have, or an address that is not a
// well-formed web or mail address.

#include <filesystem>
#include <string>
#include <vector>

enum class DocKind { Markdown, Html };

struct LinkRules {
  // Web and mail addresses must be on this domain (or under it); empty allows any well-formed one.
  std::string requiredDomain;
};

// Every link and picture source of the document, in order.
std::vector<std::string> linkTargets(const std::string& text, DocKind kind);

// One line for each target of the document at `path` that leads nowhere.
std::vector<std::string> linkProblems(const std::filesystem::path& path, DocKind kind, const LinkRules& rules = {});
