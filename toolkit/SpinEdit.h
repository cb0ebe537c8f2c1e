// A numeric field with up and down arrows, as the classic spin edit: it
// takes digits, signs and the decimal separator, beeps at other keys, reads
// text that is no whole number as its minimum, and pulls a number outside
// its range to the nearest bound when it loses the focus. An arrow steps the
// value once when pressed, again after 400 ms held, then every 100 ms.
#pragma once

#include "Controls.h"

#include <string>

namespace toolkit {

// The numbers a spin edit takes, and how many characters its field holds.
struct SpinRange {
    int minValue;
    int maxValue;
    int maxLength;
};

class TSpinEdit : public TControl {
public:
    TSpinEdit(TControl* parent, const std::string& name, const Rect& bounds, const SpinRange& range, int value);

    // The text read as a whole number; MinValue when it does not read as one.
    int Value() const;
    // Shows the value, pulled into MinValue .. MaxValue.
    void setValue(int value);
    const std::string& Text() const { return text_; }
    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    // How many characters the field holds.
    int MaxLength() const { return maxLength_; }

    void StepBy(int steps);

    // from the half
    // True when the key is taken here (a step, or refused with a beep); the
    // field handles any other.
    bool KeyDown(const KeyEvent& key);
    void FocusLost();
    void Paste(const std::string& text);
    // The field's text has changed, by the user or by the program.
    void TextChanged(const std::string& text) { text_ = text; }
    // The left button went down on an arrow (step +1 up, -1 down), and up
    // again (or off the arrow).
    void ArrowPressed(int step);
    void ArrowReleased();

    static constexpr int RepeatDelay = 400;
    static constexpr int RepeatInterval = 100;

private:
    int clamp(int value) const;
    void repeatStep();

    SpinEditPeer* peer_;
    int minValue_;
    int maxValue_;
    int maxLength_;
    std::string text_;
    TTimer repeat_;
    int heldStep_ = 0;
};

} // namespace toolkit
