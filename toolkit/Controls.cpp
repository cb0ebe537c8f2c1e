#include "Controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace toolkit {
namespace {

void place(QWidget* control, const QString& name, const QRect& geometry)
{
    control->setObjectName(name);
    control->setGeometry(geometry);
}

// Draws every entry of a list at one fixed pixel height.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

private:
    int height_;
};

// Letters a to z compared without case, every other character exactly.
bool sameIgnoringAsciiCase(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char16_t>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char16_t>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

QFont ClassicFont(const QString& family, int pixelHeight, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void SetTextColor(QWidget* control, const QColor& color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    control->setPalette(palette);
}

TEdit::TEdit(QWidget* parent, const QString& name, const QRect& geometry, const QString& text)
    : QLineEdit(text, parent)
{
    place(this, name, geometry);
    setCursorPosition(0);
}

TButton::TButton(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption)
    : QPushButton(caption, parent)
{
    place(this, name, geometry);
    connect(this, &QPushButton::clicked, this, [this] { Application->Dispatch(OnClick); });
}

TLabel::TLabel(QWidget* parent, const QString& name, const QPoint& where, const QString& caption)
    : QLabel(caption, parent), autoSize_(true)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    move(where);
    adjustSize();
}

TLabel::TLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption)
    : QLabel(caption, parent), autoSize_(false)
{
    place(this, name, geometry);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::setCaption(const QString& caption)
{
    setText(caption);
    if (autoSize_)
        adjustSize();
}

TPanel::TPanel(QWidget* parent, const QString& name, const QRect& geometry) : QFrame(parent)
{
    place(this, name, geometry);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void TPanel::setColor(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}

TCheckBox::TCheckBox(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption)
    : QCheckBox(caption, parent)
{
    place(this, name, geometry);
}

TListBox::TListBox(QWidget* parent, const QString& name, const QRect& geometry, int itemHeight)
    : QListWidget(parent)
{
    place(this, name, geometry);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new FixedHeightDelegate(itemHeight, this));
}

int TListBox::ItemIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void TListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        Application->Dispatch(OnClick);
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Application->Dispatch(OnDblClick);
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = ItemIndex();
    QListWidget::keyPressEvent(event);
    if (ItemIndex() != before)
        Application->Dispatch(OnClick);
}

TComboBox::TComboBox(QWidget* parent, const QString& name, const QRect& geometry, int itemHeight)
    : QComboBox(parent)
{
    place(this, name, geometry);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // the field shows exactly what was typed
    setMaxVisibleItems(8);
    view()->setItemDelegate(new FixedHeightDelegate(itemHeight, this));

    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { itemIndex_ = index; });
    connect(this, &QComboBox::activated, this, [this](int index) { itemIndex_ = index; });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { textTyped(text); });
}

void TComboBox::setItemIndex(int index)
{
    if (index < 0 || index >= count())
        index = -1;
    setCurrentIndex(index);
    itemIndex_ = index;
    if (index < 0)
        lineEdit()->clear();
}

void TComboBox::setText(const QString& text)
{
    setItemIndex(-1);
    lineEdit()->setText(text);
}

int TComboBox::matchingEntry(const QString& text) const
{
    for (int i = 0; i < count(); ++i) {
        if (sameIgnoringAsciiCase(itemText(i), text))
            return i;
    }
    return -1;
}

void TComboBox::textTyped(const QString& text)
{
    const int match = matchingEntry(text);
    if (match < 0) {
        itemIndex_ = -1;
        return;
    }
    // Show the entry as the list spells it, keeping the caret where it was.
    const int caret = lineEdit()->cursorPosition();
    {
        const QSignalBlocker blocker(lineEdit());
        setCurrentIndex(match);
    }
    itemIndex_ = match;
    lineEdit()->setText(itemText(match));
    lineEdit()->setCursorPosition(caret);
}

TTabbedNotebook::TTabbedNotebook(QWidget* parent, const QString& name, const QRect& geometry,
                                 const QStringList& pages)
    : QTabWidget(parent)
{
    place(this, name, geometry);
    for (const QString& caption : pages) {
        auto* page = new QWidget;
        page->setObjectName(caption);
        addTab(page, caption);
    }
}

TTimer::TTimer(QObject* owner, const QString& name, int interval, bool enabled) : QObject(owner)
{
    setObjectName(name);
    timer_.setInterval(std::max(interval, ShortestInterval));
    // Qt never lets a timer fire again while its own timeout is being handled,
    // so a box opened inside the handler would stop the timer: the error box
    // of a tick comes up once the tick is over, and the timer keeps ticking
    // while it is shown.
    connect(&timer_, &QTimer::timeout, this,
            [this] { Application->Dispatch(OnTimer, TApplication::ErrorBox::AfterHandler); });
    setEnabled(enabled);
}

void TTimer::setEnabled(bool enabled)
{
    if (enabled == timer_.isActive())
        return;
    if (enabled)
        timer_.start();
    else
        timer_.stop();
}

} // namespace toolkit
