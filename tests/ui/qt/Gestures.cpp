/*
 * Drives UI tests with simulated user input and window-manager requests, and reads X11 window
 * state back for assertions. Each gesture has two paths: when driver::OnRealDisplay() is false it
 * synthesizes events with QTest on the widget itself; otherwise it builds a single xdotool command
 * line from widget-local points mapped to screen coordinates, runs it, and calls settle(). Closing
 * and minimizing either act through Qt directly or, when driver::UnderWindowManager() is true,
 * send client messages to the root window. The query helpers use Qt's own xcb connection and
 * return empty results when that connection is absent.
 */
#include "Gestures.h"

#include "../Driver.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QDragEnterEvent>
#include <QMimeData>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace gestures {
namespace {

xcb_connection_t* connection()
{
    // nativeInterface yields null when the application is not on the X11 platform, so the result
    // is null too; StackingOrder and the other queries check for that, atom() does not.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char* name)
{
    xcb_connection_t* c = connection();
    // only_if_exists is 0, so the server creates the atom if it does not exist yet; the call
    // blocks for the reply, and a failed request gives XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(qstrlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

// Waits until the X server has handled everything sent so far and Qt has
// delivered the events that came of it.
void settle()
{
    // GetInputFocus is answered only after every earlier request on the connection has been
    // processed, so waiting for its reply (and discarding it) acts as a round trip; qWait then
    // runs Qt's event loop for 50 ms.
    if (xcb_connection_t* c = connection())
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    QTest::qWait(50);
}

void xdotool(const QStringList& arguments)
{
    // execute blocks until xdotool exits; EXPECT rather than ASSERT lets the test go on, and
    // settle() still runs after a failure.
    const int status = QProcess::execute(QStringLiteral("xdotool"), arguments);
    EXPECT_EQ(status, 0) << "xdotool " << arguments.join(' ').toStdString();
    settle();
}

QStringList pointerAt(QWidget* widget, const QPoint& at)
{
    // For a widget whose origin is at global (100,200), at = (10,5) becomes "mousemove 110 205".
    const QPoint global = widget->mapToGlobal(at);
    return {"mousemove", QString::number(global.x()), QString::number(global.y())};
}

QString buttonNumber(Qt::MouseButton button)
{
    // xdotool numbers buttons 1 left, 2 middle, 3 right; every other button, LeftButton included,
    // falls to 1.
    switch (button) {
    case Qt::RightButton: return "3";
    case Qt::MiddleButton: return "2";
    default: return "1";
    }
}

QStringList heldKeys(Qt::KeyboardModifiers modifiers)
{
    // Only Control and Shift produce keys; other modifiers add nothing to the command.
    QStringList keys;
    if (modifiers & Qt::ControlModifier)
        keys << "ctrl";
    if (modifiers & Qt::ShiftModifier)
        keys << "shift";
    return keys;
}

} // namespace

void Click(QWidget* widget, const QPoint& at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (!driver::OnRealDisplay()) {
        QTest::mouseClick(widget, button, modifiers, at);
        return;
    }
    // Ctrl plus right click gives "mousemove X Y keydown ctrl click 3 keyup ctrl", one process, so
    // the keys are held for exactly the click.
    QStringList arguments = pointerAt(widget, at);
    for (const QString& key : heldKeys(modifiers))
        arguments << "keydown" << key;
    arguments << "click" << buttonNumber(button);
    for (const QString& key : heldKeys(modifiers))
        arguments << "keyup" << key;
    xdotool(arguments);
}

void DoubleClick(QWidget* widget, const QPoint& at)
{
    if (!driver::OnRealDisplay()) {
        QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
        return;
    }
    // Two clicks of button 1, 60 ms apart, in the same xdotool run.
    xdotool(pointerAt(widget, at) << "click" << "--repeat" << "2" << "--delay" << "60" << "1");
}

void Press(QWidget* widget, const QPoint& at)
{
    if (!driver::OnRealDisplay()) {
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        return;
    }
    // The button stays down until Release; the pointer is left at this point.
    xdotool(pointerAt(widget, at) << "mousedown" << "1");
}

void Release(QWidget* widget, const QPoint& at)
{
    if (!driver::OnRealDisplay()) {
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
        return;
    }
    // Releases wherever the pointer is now, so widget and at matter only on the QTest path; a
    // prior Press or Drag is expected to have placed the pointer.
    xdotool({"mouseup", "1"});
}

void Drag(QWidget* widget, const QPoint& from, const QPoint& to)
{
    if (!driver::OnRealDisplay()) {
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        // The midpoint gives the widget one move event between press and release, e.g. (0,0) to
        // (40,20) passes (20,10).
        QTest::mouseMove(widget, (from + to) / 2);
        QTest::mouseMove(widget, to);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
        return;
    }
    const QPoint middle = (from + to) / 2;
    // Press, both moves and release are chained in one xdotool command so no other input lands
    // between them.
    xdotool(pointerAt(widget, from) << "mousedown" << "1" << pointerAt(widget, middle) << pointerAt(widget, to)
                                    << "mouseup" << "1");
}

void Type(const Key& key)
{
    if (!driver::OnRealDisplay()) {
        QWidget* focus = QApplication::focusWidget();
        // On failure ASSERT returns from Type before any key event is sent.
        ASSERT_NE(focus, nullptr) << "no widget has the focus for " << key.x.toStdString();
        QTest::sendKeyEvent(QTest::Press, focus, key.key, key.text, key.modifiers);
        QTest::sendKeyEvent(QTest::Release, focus, key.key, key.text, key.modifiers);
        return;
    }
    xdotool({"key", key.x});
}

namespace {

// A client message about a window to the window manager, on the root window
// as the conventions have it, and a moment for the manager to act on it.
void askWindowManager(QWidget* window, const char* type, std::uint32_t first, std::uint32_t second = 0)
{
    xcb_connection_t* c = connection();
    // Value-initialised, so data32[2..4] stay zero; format 32 means the data is read as five
    // 32-bit values.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = atom(type);
    message.data.data32[0] = first;
    message.data.data32[1] = second;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // propagate is 0 and the mask is SubstructureRedirect|SubstructureNotify, which is what window
    // managers select on the root; flush sends it now, then settle() plus 100 ms gives the manager
    // time to act.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    settle();
    QTest::qWait(100);
}

} // namespace

void CloseFromTitleBar(QWidget* window)
{
    if (!driver::UnderWindowManager()) {
        // What the platform plugin does on a close request from outside.
        QWindow* handle = window->windowHandle();
        ASSERT_NE(handle, nullptr);
        handle->close();
        // settle() lets the close events Qt produces be delivered before the caller checks the
        // result.
        settle();
        return;
    }
    // _NET_CLOSE_WINDOW asks the window manager to close the window as its
    // close button would, which it does by sending WM_DELETE_WINDOW.
    askWindowManager(window, "_NET_CLOSE_WINDOW", XCB_CURRENT_TIME, 2); // 2: from a pager, acting for the user
}

void MinimizeFromTitleBar(QWidget* window)
{
    if (!driver::UnderWindowManager()) {
        window->showMinimized();
        settle();
        return;
    }
    // WM_CHANGE_STATE to IconicState, which the window manager carries out
    // as its own frame's button would; Qt learns of it from the window's
    // WM_STATE, as it does after that button.
    askWindowManager(window, "WM_CHANGE_STATE", 3); // 3: IconicState
}

std::vector<std::uint32_t> StackingOrder()
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::vector<std::uint32_t> windows;
    if (driver::UnderWindowManager()) {
        // _NET_CLIENT_LIST_STACKING lists managed client windows bottom to top; the request reads
        // at most 1024 32-bit values.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0, 1024), nullptr);
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            // The value length is in bytes, so dividing by 4 gives the count of window ids.
            windows.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
        return windows;
    }
    // Without a window manager the root's children serve instead; QueryTree returns them in
    // stacking order, bottom first.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        windows.assign(children, children + xcb_query_tree_children_length(tree));
    }
    free(tree);
    return windows;
}

