#include "wagon_ai_service.h"

#include "ai/veyl_ai_gateway.h"
#include "layout/document_layout.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/xlsx_layout_reader.h"
#include "components/veyl_snack_bar.h"
#include "json/veyl_json.h"
#include "value/veyl_value.h"

#include <QFile>
#include <QMap>

#include <QCoroTimer>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QString kNichtAufDiesemGeraet = QStringLiteral(
    "Die KI-Auswertung gibt es auf diesem Gerät nicht. Bitte am Telefon ausführen oder die Werte von Hand eintragen.");

// A prompt of several lines: each indented by six blanks (empty lines stay
// empty), ending with a line break and four blanks.
QString mehrzeilig(std::initializer_list<const char*> zeilen)
{
    QString text;
    bool erste = true;
    for (const char* zeile : zeilen) {
        if (!erste)
            text += QLatin1Char('\n');
        erste = false;
        const QString z = QString::fromUtf8(zeile);
        if (!z.isEmpty())
            text += QStringLiteral("      ") + z;
    }
    return text + QStringLiteral("\n    ");
}

QString textForm(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const VeylError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unbekannter Fehler");
    }
}

QString cellText(const layout::LayoutCell& cell)
{
    QString text = cell.text;
    if (text.isEmpty() && cell.number)
        text = compat::XlsxLayoutReader::deutsch(*cell.number);
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text.trimmed();
}

} // namespace

WagonAiService::WagonAiService()
    : WagonAiService([](std::chrono::milliseconds dauer) -> QCoro::Task<void> { co_await QCoro::sleepFor(dauer); })
{
}

WagonAiService::WagonAiService(Pause pause) : m_pause(std::move(pause)) {}

WagonAiService::~WagonAiService() = default;

// ---- prompts ----

QString WagonAiService::promptRevisionGrid()
{
    return mehrzeilig({
        "Analysiere dieses Bild eines Revisions-Rasters an einem Güterwagen.",
        "Das Raster enthält das Revisionsintervall in Jahren, das Datum der letzten Revision",
        "und optional einen Monatszuschlag \"+NM\" (z.B. \"+3M\").",
        "",
        "AUFGABE:",
        "1. \"intervallJahre\": Die Anzahl der Jahre. Sie steht oft ganz links im Raster oder links",
        "   neben \"REV\" (Beispiel: die \"6\" in \"6 REV ... 20.08.20\").",
        "2. \"letztesDatum\": Das Datum der letzten Revision (Format DD.MM.YY oder DD.MM.YYYY).",
        "3. \"monatsZuschlag\": Die Anzahl der MONATE eines Zuschlags wie \"+3M\". Das ist kein",
        "   Intervall, sondern wird zum berechneten nächsten Revisionsdatum addiert. Sonst 0.",
        "",
        "ANTWORTE AUSSCHLIESSLICH MIT DIESEM JSON-FORMAT:",
        "{",
        "  \"intervallJahre\": number,",
        "  \"letztesDatum\": \"DD.MM.YYYY\",",
        "  \"monatsZuschlag\": number",
        "}",
        "Ist ein Wert nicht eindeutig lesbar, antworte dafür mit null (bei \"monatsZuschlag\" mit 0).",
    });
}

QString WagonAiService::promptMaxLoad()
{
    return mehrzeilig({
        "Analysiere dieses Bild eines Lastgrenzrasters (Streckenklassen-Tabelle) an einem Güterwagen.",
        "Die Spalten sind Streckenklassen (A, B, C, D oder Unterklassen wie B1, B2, C2, C3, C4, D2, D3, D4).",
        "Die Zeilen sind Geschwindigkeitsstufen (\"S\" = 100 km/h, manchmal \"120\").",
        "Die Zahlen sind Lastgrenzen in Tonnen.",
        "",
        "AUFGABE - finde \"maxLoad\" in dieser Reihenfolge:",
        "1. Den Wert in Zeile \"S\" unter der HÖCHSTEN vorhandenen Klasse \"D\"",
        "   (bei Unterklassen die höchste, z.B. \"D4\").",
        "2. Gibt es keine Klasse \"D\", den Wert unter \"C\" (oder der höchsten C-Unterklasse).",
        "3. Die Zeile \"120\" (oft \"00,0\") und die Klassenbuchstaben selbst ignorieren.",
        "",
        "ANTWORTE AUSSCHLIESSLICH MIT DIESEM JSON:",
        "{",
        "  \"maxLoad\": number",
        "}",
    });
}

