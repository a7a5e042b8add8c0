#include "zettel_ausgabe.h"

#include "legacy_di.h"
#include "paper_presenter.h"
#include "veyl_file_opener.h"
#include "veyl_temp_folder.h"

namespace veyl::compat {

namespace ZettelAusgabe {

QCoro::Task<void> ausgeben(QByteArray bytes, QString name, bool shareOnly)
{
    const QString fileName = name + QStringLiteral(".pdf");
    VeylPaperPresenter* presenter = LegacyDi::find<VeylPaperPresenter>();
    if (shareOnly) {
        if (presenter) {
            co_await presenter->shareFile(bytes, fileName);
        } else {
            PrintingPaperPresenter platform;
            co_await platform.shareFile(bytes, fileName);
        }
        co_return;
    }
    if (presenter && co_await presenter->present(bytes, name))
        co_return;
    // Cancelling the print dialog still shows the document in the viewer.
    const QString path = writeTemporaryFile(fileName, bytes);
    VeylFileOpening::openWithDefaultProgram(path);
}

QCoro::Task<bool> zeigen(QByteArray bytes, QString name)
{
    VeylPaperPresenter* presenter = LegacyDi::find<VeylPaperPresenter>();
    if (!presenter)
        co_return false;
    if (name.toLower().endsWith(QLatin1String(".pdf")))
        name.chop(4);
    co_return co_await presenter->present(bytes, name);
}

} // namespace ZettelAusgabe

} // namespace veyl::compat
