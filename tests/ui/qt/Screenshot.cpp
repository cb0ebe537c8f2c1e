/*
 * Grabs what the screen shows over a control, widened by a margin on each side, and returns it as
 * a row-major list of 0xRRGGBB pixels.
 */
#include "../Screenshot.h"

#include "toolkit/qt/Widgets.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace driver {

Picture Grab(const toolkit::TControl* control, int margin)
{
    QWidget* widget = toolkit::qt::WidgetOf(control);
    const QPoint corner = widget->mapToGlobal(QPoint(0, 0));
    // Window 0 grabs from the whole screen, so windows lying over the control show too; a margin
    // of 2 around a 100-wide control grabs 104 pixels across.
    const QImage image = widget->screen()
                             ->grabWindow(0, corner.x() - margin, corner.y() - margin,
                                          widget->width() + 2 * margin, widget->height() + 2 * margin)
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    Picture picture{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y) {
        // The mask drops the alpha byte, leaving red, green and blue.
        for (int x = 0; x < image.width(); ++x)
            picture.pixels.push_back(image.pixel(x, y) & 0xFFFFFF);
    }
    return picture;
}

} // namespace driver
