#include "Widgets.h"

#include "toolkit/System.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

namespace toolkit {

std::string AbsoluteFilePath(const std::string& path)
{
    return qt::FromQt(QFileInfo(qt::ToQt(path)).absoluteFilePath());
}

std::string AbsoluteFolderOf(const std::string& path)
{
    return qt::FromQt(QFileInfo(qt::ToQt(path)).absolutePath());
}

bool FolderExists(const std::string& path)
{
    return QFileInfo(qt::ToQt(path)).isDir();
}

PathStyle LocalPathStyle()
{
    return PathStyle::Posix;
}

bool HasFolderPart(const std::string& path)
{
    return path.find('/') != std::string::npos;
}

std::string HomeFolder()
{
    return qt::FromQt(QDir::homePath());
}

std::string ClipboardText()
{
    return qt::FromQt(QGuiApplication::clipboard()->text());
}

void SetClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(qt::ToQt(text));
}

void Beep()
{
    QApplication::beep();
}

std::string DecimalSeparator()
{
    return qt::FromQt(QLocale().decimalPoint());
}

} // namespace toolkit
