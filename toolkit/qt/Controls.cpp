#include "Peers.h"

#include "toolkit/Controls.h"
#include "toolkit/Fonts.h"
#include "toolkit/System.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QUrl>

#include <utility>

namespace toolkit::qt {
namespace {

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

// Takes over every way text is pasted into a line edit: the paste keys, the
// X11 middle-button paste and the context menu's Paste, and hands the
// clipboard's text to the control, which keeps it to one line.
class PasteRouter : public QObject {
public:
    PasteRouter(QLineEdit* field, std::function<void(const std::string&)> paste)
        : QObject(field), field_(field), paste_(std::move(paste))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the events of a paste: the field also sees others while it is
        // being taken down, when it is no longer a whole line edit.
        const QEvent::Type type = event->type();
        if (watched != field_ ||
            (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease && type != QEvent::ContextMenu) ||
            field_->isReadOnly())
            return false;
        switch (type) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                paste(QClipboard::Clipboard);
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                QGuiApplication::clipboard()->supportsSelection()) {
                field_->deselect(); // the press has put the caret where the paste goes
                paste(QClipboard::Selection);
                return true;
            }
            return false;
        case QEvent::ContextMenu:
            showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    void paste(QClipboard::Mode mode)
    {
        const QString text = QGuiApplication::clipboard()->text(mode);
        if (!text.isEmpty())
            paste_(FromQt(text));
    }

    void showContextMenu(const QPoint& where)
    {
        QMenu* menu = field_->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The line edit's own Paste, known by its text (the shortcut follows a tab).
        const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) {
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                QObject::connect(action, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
            }
        }
        menu->popup(where);
    }

    QLineEdit* field_;
    std::function<void(const std::string&)> paste_;
};

// The tab strip draws the focus around the current tab.
class TabStrip : public QTabBar {
public:
    explicit TabStrip(QWidget* parent) : QTabBar(parent) { setObjectName(QStringLiteral("qt_tabwidget_tabbar")); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QTabBar::paintEvent(event);
        if (hasFocus() && currentIndex() >= 0)
            DrawFocusFrame(this, tabRect(currentIndex()).adjusted(3, 3, -3, -2));
    }
};

} // namespace

