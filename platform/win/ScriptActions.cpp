// The ':' lines of scripts: one action of the person each, carried out through the automation
// layer. The vocabulary is described in host/ACTIONS.md.

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "rx/textconv.h"
#include "win/Automation.h"
#include "win/ModalLoop.h"
#include "win/winuser.h"

namespace automation {

namespace {

std::string lower(std::string s)
{
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes of UTF-8 text can be where char is signed.
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::optional<int> number(const std::string& text)
{
  int value = 0;
  const char* end = text.data() + text.size();
  auto [rest, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up, so "12a", an empty text and a value too large for int all give
  // nothing.
  if (ec != std::errc() || rest != end)
    return std::nullopt;
  return value;
}

bool decimal(const std::string& text, double& value)
{
  const char* end = text.data() + text.size();
  auto [rest, ec] = std::from_chars(text.data(), end, value);
  // std::from_chars also reads "inf" and "nan", which are no use as coordinates. On failure the
  // value may still have been changed, so callers must look at the result first.
  return ec == std::errc() && rest == end && std::isfinite(value);
}

// A line read word by word; the rest of it can be taken whole (for typed text and paths).
class Words {
 public:
  explicit Words(const std::string& line) : m_line(line) {}

  bool atEnd()
  {
    skipBlanks();
    return m_at >= m_line.size();
  }
  std::string peek()
  {
    // Reads a word and then puts the position back, so a caller can decide whether the word
    // belongs to it.
    std::size_t saved = m_at;
    std::string word = next();
    m_at = saved;
    return word;
  }
  // At the end of the line this gives an empty string, which callers take as a missing word.
  std::string next()
  {
    skipBlanks();
    std::size_t start = m_at;
    while (m_at < m_line.size() && !std::isspace(static_cast<unsigned char>(m_line[m_at])))
      ++m_at;
    return m_line.substr(start, m_at - start);
  }
  // One word, or a text in double quotes with blanks in it.
  std::string text()
  {
    skipBlanks();
    if (m_at >= m_line.size() || m_line[m_at] != '"')
      return next();
    // There is no escape for a quote inside the text. Without a closing quote the rest of the line
    // is taken, opening quote included.
    std::size_t close = m_line.find('"', m_at + 1);
    if (close == std::string::npos)
      return rest();
    std::string quoted = m_line.substr(m_at + 1, close - m_at - 1);
    m_at = close + 1;
    return quoted;
  }
  // The rest of the line; surrounding double quotes keep leading and trailing blanks.
  std::string rest()
  {
    skipBlanks();
    std::string text = m_line.substr(m_at);
    m_at = m_line.size();
    // The length check keeps a lone quote as it is, since it can't be both the opening and the
    // closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
      return text.substr(1, text.size() - 2);
    return text;
  }

 private:
  void skipBlanks()
  {
    while (m_at < m_line.size() && std::isspace(static_cast<unsigned char>(m_line[m_at])))
      ++m_at;
  }
  std::string m_line;
  std::size_t m_at = 0;
};

// Success is told by the point alone; callers read the error only when there is no point.
struct Place {
  std::optional<POINT> point;
  std::string error;
};

// A place on screen: X,Y; a control identifier; toolbar ID [arrow]; cell N; caption or close TEXT;
// gripper ID; or any other word, for the part an open window knows by it.
Place place(Words& words)
{
  Place p;
  std::string word = words.next();
  if (word.empty()) {
    p.error = "a place on screen is missing";
    return p;
  }
  // The forms are tried in order: a comma makes a point, then come the known words, then a bare
  // number as a control identifier, and last any other word as a part's name. A new keyword
  // therefore takes that word away from the parts.
  std::size_t comma = word.find(',');
  if (comma != std::string::npos) {
    std::optional<int> x = number(word.substr(0, comma)), y = number(word.substr(comma + 1));
    if (!x || !y)
      p.error = "\"" + word + "\" is no point (X,Y)";
    else
      p.point = POINT{*x, *y};
    return p;
  }
  std::string kind = lower(word);
  if (kind == "drawing") {
    // A drawing point: the drawing view says where it shows it.
    std::string at = words.next();
    std::size_t split = at.find(',');
    double x = 0, y = 0;
    if (split == std::string::npos || !decimal(at.substr(0, split), x) || !decimal(at.substr(split + 1), y)) {
      p.error = "drawing needs a drawing point X,Y, not \"" + at + "\"";
      return p;
    }
    // Here the rectangle's upper left corner is the point, unlike the parts at the end, where the
    // middle is used.
    if (std::optional<RECT> r = partRect({"drawing", -1, fromUtf8(at)}, p.error))
      p.point = POINT{r->left, r->top};
    return p;
  }
  if (kind == "toolbar") {
    std::optional<int> id = number(words.next());
    if (!id) {
      p.error = "toolbar needs a button identifier";
      return p;
    }
    // Only looked at, as the next word may belong to something else: in a drag it can start the
    // second place.
    bool arrow = lower(words.peek()) == "arrow";
    if (arrow)
      words.next();
    p.point = toolbarPoint(*id, arrow, p.error);
    return p;
  }
  if (kind == "caption" || kind == "close") {
    // A caption with blanks needs quotes here, because more words may follow it, such as the
    // target of a drag.
    std::string caption = words.text();
    if (caption.empty()) {
      p.error = kind + " needs a window's caption";
      return p;
    }
    p.point = captionPoint(fromUtf8(caption), kind == "close", p.error);
    return p;
  }
  AutomationPart part;
  if (kind == "gripper") {
    std::optional<int> id = number(words.next());
    if (!id) {
      p.error = "gripper needs a control bar's identifier";
      return p;
    }
    part = {"gripper", *id, {}};
  } else if (kind == "cell") {
    std::optional<int> index = number(words.next());
    if (!index) {
      p.error = "cell needs an index";
      return p;
    }
    part = {"cell", *index, {}};
  } else if (std::optional<int> id = number(word)) {
    p.point = controlPoint(*id, p.error);
    return p;
  } else {
    part = {kind, -1, {}};
  }
  // The pointer goes to the middle: a part from 10 to 30 is hit at 20.
  if (std::optional<RECT> r = partRect(part, p.error))
    p.point = POINT{(r->left + r->right) / 2, (r->top + r->bottom) / 2};
  return p;
}

// A button with the keys held while it is used: "left", "Shift+left", "Ctrl+Shift+right".
struct Hand {
  // The left button without keys is what an action gets when its line names no button.
  MouseButton button = MouseButton::Left;
  std::vector<UINT> keys;
  std::string error;
};

Hand hand(Words& words)
{
  Hand h;
  // The word is peeked at first. If it is neither a button nor a combination with a plus sign, it
  // stays in the line for place() to read.
  std::string word = lower(words.peek());
  // The last plus sign separates the button from its keys, so "ctrl+shift+right" gives the name
  // "right".
  std::size_t plus = word.rfind('+');
  std::string name = plus == std::string::npos ? word : word.substr(plus + 1);
  if (name != "right" && name != "middle" && name != "left") {
    if (plus != std::string::npos)
      h.error = "\"" + word + "\" names no mouse button (left, right or middle) after its keys";
    return h;
  }
  words.next();
  h.button = name == "right" ? MouseButton::Right : (name == "middle" ? MouseButton::Middle : MouseButton::Left);
  // Walks the keys before the last plus sign. In "ctrl+shift+right" that sign is at 10: the loop
  // reads "ctrl" from 0 and "shift" from 5, then start becomes 11 and it ends.
  for (std::size_t start = 0; plus != std::string::npos && start < plus;) {
    std::size_t end = word.find('+', start);
    std::string modifier = word.substr(start, end - start);
    std::optional<UINT> key = modifier == "shift" ? std::optional<UINT>(VK_SHIFT)
                              : modifier == "ctrl" ? std::optional<UINT>(VK_CONTROL)
                              : modifier == "alt"  ? std::optional<UINT>(VK_MENU)
                                                   : std::nullopt;
    if (!key) {
      h.error = "\"" + modifier + "\" is no key to hold (Shift, Ctrl or Alt)";
      return h;
    }
    h.keys.push_back(*key);
    start = end + 1;
  }
  return h;
}

// Holds the hand's keys down for as long as it lives.
class HeldKeys {
 public:
  explicit HeldKeys(const std::vector<UINT>& keys) : m_keys(keys)
  {
    for (UINT k : m_keys)
      input::keyDown(k);
  }
  ~HeldKeys()
  {
    // Released in the reverse order of pressing, as a hand would do it.
    for (auto it = m_keys.rbegin(); it != m_keys.rend(); ++it)
      input::keyUp(*it);
  }
  // A copy would release the same keys a second time when it is destroyed.
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  std::vector<UINT> m_keys;
};

// Callers run this once all their words are read but before they act, so a line with something
// left over has no effect at all.
Result extraWords(Words& words)
{
  if (words.atEnd())
    return {};
  std::string extra = words.rest();
  return Result::failure("\"" + extra + "\" is more than the action takes");
}

Result pointerAction(const std::string& verb, Words& words)
{
  // A move takes no button, so its first word already belongs to the place.
  Hand h = verb == "move" ? Hand{} : hand(words);
  if (!h.error.empty())
    return Result::failure(h.error);
  MouseButton b = h.button;
  Place at = place(words);
  if (!at.point)
    return Result::failure(at.error);
  if (verb == "drag") {
    Place to = place(words);
    if (!to.point)
      return Result::failure(to.error);
    if (Result r = extraWords(words); !r)
      return r;
    // Created only after the whole line has been accepted, so no key goes down for a faulty one.
    // The keys stay down until the drag has returned.
    HeldKeys held(h.keys);
    return drag(*at.point, *to.point, b);
  }
  if (Result r = extraWords(words); !r)
    return r;
  // The keys are held for this one action only: after a press they are up again, even though the
  // button may still be down until a later release.
  HeldKeys held(h.keys);
  if (verb == "click")
    return click(*at.point, b);
  if (verb == "press")
    return press(*at.point, b);
  if (verb == "release")
    return release(*at.point, b);
  if (verb == "dblclick")
    return doubleClick(*at.point, b);
  return move(*at.point);
}

Result controlAction(const std::string& verb, Words& words)
{
  std::string idWord = words.next();
  std::optional<int> id = number(idWord);
  // A word names the part of an open window that holds the control ("celltext").
  if (!id && verb == "type" && !idWord.empty() && std::isalpha(static_cast<unsigned char>(idWord[0])))
    return typeInto(AutomationPart{lower(idWord), -1, {}}, fromUtf8(words.rest()));
  if (!id)
    return Result::failure(verb + " needs a control identifier, not \"" + idWord + "\"");
  // The text is the whole rest of the line, so it may contain blanks without being quoted.
  std::string text = words.rest();
  if (verb == "type")
    return typeInto(*id, fromUtf8(text));
  if (verb == "select")
    return select(*id, fromUtf8(text));
  std::string state = lower(text);
  if (state != "on" && state != "off")
    return Result::failure("check needs on or off, not \"" + text + "\"");
  return check(*id, state == "on");
}

Result dispatch(const std::string& verb, Words& words)
{
  if (verb == "click" || verb == "press" || verb == "release" || verb == "move" || verb == "dblclick" ||
      verb == "drag")
    return pointerAction(verb, words);
  if (verb == "type" || verb == "select" || verb == "check")
    return controlAction(verb, words);
  if (verb == "wheel") {
    std::string count = words.next();
    std::optional<int> notches = number(count);
    if (!notches)
      return Result::failure("wheel needs a number of notches, not \"" + count + "\"");
    // The wheel message carries the turn in 16 bits, WHEEL_DELTA a notch.
    constexpr int kMostNotches = 32767 / WHEEL_DELTA;
    // With WHEEL_DELTA at 120 the limit is 273 notches, or 32760; one more would make 32880 and no
    // longer fit.
    if (*notches < -kMostNotches || *notches > kMostNotches)
      return Result::failure("wheel turns at most " + std::to_string(kMostNotches) + " notches at once, not " + count);
    // Without a place in the line, the wheel turns where the pointer is now.
    POINT at = input::pointerPosition();
    if (!words.atEnd()) {
      Place p = place(words);
      if (!p.point)
        return Result::failure(p.error);
      at = *p.point;
    }
    if (Result r = extraWords(words); !r)
      return r;
    return wheel(*notches, at);
  }
  if (verb == "key") {
    std::string name = words.next();
    if (Result r = extraWords(words); !r)
      return r;
    return key(name);
  }
  if (verb == "menu") {
    // The item's name may contain blanks, so it takes the rest of the line, and the click goes to
    // the middle of the item found.
    std::string item = words.rest();
    std::string error;
    std::optional<RECT> r = partRect({"item", -1, fromUtf8(item)}, error);
    if (!r)
      return Result::failure(error);
    return click({(r->left + r->right) / 2, (r->top + r->bottom) / 2});
  }
  if (verb == "answer")
    return answer(AnswerReceiver::Kind::MessageBox, words.rest());
  if (verb == "file")
    return answer(AnswerReceiver::Kind::FileDialog, words.rest());
  if (verb == "color" || verb == "colour")
    return answer(AnswerReceiver::Kind::ColorDialog, words.rest());
  if (verb == "text") {
    std::string kind = lower(words.next());
    bool toolbar = kind == "toolbar";
    // After "toolbar" the identifier is the next word; otherwise the word already read must be the
    // number itself.
    std::optional<int> id = number(toolbar ? words.next() : kind);
    if (!id)
      return Result::failure("text needs a control identifier or toolbar ID");
    if (Result r = extraWords(words); !r)
      return r;
    return toolbar ? readToolbarTip(*id) : readControlText(*id);
  }
  if (verb == "snapshot") {
    std::string path = words.next();
    if (path.empty())
      return Result::failure("snapshot needs a file name");
    // The file name ends at the first blank, and what follows it is passed on as the caption.
    return snapshot(path, fromUtf8(words.rest()));
  }
  return Result::failure("there is no action \"" + verb + "\"");
}

}  // namespace

Result perform(const std::string& action)
{
  Words words(action);
  // The verb is put in lower case before dispatch compares it, so "Click" and "click" are the same
  // action.
  std::string verb = lower(words.next());
  if (verb.empty())
    return Result::failure("the action is empty");
  Result result = dispatch(verb, words);
  // Messages the action left in the queue are handled before returning, so the next action meets
  // their effects. A failed action skips this.
  if (result)
    PumpWaitingMessages();
  return result;
}

}  // namespace automation
