#include "meldezettel_pdf_service.h"

#include "meldezettel_pdf_seiten.h"
#include "wagenzug_summen.h"

#include "legacy/compat/compat_log.h"

#include "document_file.h"
#include "errors/errors.h"
#include "errors/failure_text.h"
#include "font/veyl_doc_fonts.h"

#include <QDir>
#include <QStandardPaths>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString dokumentenOrdner()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Separators and the characters no file system takes, and control
// characters, become "_".
QString namensteil(const QString& text)
{
    static const QString verboten = QStringLiteral("\\/*?:\"<>|");
    QString teil = text;
    for (QChar& c : teil) {
        if (verboten.contains(c) || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('_');
    }
    return teil;
}

} // namespace

MeldezettelPdfService::MeldezettelPdfService() : m_ordner(dokumentenOrdner) {}

MeldezettelPdfService::MeldezettelPdfService(Ordner ordner) : m_ordner(std::move(ordner)) {}

QString MeldezettelPdfService::dateiname(const MeldezettelPdfData& daten, bool includeMeldezettel)
{
    const QString praefix = includeMeldezettel ? QStringLiteral("Meldezettel") : QStringLiteral("Bremszettel");
    QString datum = namensteil(daten.datum);
    datum.replace(QLatin1Char('.'), QLatin1Char('-'));
    return praefix + QLatin1Char('_') + namensteil(daten.zugnummer) + QLatin1Char('_') + datum + QStringLiteral(".pdf");
}

std::shared_ptr<const docs::VeylDocFont> MeldezettelPdfService::loadFont(const QString& asset)
{
    return docs::VeylDocFonts::face(asset);
}

std::vector<docs::PdfFixedPage> MeldezettelPdfService::buildPages(const MeldezettelPdfData& daten,
                                                                  bool includeBremszettel,
                                                                  bool includeMeldezettel) const
{
    std::vector<docs::PdfFixedPage> seiten;
    if (!includeMeldezettel && !includeBremszettel)
        return seiten;
    docs::VeylDocTheme theme;
    theme.base = loadFont(QString::fromLatin1(kRegular));
    theme.bold = loadFont(QString::fromLatin1(kBold));
    theme.italic = theme.base;
    const BremszettelZahlen zahlen = BremszettelZahlen::aus(daten.bremszettelDaten());
    if (includeMeldezettel)
        seiten.push_back(MeldezettelSeite::seite(daten, theme));
    if (includeBremszettel)
        seiten.push_back(BremszettelSeite::seite(daten, zahlen, theme));
    return seiten;
}

std::optional<QString> MeldezettelPdfService::generate(const MeldezettelPdfData& daten,
                                                       MeldezettelPdfUmfang umfang) const
{
    if (!umfang.includeMeldezettel && !umfang.includeBremszettel)
        return std::nullopt;
    try {
        docs::PdfDocument dokument;
        const std::vector<docs::PdfFixedPage> seiten =
            buildPages(daten, umfang.includeBremszettel, umfang.includeMeldezettel);
        if (seiten.empty())
            return std::nullopt;
        dokument.setTitle(umfang.includeMeldezettel ? QStringLiteral("Meldezettel Zugvorbereitung")
                                                    : QStringLiteral("Bremszettel"));
        dokument.addPages(seiten);
        const QByteArray bytes = dokument.toBytes();
        const QString ordner = m_ordner ? m_ordner() : QString();
        if (ordner.isEmpty())
            throw StateError(QStringLiteral("Kein Dokumentenordner gefunden."));
        if (!QDir().mkpath(ordner))
            throw StateError(QStringLiteral("Ordner nicht anlegbar: ") + ordner);
        const QString pfad = docs::saveDocumentFile(bytes, ordner, dateiname(daten, umfang.includeMeldezettel));
        compat::compatLog((umfang.includeMeldezettel ? QStringLiteral("Meldezettel") : QStringLiteral("Bremszettel")) +
                          QStringLiteral(" PDF gespeichert unter: ") + pfad);
        return pfad;
    } catch (...) {
        compat::compatLog(QStringLiteral("Fehler beim Speichern des Meldezettel PDFs: ") +
                          veylFailureText(std::current_exception()));
        return std::nullopt;
    }
}

} // namespace veyl::legacy::wagon_list_pro
