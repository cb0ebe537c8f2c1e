// What the windows ask of an X11 window manager beyond what Qt's own window
// flags express. Every function does nothing on other platforms.
#pragma once

class QWidget;

namespace toolkit::x11 {

// Asks for a frame with a caption and no title-bar buttons, in every way X
// offers, since window managers honour different ones: Motif hints whose
// functions allow moving only and whose decorations are border and title,
// the dialog window type, and moving as the only allowed action. Call it
// while the window exists but is not yet mapped (from its show event).
void RequestCaptionOnlyFrame(QWidget* window);

// Keeps a dialog-typed window that no window owns out of the stacking of
// the program's other windows. A window manager takes a dialog with no
// WM_TRANSIENT_FOR for a dialog of its whole group, every window of the
// program, and keeps it above all of them (openbox does), the modal boxes
// included. Made transient for the program's client leader, a window that
// is never shown, it is a dialog of no shown window, stacked as any other
// window, as Qt makes its own dialogs that have no parent. Call it once
// the window is shown (Qt clears the property of a plain window as it maps
// it).
void OwnByNoShownWindow(QWidget* window);

} // namespace toolkit::x11