std::vector<std::uint32_t> WindowProperty(QWidget* window, const char* name)
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    const xcb_atom_t property = atom(name);
    // Any type is accepted, up to 64 32-bit values; a missing property or one stored in 8 or
    // 16-bit format yields an empty vector.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window->winId()), property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
        nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

QStringList WindowAtoms(QWidget* window, const char* name)
{
    QStringList names;
    xcb_connection_t* c = connection();
    // One blocking round trip per value; values whose name lookup fails are skipped, so the list
    // can be shorter than the property.
    for (std::uint32_t value : WindowProperty(window, name)) {
        xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, value), nullptr);
        if (reply)
            names << QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        free(reply);
    }
    return names;
}

QRect FrameOnScreen(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Geometry gives the client's size, but its x and y are relative to its parent, which may be a
    // frame; translating (0,0) to the root gives the absolute position.
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    xcb_translate_coordinates_reply_t* place =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    QRect outer;
    if (size && place)
        outer = QRect(place->dst_x, place->dst_y, size->width, size->height);
    free(size);
    free(place);
    // left, right, top, bottom
    const std::vector<std::uint32_t> frame = WindowProperty(window, "_NET_FRAME_EXTENTS");
    // A client at (100,50) of 400x300 with extents 2,2,24,2 becomes QRect(98,26,404,326); without
    // four extents the client rectangle is returned unchanged.
    if (frame.size() == 4 && !outer.isNull())
        outer.adjust(-int(frame[0]), -int(frame[2]), int(frame[1]), int(frame[3]));
    return outer;
}

QRect RootRectangle()
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // Uses the first screen of the connection's setup, placed at the origin.
    return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

// Drags mime data onto a window at a point of its client area and drops it
// there, as the platform's drag and drop delivers it to the window.
bool DropOn(QWidget* window, const QPoint& at, QMimeData* data)
{
    QWindow* handle = window->windowHandle();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    // Sent to the QWindow, not the widget, so at is in window coordinates; sendEvent is
    // synchronous, so acceptance can be read right after.
    QApplication::sendEvent(handle, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    // A rejected move ends the drag with a leave event and no drop, as a real drag over a refusing
    // target would.
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(handle, &leave);
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &drop);
    return drop.isAccepted();
}


} // namespace gestures