void DrawFocusFrame(QWidget* widget, const QRect& around)
{
    QPainter painter(widget);
    painter.setPen(QPen(widget->palette().color(QPalette::WindowText), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(around.adjusted(0, 0, -1, -1));
}

void RoutePastes(QLineEdit* field, std::function<void(const std::string& text)> paste)
{
    field->installEventFilter(new PasteRouter(field, std::move(paste)));
    field->setAcceptDrops(false);
}

QWidget* WidgetOf(const TControl* control)
{
    auto* peer = control ? dynamic_cast<NativePeer*>(control->Peer()) : nullptr;
    return peer ? peer->widget() : nullptr;
}

QWidget* ParentWidget(const TControl& control)
{
    return WidgetOf(control.Parent());
}

QFont ToQt(const Font& font)
{
    // An empty family: the windows' default font, with its spacing; a
    // family the machine lacks: its installed stand-in.
    const auto installed = [](const std::string& family) { return QFontDatabase::hasFamily(ToQt(family)); };
    QFont result = font.family.empty() ? QApplication::font() : QFont(ToQt(InstalledFamily(font.family, installed)));
    if (font.pixelHeight > 0)
        result.setPixelSize(font.pixelHeight);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

QColor ToQt(const Color& color)
{
    return QColor(color.red, color.green, color.blue);
}

KeyEvent FromQt(const QKeyEvent* event)
{
    KeyEvent key;
    switch (event->key()) {
    case Qt::Key_Up: key.key = Key::Up; break;
    case Qt::Key_Down: key.key = Key::Down; break;
    case Qt::Key_Left: key.key = Key::Left; break;
    case Qt::Key_Right: key.key = Key::Right; break;
    case Qt::Key_PageUp: key.key = Key::PageUp; break;
    case Qt::Key_PageDown: key.key = Key::PageDown; break;
    case Qt::Key_Home: key.key = Key::Home; break;
    case Qt::Key_End: key.key = Key::End; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: key.key = Key::Enter; break;
    case Qt::Key_Escape: key.key = Key::Escape; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: key.key = Key::Tab; break;
    default: break;
    }
    key.text = FromQt(event->text());
    key.autoRepeat = event->isAutoRepeat();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    key.shift = modifiers & Qt::ShiftModifier;
    key.control = modifiers & Qt::ControlModifier;
    key.alt = modifiers & Qt::AltModifier;
    key.meta = modifiers & Qt::MetaModifier;
    return key;
}

MouseButton FromQt(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Other;
    }
}

DropData FromQt(const QMimeData* data)
{
    DropData drop;
    if (!data || !data->hasUrls())
        return drop;
    const QList<QUrl> urls = data->urls();
    drop.items = static_cast<int>(urls.size());
    for (const QUrl& url : urls) {
        if (std::optional<std::string> path = LocalFilePathOfText(FromQt(url.toString(QUrl::FullyEncoded))))
            drop.localFiles.push_back(std::move(*path));
    }
    return drop;
}

// ---------------------------------------------------------------- the controls

EditPeer::EditPeer(TEdit& owner) : WidgetPeer(owner, ParentWidget(owner)), owner_(owner)
{
    RoutePastes(this, [&owner](const std::string& text) { owner.Paste(text); });
}

void EditPeer::keyPressEvent(QKeyEvent* event)
{
    if (owner_.KeyDown(FromQt(event)))
        event->accept();
    else
        QLineEdit::keyPressEvent(event);
}

ButtonPeer::ButtonPeer(TButton& owner) : WidgetPeer(owner, ParentWidget(owner)), owner_(owner)
{
    connect(this, &QPushButton::clicked, this, [this] { owner_.Clicked(); });
}

void ButtonPeer::keyPressEvent(QKeyEvent* event)
{
    if (!owner_.KeyDown(FromQt(event)))
        QPushButton::keyPressEvent(event);
}

void ButtonPeer::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (hasFocus())
        DrawFocusFrame(this, rect().adjusted(3, 3, -3, -3));
}

LabelPeer::LabelPeer(TLabel& owner) : WidgetPeer(owner, ParentWidget(owner))
{
    setTextFormat(Qt::PlainText);
}

void LabelPeer::SetLayout(TextLayout layout)
{
    setAlignment(Qt::AlignLeft | (layout == TextLayout::Bottom ? Qt::AlignBottom : Qt::AlignTop));
}

PanelPeer::PanelPeer(TPanel& owner) : WidgetPeer(owner, ParentWidget(owner))
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void PanelPeer::SetColor(const Color& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQt(color));
    setPalette(palette);
    setAutoFillBackground(true);
}

CheckBoxPeer::CheckBoxPeer(TCheckBox& owner) : WidgetPeer(owner, ParentWidget(owner)) {}

void CheckBoxPeer::paintEvent(QPaintEvent* event)
{
    QCheckBox::paintEvent(event);
    if (!hasFocus())
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    DrawFocusFrame(this, style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this));
}

ListBoxPeer::ListBoxPeer(TListBox& owner, int itemHeight)
    : WidgetPeer(owner, ParentWidget(owner)), owner_(owner), itemHeight_(itemHeight)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new FixedHeightDelegate(itemHeight, this));
}

void ListBoxPeer::Select(int index)
{
    if (index < 0) {
        clearSelection();
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(index));
}

void ListBoxPeer::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    // The current entry, which the keyboard moves.
    if (hasFocus() && currentItem())
        DrawFocusFrame(viewport(), visualItemRect(currentItem()));
}

int ListBoxPeer::VisibleRows() const
{
    return viewport()->height() / std::max(itemHeight_, 1);
}

