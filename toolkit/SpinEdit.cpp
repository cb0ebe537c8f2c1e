#include "SpinEdit.h"

#include "Controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>

#include <optional>

namespace toolkit {
namespace {

// An optional sign and decimal digits, within the range of int.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    for (QChar c : text) {
        if (!(c.isDigit() && c.unicode() < 0x80) && c != QLatin1Char('+') && c != QLatin1Char('-'))
            return std::nullopt; // QString::toInt also takes surrounding blanks
    }
    return value;
}

bool acceptedCharacter(QChar c)
{
    // Control characters pass (Backspace, Esc, and Delete, which X11 sends
    // as U+007F), Enter does not.
    if (c.category() == QChar::Other_Control)
        return c.unicode() != '\r';
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    if (c == QLatin1Char('+') || c == QLatin1Char('-'))
        return true;
    return QLocale().decimalPoint() == QString(c);
}

constexpr int RepeatDelay = 400;
constexpr int RepeatInterval = 100;
constexpr int ButtonWidth = 16;

} // namespace

class TSpinEdit::Editor : public QLineEdit {
public:
    explicit Editor(TSpinEdit* owner) : QLineEdit(owner), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Up:
            owner_->stepBy(1);
            return;
        case Qt::Key_Down:
            owner_->stepBy(-1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            QApplication::beep();
            return;
        default:
            break;
        }
        const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        const QString typed = event->text();
        if (!shortcut && !typed.isEmpty()) {
            for (QChar c : typed) {
                if (!acceptedCharacter(c)) {
                    QApplication::beep();
                    return;
                }
            }
        }
        QLineEdit::keyPressEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        if (const auto value = wholeNumber(text()); value && owner_->clamp(*value) != *value)
            owner_->setValue(*value);
        QLineEdit::focusOutEvent(event);
    }

private:
    TSpinEdit* owner_;
};

TSpinEdit::TSpinEdit(QWidget* parent, const QString& name, const QRect& geometry, const SpinRange& range,
                     int value)
    : QWidget(parent), minValue_(range.minValue), maxValue_(range.maxValue)
{
    setObjectName(name);
    setGeometry(geometry);

    edit_ = new Editor(this);
    edit_->setObjectName(name + QStringLiteral("Edit"));
    edit_->setMaxLength(range.maxLength);
    edit_->setGeometry(0, 0, geometry.width(), geometry.height());
    edit_->setTextMargins(0, 0, ButtonWidth, 0);
    KeepPastesToOneLine(edit_);
    setFocusProxy(edit_);

    const int half = geometry.height() / 2;
    auto makeButton = [this](const QString& buttonName, Qt::ArrowType arrow, int step) {
        auto* button = new QToolButton(this);
        button->setObjectName(buttonName);
        button->setArrowType(arrow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(RepeatDelay);
        button->setAutoRepeatInterval(RepeatInterval);
        connect(button, &QToolButton::clicked, this, [this, step] { stepBy(step); });
        return button;
    };
    makeButton(name + QStringLiteral("Up"), Qt::UpArrow, 1)
        ->setGeometry(geometry.width() - ButtonWidth - 1, 1, ButtonWidth, half - 1);
    makeButton(name + QStringLiteral("Down"), Qt::DownArrow, -1)
        ->setGeometry(geometry.width() - ButtonWidth - 1, half, ButtonWidth, geometry.height() - half - 1);

    setValue(value);
}

QString TSpinEdit::text() const
{
    return edit_->text();
}

QLineEdit* TSpinEdit::editor() const
{
    return edit_;
}

int TSpinEdit::clamp(int value) const
{
    return std::min(std::max(value, minValue_), maxValue_);
}

int TSpinEdit::Value() const
{
    return wholeNumber(edit_->text()).value_or(minValue_);
}

void TSpinEdit::setValue(int value)
{
    edit_->setText(QString::number(clamp(value)));
}

void TSpinEdit::stepBy(int steps)
{
    const long long next = static_cast<long long>(Value()) + steps;
    setValue(static_cast<int>(std::min<long long>(std::max<long long>(next, minValue_), maxValue_)));
}

} // namespace toolkit
