/*
 * Answers the toolkit's system questions with Qt: paths through QFileInfo and QDir, the
 * application's clipboard, its bell, and the default locale's decimal point. Each call converts
 * text between UTF-8 and QString.
 */
#include "System.h"

#include "Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

namespace toolkit::qt {

std::string SystemPeer::AbsoluteFilePath(const std::string& path) const
{
    return FromQt(QFileInfo(ToQt(path)).absoluteFilePath());
}

std::string SystemPeer::AbsoluteFolderOf(const std::string& path) const
{
    // The folder part only. From /home/u, "a/b.txt" gives "/home/u/a".
    return FromQt(QFileInfo(ToQt(path)).absolutePath());
}

bool SystemPeer::FolderExists(const std::string& path) const
{
    // False both for a missing path and for a path that names a file.
    return QFileInfo(ToQt(path)).isDir();
}

std::string SystemPeer::HomeFolder() const
{
    return FromQt(QDir::homePath());
}

std::string SystemPeer::ClipboardText() const
{
    // Reads the clipboard in Qt's default clipboard mode, not the X11 selection.
    return FromQt(QGuiApplication::clipboard()->text());
}

void SystemPeer::SetClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(ToQt(text));
}

void SystemPeer::Beep()
{
    QApplication::beep();
}

std::string SystemPeer::DecimalSeparator() const
{
    return FromQt(QLocale().decimalPoint());
}

} // namespace toolkit::qt
