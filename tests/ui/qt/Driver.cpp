// The window-test driver on the Qt half: input through Qt's test events.
#include "../Driver.h"

#include "../Gestures.h"

#include "toolkit/qt/Widgets.h"

#include <QListWidget>
#include <QTest>

namespace driver {

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

void Wait(int ms)
{
    QTest::qWait(ms);
}

bool WaitUntilShown(const toolkit::TForm* form)
{
    return QTest::qWaitForWindowExposed(toolkit::qt::WidgetOf(form));
}

bool WaitUntilActive(const toolkit::TForm* form)
{
    return QTest::qWaitForWindowActive(toolkit::qt::WidgetOf(form));
}

void Click(const toolkit::TControl* control)
{
    QTest::mouseClick(toolkit::qt::WidgetOf(control), Qt::LeftButton);
}

namespace {

// Where a list shows an entry, in its viewport; below the entries for -1.
QPoint EntryCentre(QListWidget* view, int row)
{
    if (row < 0)
        return QPoint(view->viewport()->width() / 2, view->viewport()->height() - 2);
    return view->visualItemRect(view->item(row)).center();
}

} // namespace

void ClickEntry(const toolkit::TListBox* list, int row)
{
    auto* view = toolkit::qt::Native<QListWidget>(list);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, EntryCentre(view, row));
}

void DoubleClickEntry(const toolkit::TListBox* list, int row)
{
    auto* view = toolkit::qt::Native<QListWidget>(list);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, EntryCentre(view, row));
}

void CloseFromFrame(const toolkit::TForm* form)
{
    gestures::CloseFromTitleBar(toolkit::qt::WidgetOf(form));
}

} // namespace driver
