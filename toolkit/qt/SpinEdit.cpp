#include "Peers.h"

#include "toolkit/SpinEdit.h"

#include <QKeyEvent>
#include <QToolButton>

namespace toolkit::qt {
namespace {

constexpr int ButtonWidth = 16;

// The field hands its keys and its losing the focus to the spin edit.
class Field : public QLineEdit {
public:
    Field(TSpinEdit& owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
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

SpinEditPeer::SpinEditPeer(TSpinEdit& owner) : WidgetPeer(owner, ParentWidget(owner)), owner_(owner)
{
    const QString name = ToQt(owner.Name());
    field_ = new Field(owner, this);
    field_->setObjectName(name + QStringLiteral("Edit"));
    field_->setTextMargins(0, 0, ButtonWidth, 0);
    RoutePastes(field_, [&owner](const std::string& text) { owner.Paste(text); });
    setFocusProxy(field_);

    auto makeButton = [this, &owner](const QString& buttonName, Qt::ArrowType arrow, int step) {
        auto* button = new QToolButton(this);
        button->setObjectName(buttonName);
        button->setArrowType(arrow);
        button->setFocusPolicy(Qt::NoFocus);
        // The spin edit repeats the step itself while the arrow is held;
        // the button is released also when the pointer leaves it.
        connect(button, &QToolButton::pressed, this, [&owner, step] { owner.ArrowPressed(step); });
        connect(button, &QToolButton::released, this, [&owner] { owner.ArrowReleased(); });
        return button;
    };
    up_ = makeButton(name + QStringLiteral("Up"), Qt::UpArrow, 1);
    down_ = makeButton(name + QStringLiteral("Down"), Qt::DownArrow, -1);
}

void SpinEditPeer::SetBounds(const Rect& bounds)
{
    setGeometry(bounds.x, bounds.y, bounds.width, bounds.height);
    field_->setGeometry(0, 0, bounds.width, bounds.height);
    const int half = bounds.height / 2;
    up_->setGeometry(bounds.width - ButtonWidth - 1, 1, ButtonWidth, half - 1);
    down_->setGeometry(bounds.width - ButtonWidth - 1, half, ButtonWidth, bounds.height - half - 1);
}

QLineEdit* FieldOf(const TSpinEdit* spinEdit)
{
    auto* peer = dynamic_cast<SpinEditPeer*>(spinEdit->Peer());
    return peer ? peer->field() : nullptr;
}

} // namespace toolkit::qt