QString WagonAiService::promptBrakeSwitch()
{
    return mehrzeilig({
        "Analysiere dieses Bild einer Bremsanschrift am Güterwagen. Es gibt DREI Arten:",
        "A) Handlastwechsel mit 2 Stufen: Bremsgewichte \"Leer\" und \"Beladen\" und ein",
        "   Umstellgewicht (\"Umstell\").",
        "B) Handlastwechsel mit 3 Stufen: Bremsgewichte \"Leer\", \"Teil-Beladen\" und",
        "   \"Voll-Beladen\" und zwei Umstellgewichte.",
        "C) Automatische Lastabbremsung: ein Kasten mit Bremsbauart wie \"KE-GP-A\"",
        "   (oder französisch \"FREIN KE-GP-A\") und \"MAX: 36 T\". Bei mehreren Steuerventilen",
        "   steht z.B. \"2 x KE-GP-A  MAX: 108t (36t + 72t)\": \"max\" ist das höchste",
        "   Bremsgewicht, \"ventile\" die Zahl vor dem \"x\" (sonst 1).",
        "",
        "Erkenne die Zahlenwerte. ANTWORTE AUSSCHLIESSLICH MIT EINEM DIESER JSON:",
        "Fall A/B:",
        "{",
        "  \"type\": \"2-stage\" oder \"3-stage\",",
        "  \"leer\": number, \"beladen\": number, \"teil\": number, \"voll\": number,",
        "  \"umstell1\": number, \"umstell2\": number",
        "}",
        "Fall C:",
        "{",
        "  \"type\": \"auto\",",
        "  \"max\": number,",
        "  \"ventile\": number",
        "}",
    });
}

QString WagonAiService::promptWagonLength()
{
    return mehrzeilig({
        "Analysiere dieses Bild der LÄNGENANSCHRIFT an einem Güterwagen.",
        "Die Anschrift ist ein Maß in Metern zwischen zwei Pfeilspitzen, z.B. \"|-12.68m-|\" oder",
        "\"|-11,30m-|\" (mit Punkt oder Komma).",
        "Viele Wagen tragen auch die Ladelänge, meist zwischen einfachen Strichen, z.B. \"|_9.9 m_|\".",
        "Gesucht ist die Länge über Puffer. Sie ist immer die größere der beiden: stehen zwei Maße",
        "auf dem Bild, nimm das größere.",
        "NICHT nehmen: \"R 75 m\" (kleinster Bogenhalbmesser), \"49.0 m³\" (Ladevolumen),",
        "\"max 920 mm\" (Raddurchmesser), Höhen oder Breiten unter 5 m.",
        "Plausibler Bereich: 5 bis 40 Meter.",
        "",
        "ANTWORTE AUSSCHLIESSLICH MIT DIESEM JSON:",
        "{",
        "  \"laengeUeberPuffer\": number",
        "}",
    });
}

QString WagonAiService::promptLoadLimit()
{
    return mehrzeilig({
        "Analysiere dieses Bild einer Gewichts-/Lastgrenzanschrift an einem Güterwagen",
        "(ein Kasten mit weißem oder rotem Rahmen).",
        "",
        "AUFGABE:",
        "1. \"leerKg\": Der kg-Wert oben im Kasten (Beispiel \"24 900 kg\" -> 24900). Ziffern",
        "   zusammenziehen, nur die Zahl in kg.",
        "2. \"kN\": Die Haltekraft in kN, falls vorhanden (Beispiel \"22,9 kN\" -> 22.9), sonst null.",
        "   Sie steht im selben Raster oder direkt daneben.",
        "3. \"fstbArt\": Die Art der Feststell- oder Handbremse. Unter dem kg-Wert steht oft ein",
        "   Tonnenwert (Beispiel \"20,0t\"), das Bremsgewicht der Hand- oder Feststellbremse.",
        "   Die Farbe des Rahmens um diesen Tonnenwert entscheidet:",
        "   - roter Rahmen: \"(H)\" (Feststellbremse, vom Boden aus bedient)",
        "   - weißer Rahmen: \"H\" (Handbremse, von der Bühne aus bedient)",
        "   Gibt es weder eine kN-Anschrift noch einen solchen Tonnenwert: \"keine\".",
        "   Nicht entscheidbar: null. Den Tonnenwert selbst nicht angeben.",
        "",
        "ANTWORTE AUSSCHLIESSLICH MIT DIESEM JSON:",
        "{",
        "  \"leerKg\": number,",
        "  \"kN\": number oder null,",
        "  \"fstbArt\": \"H\" oder \"(H)\" oder \"keine\" oder null",
        "}",
    });
}

