// The lowest layer: splitting text into tags, numbers in values, text escapes and encodings,
// and the form of written tags.

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <random>

#include "db/dxf/DxfTags.h"
#include "db/dxf/DxfText.h"

using namespace dxf;

namespace {

// Uses EXPECT because a fatal check cannot stand in a function that returns a value; after a
// failure the tags are still handed back and the caller's size check stops the test.
std::vector<Tag> tagsOf(std::string_view text)
{
  std::vector<Tag> tags;
  ReadError error;
  EXPECT_TRUE(tokenize(text, tags, error)) << error.message << " at line " << error.line;
  return tags;
}

TEST(DxfTags, SplitsLinesInPairsWithAnyLineEndAndLeavesOutComments)
{
  // A byte order mark, both CRLF and LF ends, and a 999 comment in one text: five pairs go in and
  // four tags come out, since the comment is dropped with its value.
  std::vector<Tag> tags = tagsOf("\xEF\xBB\xBF  0\r\nSECTION\r\n999\nmade by hand\n  2\nHEADER\n 10\n  1.5 \n  0\nEOF\n");
  ASSERT_EQ(tags.size(), 4u);
  EXPECT_EQ(tags[0].code, 0);
  EXPECT_EQ(tags[0].value, "SECTION");
  EXPECT_EQ(tags[1].code, 2);
  EXPECT_EQ(tags[2].value, "  1.5 ") << "values keep their blanks";
  EXPECT_EQ(tags[3].value, "EOF");
}

TEST(DxfTags, OldMacLineEndsReadAsTheOthers)
{
  std::vector<Tag> tags = tagsOf("  0\rSECTION\r  2\rHEADER\r 10\r1.5\r  0\rENDSEC\r  0\rEOF\r");
  ASSERT_EQ(tags.size(), 5u);
  EXPECT_EQ(tags[1].value, "HEADER");
  EXPECT_EQ(tags[2].value, "1.5");
  EXPECT_EQ(tags[4].value, "EOF");
  std::vector<Tag> broken;
  ReadError error;
  // X stands where a code is due, on the third line. A count by line feeds alone would find a
  // single line here.
  std::string text = "  0\rSECTION\rX\rHEADER\r";
  EXPECT_FALSE(tokenize(text, broken, error));
  EXPECT_EQ(error.line, 3u) << "lines are counted by their own ends";
}

TEST(DxfTags, StopsAtTheEndMarkAndToleratesAMissingLastLineEnd)
{
  // Reading ends at the EOF tag, so the odd line after it is no error.
  EXPECT_EQ(tagsOf("  0\nEOF\ngarbage that is no tag").size(), 1u);
  std::vector<Tag> tags = tagsOf("  1\nlast value without line end");
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].value, "last value without line end");
}

struct BrokenText {
  const char* name;
  const char* text;
  // Counted from 1, and the line of the bad code, not of the value after it.
  std::size_t line;
};

class DxfTagsBroken : public ::testing::TestWithParam<BrokenText> {};

