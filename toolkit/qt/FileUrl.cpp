/*
 * Turns a file: URL into a local path. LocalFilePath checks a parsed QUrl's scheme and host, and
 * LocalFilePathOfText first makes sure the text begins with "file:" before parsing it in tolerant
 * mode and giving the path back as UTF-8.
 */
#include "FileUrl.h"

#include "Widgets.h"

#include "toolkit/System.h"

namespace toolkit::qt {

std::optional<QString> LocalFilePath(const QUrl& url)
{
    // QUrl gives scheme and host in lower case.
    if (!url.isValid() || url.scheme() != QLatin1String("file"))
        return std::nullopt;
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
        return std::nullopt;
    QUrl local = url;
    local.setHost(QString());
    const QString path = local.toLocalFile();
    // Refuses relative results, such as "foo" from "file:foo".
    if (!path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    return path;
}

} // namespace toolkit::qt

namespace toolkit {

std::optional<std::string> LocalFilePathOfText(const std::string& text)
{
    const QString url = qt::ToQt(text);
    if (!url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return std::nullopt;
    const std::optional<QString> path = qt::LocalFilePath(QUrl(url, QUrl::TolerantMode));
    if (!path)
        return std::nullopt;
    return qt::FromQt(*path);
}

} // namespace toolkit