QString WagonAiService::promptDangerousGoodsPlacard()
{
    return mehrzeilig({
        "Analysiere dieses Bild einer orangen Gefahrgut-Tafel (ADR/RID) an einem",
        "Güterwagen. Die Tafel ist waagerecht durch einen Balken geteilt:",
        "- OBEN steht die Gefahrnummer/Kemlerzahl (2-3 Ziffern, ggf. mit \"X\"",
        "  davor bei wassergefährlichen Stoffen).",
        "- UNTEN steht die UN-Nummer (immer genau 4 Ziffern, ggf. mit führender",
        "  Null, z.B. \"0004\").",
        "",
        "ANTWORTE AUSSCHLIESSLICH MIT DIESEM JSON:",
        "{",
        "  \"unNummer\": \"string (4 Ziffern)\",",
        "  \"kemlerzahl\": \"string oder null\"",
        "}",
    });
}

QString WagonAiService::promptBrakeBlock()
{
    return mehrzeilig({
        "Analysiere dieses Bild der BREMSSOHLEN-ANSCHRIFT an einem Güterwagen.",
        "Das Kurzzeichen ist ein einzelnes Zeichen in einem Kreis, meist weiß auf dunklem oder",
        "schwarz auf hellem Grund. Mögliche Kurzzeichen:",
        "  (K)   Verbundstoff-Sohle K",
        "  (L)   Sohle L",
        "  (LL)  Verbundstoff-Sohle LL",
        "  D     Scheibenbremse",
        "  GG    Grauguss-Sohle",
        "ACHTUNG: Das \"K\" der Bremsbauart \"KE-GP-A\" ist NICHT die Bremssohle. Die Bremssohle",
        "steht allein in einem Kreis, nicht als Teil einer Bauartbezeichnung mit Bindestrichen.",
        "Ist kein eingekreistes Kurzzeichen erkennbar, gib null zurück.",
        "",
        "ANTWORTE AUSSCHLIESSLICH MIT DIESEM JSON:",
        "{",
        "  \"bremssohle\": \"K\" | \"L\" | \"LL\" | \"D\" | \"GG\" | null",
        "}",
    });
}

QString WagonAiService::promptWagonNumber()
{
    return QStringLiteral(
        "Finde die 12-stellige UIC-Wagennummer auf diesem Bild eines Güterwagens. WICHTIG: Die Nummer ist oft auf "
        "drei Zeilen aufgeteilt. Du musst die Zahlen aus diesen drei Zeilen in der richtigen Reihenfolge "
        "kombinieren. Das typische Format ist 'XX' in der ersten Zeile, 'XX' in der zweiten Zeile, und 'XXXX "
        "XXX-X' in der dritten Zeile. Ignoriere alle anderen Texte und Tabellen komplett. Gib als Antwort NUR die "
        "12 Ziffern als eine einzige Zeichenkette ohne Leerzeichen oder Bindestriche zurück. Wenn du keine solche "
        "Nummer finden kannst, antworte mit 'Error'.");
}

QString WagonAiService::promptLoadListImageOrPdf()
{
    return mehrzeilig({
        "Du bist ein spezialisierter KI-Assistent für Eisenbahnbetrieb.",
        "Analysiere dieses Dokument (Ladeliste) und extrahiere tabellarische Daten.",
        "",
        "EXTRAHIERE FOLGENDE WERTE PRO WAGGON:",
        "1. \"number\": Die Wagennummer als String (meist 11 oder 12 Ziffern).",
        "2. \"load\": Das reine Ladungsgewicht in Tonnen als Zahl.",
        "   - Ignoriere Spalten oder Texte wie \"Leer\", \"Empty\" oder \"Null\", wenn eine",
        "     Gewichtsspalte (z.B. \"Gross\", \"Netto\") einen Wert über 0 enthält.",
        "   - Hat ein Wagen mehrere Container oder Einträge, addiere ihre Gewichte.",
        "3. \"rid\": Das Gefahrgut, falls vorhanden: UN-Nummer und Klasse zusammen als",
        "   \"UN [Nummer] Kl. [Klasse]\" (Beispiel \"UN 1203 Kl. 3\"). Ohne Gefahrgut null oder leerer Text.",
        "",
        "ANTWORT FORMAT (NUR REINES JSON ARRAY):",
        "[",
        "  {\"number\": \"318049602554\", \"load\": 68.4, \"rid\": \"UN 1203 Kl. 3\"},",
        "  {\"number\": \"378045564812\", \"load\": 24.5, \"rid\": null}",
        "]",
    });
}

