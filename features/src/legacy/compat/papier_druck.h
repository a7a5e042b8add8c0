#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

namespace veyl::compat {

// The printer behind paper printing; start-up registers a
// PrintingPaperPrinter in the legacy locator.
class VeylPaperPrinter {
public:
    virtual ~VeylPaperPrinter() = default;
    // Whether the platform offers printing; never fails.
    virtual QCoro::Task<bool> canPrint() = 0;
    // The print dialog for the PDF on A4; true when printed, false when cancelled.
    virtual QCoro::Task<bool> printA4(QByteArray pdf, QString name) = 0;
};

// Prints through Qt's print dialog: A4 portrait with 2 cm margins, the PDF's
// pages painted unchanged onto the printer's.
class PrintingPaperPrinter : public VeylPaperPrinter {
public:
    QCoro::Task<bool> canPrint() override;
    QCoro::Task<bool> printA4(QByteArray pdf, QString name) override;
};

// How a print request ended.
enum class PapierDruckWeg { gedruckt, abgebrochen, geteilt, belegt };

namespace PapierDruck {

// Prints the PDF under the name (a ".pdf" ending in any case is cut off)
// through the registered printer, or shares it as name + ".pdf" where
// printing is not possible. While one request runs, every other returns
// belegt at once. Failures of the printer or the share path reach the
// caller after the request has ended.
QCoro::Task<PapierDruckWeg> drucken(QByteArray pdf, QString name);

} // namespace PapierDruck

} // namespace veyl::compat
