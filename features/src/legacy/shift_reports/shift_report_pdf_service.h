#pragma once

#include "legacy/shift_reports/schicht_daten.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace veyl::compat {
class ProtokollKopf;
}

namespace veyl::legacy::shift_reports {

// A whole number with at least two digits ("07").
inline QString zweistellig(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// One row of a key-value table: label and value.
using KvZeile = std::pair<QString, QString>;

// The daily report of one shift ("Tagesrapport") as an A4 PDF: overview,
// times, place, weather, activity, document counts, image references, audit
// and signatures, and, when the report links documents, an appendix with one
// card per linked document on pages of its own. Produces bytes only.
class ShiftReportPdfService {
public:
    // The data of a linked document, or none when it is gone.
    using ReferenceLoader = std::function<QCoro::Task<std::optional<VeylMap>>(SchichtReferenz, QString)>;
    // The company header; the session's tenant's by default.
    using HeaderLoader = std::function<QCoro::Task<compat::ProtokollKopf>()>;

    explicit ShiftReportPdfService(ReferenceLoader references, HeaderLoader header = {});

    // The finished document. Fails with the first error of the header, the
    // fonts or the writer; a linked document that cannot be loaded or drawn
    // is printed as a red line in the appendix instead.
    [[nodiscard]] QCoro::Task<QByteArray> buildTagesrapport(ShiftReport report) const;

    // The overview rows: date, status, activity; sub-activity, customer and
    // train number only when not empty.
    static QList<KvZeile> uebersicht(const ShiftReport& report);
    // "Kastelor Schichtbuch - dd.MM.yyyy".
    static QString fussText(const ShiftReport& report);

    // The rows of the blocks, as printed (for the screen and the tests).
    static QList<KvZeile> zeiten(const ShiftReport& report);
    // None without a place.
    static std::optional<QList<KvZeile>> ort(const ShiftReport& report);
    static QList<KvZeile> wetter(const ShiftReport& report);
    static QList<KvZeile> dokumente(const ShiftReport& report);
    static QList<KvZeile> audit(const ShiftReport& report);
    // The text under a signature caption ("nicht signiert" when absent).
    static QString signaturText(const std::optional<veyl::shift_reports::SignatureEntry>& signature);
    // The rows of the card of one linked document.
    static QList<KvZeile> referenzZeilen(const ShiftReport& report, const QString& id, const QString& gruppe,
                                         const std::optional<VeylMap>& data);

private:
    ReferenceLoader m_references;
    HeaderLoader m_header;
};

} // namespace veyl::legacy::shift_reports