QString WagonAiService::promptExcelPrefix()
{
    // The rows follow the prefix directly, so it ends after the six blanks.
    QString text = mehrzeilig({
        "Du bist ein Logistik-Assistent. Analysiere diese CSV-Daten (aus Excel).",
        "Trennzeichen ist Semikolon (;).",
        "",
        "Extrahiere Wagen, Ladungsgewichte und Gefahrgut nach dieser Logik:",
        "",
        "SPALTEN-LOGIK:",
        "1. Wagennummer: aus Spalten wie \"Waggon\" oder \"Equipment\" (Format 3780-4556481-2 o.ä.).",
        "2. Gewicht: Nutze zwingend die Spalte \"C-Gross (int)\" oder \"Gross\". Nimm ihren Wert,",
        "   egal was andere Spalten sagen (Spalten mit \"Leer\" oder \"Empty\" ignorieren, solange",
        "   C-Gross ein Gewicht über 0 enthält).",
        "   Wenn eine Zahl > 100 ist, ist es kg -> Teile durch 1000 für Tonnen. (30555 -> 30.555).",
        "3. Gefahrgut: Spalten \"GG UN-Nr.\" (Beispiel 1203 oder UN1203) und \"GG Klasse\"",
        "   (Beispiel 3, 2.1) zusammen als \"UN [Nummer] Kl. [Klasse]\". Ohne UN-Nummer leer lassen.",
        "4. Gruppierung: Steht ein Wagen mehrmals untereinander (mehrere Container), summiere die",
        "   Gewichte. Das Gefahrgut ist das der ersten Zeile oder eine Kombination",
        "   (Beispiel \"UN 1203; UN 1993\").",
        "",
        "AUSGABE FORMAT (JSON ARRAY):",
        "[",
        "  {",
        "    \"number\": \"378045564812\", ",
        "    \"load\": 30.6, ",
        "    \"rid\": \"UN 1203 Kl. 3\" ",
        "  }",
        "]",
        "Gib NUR das JSON zurück.",
        "",
        "CSV DATEN:",
    });
    text.chop(5);  // the line break and four blanks of mehrzeilig
    return text + QStringLiteral("\n      ");
}

QString WagonAiService::promptPrintedWagonList()
{
    return mehrzeilig({
        "Du bist ein KI-Experte für Eisenbahnbetrieb.",
        "Analysiere dieses Foto einer gedruckten Wagenliste.",
        "",
        "Finde alle 12-stelligen UIC-Wagennummern im Dokument.",
        "Achte auf Tabellenspalten mit Überschriften wie \"Wagennummer\", \"Waggon-Nr\" o.ä.",
        "Extrahiere nur Nummern, die plausibel wie UIC-Nummern aussehen (meist 11 oder 12 Ziffern),",
        "bereinigt von Leerzeichen und Bindestrichen.",
        "Steht in derselben Zeile ein Ladungsgewicht, extrahiere es ebenfalls (in Tonnen).",
        "",
        "ANTWORT FORMAT (NUR REINES JSON ARRAY):",
        "[",
        "  {\"number\": \"318049602554\", \"load\": 68.4},",
        "  {\"number\": \"378045564812\", \"load\": 0.0}",
        "]",
        "Falls du keine Nummern findest, antworte mit einem leeren Array [].",
    });
}

