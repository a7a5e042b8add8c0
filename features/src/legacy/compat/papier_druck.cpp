#include "papier_druck.h"

#include "legacy_di.h"
#include "paper_presenter.h"
#include "zettel_ausgabe.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace veyl::compat {

QCoro::Task<bool> PrintingPaperPrinter::canPrint()
{
    try {
        co_return !QPrinterInfo::availablePrinters().isEmpty();
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> PrintingPaperPrinter::printA4(QByteArray pdf, QString name)
{
    const QByteArray kopie = pdf;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                      QPageLayout::Millimeter));
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(name);
    if (dialog.exec() != QDialog::Accepted)
        co_return false;
    co_return PrintingPaperPresenter::paintPdf(kopie, printer);
}

namespace PapierDruck {

namespace {

bool& belegtFlag()
{
    static bool flag = false;
    return flag;
}

// Clears the busy flag however the request ends.
struct Belegung {
    Belegung() { belegtFlag() = true; }
    ~Belegung() { belegtFlag() = false; }
    Belegung(const Belegung&) = delete;
    Belegung& operator=(const Belegung&) = delete;
};

QString ohnePdfEndung(const QString& name)
{
    if (name.size() >= 4 && name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return name.left(name.size() - 4);
    return name;
}

} // namespace

QCoro::Task<PapierDruckWeg> drucken(QByteArray pdf, QString name)
{
    if (belegtFlag())
        co_return PapierDruckWeg::belegt;
    const Belegung belegung;
    const QString dokument = ohnePdfEndung(name);
    VeylPaperPrinter* printer = LegacyDi::find<VeylPaperPrinter>();
    if (printer && co_await printer->canPrint()) {
        const bool gedruckt = co_await printer->printA4(pdf, dokument);
        co_return gedruckt ? PapierDruckWeg::gedruckt : PapierDruckWeg::abgebrochen;
    }
    co_await ZettelAusgabe::ausgeben(pdf, dokument, true);
    co_return PapierDruckWeg::geteilt;
}

} // namespace PapierDruck

} // namespace veyl::compat
