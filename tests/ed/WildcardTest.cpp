// The editor's wildcard patterns, as the selection filters match names with them.

#include <gtest/gtest.h>

#include "ed/Wildcard.h"

namespace {

// Checks wildcardMatch against a table of patterns, texts and expected answers, one parameterised
// test per row, and separately with a literal piece of 150 characters. The rows show that case is
// ignored and that a pattern must cover the whole text.
struct WildcardCase {
  const wchar_t* patterns;
  const wchar_t* text;
  bool matches;
};

// Pieces between stars may not share characters: *AB*AB fails on ABA, which holds only one AB. In
// X,~* the second alternative negates a match of everything, so Y fits neither.
const WildcardCase kCases[] = {
    {L"TABLE", L"table", true},
    {L"TABLE", L"TABLES", false},
    {L"", L"", true},
    {L"*", L"", true},
    {L"A*", L"A", true},
    {L"*A*B", L"xAyyB", true},
    {L"*A*B", L"xByA", false},
    {L"*AB*AB", L"ABAB", true},
    {L"*AB*AB", L"ABA", false},
    {L"*AB*AB*", L"AXBAB", false},
    {L"L?Y#R@", L"LAY1Rz", true},
    {L"L?Y#R@", L"LAYxRz", false},
    {L"*#", L"Layer12", true},
    {L"`*A", L"*a", true},
    {L"`*A", L"xA", false},
    {L"A`,B,C", L"A,B", true},
    {L"A`,B,C", L"C", true},
    {L"~A*", L"BC", true},
    {L"~A*", L"AB", false},
    {L"X,~*", L"Y", false},
    // A run of stars over a text that almost matches used to try every way to lay them.
    {L"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b", L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    {L"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b", L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", true},
};

class Wildcard : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcard, MatchesAsTheEditorDoes)
{
  const WildcardCase& c = GetParam();
  EXPECT_EQ(wildcardMatch(c.patterns, c.text), c.matches);
}

INSTANTIATE_TEST_SUITE_P(Patterns, Wildcard, ::testing::ValuesIn(kCases));

TEST(WildcardLong, ASegmentLongerThanOneWordIsFoundAcrossTheWordBoundary)
{
  std::wstring segment;
  for (int i = 0; i < 150; ++i)
    segment += static_cast<wchar_t>(L'a' + i % 7);
  // A decoy comes first: 149 matching characters, then z where the segment has c. The true copy
  // starts at index 152.
  std::wstring text = L"xx" + segment.substr(0, 149) + L"z" + segment + L"yy";
  EXPECT_TRUE(wildcardMatch(L"*" + segment + L"*", text));
  EXPECT_FALSE(wildcardMatch(L"*" + segment + L"q*", text));
  // Index 100 held c (100 % 7 is 2), which the ? now has to match.
  segment[100] = L'?';
  EXPECT_TRUE(wildcardMatch(L"xx*" + segment + L"yy", text));
}

}  // namespace
