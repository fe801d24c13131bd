// The README, the manual the help command opens (as the build installs it, with its pictures)
// and the demo page: every link and picture leads somewhere, and the checker finds the faults
// it is there for.

#include <gmock/gmock.h>

#include <fstream>

#include "LinkCheck.h"
#include "support/Files.h"
#include "support/HostFixture.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The README gets the default rules, so its web addresses need only be well formed. The other two
// pages must keep every web and mail address on the one domain. IsEmpty prints the whole list of
// problems when it fails.
TEST(DocumentLinks, TheReadmeTheInstalledManualAndTheDemoPageLeadNowhereWrong)
{
  const LinkRules maker{"norvo.example"};
  EXPECT_THAT(linkProblems(sourcePath("README.md"), DocKind::Markdown), IsEmpty());
  EXPECT_THAT(linkProblems(binPath("Grivet Manual.htm"), DocKind::Html, maker), IsEmpty());
  EXPECT_THAT(linkProblems(sourcePath("resources/demo.htm"), DocKind::Html, maker), IsEmpty());
  // The manual is shown with its pictures, not only linked to them.
  int pictures = 0;
  // Counts targets and not files: a picture used twice counts twice, and a link to a .png counts
  // like an embedded one.
  for (const std::string& target : linkTargets(readFile(binPath("Grivet Manual.htm")), DocKind::Html))
    pictures += target.ends_with(".png");
  EXPECT_GE(pictures, 15);
}

// One case of the checker test, written out as a whole document.
struct Doc {
  // Becomes the last part of the test's name, so it has to be unique and hold letters, digits or
  // underscores only.
  const char* name;
  DocKind kind;
  const char* text;
  const char* problem;  // what the checker says, or nullptr when nothing is wrong
};

class LinkChecker : public ::testing::TestWithParam<Doc> {};

// Each case runs in a fresh folder that holds one page with the anchor "here" and one file with a
// blank in its name. A relative link can lead only to these two or to the document itself.
TEST_P(LinkChecker, FindsWhatLeadsNowhere)
{
  TempFolder folder("links");
  std::ofstream(folder / "other.htm") << "<h2 id=\"here\">Here</h2>";
  // The checker asks only whether a picture exists, so three letters do for its content.
  std::ofstream(folder / "a picture.png") << "png";
  const Doc& doc = GetParam();
  const fs::path path = folder / (doc.kind == DocKind::Markdown ? "doc.md" : "doc.htm");
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // linkProblems reads it.
  std::ofstream(path) << doc.text;
  std::vector<std::string> problems = linkProblems(path, doc.kind, LinkRules{"norvo.example"});
  if (doc.problem == nullptr) {
    EXPECT_THAT(problems, IsEmpty());
  } else {
    // Exactly one problem: a target reported twice, or a second complaint about the same document,
    // fails the case as well.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_THAT(problems[0], HasSubstr(doc.problem));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkChecker,
    ::testing::Values(
        Doc{"MarkdownPictureMissing", DocKind::Markdown, "![A](images/none.png)\n", "leads to no file"},
        Doc{"MarkdownHeadingAnchor", DocKind::Markdown, "## Two words, more\n[x](#two-words-more)\n", nullptr},
        Doc{"MarkdownAnchorMissing", DocKind::Markdown, "## Title\n[x](#other)\n", "anchor"},
        Doc{"MarkdownCodeIsNoLink", DocKind::Markdown, "`[x](nowhere.md)`\n\n    [y](nowhere.md)\n", nullptr},
        Doc{"HtmlPictureMissing", DocKind::Html, "<img src=\"missing.png\" alt=\"\">", "leads to no file"},
        Doc{"HtmlEscapedBlankInName", DocKind::Html, "<img src=\"a%20picture.png\">", nullptr},
        Doc{"HtmlAnchorInOtherPage", DocKind::Html, "<a href=\"other.htm#here\">x</a>", nullptr},
        Doc{"HtmlAnchorMissingInOtherPage", DocKind::Html, "<a href=\"other.htm#gone\">x</a>", "anchor"},
        Doc{"HtmlOwnAnchor", DocKind::Html, "<h2 id=\"top\">T</h2><a href=\"#top\">x</a>", nullptr},
        Doc{"MakersSite", DocKind::Html, "<a href=\"https://www.norvo.example/demo/gv/\">x</a>", nullptr},
        Doc{"MakersMail", DocKind::Html, "<a href=\"mailto:support@norvo.example?subject=Grivet\">x</a>", nullptr},
        Doc{"RealSite", DocKind::Html, "<a href=\"https://www.example.com/\">x</a>", "is not on norvo.example"},
        Doc{"MalformedAddress", DocKind::Html, "<a href=\"http://norvo .example/\">x</a>", "well-formed"},
        Doc{"EmptyLink", DocKind::Html, "<a href=\"\">x</a>", "is empty"}),
    [](const ::testing::TestParamInfo<Doc>& doc) { return std::string(doc.param.name); });

}  // namespace
