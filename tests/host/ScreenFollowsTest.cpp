// Whenever the editor asks the person for the next step, the screen already shows what the last
// step did: a toolbar press, a menu choice, a palette choice or a command's end never waits for
// the next move of the mouse.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/DrawingView.h"
#include "support/HostFixture.h"
#include "win/Automation.h"
#include "win/Input.h"
#include "win/Screen.h"

namespace {

// A person who, each time asked, compares the screen with the screen once the view has taken in
// every change there is: they differ when a change waits for more input.
class WatchingPerson : public ScriptedPerson {
 public:
  std::optional<PersonStep> next(const std::string& waitingFor) override
  {
    if (CDrawingView* view = CDrawingView::current()) {
      Image shown = CaptureScreen();
      view->Refresh();
      if (!(CaptureScreen() == shown))
        stale.push_back(m_lastStep);
    }
    std::optional<PersonStep> step = ScriptedPerson::next(waitingFor);
    if (step)
      m_lastStep = step->origin;
    return step;
  }
  std::vector<std::string> stale;  // the steps whose result the screen did not show yet

 private:
  std::string m_lastStep = "the start";
};

class ScreenFollowsTest : public HostFixture {
 protected:
  // A click as the desktop window hands it over: the press and the release are steps of their
  // own, posted to the window system and dispatched when the program next waits.
  void clickLikeAHand(const std::string& what, std::function<std::optional<POINT>(std::string&)> where)
  {
    person().then(
        [where] {
          std::string error;
          std::optional<POINT> at = where(error);
          ASSERT_TRUE(at.has_value()) << error;
          input::moveTo(*at);
          input::press(MouseButton::Left, *at);
        },
        "press on " + what);
    person().then([] { input::release(MouseButton::Left, input::pointerPosition()); }, "release on " + what);
  }
  void SetUp() override
  {
    HostFixture::SetUp();
    auto person = std::make_unique<WatchingPerson>();
    m_watching = person.get();
    m_person = person.get();
    setCurrentPerson(std::move(person));
    start();
  }
  WatchingPerson* m_watching = nullptr;
};

}  // namespace

TEST_F(ScreenFollowsTest, EveryStepShowsBeforeThePersonIsAskedAgain)
{
  person().type("TABLE 4 3 1.5 10 0,0").type("ZOOM E").type("CELLSEL 1,-1 25,-2");
  auto toolbar = [](int id, bool arrow) {
    return [id, arrow](std::string& error) { return automation::toolbarPoint(id, arrow, error); };
  };
  clickLikeAHand("Merge Cells", toolbar(52774, false));  // a press
  person().type("CELLSEL 1,-4 1,-4");
  clickLikeAHand("the arrow of Insert Table", toolbar(52772, true));  // a menu choice
  person().act("menu Insert Rows Above");
  clickLikeAHand("the arrow of Shading Color", toolbar(52784, true));  // a palette choice
  clickLikeAHand("a colour", [](std::string& error) -> std::optional<POINT> {
    std::optional<RECT> cell = automation::partRect({"cell", 3, {}}, error);
    if (!cell)
      return std::nullopt;
    return POINT{(cell->left + cell->right) / 2, (cell->top + cell->bottom) / 2};
  });
  clickLikeAHand("Cells Border", toolbar(52768, false));
  person().type("CELLSEL").type("");                                       // a command's end
  run();
  EXPECT_TRUE(m_watching->stale.empty()) << "shown only later: " << m_watching->stale.front();
  EXPECT_EQ(m_watching->remaining(), 0u);
}
