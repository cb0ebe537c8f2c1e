/*
 * Helpers that ask an X11 window manager for frame and stacking behaviour through the xcb
 * connection Qt already holds. Each public function first gets that connection, which exists only
 * on the xcb platform, and returns at once without it or for a non-top-level widget. Atoms are
 * interned by name, and properties are written as whole lists of 32-bit items. The caption-only
 * request writes three properties and then flushes. The ownership request reads the client leader
 * and makes the window transient for it.
 */
#include "X11.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

namespace toolkit::x11 {
namespace {

xcb_connection_t* connection()
{
    // On any other platform there is no connection, so every public function does nothing.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // Passing 0 for only_if_exists creates the atom if it is missing; a failed reply yields
    // XCB_ATOM_NONE.
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

void setProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                 const std::vector<std::uint32_t>& values)
{
    // With format 32 the length counts 32-bit items, not bytes: the five Motif words give a length
    // of 5.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
}

// The Motif window manager hints: which fields are set, then the functions
// the window allows and the decorations it wants.
constexpr std::uint32_t MotifFunctionsField = 1u << 0;
constexpr std::uint32_t MotifDecorationsField = 1u << 1;
constexpr std::uint32_t MotifFunctionMove = 1u << 2;
constexpr std::uint32_t MotifDecorationBorder = 1u << 1;
constexpr std::uint32_t MotifDecorationTitle = 1u << 3;

} // namespace

void RequestCaptionOnlyFrame(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window->isWindow())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());

    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    // The words are flags, functions, decorations, input mode and status. Flags 3 marks the next
    // two as meaningful: functions 4 allows moving, and decorations 10 asks for border and title.
    setProperty(c, id, motif, motif,
                {MotifFunctionsField | MotifDecorationsField, MotifFunctionMove,
                 MotifDecorationBorder | MotifDecorationTitle, 0, 0});
    setProperty(c, id, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, {atom(c, "_NET_WM_WINDOW_TYPE_DIALOG")});
    // The window manager keeps this list itself once the window is mapped;
    // set beforehand it tells those that read it what the window wants.
    setProperty(c, id, atom(c, "_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM, {atom(c, "_NET_WM_ACTION_MOVE")});
    // xcb buffers requests, so they reach the server only here.
    xcb_flush(c);
}

void OwnByNoShownWindow(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window->isWindow())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t leaderAtom = atom(c, "WM_CLIENT_LEADER");
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, leaderAtom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t leader = XCB_WINDOW_NONE;
    // One 32-bit item is asked for; an absent property or any other format leaves the leader as
    // none.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        leader = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    free(reply);
    // A window that leads its own group would otherwise become transient for itself.
    if (leader == XCB_WINDOW_NONE || leader == id)
        return;
    setProperty(c, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, {leader});
    xcb_flush(c);
}

} // namespace toolkit::x11
