// What the Qt half gives assistive technology beyond Qt's own interfaces:
// the windows as frames and dialogs, the spin edit as one spin button with
// its value and range, and the list boxes and the tab strip with entries
// that are shown only where they are on the screen and that hold the focus
// only while their control does. Qt exports these interfaces to AT-SPI.
#include "Peers.h"

#include "toolkit/SpinEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScreen>
#include <QTabBar>

#include <map>
#include <memory>

namespace toolkit::qt {
namespace {

// The screen's own pixels for a place in Qt's scaled ones (QT_SCALE_FACTOR):
// a reader gets every place and size on the screen as the screen has it,
// where Qt's interfaces give them in the scaled pixels.
QRect ToScreenPixels(const QWidget* widget, const QRect& rect)
{
    const qreal ratio = widget->devicePixelRatioF();
    if (ratio == 1 || !rect.isValid())
        return rect;
    const QPoint origin = widget->screen() ? widget->screen()->geometry().topLeft() : QPoint();
    const QPointF corner = QPointF(origin) * ratio + QPointF(rect.topLeft() - origin) * ratio;
    return QRectF(corner, QSizeF(rect.size()) * ratio).toAlignedRect();
}

QPoint FromScreenPixels(const QWidget* widget, const QPoint& point)
{
    const qreal ratio = widget->devicePixelRatioF();
    if (ratio == 1)
        return point;
    return (QPointF(point) / ratio).toPoint();
}

QRect OnScreen(const QWidget* widget, const QRect& local)
{
    return ToScreenPixels(widget, QRect(widget->mapToGlobal(local.topLeft()), local.size()));
}

// Another interface, with its places in the screen's own pixels.
class InScreenPixels final : public QAccessibleInterface {
public:
    // The interface is held by its id, and goes with this one.
    InScreenPixels(QWidget* widget, QAccessible::Id inner)
        : widget_(widget), id_(inner), inner_(QAccessible::accessibleInterface(inner))
    {
    }
    ~InScreenPixels() override { QAccessible::deleteAccessibleInterface(id_); }

    bool isValid() const override { return widget_ && inner_->isValid(); }
    QObject* object() const override { return inner_->object(); }
    QWindow* window() const override { return inner_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return inner_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return inner_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = widget_ ? FromScreenPixels(widget_, QPoint(x, y)) : QPoint(x, y);
        return inner_->childAt(at.x(), at.y());
    }
    QAccessibleInterface* parent() const override { return inner_->parent(); }
    QAccessibleInterface* child(int index) const override { return inner_->child(index); }
    int childCount() const override { return inner_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return inner_->indexOfChild(child); }
    QString text(QAccessible::Text t) const override { return inner_->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { inner_->setText(t, text); }
    QRect rect() const override { return widget_ ? ToScreenPixels(widget_, inner_->rect()) : inner_->rect(); }
    QAccessible::Role role() const override { return inner_->role(); }
    QAccessible::State state() const override { return inner_->state(); }
    void* interface_cast(QAccessible::InterfaceType type) override { return inner_->interface_cast(type); }

private:
    QPointer<QWidget> widget_;
    QAccessible::Id id_;
    QAccessibleInterface* inner_;
};

// An entry of a list or a tab of a strip: a child interface that is no
// object of its own, held by its parent's interface for as long as that lives.
class Entry : public QAccessibleInterface {
public:
    Entry(QAccessibleInterface* parent, QWidget* control, int index)
        : parent_(parent), control_(control), index_(index)
    {
    }

    bool isValid() const override { return control_ && index_ < count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent_->window(); }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid() || !control_->isVisible())
            return {};
        return OnScreen(area(), localRect());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.focusable = true;
        s.selectable = true;
        s.selected = current();
        // Shown only while the control is, and only within what it shows.
        const QRect local = localRect();
        s.invisible = !control_->isVisible() || !area()->rect().intersects(local);
        s.offscreen = s.invisible;
        s.disabled = !control_->isEnabled();
        s.focused = s.selected && control_->hasFocus();
        return s;
    }

protected:
    virtual int count() const = 0;
    virtual bool current() const = 0;
    // The widget the entry's place is given in, and its place there.
    virtual QWidget* area() const = 0;
    virtual QRect localRect() const = 0;

    QAccessibleInterface* parent_;
    QPointer<QWidget> control_;
    int index_;
};

class ListEntry final : public Entry {
public:
    using Entry::Entry;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? list()->item(index_)->text() : QString();
    }

private:
    QListWidget* list() const { return static_cast<QListWidget*>(control_.data()); }
    int count() const override { return list()->count(); }
    // The list has the focus, not the entry: the entry is its selection.
    bool current() const override { return list()->currentRow() == index_ && list()->item(index_)->isSelected(); }
    QWidget* area() const override { return list()->viewport(); }
    QRect localRect() const override { return list()->visualItemRect(list()->item(index_)); }

public:
    QAccessible::State state() const override
    {
        QAccessible::State s = Entry::state();
        s.focused = false;
        return s;
    }
};

class Tab final : public Entry {
public:
    using Entry::Entry;
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? bar()->tabText(index_) : QString();
    }

private:
    QTabBar* bar() const { return static_cast<QTabBar*>(control_.data()); }
    int count() const override { return bar()->count(); }
    bool current() const override { return bar()->currentIndex() == index_; }
    QWidget* area() const override { return bar(); }
    QRect localRect() const override { return bar()->tabRect(index_); }
};