TEST_P(DxfTagsBroken, IsRefusedWithTheLine)
{
  std::vector<Tag> tags;
  ReadError error;
  EXPECT_FALSE(tokenize(GetParam().text, tags, error));
  EXPECT_EQ(error.line, GetParam().line);
  EXPECT_FALSE(error.message.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfTagsBroken,
                         ::testing::Values(BrokenText{"CodeIsText", "  0\nSECTION\nHEADER\n  2\n", 3},
                                           BrokenText{"CodeTooLong", "1234567\nx\n", 1},
                                           BrokenText{"EndsAfterACode", "  0\nSECTION\n  2\n", 3},
                                           BrokenText{"BlankCodeInTheMiddle", "  0\nA\n\n  0\nB\n", 3}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DxfTags, ReadsNumbersAndHandlesWithBlanksAndRefusesTheRest)
{
  long long i = 0;
  double d = 0;
  std::uint64_t h = 0;
  // Blanks are allowed on either side, but the number must fill the rest: 4x is refused, not read
  // as 4.
  EXPECT_TRUE(parseInt("    42", i));
  EXPECT_EQ(i, 42);
  EXPECT_TRUE(parseInt("-7 ", i));
  EXPECT_EQ(i, -7);
  EXPECT_FALSE(parseInt("4x", i));
  EXPECT_FALSE(parseInt("", i));
  EXPECT_TRUE(parseReal("1.0E+20", d));
  EXPECT_EQ(d, 1e20);
  EXPECT_FALSE(parseReal("nan", d)) << "no value of a drawing is not a number";
  // Too large for a double, and refused instead of read as infinity.
  EXPECT_FALSE(parseReal("1e999", d));
  EXPECT_TRUE(parseHandle("13d0", h));
  EXPECT_EQ(h, 0x13D0u);
  // Seventeen hexadecimal digits, one more than 64 bits can hold.
  EXPECT_FALSE(parseHandle("12345678901234567", h));
  EXPECT_FALSE(parseHandle("G1", h));
}

TEST(DxfTags, RealsAreWrittenShortAndReadBackExactly)
{
  EXPECT_EQ(formatReal(0), "0.0");
  EXPECT_EQ(formatReal(1), "1.0");
  EXPECT_EQ(formatReal(0.1), "0.1");
  // The reader refuses nan, so writing one would make a file we could not open again.
  EXPECT_EQ(formatReal(std::numeric_limits<double>::quiet_NaN()), "0.0");
  // A constant seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> any(-1e6, 1e6);
  for (int k = 0; k < 2000; ++k) {
    // Dividing by 1 to 7 in turn gives many values without a short decimal form, the hard ones for
    // an exact return.
    double value = any(random) / (k % 7 + 1);
    double back = 0;
    ASSERT_TRUE(parseReal(formatReal(value), back));
    ASSERT_EQ(back, value) << formatReal(value);
  }
}

TEST(DxfTags, WrittenTagsHaveTheCodeRightAlignedAndHandlesInCapitals)
{
  TagWriter out;
  out.raw(0, "SECTION");
  out.integer(70, -3);
  out.real(40, 2.5);
  out.handle(5, AcDbHandle(0x1a2b));
  out.handle(330, AcDbHandle());
  out.integer(1071, 1);
  out.string(1, std::string_view("a^b\nc"));
  // Codes are padded to three places, so 1071 simply takes four. A null handle is written as 0,
  // and string() escapes its value: the caret gains a blank and the line feed becomes ^J.
  EXPECT_EQ(out.text(), "  0\nSECTION\n 70\n-3\n 40\n2.5\n  5\n1A2B\n330\n0\n1071\n1\n  1\na^ b^Jc\n");
}

TEST(DxfText, ControlCharactersAndCaretsKeepEveryValueOnOneLine)
{
  // The literal ^J is the trap: with its caret left unescaped, it would come back as a line feed.
  std::string text = "line1\nline2\r\ttab ^ caret ^J literal \x01 end";
  std::string encoded = encodeValue(text);
  EXPECT_EQ(encoded.find('\n'), std::string::npos);
  EXPECT_EQ(encoded.find('\r'), std::string::npos);
  EXPECT_EQ(decodeValue(encoded, Encoding::Utf8), text);
  EXPECT_EQ(encodeValue("a^b"), "a^ b");
  EXPECT_EQ(decodeValue("2^3 and ^z stay", Encoding::Utf8), "2^3 and ^z stay") << "only escapes are undone";
}

// Each byte that asks for decoding is found at every place in values of every length around
// the eight bytes looked at together; a backslash only in a file of a code page, and bytes
// one off each of them (']', '_', '[', 0x7F) never.
TEST(DxfText, EveryByteThatNeedsDecodingIsFoundWhereverItStands)
{
  struct Case {
    char byte;
    bool utf8, codePage;
  };
  const Case cases[] = {{'^', true, true},  {'\x80', true, true}, {'\xFF', true, true}, {'\\', false, true},
                        {']', false, false}, {'_', false, false},   {'[', false, false},   {'\x7F', false, false}};
  // Up to 19 bytes covers values shorter than one group of eight, two whole groups, and a rest of
  // three.
  for (std::size_t length = 1; length <= 19; ++length)
    for (std::size_t at = 0; at < length; ++at)
      for (const Case& c : cases) {
        std::string value(length, 'a');
        value[at] = c.byte;
        EXPECT_EQ(needsDecoding(value, Encoding::Utf8), c.utf8) << int(c.byte) << " at " << at << " of " << length;
        EXPECT_EQ(needsDecoding(value, Encoding::Windows1252), c.codePage) << int(c.byte) << " at " << at << " of " << length;
      }
  EXPECT_FALSE(needsDecoding("", Encoding::Windows1252));
}

TEST(DxfText, OlderFilesUseTheirCodePageAndUnicodeEscapes)
{
  // Three routes to one result: 0xDF and 0x80 go through the code page to a sharp s and the euro
  // sign, and \U+0444 is an escape for a Cyrillic letter. The literals are split so that the e is
  // not read as part of the hex number.
  EXPECT_EQ(decodeValue("Stra\xDF" "e \x80 \\U+0444", Encoding::Windows1252), "Stra\xC3\x9F" "e \xE2\x82\xAC \xD1\x84");
  EXPECT_EQ(decodeValue("\\U+zz", Encoding::Windows1252), "\\U+zz");
  EXPECT_EQ(decodeValue("\\U+0444", Encoding::Utf8), "\\U+0444") << "a 2007 file means the text as it stands";
}

TEST(DxfText, InvalidUtf8BecomesTheReplacementCharacterAndWideTextRoundTrips)
{
  // One replacement for each bad place: a byte that cannot occur in UTF-8, and a lead byte with
  // nothing after it.
  EXPECT_EQ(decodeValue("a\xFF" "b\xC3", Encoding::Utf8), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  // The last letter lies beyond 16 bits, so where wchar_t is that narrow the round trip has to
  // join two surrogates. A lone surrogate, below, has no UTF-8 form and is replaced.
  std::wstring text = L"\u00e9\u4e2d\U0001F600 \x01";
  EXPECT_EQ(fromUtf8(toUtf8(text)), text);
  EXPECT_EQ(toUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
