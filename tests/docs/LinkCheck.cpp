/*
 * Pulls the link targets out of a Markdown or HTML text and tests where each one leads.
 * linkProblems reads the document, takes its targets from linkTargets and sends each down one of
 * two ways: a target with a scheme is judged by its form and its host, any other as a path
 * relative to the document's folder, then by its anchor. The first problem ends the test of a
 * target, so each target gives one line at most. Web addresses are not fetched.
 */
#include "LinkCheck.h"

#include <cctype>
#include <regex>
#include <set>
#include <sstream>

#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

DocKind kindOf(const fs::path& path) { return path.extension() == ".md" ? DocKind::Markdown : DocKind::Html; }

// Markdown without its code: indented blocks, fenced blocks and `spans` hold examples, not links.
std::string withoutCode(const std::string& text)
{
  std::istringstream in(text);
  std::string line, kept;
  bool fenced = false;
  while (std::getline(in, line)) {
    // A fence counts only at the very start of a line; the fence lines themselves are dropped too.
    if (line.rfind("```", 0) == 0) {
      fenced = !fenced;
      continue;
    }
    if (fenced || line.rfind("    ", 0) == 0)
      continue;
    kept += std::regex_replace(line, std::regex("`[^`]*`"), "") + "\n";
  }
  return kept;
}

// GitHub's anchor for a heading: lower case, punctuation dropped, blanks as hyphens.
std::string headingAnchor(const std::string& heading)
{
  std::string anchor;
  // The bytes are taken as unsigned char because isalnum and tolower are undefined for negative
  // values. "Two words, more" gives "two-words-more": the comma goes, each blank becomes one
  // hyphen.
  for (unsigned char c : heading) {
    if (std::isalnum(c) || c == '-' || c == '_')
      anchor += static_cast<char>(std::tolower(c));
    else if (c == ' ')
      anchor += '-';
  }
  return anchor;
}

std::set<std::string> anchorsOf(const std::string& text, DocKind kind)
{
  std::set<std::string> anchors;
  if (kind == DocKind::Markdown) {
    std::istringstream in(withoutCode(text));
    std::string line;
    std::smatch m;
    // Headings come from the text without code, so a "# comment" line in a fenced example makes no
    // anchor. The lazy group leaves trailing blanks out of the heading.
    while (std::getline(in, line))
      if (std::regex_match(line, m, std::regex("#+\\s+(.*?)\\s*")))
        anchors.insert(headingAnchor(m[1]));
  }
  // Applies to both kinds, since Markdown may set an anchor with an HTML tag.
  static const std::regex named("\\b(?:id|name)\\s*=\\s*\"([^\"]+)\"", std::regex::icase);
  for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it)
    anchors.insert((*it)[1]);
  return anchors;
}

std::string percentDecoded(const std::string& s)
{
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Both digits must exist, so a "%" near the end or before other letters stays as it is.
    // "a%20picture.png" becomes "a picture.png".
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// A subdomain needs a dot right before the domain, so a host that merely ends in the same letters
// is refused. The length test comes first because the later index would wrap around without it.
bool onDomain(const std::string& host, const std::string& domain)
{
  return domain.empty() || host == domain ||
         (host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
          host[host.size() - domain.size() - 1] == '.');
}

// Empty when the address is a well-formed web or mail address on the domain, else why not.
std::string addressProblem(const std::string& target, const LinkRules& rules)
{
  static const std::regex web("https?://([a-z0-9]([a-z0-9-]*[a-z0-9])?(\\.[a-z0-9]([a-z0-9-]*[a-z0-9])?)+)(:[0-9]{1,5})?"
                              "(/[^\\s\"<>]*)?",
                              std::regex::icase);
  static const std::regex mail("mailto:[A-Za-z0-9._%+-]+@([a-z0-9-]+(\\.[a-z0-9-]+)+)(\\?[^\\s\"<>]*)?",
                               std::regex::icase);
  // Both patterns keep the host in group 1, so the code below need not know which of them matched.
  std::smatch m;
  if (!std::regex_match(target, m, web) && !std::regex_match(target, m, mail))
    return "is not a well-formed web or mail address";
  std::string host = m[1];
  // The patterns ignore case but onDomain does not, so requiredDomain must be given in lower case.
  for (char& c : host)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!onDomain(host, rules.requiredDomain))
    return "is not on " + rules.requiredDomain;
  return {};
}

}  // namespace

std::vector<std::string> linkTargets(const std::string& text, DocKind kind)
{
  std::vector<std::string> targets;
  // A named string, because the regex iterators below point into it while they run.
  const std::string searched = kind == DocKind::Markdown ? withoutCode(text) : text;
  static const std::regex markdown("\\]\\(\\s*<?([^)\\s>]*)>?(?:\\s+\"[^\"]*\")?\\s*\\)");
  static const std::regex html("\\b(?:href|src)\\s*=\\s*\"([^\"]*)\"", std::regex::icase);
  if (kind == DocKind::Markdown)
    for (std::sregex_iterator it(searched.begin(), searched.end(), markdown), end; it != end; ++it)
      targets.push_back((*it)[1]);
  // Runs for Markdown as well, which may hold raw HTML tags; their targets follow the Markdown
  // ones.
  for (std::sregex_iterator it(searched.begin(), searched.end(), html), end; it != end; ++it)
    targets.push_back((*it)[1]);
  return targets;
}

std::vector<std::string> linkProblems(const fs::path& path, DocKind kind, const LinkRules& rules)
{
  std::vector<std::string> problems;
  const std::string text = readFile(path);
  if (text.empty())
    return {path.filename().string() + " cannot be read"};
  for (const std::string& target : linkTargets(text, kind)) {
    auto report = [&](const std::string& why) { problems.push_back("\"" + target + "\" " + why); };
    if (target.empty()) {
      report("is empty");
      continue;
    }
    // Any scheme lands here, so one other than http, https or mailto is reported as not well
    // formed.
    if (std::regex_search(target, std::regex("^[a-zA-Z][a-zA-Z0-9+.-]*:"))) {
      if (std::string why = addressProblem(target, rules); !why.empty())
        report(why);
      continue;
    }
    const std::size_t hash = target.find('#');
    // Decoded only after the split at "#", so an escaped "%23" stays part of the file name. An
    // empty name means the document itself.
    const std::string file = percentDecoded(target.substr(0, hash));
    const fs::path leadsTo = file.empty() ? path : path.parent_path() / file;
    if (!fs::exists(leadsTo)) {
      report("leads to no file");
      continue;
    }
    if (hash == std::string::npos)
      continue;
    if (fs::is_directory(leadsTo)) {
      report("has an anchor in a folder");
      continue;
    }
    // For its own anchors the document keeps the kind the caller gave; another file is judged by
    // its extension.
    const DocKind targetKind = file.empty() ? kind : kindOf(leadsTo);
    if (!anchorsOf(readFile(leadsTo), targetKind).count(target.substr(hash + 1)))
      report("names an anchor its page does not have");
  }
  return problems;
}
