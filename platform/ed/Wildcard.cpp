#include "ed/Wildcard.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <unordered_map>
#include <vector>

namespace {

wchar_t upper(wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); }

// One position of a pattern between stars: which characters it takes.
struct Token {
  enum class Kind { Literal, Any, Digit, Letter } kind = Kind::Literal;
  wchar_t literal = 0;  // upper case

  bool takes(wchar_t up) const
  {
    switch (kind) {
    case Kind::Any: return true;
    case Kind::Digit: return std::iswdigit(up) != 0;
    case Kind::Letter: return std::iswalpha(up) != 0;
    case Kind::Literal: break;
    }
    return literal == up;
  }
};
using Segment = std::vector<Token>;

// The runs of positions between the stars of one pattern (its first and last may be empty).
std::vector<Segment> segmentsOf(const std::wstring& pattern, std::size_t from, std::size_t to)
{
  std::vector<Segment> segments(1);
  for (std::size_t p = from; p < to; ++p) {
    wchar_t c = pattern[p];
    Token token;
    if (c == L'*') {
      segments.emplace_back();
      continue;
    }
    if (c == L'`' && p + 1 < to)
      token.literal = upper(pattern[++p]);
    else if (c == L'?')
      token.kind = Token::Kind::Any;
    else if (c == L'#')
      token.kind = Token::Kind::Digit;
    else if (c == L'@')
      token.kind = Token::Kind::Letter;
    else
      token.literal = upper(c);
    segments.back().push_back(token);
  }
  return segments;
}

bool matchesAt(const Segment& segment, const std::wstring& text, std::size_t at)
{
  for (std::size_t i = 0; i < segment.size(); ++i)
    if (!segment[i].takes(upper(text[at + i])))
      return false;
  return true;
}

// Where the segment first ends inside text[from, to), one past its last character; 0 when it
// does not occur. A bit-parallel scan: bit j of the state says that the segment's first j + 1
// positions match the characters just read, so every character is read once.
std::size_t findFirst(const Segment& segment, const std::wstring& text, std::size_t from, std::size_t to)
{
  const std::size_t words = (segment.size() + 63) / 64;
  using Bits = std::vector<std::uint64_t>;
  Bits any(words), digit(words), letter(words);
  std::unordered_map<wchar_t, Bits> literal;
  for (std::size_t j = 0; j < segment.size(); ++j) {
    std::uint64_t bit = std::uint64_t(1) << (j % 64);
    switch (segment[j].kind) {
    case Token::Kind::Any: any[j / 64] |= bit; break;
    case Token::Kind::Digit: digit[j / 64] |= bit; break;
    case Token::Kind::Letter: letter[j / 64] |= bit; break;
    case Token::Kind::Literal: {
      Bits& bits = literal[segment[j].literal];
      bits.resize(words);
      bits[j / 64] |= bit;
      break;
    }
    }
  }
  const std::size_t last = segment.size() - 1;
  Bits state(words);
  for (std::size_t i = from; i < to; ++i) {
    wchar_t up = upper(text[i]);
    auto found = literal.find(up);
    bool isDigit = std::iswdigit(up) != 0, isLetter = std::iswalpha(up) != 0;
    std::uint64_t carry = 1;  // a match may start at every character
    for (std::size_t w = 0; w < words; ++w) {
      std::uint64_t next = state[w] >> 63;
      std::uint64_t takes = any[w] | (isDigit ? digit[w] : 0) | (isLetter ? letter[w] : 0) |
                            (found != literal.end() ? found->second[w] : 0);
      state[w] = ((state[w] << 1) | carry) & takes;
      carry = next;
    }
    if ((state[last / 64] >> (last % 64)) & 1)
      return i + 1;
  }
  return 0;
}

// Stars split a pattern into segments: the first must start the text, the last must end it,
// and the ones between may go anywhere in order, so the first place each fits is as good as
// any later one.
bool matchOne(const std::wstring& pattern, std::size_t from, std::size_t to, const std::wstring& text)
{
  std::vector<Segment> segments = segmentsOf(pattern, from, to);
  const Segment& head = segments.front();
  if (segments.size() == 1)
    return head.size() == text.size() && matchesAt(head, text, 0);
  const Segment& tail = segments.back();
  if (head.size() + tail.size() > text.size() || !matchesAt(head, text, 0) ||
      !matchesAt(tail, text, text.size() - tail.size()))
    return false;
  std::size_t at = head.size();
  const std::size_t end = text.size() - tail.size();
  for (std::size_t s = 1; s + 1 < segments.size(); ++s) {
    if (segments[s].empty())
      continue;
    at = findFirst(segments[s], text, at, end);
    if (at == 0)
      return false;
  }
  return true;
}

}  // namespace

bool wildcardMatch(const std::wstring& patterns, const std::wstring& text)
{
  std::size_t start = 0;
  while (start <= patterns.size()) {
    std::size_t comma = start;
    while (comma < patterns.size() && patterns[comma] != L',') {
      if (patterns[comma] == L'`')
        ++comma;
      ++comma;
    }
    comma = std::min(comma, patterns.size());
    bool negate = comma > start && patterns[start] == L'~';
    bool matched = matchOne(patterns, start + (negate ? 1 : 0), comma, text);
    if (negate ? !matched : matched)
      return true;
    start = comma + 1;
  }
  return false;
}
