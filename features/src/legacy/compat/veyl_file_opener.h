#pragma once

#include <QString>
#include <QUrl>

namespace veyl::compat {

// What the platform does with a file address: open it with the system's
// default handler. Registered in LegacyDi by start-up (tests register a
// recording one); without a registration the desktop's handler is used.
class VeylUrlOpener {
public:
    virtual ~VeylUrlOpener() = default;
    virtual bool openUrl(const QUrl& url) = 0;
};

class DesktopUrlOpener : public VeylUrlOpener {
public:
    bool openUrl(const QUrl& url) override;
};

// Hands a link (phone, mail, web) to the registered opener, else to the
// desktop's handler; false when nothing took it.
bool openAddress(const QUrl& url);

// Files handed to the default program: only documents and images whose
// handlers do not run what the file contains. Anything else is offered for
// saving only.
namespace VeylFileOpening {

// Whether the name's extension is on the allow-list (pdf, images, text,
// CSV, office documents, e-mail drafts, XML).
bool mayOpenWithDefaultProgram(const QString& fileName);
// Opens the local file with its default program; false without opening when
// the type is not allowed or the platform refuses.
bool openWithDefaultProgram(const QString& path);
// Opens the folder that holds the file.
bool openContainingFolder(const QString& path);

} // namespace VeylFileOpening

} // namespace veyl::compat
