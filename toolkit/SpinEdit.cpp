/*
 * Implements the spin edit. Its text is the only store of its value: the peer reports each change
 * through TextChanged, and Value parses that text on every call. Typed keys are filtered to
 * digits, signs, the decimal separator and control characters before the field sees them. Arrow
 * keys and the arrow buttons step through StepBy, which clamps the result and pushes new text. A
 * held arrow steps once at once. The timer then fires after RepeatDelay and switches itself to
 * RepeatInterval on its first tick.
 */
#include "SpinEdit.h"

#include "System.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace toolkit {
namespace {

// An optional sign and decimal digits, within the range of int.
std::optional<int> wholeNumber(const std::string& text)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        i = 1;
    // An empty text or a lone sign is no number.
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // The bound is INT_MAX + 1 so that "-2147483648" can pass. It also stops long digit runs
        // before long long could overflow. "2147483648" without a sign gets through the loop and
        // is refused at the range check.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

// The characters of UTF-8 text, each as its own UTF-8 sequence.
std::vector<std::string> characters(const std::string& text)
{
    std::vector<std::string> result;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Length is read from the lead byte. A stray continuation byte counts as one character,
        // and substr clips a sequence cut short at the end.
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

bool acceptedCharacter(const std::string& c)
{
    // Control characters pass (Backspace, Esc, and Delete, which X11 sends
    // as U+007F), Enter does not.
    const auto first = static_cast<unsigned char>(c[0]);
    if (c.size() == 1 && (first < 0x20 || first == 0x7F))
        return first != '\r';
    // C1 control characters, encoded as C2 80 to C2 9F, pass like the C0 ones.
    if (c.size() == 2 && first == 0xC2 && static_cast<unsigned char>(c[1]) <= 0x9F)
        return true; // U+0080 .. U+009F
    if (c.size() == 1 && ((first >= '0' && first <= '9') || first == '+' || first == '-'))
        return true;
    // Anything else passes only when it is exactly the locale's decimal separator.
    return c == DecimalSeparator();
}

} // namespace

TSpinEdit::TSpinEdit(TControl* parent, const std::string& name, const Rect& bounds, const SpinRange& range,
                     int value)
    : TControl(parent, name), peer_(nullptr), minValue_(range.minValue), maxValue_(range.maxValue),
      maxLength_(range.maxLength), repeat_(nullptr, "ArrowRepeat", RepeatDelay, false)
{
    // The peer must exist before the pushes below, since setValue writes through peer_.
    peer_ = attach(peers::CreateSpinEdit(*this));
    repeat_.OnTimer = [this] { repeatStep(); };
    peer_->PushMaxLength(range.maxLength);
    setBounds(bounds);
    setValue(value);
}

int TSpinEdit::clamp(int value) const
{
    return std::min(std::max(value, minValue_), maxValue_);
}

int TSpinEdit::Value() const
{
    // Unparsable text such as "" or "1.5" gives minValue_. A whole number outside the range, such
    // as 500 with a maximum of 100, is returned unclamped.
    return wholeNumber(text_).value_or(minValue_);
}

void TSpinEdit::setValue(int value)
{
    text_ = std::to_string(clamp(value));
    peer_->PushText(text_);
}

void TSpinEdit::StepBy(int steps)
{
    // The sum is formed in long long, so a value of INT_MAX stepped by +1 cannot overflow. It is
    // clamped to maxValue_ instead.
    const long long next = static_cast<long long>(Value()) + steps;
    setValue(static_cast<int>(std::min<long long>(std::max<long long>(next, minValue_), maxValue_)));
}

bool TSpinEdit::KeyDown(const KeyEvent& key)
{
    // The key is swallowed, so the field does nothing with it either.
    if (!ReachableByUser())
        return true; // taken, and nothing done
    switch (key.key) {
    case Key::Up:
        StepBy(1);
        return true;
    case Key::Down:
        StepBy(-1);
        return true;
    case Key::Enter:
        Beep();
        return true;
    default:
        break;
    }
    const bool shortcut = key.control || key.meta;
    // Chords with Ctrl or Meta reach the field unfiltered. Alt is not in this test, so text typed
    // with Alt is still checked.
    if (!shortcut && !key.text.empty()) {
        for (const std::string& c : characters(key.text)) {
            if (!acceptedCharacter(c)) {
                Beep();
                return true;
            }
        }
    }
    return false;
}

void TSpinEdit::Paste(const std::string& text)
{
    // Only the first line is inserted, and it is not filtered like typed keys.
    if (ReachableByUser())
        peer_->InsertAtCaret(FirstLine(text));
}

void TSpinEdit::ArrowPressed(int step)
{
    if (!ReachableByUser())
        return;
    StepBy(step);
    heldStep_ = step;
    // Disabling first restarts the timer, so each new press waits the full RepeatDelay even if the
    // timer was already running.
    repeat_.setEnabled(false);
    repeat_.setInterval(RepeatDelay);
    repeat_.setEnabled(true);
}

void TSpinEdit::ArrowReleased()
{
    heldStep_ = 0;
    repeat_.setEnabled(false);
}

void TSpinEdit::repeatStep()
{
    // A window hidden, or the field disabled, while the arrow is held ends
    // the repeat.
    if (heldStep_ == 0 || !ReachableByUser()) {
        ArrowReleased();
        return;
    }
    StepBy(heldStep_);
    // The first tick after the delay switches to the faster interval. Later ticks find it already
    // set.
    if (repeat_.Interval() != RepeatInterval)
        repeat_.setInterval(RepeatInterval);
}

void TSpinEdit::FocusLost()
{
    // Only a whole number outside the range is rewritten, through setValue's clamp. Text that is
    // no number stays as typed.
    if (const auto value = wholeNumber(text_); value && clamp(*value) != *value)
        setValue(*value);
}

} // namespace toolkit
