// What a file manager hands over for a file, by drag and drop or as copied
// text: a file: URL. One rule for both ways in; toolkit/System.h has the
// text form at the toolkit's face.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace toolkit::qt {

// The local path a file: URL names, percent-decoded: the scheme "file" with
// an empty host ("file:///home/...") or the host "localhost"
// ("file://localhost/home/...", as some file managers and browsers write
// it). Nothing for any other host, which names a file on another machine,
// and for any other scheme.
std::optional<QString> LocalFilePath(const QUrl& url);

} // namespace toolkit::qt
