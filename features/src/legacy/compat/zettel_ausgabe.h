#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

namespace veyl::compat {

// The one output path of finished PDFs: the print dialog of the registered
// paper presenter, the share function, or, when nothing was printed, a
// temporary file opened with the default program.
namespace ZettelAusgabe {

// Outputs the PDF under the document name (without extension; the file is
// the name and ".pdf"). Failures of the presenter, the temporary folder,
// writing or opening reach the caller.
QCoro::Task<void> ausgeben(QByteArray bytes, QString name, bool shareOnly = false);
// The presenter's print dialog only; false without a presenter. A name ending
// in ".pdf" (any case) loses those four characters.
QCoro::Task<bool> zeigen(QByteArray bytes, QString name);

} // namespace ZettelAusgabe

} // namespace veyl::compat