QString WagonAiService::promptDefinitions()
{
    return mehrzeilig({
        "Du bist ein Experte für Eisenbahn-Regelwerke und -Weisungen.",
        "Durchsuche das angehängte PDF (bzw. den vorliegenden Abschnitt) nach Definitionen,",
        "Begriffserklärungen und Abkürzungen.",
        "Extrahiere jeden Begriff und jede Abkürzung mit ihrer Definition oder Erklärung",
        "(aus Glossaren, Abkürzungsverzeichnissen, Begriffsbestimmungen oder erklärendem Fließtext).",
        "",
        "ANTWORTE AUSSCHLIESSLICH MIT DIESEM JSON-FORMAT (ARRAY):",
        "[",
        "  {",
        "    \"title\": \"Begriff oder Abkürzung\",",
        "    \"content\": \"Definition / Erklärung\",",
        "    \"source\": \"Kapitel/Seite/Abschnitt falls erkennbar, sonst leer\"",
        "  }",
        "]",
        "Falls im Abschnitt keine Definitionen/Abkürzungen vorkommen, antworte mit [].",
    });
}

QString WagonAiService::expertChatPrompt(const QStringList& kontext, const QString& frage)
{
    static const QString teil1 = QStringLiteral(
        "      Du bist ein hochqualifizierter KI-Assistent für Kastelor und Eisenbahner. \n"
        "      Deine Aufgabe ist es, Fragen basierend auf dem bereitgestellten Fachwissen (Notizen, Regelwerke, RID, "
        "AVV) zu beantworten.\n"
        "      \n"
        "      KONTEXT-DATEN:\n"
        "      ");
    static const QString teil2 = QStringLiteral(
        "\n"
        "      \n"
        "      RICHTLINIEN:\n"
        "      1. Nutze primär die oben genannten Kontext-Daten für deine Antwort.\n"
        "      2. WICHTIG: Wenn du Informationen aus einer bestimmten Notiz verwendest, nenne die Quelle am Ende des "
        "Satzes oder Absatzes EXAKT im Format: [Quelle: TITEL DER NOTIZ].\n"
        "      3. Falls du auf ein PDF verweist, nenne es so: [PDF: TITEL DES PDFS | Seite X].\n"
        "      4. Antworte präzise, fachlich korrekt und kollegial.\n"
        "      5. Nutze Markdown (Listen, Fettdruck) für die Struktur.\n"
        "      \n"
        "      NUTZER-FRAGE:\n"
        "      ");
    return teil1 + kontext.join(QStringLiteral("\n---\n")) + teil2 + frage + QStringLiteral("\n    ");
}

// ---- cleaning and failures ----

QString WagonAiService::cleanJsonString(const QString& answer)
{
    QString text = answer;
    text.remove(QStringLiteral("```json"));
    text.remove(QStringLiteral("```"));
    text = text.trimmed();
    const qsizetype listStart = text.indexOf(QLatin1Char('['));
    const qsizetype listEnd = text.lastIndexOf(QLatin1Char(']'));
    if (listStart >= 0 && listEnd > listStart)
        return text.mid(listStart, listEnd - listStart + 1);
    const qsizetype objStart = text.indexOf(QLatin1Char('{'));
    const qsizetype objEnd = text.lastIndexOf(QLatin1Char('}'));
    if (objStart >= 0 && objEnd > objStart)
        return text.mid(objStart, objEnd - objStart + 1);
    return text;
}

QString WagonAiService::fehlerMeldung(const VeylAiError& error)
{
    if (dynamic_cast<const VeylAiNotOnThisDevice*>(&error))
        return kNichtAufDiesemGeraet;
    if (dynamic_cast<const VeylAiConsentMissing*>(&error))
        return QStringLiteral("Ohne Ihre Zustimmung zum Hinweis wird nichts an die KI geschickt.");
    if (dynamic_cast<const VeylAiDisabledForTenant*>(&error))
        return QStringLiteral("Die KI-Funktionen sind für Ihr Unternehmen nicht freigegeben. Bitte die Werte von Hand "
                              "eintragen – die Verwaltung kann sie freischalten.");
    if (dynamic_cast<const VeylAiUnavailable*>(&error))
        return QStringLiteral(
            "Die KI ist gerade nicht erreichbar (kein Netz oder Zeitüberschreitung). Bitte später noch einmal versuchen.");
    if (dynamic_cast<const VeylAiNotAllowed*>(&error))
        return QStringLiteral("Die KI ist für dieses Konto nicht freigegeben.");
    if (dynamic_cast<const VeylAiFailed*>(&error))
        return QStringLiteral("Die KI-Auswertung ist fehlgeschlagen.");
    if (dynamic_cast<const VeylAiEmptyAnswer*>(&error))
        return QStringLiteral("Die KI hat nichts erkannt.");
    if (dynamic_cast<const VeylAiRejected*>(&error))
        return QStringLiteral("Die KI hat die Anfrage abgelehnt (Datei zu groß oder nicht lesbar).");
    if (dynamic_cast<const VeylAiDailyQuotaExceeded*>(&error))
        return error.message().isEmpty()
                   ? QStringLiteral("Das KI-Tageskontingent ist aufgebraucht. Morgen geht es weiter.")
                   : error.message();
    if (dynamic_cast<const VeylAiQuotaExceeded*>(&error))
        return QStringLiteral("Das KI-Kontingent ist erschöpft.");
    return QStringLiteral("Die KI-Auswertung ist fehlgeschlagen.");
}

