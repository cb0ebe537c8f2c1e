// A numeric field with up and down arrows, as the classic spin edit: it
// takes digits, signs and the decimal separator, beeps at other keys, reads
// text that is no whole number as its minimum, and pulls a number outside
// its range to the nearest bound when it loses the focus.
#pragma once

#include <QLineEdit>
#include <QWidget>

namespace toolkit {

// The numbers a spin edit takes, and how many characters its field holds.
struct SpinRange {
    int minValue;
    int maxValue;
    int maxLength;
};

class TSpinEdit : public QWidget {
public:
    TSpinEdit(QWidget* parent, const QString& name, const QRect& geometry, const SpinRange& range, int value);

    // The text read as a whole number; MinValue when it does not read as one.
    int Value() const;
    // Shows the value, pulled into MinValue .. MaxValue.
    void setValue(int value);

    QString text() const;
    QLineEdit* editor() const;

    void stepBy(int steps);

private:
    class Editor;

    int clamp(int value) const;

    int minValue_;
    int maxValue_;
    Editor* edit_;
};

} // namespace toolkit
