/*
 * Builds the Qt side of a spin edit: a plain box holding a line edit and two arrow tool buttons
 * along its right edge. make creates the parts, madeFrom gives the field its length limit and text
 * and then wires text changes and pastes to the TSpinEdit, and PushBounds lays the three out. The
 * field offers every key to the spin edit first, and the arrows report presses as steps of +1 and
 * -1. The parts sit behind guarded pointers, so each push checks them first.
 */
#include "Peers.h"

#include "toolkit/SpinEdit.h"

#include <QKeyEvent>
#include <QToolButton>

namespace toolkit::qt {
namespace {

// Also the field's right text margin, so typed text stops before it runs under the arrows.
constexpr int ButtonWidth = 16;

// The field hands its keys and its losing the focus to the spin edit.
class Field : public QLineEdit {
public:
    Field(TSpinEdit& owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // A true result means the spin edit used the key; only otherwise does the line edit handle
        // it.
        if (!owner_.KeyDown(FromQt(event)))
            QLineEdit::keyPressEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        owner_.FocusLost();
        QLineEdit::focusOutEvent(event);
    }

private:
    TSpinEdit& owner_;
};

} // namespace

QWidget* SpinEditPeer::make()
{
    // Local alias of owner_ for the lambdas below to capture.
    TSpinEdit& owner = owner_;
    auto* box = new QWidget;
    const QString name = ToQt(owner.Name());
    field_ = new Field(owner, box);
    field_->setObjectName(name + QStringLiteral("Edit"));
    field_->setTextMargins(0, 0, ButtonWidth, 0);
    // TakeFocus focuses the box, and this sends that focus on into the field.
    box->setFocusProxy(field_);

    auto makeButton = [box, &owner](const QString& buttonName, Qt::ArrowType arrow, int step) {
        auto* button = new QToolButton(box);
        button->setObjectName(buttonName);
        button->setArrowType(arrow);
        // Clicking an arrow leaves the keyboard focus in the field.
        button->setFocusPolicy(Qt::NoFocus);
        // The spin edit repeats the step itself while the arrow is held;
        // the button is released also when the pointer leaves it.
        QObject::connect(button, &QToolButton::pressed, box, [&owner, step] { owner.ArrowPressed(step); });
        QObject::connect(button, &QToolButton::released, box, [&owner] { owner.ArrowReleased(); });
        return button;
    };
    // For a spin edit named "Count", the parts become "CountEdit", "CountUp" and "CountDown".
    up_ = makeButton(name + QStringLiteral("Up"), Qt::UpArrow, 1);
    down_ = makeButton(name + QStringLiteral("Down"), Qt::DownArrow, -1);
    return box;
}

void SpinEditPeer::madeFrom()
{
    TSpinEdit& owner = owner_;
    field_->setMaxLength(owner.MaxLength());
    field_->setText(ToQt(owner.Text()));
    QLineEdit* field = field_;
    // The text as the field holds it once the change is over.
    QObject::connect(field, &QLineEdit::textChanged, field, [&owner, field] { owner.TextChanged(FromQt(field->text())); });
    RoutePastes(field, [&owner](const std::string& text) { owner.Paste(text); });
}

void SpinEditPeer::PushBounds(const Rect& bounds)
{
    // The field and arrows are made together with the box, so once the box exists they are assumed
    // to exist too.
    if (!w())
        return;
    w()->setGeometry(bounds.x, bounds.y, bounds.width, bounds.height);
    field_->setGeometry(0, 0, bounds.width, bounds.height);
    // For a height of 21, half is 10. The up arrow sits at y 1 with height 9, and the down arrow
    // at y 10 with height 10. Both sit at x width-17, leaving one pixel free at the edges.
    const int half = bounds.height / 2;
    up_->setGeometry(bounds.width - ButtonWidth - 1, 1, ButtonWidth, half - 1);
    down_->setGeometry(bounds.width - ButtonWidth - 1, half, ButtonWidth, bounds.height - half - 1);
}

void SpinEditPeer::PushText(const std::string& text)
{
    if (field_)
        field_->setText(ToQt(text));
}

void SpinEditPeer::PlaceCaret(int position)
{
    if (field_)
        field_->setCursorPosition(position);
}

void SpinEditPeer::InsertAtCaret(const std::string& text)
{
    if (field_)
        field_->insert(ToQt(text));
}

void SpinEditPeer::PushMaxLength(int length)
{
    if (field_)
        field_->setMaxLength(length);
}

QLineEdit* FieldOf(const TSpinEdit* spinEdit)
{
    // Null when the control's peer is not this half's spin edit peer, or while the field is not
    // yet made.
    auto* peer = dynamic_cast<SpinEditPeer*>(spinEdit->Peer());
    return peer ? peer->field() : nullptr;
}

} // namespace toolkit::qt