QString WagonAiService::fehlerText(const VeylAiError& error)
{
    return QStringLiteral("Error: ") + fehlerMeldung(error);
}

void WagonAiService::merke(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const VeylAiError&) {
    } catch (...) {
        failure = std::make_exception_ptr(VeylAiFailed(textForm(failure), QStringLiteral("client")));
    }
    m_lastFailure = failure;
    try {
        std::rethrow_exception(m_lastFailure);
    } catch (const VeylAiError& e) {
        m_lastError = &e;
    }
}

QString WagonAiService::fehler(std::exception_ptr failure)
{
    merke(failure);
    compat::compatLog(QStringLiteral("KI: ") + m_lastError->message());
    return fehlerText(*m_lastError);
}

// ---- asking ----

bool WagonAiService::verfuegbar() const
{
    return !UnavailableAiGateway::isUnavailable(compat::LegacyDi::find<VeylAiGateway>());
}

bool WagonAiService::meldeFallsNichtVerfuegbar(QWidget* context) const
{
    if (verfuegbar())
        return false;
    if (context) {
        if (VeylSnackBarHost* host = VeylSnackBarHost::of(context)) {
            host->dismiss();
            host->show(VeylSnackBarMessage{kNichtAufDiesemGeraet, {}, {}, std::chrono::seconds(5), {}});
        }
    }
    return true;
}

QCoro::Task<QString> WagonAiService::frage(QString prompt, QList<VeylAiImage> bilder, QString feature)
{
    m_lastFailure = nullptr;
    m_lastError = nullptr;
    VeylAiGateway* gateway = compat::LegacyDi::find<VeylAiGateway>();
    if (!gateway)
        throw VeylAiNotOnThisDevice(QStringLiteral("Kein KI-Zugang eingetragen."));
    // An unavailable gateway (also behind its guard) is not asked, so no
    // consent notice appears where nothing would be sent.
    if (UnavailableAiGateway::isUnavailable(gateway))
        throw VeylAiNotOnThisDevice(QStringLiteral("Auf diesem Geraet gibt es keinen Zugang zur KI."));
    VeylAiRequest request{std::move(prompt), std::move(bilder), std::move(feature)};
    co_return co_await gateway->generate(std::move(request));
}

QCoro::Task<QString> WagonAiService::fotoFrage(FotoDatei foto, QString prompt, QString feature, QString logPrefix)
{
    QByteArray bytes;
    if (foto.bytes) {
        bytes = *foto.bytes;
    } else {
        QFile file(foto.path);
        if (!file.open(QIODevice::ReadOnly))
            throw VeylError(QStringLiteral("Foto nicht lesbar: ") + foto.path);
        bytes = file.readAll();
    }
    const QString mime = foto.mimeType.isEmpty() ? QStringLiteral("image/jpeg") : foto.mimeType;
    std::exception_ptr failure;
    try {
        QList<VeylAiImage> bilder;
        bilder << VeylAiImage{bytes, mime};
        const QString antwort = co_await frage(std::move(prompt), std::move(bilder), std::move(feature));
        co_return cleanJsonString(antwort);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!logPrefix.isEmpty())
        compat::compatLog(logPrefix + textForm(failure));
    co_return fehler(failure);
}

QCoro::Task<QString> WagonAiService::analyzeRevisionGrid(FotoDatei foto)
{
    return fotoFrage(std::move(foto), promptRevisionGrid(), QStringLiteral("analyzeRevisionGrid"), {});
}

