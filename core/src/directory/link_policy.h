#pragma once

#include <QString>
#include <QStringList>

namespace veyl::directory {

// Which links from stored data (websites, PDFs of notes and regulations) the
// program may open. Users type these links, so anything other than a web
// address or one of the program's own file links could start a local program
// or read a local file; such links are refused instead of opened.
namespace LinkPolicy {

// An http or https address with a host, or a text that starts with one of
// `ownFileUrlPrefixes` (the URL forms of the program's own file store, passed
// in by whoever knows them).
bool isOpenable(const QString& url, const QStringList& ownFileUrlPrefixes = {});

} // namespace LinkPolicy

} // namespace veyl::directory
