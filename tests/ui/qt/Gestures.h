// What a user does, delivered the way the platform delivers it. On an X
// server the input goes through the X server (xdotool's XTEST events), so
// that Qt's xcb plugin sees real button and key events with the text X gives
// them; offscreen it goes through Qt's window-system interface, with the
// text that xcb would have sent.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QMimeData;
class QWidget;

namespace gestures {

void Click(QWidget* widget, const QPoint& at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void DoubleClick(QWidget* widget, const QPoint& at);
// The left button pressed at a point, and let go there.
void Press(QWidget* widget, const QPoint& at);
void Release(QWidget* widget, const QPoint& at);
// Presses the left button at one point, moves to another and releases it there.
void Drag(QWidget* widget, const QPoint& from, const QPoint& to);

struct Key {
    QString x;                 // as X names it for xdotool: "ctrl+space", "shift+Delete"
    Qt::Key key;               // and as Qt names it
    Qt::KeyboardModifiers modifiers;
    QString text;              // the text xcb sends with it
};
// Presses and releases a key in the window that has the keyboard focus.
void Type(const Key& key);

// Closes a window as its title-bar button does: through the window manager
// where there is one, else with the close request Qt gets from the platform.
void CloseFromTitleBar(QWidget* window);

// Minimizes a window as its title-bar button does: through the window
// manager (the request a frame's button or a task bar makes), else as Qt
// does when asked.
void MinimizeFromTitleBar(QWidget* window);

// The top-level X windows as they are stacked, the lowest first: the window
// manager's list of its clients (_NET_CLIENT_LIST_STACKING) under one, else
// the X server's order of the root window's children.
std::vector<std::uint32_t> StackingOrder();

// A property of an X window (X runs only): 32-bit values, or atoms by name.
std::vector<std::uint32_t> WindowProperty(QWidget* window, const char* name);
QStringList WindowAtoms(QWidget* window, const char* name);

// A window's outer rectangle on the screen as the X server has it (X runs
// only): its X window's place on the root window and its size, widened by
// the frame the window manager says it drew (_NET_FRAME_EXTENTS); in the X
// server's pixels.
QRect FrameOnScreen(QWidget* window);
// The X server's screen: its root window's rectangle, in its pixels.
QRect RootRectangle();

// Drags mime data onto a window at a point of its client area and drops it
// there, as the platform's drag and drop delivers it; says whether the
// window took it.
bool DropOn(QWidget* window, const QPoint& at, QMimeData* data);

} // namespace gestures
