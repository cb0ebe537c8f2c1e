// The Qt half's native widgets, for code on Qt that needs them beside the
// neutral controls (the window tests, for one), and the conversions between
// the toolkit's UTF-8 text and Qt's.
#pragma once

#include <QString>
#include <QWidget>

#include <string>

class QLineEdit;

namespace toolkit {
class TControl;
class TSpinEdit;
}

namespace toolkit::qt {

inline QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

inline std::string FromQt(const QString& text)
{
    return text.toStdString();
}

// The widget that shows a control (for a window, the window), made now
// with its window's widgets if the window has not been shown yet.
QWidget* WidgetOf(const TControl* control);

// The typed widget, as the half made it (QLineEdit for TEdit, QListWidget
// for TListBox, QComboBox, QPushButton, QLabel, QFrame, QCheckBox,
// QTabWidget ...).
template <class Widget>
Widget* Native(const TControl* control)
{
    return qobject_cast<Widget*>(WidgetOf(control));
}

// The text field of a spin edit, beside its arrow buttons.
QLineEdit* FieldOf(const TSpinEdit* spinEdit);

} // namespace toolkit::qt