QCoro::Task<QString> WagonAiService::analyzeMaxLoad(FotoDatei foto)
{
    return fotoFrage(std::move(foto), promptMaxLoad(), QStringLiteral("analyzeMaxLoad"), {});
}

QCoro::Task<QString> WagonAiService::analyzeBrakeSwitch(FotoDatei foto)
{
    return fotoFrage(std::move(foto), promptBrakeSwitch(), QStringLiteral("analyzeBrakeSwitch"), {});
}

QCoro::Task<QString> WagonAiService::analyzeWagonLength(FotoDatei foto)
{
    return fotoFrage(std::move(foto), promptWagonLength(), QStringLiteral("analyzeWagonLength"), {});
}

QCoro::Task<QString> WagonAiService::analyzeLoadLimit(FotoDatei foto)
{
    return fotoFrage(std::move(foto), promptLoadLimit(), QStringLiteral("analyzeLoadLimit"), {});
}

QCoro::Task<QString> WagonAiService::analyzeDangerousGoodsPlacard(FotoDatei foto)
{
    return fotoFrage(std::move(foto), promptDangerousGoodsPlacard(), QStringLiteral("analyzeDangerousGoodsPlacard"), {});
}

QCoro::Task<QString> WagonAiService::analyzeBrakeBlock(FotoDatei foto)
{
    return fotoFrage(std::move(foto), promptBrakeBlock(), QStringLiteral("analyzeBrakeBlock"), {});
}

QCoro::Task<QString> WagonAiService::analyzePrintedWagonListPhoto(FotoDatei foto)
{
    return fotoFrage(std::move(foto), promptPrintedWagonList(), QStringLiteral("analyzePrintedWagonListPhoto"),
                     QStringLiteral("AI Error (Printed List): "));
}

QCoro::Task<QString> WagonAiService::extractWagonNumber(FotoDatei foto)
{
    QByteArray bytes;
    if (foto.bytes) {
        bytes = *foto.bytes;
    } else {
        QFile file(foto.path);
        if (!file.open(QIODevice::ReadOnly))
            throw VeylError(QStringLiteral("Foto nicht lesbar: ") + foto.path);
        bytes = file.readAll();
    }
    const QString mime = foto.mimeType.isEmpty() ? QStringLiteral("image/jpeg") : foto.mimeType;
    std::exception_ptr failure;
    try {
        QList<VeylAiImage> bilder;
        bilder << VeylAiImage{bytes, mime};
        const QString feature = QStringLiteral("extractWagonNumber");
        const QString roh = co_await frage(promptWagonNumber(), std::move(bilder), feature);
        const QString antwort = roh.trimmed();
        if (antwort.contains(QStringLiteral("Error")))
            co_return antwort;
        QString ziffern;
        for (const QChar c : antwort)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                ziffern += c;
        co_return ziffern;
    } catch (...) {
        failure = std::current_exception();
    }
    compat::compatLog(QStringLiteral("KI Wagennummer: ") + textForm(failure));
    co_return fehler(failure);
}

QCoro::Task<QString> WagonAiService::ladelisteAusDokument(QByteArray bytes, QString mimeType)
{
    try {
        QList<VeylAiImage> bilder;
        bilder << VeylAiImage{bytes, mimeType};
        const QString feature = QStringLiteral("analyzeLoadListImageOrPdf");
        const QString antwort = co_await frage(promptLoadListImageOrPdf(), std::move(bilder), feature);
        co_return cleanJsonString(antwort);
    } catch (...) {
        merke(std::current_exception());
    }
    std::rethrow_exception(m_lastFailure);
}

QCoro::Task<QString> WagonAiService::analyzeLoadListImageOrPdf(QByteArray bytes, QString mimeType)
{
    std::exception_ptr failure;
    try {
        co_return co_await ladelisteAusDokument(std::move(bytes), std::move(mimeType));
    } catch (...) {
        failure = std::current_exception();
    }
    co_return fehler(failure);
}

