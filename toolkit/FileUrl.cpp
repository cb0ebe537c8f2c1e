#include "FileUrl.h"

namespace toolkit {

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
    if (!path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    return path;
}

std::optional<QString> LocalFilePathOfText(const QString& text)
{
    if (!text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return std::nullopt;
    return LocalFilePath(QUrl(text, QUrl::TolerantMode));
}

} // namespace toolkit
