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

} // namespace toolkit::x11