// A control whose children are its entries, made when first asked for.
template <class EntryType>
class WithEntries : public QAccessibleWidget {
public:
    WithEntries(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    ~WithEntries() override
    {
        for (auto& [index, id] : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return entryCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= entryCount())
            return nullptr;
        auto found = ids_.find(index);
        if (found == ids_.end()) {
            auto* entry = new EntryType(const_cast<WithEntries*>(this), widget(), index);
            found = ids_.emplace(index, QAccessible::registerAccessibleInterface(entry)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (const auto& [index, id] : ids_) {
            if (QAccessible::accessibleInterface(id) == child)
                return index < entryCount() ? index : -1;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < entryCount(); ++i) {
            QAccessibleInterface* entry = child(i);
            if (!entry->state().invisible && entry->rect().contains(x, y))
                return entry;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        for (int i = 0; i < entryCount(); ++i) {
            if (child(i)->state().focused)
                return child(i);
        }
        return nullptr;
    }

protected:
    virtual int entryCount() const = 0;

private:
    mutable std::map<int, QAccessible::Id> ids_;
};

class AccessibleList final : public WithEntries<ListEntry> {
public:
    explicit AccessibleList(QListWidget* list) : WithEntries(list, QAccessible::List) {}

private:
    int entryCount() const override { return static_cast<QListWidget*>(widget())->count(); }
};

// The strip holds the focus through its current tab.
class AccessibleTabStrip final : public WithEntries<Tab> {
public:
    explicit AccessibleTabStrip(QTabBar* bar) : WithEntries(bar, QAccessible::PageTabList) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = false;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? widget()->accessibleName() : QAccessibleWidget::text(t);
    }

private:
    int entryCount() const override { return static_cast<QTabBar*>(widget())->count(); }
};

// The field and the arrows are one spin button; the field's focus is its.
class AccessibleSpinEdit final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    AccessibleSpinEdit(QWidget* widget, TSpinEdit& owner)
        : QAccessibleWidget(widget, QAccessible::SpinBox), owner_(owner)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return FieldOf(&owner_)->text();
        return QAccessibleWidget::text(t);
    }

    // The field's focus is the spin button's.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const QLineEdit* field = FieldOf(&owner_);
        s.focusable = field->focusPolicy() != Qt::NoFocus;
        s.focused = field->hasFocus();
        return s;
    }

    QVariant currentValue() const override { return owner_.Value(); }
    void setCurrentValue(const QVariant& value) override { owner_.setValue(value.toInt()); }
    QVariant maximumValue() const override { return owner_.MaxValue(); }
    QVariant minimumValue() const override { return owner_.MinValue(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    TSpinEdit& owner_;
};

// Qt names an editable combo box on Linux after its text; a reader wants
// the name its label gives it, and the text as its value.
class AccessibleComboBox final : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1)
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && child->object() == box()->view())
            return 0;
        if (child && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->lineEdit()->text();
        return QAccessibleWidget::text(t);
    }
    // The focus is in the field, which tells it for the box.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = false;
        return s;
    }
};

QAccessibleInterface* OwnInterface(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (auto* bar = qobject_cast<QTabBar*>(object);
        bar && dynamic_cast<TTabbedNotebook*>(ControlOf(bar->parent())))
        return new AccessibleTabStrip(bar);
    TControl* control = ControlOf(object);
    if (!widget || !control)
        return nullptr;
    if (dynamic_cast<TComboBox*>(control))
        return new AccessibleComboBox(static_cast<QComboBox*>(widget));
    if (auto* form = dynamic_cast<TForm*>(control))
        return new QAccessibleWidget(widget, form->Role() == WindowRole::Dialog ? QAccessible::Dialog
                                                                                 : QAccessible::Window);
    if (auto* spin = dynamic_cast<TSpinEdit*>(control))
        return new AccessibleSpinEdit(widget, *spin);
    if (dynamic_cast<TListBox*>(control))
        return new AccessibleList(static_cast<QListWidget*>(widget));
    if (dynamic_cast<TTabPage*>(control))
        return new QAccessibleWidget(widget, QAccessible::PropertyPage);
    return nullptr;
}

// Set while Qt's own interface is asked for, to be held in screen pixels.
bool askingQt = false;

QAccessibleInterface* Interface(const QString&, QObject* object)
{
    if (askingQt)
        return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    const bool scaled =
        widget && dynamic_cast<TForm*>(ControlOf(widget->window())) && widget->devicePixelRatioF() != 1;
    QAccessibleInterface* own = OwnInterface(object);
    if (!scaled)
        return own;
    if (own)
        return new InScreenPixels(widget, QAccessible::registerAccessibleInterface(own));
    askingQt = true;
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(object);
    askingQt = false;
    if (!qt)
        return nullptr;
    return new InScreenPixels(widget, QAccessible::uniqueId(qt));
}

} // namespace

void InstallAccessibility()
{
    // Last in the list, as each new application puts Qt's own in again.
    QAccessible::removeFactory(Interface);
    QAccessible::installFactory(Interface);
}

void ForgetAccessibleInterfaces(QWidget* widget)
{
    // Qt asks for a widget's interface as soon as the widget is made or
    // joins a parent (while a reader listens), before the widget is known
    // as its control's: the interfaces made then are Qt's own, and would
    // stay. Dropped, they are made anew, by this half's factory, when next
    // asked for.
    if (!QAccessible::isActive())
        return;
    QList<QWidget*> widgets = widget->findChildren<QWidget*>();
    widgets.prepend(widget);
    for (QWidget* each : widgets) {
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(each))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

void RelateLabel(TLabel& label, QWidget* control)
{
    auto* caption = qobject_cast<QLabel*>(MadeWidget(&label));
    if (!caption)
        return;
    caption->setBuddy(control);
    // A label named by another keeps its own text as its name: the relation
    // says what it is, the text what it shows.
    if (!qobject_cast<QLabel*>(control))
        control->setAccessibleName(caption->text());
}

} // namespace toolkit::qt