QString WagonAiService::mappeAlsCsv(const QByteArray& bytes)
{
    const layout::DocumentLayout mappe = compat::XlsxLayoutReader::read(bytes);
    if (mappe.tables.isEmpty())
        return {};
    const layout::LayoutTable& blatt = mappe.tables.first();
    QMap<int, QMap<int, QString>> zeilen;
    for (const layout::LayoutCell& cell : blatt.cells)
        zeilen[cell.row][cell.column] = cellText(cell);
    QString csv;
    int geschrieben = 0;
    for (auto it = zeilen.cbegin(); it != zeilen.cend(); ++it) {
        if (geschrieben > 400)
            break;
        const QMap<int, QString>& zellen = it.value();
        QStringList texte;
        const int letzte = zellen.isEmpty() ? -1 : zellen.lastKey();
        for (int spalte = 0; spalte <= letzte; ++spalte)
            texte << zellen.value(spalte);
        const QString zeile = texte.join(QLatin1Char(';'));
        if (QString(zeile).remove(QLatin1Char(';')).trimmed().isEmpty())
            continue;
        csv += zeile + QLatin1Char('\n');
        ++geschrieben;
    }
    return csv;
}

QCoro::Task<QString> WagonAiService::excelFrage(QString prompt)
{
    try {
        const QString feature = QStringLiteral("analyzeExcel");
        const QString antwort = co_await frage(std::move(prompt), QList<VeylAiImage>(), feature);
        co_return cleanJsonString(antwort);
    } catch (...) {
        merke(std::current_exception());
    }
    compat::compatLog(QStringLiteral("AI Error (Excel): ") + m_lastError->message());
    std::rethrow_exception(m_lastFailure);
}

QCoro::Task<QString> WagonAiService::ladelisteAusMappe(QByteArray bytes)
{
    // A workbook that cannot be decoded fails the operation as it is.
    return excelFrage(promptExcelPrefix() + mappeAlsCsv(bytes) + QStringLiteral("\n    "));
}

QCoro::Task<QString> WagonAiService::analyzeExcel(QByteArray bytes)
{
    const QString prompt = promptExcelPrefix() + mappeAlsCsv(bytes) + QStringLiteral("\n    ");
    std::exception_ptr failure;
    try {
        co_return co_await excelFrage(prompt);
    } catch (...) {
        failure = std::current_exception();
    }
    co_return fehler(failure);
}

QCoro::Task<QString> WagonAiService::askExpertChat(QStringList kontext, QString frageText)
{
    std::exception_ptr failure;
    try {
        const QString feature = QStringLiteral("askExpertChat");
        const QString antwort = co_await frage(expertChatPrompt(kontext, frageText), QList<VeylAiImage>(), feature);
        co_return antwort.trimmed();
    } catch (...) {
        failure = std::current_exception();
    }
    fehler(failure);
    co_return QStringLiteral("KI-Fehler: ") + fehlerMeldung(*m_lastError);
}

QCoro::Task<QList<VeylMap>> WagonAiService::extractDefinitionsFromPdf(QByteArray pdf)
{
    constexpr int kVersuche = 3;
    for (int versuch = 1;; ++versuch) {
        std::exception_ptr failure;
        try {
            QList<VeylAiImage> bilder;
            bilder << VeylAiImage{pdf, QStringLiteral("application/pdf")};
            const QString feature = QStringLiteral("extractDefinitionsFromPdf");
            const QString roh = co_await frage(promptDefinitions(), std::move(bilder), feature);
            const QString antwort = roh.trimmed();
            if (antwort.isEmpty())
                throw VeylError(QStringLiteral("Leere Antwort der KI."));
            const VeylValue decoded = VeylJson::parse(cleanJsonString(antwort));
            if (!decoded.isList())
                throw VeylError(QStringLiteral("Antwort ist keine JSON-Liste."));
            QList<VeylMap> liste;
            for (const VeylValue& element : decoded.toList()) {
                if (!element.isMap())
                    throw VeylError(QStringLiteral("Listeneintrag ist kein Objekt."));
                liste << element.toMap();
            }
            co_return liste;
        } catch (const VeylAiNotOnThisDevice&) {
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        if (versuch >= kVersuche) {
            compat::compatLog(QStringLiteral("AI Final Error (Extract Definitions): ") + textForm(failure));
            throw VeylError(QStringLiteral("KI konnte die Definitionen nicht extrahieren: ") + textForm(failure));
        }
        compat::compatLog(QStringLiteral("AI Retry (%1 left) due to: ").arg(kVersuche - versuch) + textForm(failure));
        co_await m_pause(std::chrono::seconds(2));
    }
}

} // namespace veyl::legacy::wagon_list_pro
