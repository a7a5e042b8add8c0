#include "load_list_import.h"

#include "load_list_import_dialoge.h"
#include "wagen_bremsrechnung.h"
#include "wagon_format_utils.h"

#include "components/veyl_snack_bar.h"
#include "components/veyl_wagon_row_issue_labels.h"
#include "json/veyl_json.h"
#include "legacy/compat/bild_wahl.h"
#include "legacy/compat/compat_log.h"
#include "value/veyl_value.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "ai/veyl_ai_gateway.h"

#include <QCoroSignal>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <cmath>

namespace veyl::legacy::wagon_list_pro {

namespace {

QString nurZiffern(const QString& text)
{
    QString ziffern;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ziffern += c;
    return ziffern;
}

QString alsText(const VeylMap& map, const QString& key)
{
    if (!map.contains(key))
        return {};
    const VeylValue& value = map.value(key);
    if (value.isText())
        return value.toText();
    return value.textForm().value_or(QString());
}

bool passt(const QString& gesucht, const VeylMap& wagen)
{
    const QString ziffern = nurZiffern(alsText(wagen, QStringLiteral("Wagennummer")));
    const QString roh = alsText(wagen, QStringLiteral("Wagennummer_RAW_11_DIGIT"));
    if (gesucht.size() >= 12 && ziffern.size() >= 12)
        return ziffern == gesucht;
    if (gesucht.size() >= 11 && ziffern.size() >= 11)
        return ziffern.startsWith(gesucht);
    if (gesucht.size() < 4)
        return false;
    return ziffern.endsWith(gesucht) || roh.endsWith(gesucht);
}

// The picked file's bytes, read from its path when the picker gave none.
std::optional<QByteArray> bytesVon(const FotoDatei& datei)
{
    if (datei.bytes)
        return datei.bytes;
    QFile file(datei.path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QCoro::Task<std::optional<FotoDatei>> desktopDateiWaehlen(QPointer<QWidget> context, QStringList endungen)
{
    QStringList muster;
    for (const QString& endung : endungen)
        muster << QStringLiteral("*.") + endung;
    QPointer<QFileDialog> dialog =
        new QFileDialog(context ? context->window() : nullptr, QStringLiteral("Ladeliste wählen"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("Ladeliste (%1)").arg(muster.join(QLatin1Char(' '))));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    QString chosen;
    if (dialog) {
        if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            chosen = dialog->selectedFiles().constFirst();
        dialog->deleteLater();
    }
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return FotoDatei{chosen, std::nullopt, {}};
}

QCoro::Task<std::optional<FotoDatei>> desktopGalerie(QPointer<QWidget> context)
{
    const std::optional<compat::GewaehlteDatei> bild =
        co_await compat::bildWaehlen(compat::BildQuelle::galerie, context, 2400, nullptr, 85);
    if (!bild)
        co_return std::nullopt;
    co_return FotoDatei{bild->path, std::nullopt, bild->contentType};
}

QCoro::Task<std::optional<FotoDatei>> keineKamera(QPointer<QWidget>)
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<VeylMap>>> ohnePruefung(QPointer<QWidget>, QString, QList<VeylMap>)
{
    compat::compatLog(QStringLiteral("Ladeliste: keine Prüfung unsicherer Zeilen angeschlossen"));
    co_return std::nullopt;
}

} // namespace

LoadListImportService::LoadListImportService(WagonAiService& ki, DokumentImport dokumente, Seams seams)
    : m_ki(ki), m_dokumente(std::move(dokumente)), m_seams(std::move(seams))
{
    if (!m_seams.quelleWaehlen)
        m_seams.quelleWaehlen = &LoadListImportService::zeigeQuellenDialog;
    if (!m_seams.dateiWaehlen)
        m_seams.dateiWaehlen = &desktopDateiWaehlen;
    if (!m_seams.kamera)
        m_seams.kamera = &keineKamera;
    if (!m_seams.galerie)
        m_seams.galerie = &desktopGalerie;
    if (!m_seams.pruefen)
        m_seams.pruefen = &ohnePruefung;
}

void LoadListImportService::melde(QWidget* context, const QString& text)
{
    if (!context)
        return;
    if (VeylSnackBarHost* host = VeylSnackBarHost::of(context)) {
        host->dismiss();
        host->show(VeylSnackBarMessage{text, {}, {}, std::chrono::seconds(5), {}});
    }
}

double LoadListImportService::ladungInTonnen(double ladung)
{
    if (ladung > 200)
        ladung /= 1000.0;
    return std::round(ladung * 10.0) / 10.0;
}

QString LoadListImportService::hinweis(const ImportZeile& zeile)
{
    QStringList teile;
    if (!zeile.issues.isEmpty())
        teile << VeylWagonRowIssueLabels::labelForWagonRowIssues(zeile.issues);
    if (!zeile.load)
        teile << veylTexts().docRowLoadMissing();
    return teile.join(QStringLiteral(", "));
}

std::optional<VeylMap> LoadListImportService::abgleichen(QList<VeylMap>& wagen, const QMap<QString, VeylMap>& stammdaten,
                                                         const QString& nummer, const std::optional<QString>& rid,
                                                         std::optional<double> ladung)
{
    if (nummer.isEmpty())
        return std::nullopt;
    const QString gesucht = nurZiffern(nummer);
    int treffer = -1;
    int anzahl = 0;
    for (int i = 0; i < wagen.size(); ++i) {
        if (!passt(gesucht, wagen.at(i)))
            continue;
        if (treffer < 0)
            treffer = i;
        ++anzahl;
    }
    if (treffer < 0)
        return std::nullopt;
    // A short number (the last digits) that fits several wagons names none
    // of them for sure: writing it into the first would load the wrong wagon.
    if (gesucht.size() < 11 && anzahl > 1) {
        compat::compatLog(QStringLiteral("Ladeliste: %1 passt zu %2 Wagen, nicht zugeordnet").arg(nummer).arg(anzahl));
        return std::nullopt;
    }
    VeylMap& zugeordnet = wagen[treffer];
    double geschrieben;
    if (ladung) {
        geschrieben = ladungInTonnen(*ladung);
        zugeordnet.insert(QStringLiteral("Gewicht Ladung"), geschrieben);
    } else {
        geschrieben = WagonFormat::safeDouble(zugeordnet.value(QStringLiteral("Gewicht Ladung")));
    }
    if (rid && !rid->isEmpty() && rid->compare(QLatin1String("null"), Qt::CaseInsensitive) != 0) {
        const QString alt = alsText(zugeordnet, QStringLiteral("Sonstiges RID"));
        if (alt.isEmpty())
            zugeordnet.insert(QStringLiteral("Sonstiges RID"), *rid);
        else if (!alt.contains(*rid))
            zugeordnet.insert(QStringLiteral("Sonstiges RID"), alt + QStringLiteral("; ") + *rid);
    }
    const QString roh = alsText(zugeordnet, QStringLiteral("Wagennummer_RAW_11_DIGIT"));
    const auto stamm = stammdaten.constFind(roh);
    WagenBremsrechnung::eintragen(zugeordnet, stamm == stammdaten.constEnd() ? nullptr : &stamm.value());

    const QString angezeigt = alsText(zugeordnet, QStringLiteral("Wagennummer"));
    VeylMap record;
    record.insert(QStringLiteral("pos"), treffer + 1);
    record.insert(QStringLiteral("number"), angezeigt.isEmpty() ? nummer : angezeigt);
    record.insert(QStringLiteral("weight"), geschrieben);
    return record;
}

QCoro::Task<std::optional<ImportResult>> LoadListImportService::startImportFlow(QMap<QString, VeylMap> stammdaten,
                                                                                QPointer<QWidget> context,
                                                                                QList<VeylMap>& wagen)
{
    const VeylLocalizations& t = veylTexts();
    const std::optional<QString> quelle = co_await m_seams.quelleWaehlen(context);
    if (!quelle || !context)
        co_return std::nullopt;

    if (*quelle != QLatin1String("excel") && !m_dokumente.dienstVerfuegbar() && !m_ki.verfuegbar()) {
        melde(context, t.docReaderNotOnThisDevice());
        co_return std::nullopt;
    }

    QByteArray bytes;
    QString mimeType;
    if (*quelle == QLatin1String("excel") || *quelle == QLatin1String("pdf")) {
        const bool excel = *quelle == QLatin1String("excel");
        // Only the current workbook format is offered: an old ".xls" file
        // is no XLSX and no reader here knows it.
        QStringList endungen;
        endungen << (excel ? QStringLiteral("xlsx") : QStringLiteral("pdf"));
        const std::optional<FotoDatei> datei = co_await m_seams.dateiWaehlen(context, endungen);
        if (!datei || !context)
            co_return std::nullopt;
        const QString erwartet = excel ? DokumentImport::kXlsxMime : QStringLiteral("application/pdf");
        const QString name = datei->path.isEmpty() ? QString() : QFileInfo(datei->path).fileName();
        if (!name.isEmpty() && DokumentImport::formatNachEndung(name) != erwartet) {
            compat::compatLog(QStringLiteral("Ladeliste: Dateiendung nicht unterstützt: ") + name);
            melde(context, t.docReaderUnsupported());
            co_return std::nullopt;
        }
        const std::optional<QByteArray> gelesen = bytesVon(*datei);
        if (!gelesen) {
            melde(context, t.docReaderUnsupported());
            co_return std::nullopt;
        }
        bytes = *gelesen;
        mimeType = erwartet;
    } else if (*quelle == QLatin1String("camera") || *quelle == QLatin1String("gallery")) {
        const bool kamera = *quelle == QLatin1String("camera");
        auto waehlen = kamera ? m_seams.kamera(context) : m_seams.galerie(context);
        const std::optional<FotoDatei> foto = co_await std::move(waehlen);
        if (!foto || !context)
            co_return std::nullopt;
        std::optional<QString> mime;
        if (!foto->mimeType.isEmpty())
            mime = foto->mimeType;
        else if (kamera)
            mime = QStringLiteral("image/jpeg");
        else
            mime = DokumentImport::formatNachEndung(foto->path);
        if (!mime) {
            compat::compatLog(QStringLiteral("Ladeliste: Bildformat nicht unterstützt: ") + foto->path);
            melde(context, t.docReaderUnsupported());
            co_return std::nullopt;
        }
        const std::optional<QByteArray> gelesen = bytesVon(*foto);
        if (!gelesen) {
            melde(context, t.docReaderUnsupported());
            co_return std::nullopt;
        }
        bytes = *gelesen;
        mimeType = *mime;
    } else {
        co_return std::nullopt;
    }
    if (bytes.isEmpty())
        co_return std::nullopt;

    const DokumentLesung lesung = co_await m_dokumente.lies(bytes, mimeType);
    if (!context)
        co_return std::nullopt;
    if (const auto* rueckfall = std::get_if<DokumentRueckfallKi>(&lesung))
        co_return co_await mitKi(context, *quelle, bytes, mimeType, rueckfall->fehler, stammdaten, wagen);
    if (const auto* fehler = std::get_if<DokumentFehler>(&lesung)) {
        melde(context, DokumentImport::meldung(t, *fehler->fehler).value_or(t.docReaderFailed()));
        co_return std::nullopt;
    }

    const reading::WagonTableResult& gelesen = std::get<DokumentGelesen>(lesung).ergebnis;
    QList<ImportZeile> zeilen;
    for (const reading::WagonTableRow& row : gelesen.rows)
        zeilen << ImportZeile::aus(row);
    if (zeilen.isEmpty()) {
        melde(context, t.docReaderNothingFound());
        co_return std::nullopt;
    }

    ImportResult ergebnis;
    QList<ImportZeile> unsicher;
    for (const ImportZeile& zeile : zeilen) {
        if (!zeile.issues.isEmpty() || !zeile.load) {
            unsicher << zeile;
            continue;
        }
        if (std::optional<VeylMap> record = abgleichen(wagen, stammdaten, zeile.number, zeile.rid, zeile.load))
            ergebnis.matches << *record;
        else
            ergebnis.notFound << zeile.number;
    }

    if (!unsicher.isEmpty()) {
        QList<VeylMap> pruefzeilen;
        for (const ImportZeile& zeile : unsicher)
            pruefzeilen << zeile.alsPruefeintrag(hinweis(zeile));
        const std::optional<QList<VeylMap>> behalten =
            co_await m_seams.pruefen(context, t.docReaderReviewTitle(), pruefzeilen);
        if (!context)
            co_return std::nullopt;
        if (!behalten) {
            for (const ImportZeile& zeile : unsicher)
                ergebnis.notFound << zeile.number;
        } else {
            for (const VeylMap& map : *behalten) {
                const QString nummer = alsText(map, QStringLiteral("Wagennummer_RAW_11_DIGIT"));
                std::optional<QString> rid;
                for (const ImportZeile& zeile : unsicher) {
                    if (zeile.number.startsWith(nummer) || nummer.startsWith(zeile.number)) {
                        rid = zeile.rid;
                        break;
                    }
                }
                const double ladung = WagonFormat::safeDouble(map.value(QStringLiteral("Gewicht Ladung")));
                if (std::optional<VeylMap> record = abgleichen(wagen, stammdaten, nummer, rid, ladung))
                    ergebnis.matches << *record;
                else
                    ergebnis.notFound << nummer;
            }
        }
    }
    co_return ergebnis;
}

QCoro::Task<std::optional<ImportResult>> LoadListImportService::mitKi(QPointer<QWidget> context, QString quelle,
                                                                      QByteArray bytes, QString mimeType,
                                                                      LeserFehler fehler,
                                                                      const QMap<QString, VeylMap>& stammdaten,
                                                                      QList<VeylMap>& wagen)
{
    const VeylLocalizations& t = veylTexts();
    if (m_ki.verfuegbar()) {
        melde(context, t.docReaderAiFallback());
        std::optional<QString> antwort;
        QString abgelehnt;
        try {
            if (quelle == QLatin1String("excel"))
                antwort = co_await m_ki.ladelisteAusMappe(bytes);
            else
                antwort = co_await m_ki.ladelisteAusDokument(bytes, mimeType);
        } catch (const VeylAiDisabledForTenant&) {
        } catch (const VeylAiNotOnThisDevice&) {
        } catch (const VeylAiError& e) {
            abgelehnt = WagonAiService::fehlerText(e);
        }
        // The list belongs to the screen: nothing is matched once it closed.
        if (!context)
            co_return std::nullopt;
        if (!abgelehnt.isEmpty())
            throw VeylError(abgelehnt);
        if (antwort) {
            if (antwort->isEmpty())
                co_return std::nullopt;
            const VeylValue liste = VeylJson::parse(*antwort);
            if (!liste.isList())
                throw VeylError(QStringLiteral("Die Antwort der KI ist keine Liste."));
            if (liste.toList().empty())
                throw VeylError(QStringLiteral("Keine Daten gefunden."));
            ImportResult ergebnis;
            for (const VeylValue& element : liste.toList()) {
                if (!element.isMap())
                    continue;
                const VeylMap& eintrag = element.toMap();
                const QString nummer = alsText(eintrag, QStringLiteral("number"));
                if (nummer.isEmpty())
                    continue;
                // A load the AI did not give keeps the wagon's load.
                std::optional<double> ladung;
                const QString ladungText = alsText(eintrag, QStringLiteral("load")).replace(QLatin1Char(','), QLatin1Char('.'));
                bool ok = false;
                const double gelesen = ladungText.trimmed().toDouble(&ok);
                if (ok)
                    ladung = gelesen;
                std::optional<QString> rid;
                if (eintrag.contains(QStringLiteral("rid")) && !eintrag.value(QStringLiteral("rid")).isNull())
                    rid = alsText(eintrag, QStringLiteral("rid"));
                if (std::optional<VeylMap> record = abgleichen(wagen, stammdaten, nummer, rid, ladung))
                    ergebnis.matches << *record;
                else
                    ergebnis.notFound << nummer;
            }
            co_return ergebnis;
        }
    }
    melde(context, DokumentImport::meldung(t, *fehler).value_or(t.docReaderFailed()));
    co_return std::nullopt;
}

} // namespace veyl::legacy::wagon_list_pro