int ListBoxPeer::rowAt(const QPoint& where) const
{
    QListWidgetItem* entry = itemAt(where);
    return entry ? row(entry) : -1;
}

// The list view's own mouse and key handling would select by itself; every
// press and key goes to the neutral list box instead.

void ListBoxPeer::mousePressEvent(QMouseEvent* event)
{
    owner_.MouseDown(FromQt(event->button()), rowAt(event->position().toPoint()));
    event->accept();
}

void ListBoxPeer::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        QListWidget::mouseMoveEvent(event); // hovering only
    else
        event->accept();
}

void ListBoxPeer::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void ListBoxPeer::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    owner_.DoubleClicked(FromQt(event->button()), rowAt(event->position().toPoint()));
}

void ListBoxPeer::keyPressEvent(QKeyEvent* event)
{
    if (!owner_.KeyDown(FromQt(event)))
        QWidget::keyPressEvent(event); // on to the window, past the list view's own keys
}

ComboBoxPeer::ComboBoxPeer(TComboBox& owner, int itemHeight) : WidgetPeer(owner, ParentWidget(owner))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // the field shows exactly what was typed
    setMaxVisibleItems(8);
    view()->setItemDelegate(new FixedHeightDelegate(itemHeight, this));

    connect(this, &QComboBox::currentIndexChanged, this, [&owner](int index) { owner.EntryShown(index); });
    connect(this, &QComboBox::activated, this, [&owner](int index) { owner.EntryShown(index); });
    connect(lineEdit(), &QLineEdit::textEdited, this,
            [&owner](const QString& text) { owner.TextEdited(FromQt(text)); });
    RoutePastes(lineEdit(), [&owner](const std::string& text) { owner.Paste(text); });
}

void ComboBoxPeer::AddItems(const std::vector<std::string>& items)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items)
        texts << ToQt(item);
    addItems(texts);
}

void ComboBoxPeer::ShowEntry(int index)
{
    setCurrentIndex(index);
    if (index < 0)
        lineEdit()->clear();
}

void ComboBoxPeer::ShowTypedEntry(int index)
{
    const int caret = lineEdit()->cursorPosition();
    {
        const QSignalBlocker blocker(lineEdit());
        setCurrentIndex(index);
    }
    lineEdit()->setText(itemText(index));
    lineEdit()->setCursorPosition(caret);
}

TabbedNotebookPeer::TabbedNotebookPeer(TTabbedNotebook& owner)
    : WidgetPeer(owner, ParentWidget(owner)), owner_(owner)
{
    setTabBar(new TabStrip(this));
    // The strip takes the keyboard by Tab and by a click, as a tab control does.
    tabBar()->setFocusPolicy(Qt::StrongFocus);
    tabBar()->installEventFilter(this);
}

void TabbedNotebookPeer::FocusStrip()
{
    tabBar()->setFocus(Qt::OtherFocusReason);
}

bool TabbedNotebookPeer::eventFilter(QObject* watched, QEvent* event)
{
    // The strip's keys go to the neutral notebook, past the tab bar's own.
    if (watched == tabBar() && event->type() == QEvent::KeyPress &&
        owner_.KeyDown(FromQt(static_cast<QKeyEvent*>(event)))) {
        event->accept();
        return true;
    }
    return QTabWidget::eventFilter(watched, event);
}

TabPagePeer::TabPagePeer(TTabPage& owner, const std::string& caption) : WidgetPeer(owner)
{
    setAccessibleName(ToQt(caption));
    if (auto* notebook = qobject_cast<QTabWidget*>(ParentWidget(owner)))
        notebook->addTab(this, ToQt(caption));
}

TimerPeer::TimerPeer(TTimer& owner)
{
    QObject::connect(&timer_, &QTimer::timeout, [&owner] { owner.Tick(); });
}

void TimerPeer::Start(int interval)
{
    timer_.setInterval(interval);
    timer_.start();
}

} // namespace toolkit::qt
