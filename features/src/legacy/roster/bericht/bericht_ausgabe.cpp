#include "bericht_ausgabe.h"

#include "tagesbericht_schicht.h"

#include "legacy/compat/veyl_file_opener.h"
#include "legacy/compat/veyl_temp_folder.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"
#include "time/date_time.h"

#include "document_file.h"

#include "components/veyl_snack_bar.h"

#include <QColor>
#include <QDate>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

namespace veyl::legacy::roster::bericht {

namespace {

QString uhrzeitTeil(const DateTime& jetzt)
{
    return jetzt.toQDateTime().toString(QStringLiteral("HHmmss"));
}

} // namespace

namespace ausgabe {

QString sauber(const QString& text)
{
    QString teil;
    teil.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u <= 0x1F || u == 0x7F)
            teil += QLatin1Char(' ');
        else if (QStringView(u"<>:/\\|?*\"").contains(c))
            teil += QLatin1Char('_');
        else
            teil += c;
    }
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    teil.replace(blanks, QStringLiteral(" "));
    // Only blanks are trimmed; every other control character became one.
    qsizetype anfang = 0;
    qsizetype ende = teil.size();
    while (anfang < ende && teil[anfang] == QLatin1Char(' '))
        ++anfang;
    while (ende > anfang && teil[ende - 1] == QLatin1Char(' '))
        --ende;
    teil = teil.mid(anfang, ende - anfang);
    return teil.isEmpty() ? QStringLiteral("Unbekannt") : teil;
}

} // namespace ausgabe

QString dateinameTag(const QDate& tag, const day_document::DayData* tagesDaten, const DateTime& jetzt)
{
    QString kunde;
    QString ort;
    if (tagesDaten) {
        for (const day_document::ShiftSpecificData& schicht : tagesDaten->shifts) {
            if (schicht.isEmpty())
                continue;
            kunde = schicht::kundeDerSchicht(schicht);
            ort = schicht::ortDerSchicht(*tagesDaten, schicht);
            break;
        }
    }
    return QStringLiteral("Tagesbericht vom ") + tag.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
           + ausgabe::sauber(kunde) + QStringLiteral(" - ") + ausgabe::sauber(ort) + QLatin1Char('_')
           + uhrzeitTeil(jetzt) + QStringLiteral(".xlsx");
}

QString dateinameWoche(const QDate& ersterTag, const DateTime& jetzt)
{
    return QStringLiteral("Wochenbericht ab ") + ersterTag.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('_')
           + uhrzeitTeil(jetzt) + QStringLiteral(".xlsx");
}

QString berichtAusgeben(QWidget* context, const QByteArray& bytes, const QString& dateiname,
                        const BerichtAusgabe& umgebung)
{
    QPointer<QWidget> bildschirm(context);
    const QString ordner = umgebung.ordner ? umgebung.ordner() : compat::getVeylTemporaryDirectory();
    // The folder is joined by the platform; the file stands under its name
    // only once it is complete.
    const QString pfad = docs::saveDocumentFile(bytes, ordner, dateiname);
    std::optional<QString> fehler;
    if (umgebung.oeffnen) {
        fehler = umgebung.oeffnen(pfad);
    } else if (!compat::VeylFileOpening::openWithDefaultProgram(pfad)) {
        fehler = pfad;
    }
    if (fehler && bildschirm && bildschirm->isVisible()) {
        const QString text = QStringLiteral("Datei erstellt, konnte aber nicht geöffnet werden: ") + *fehler;
        if (umgebung.melden) {
            umgebung.melden(bildschirm, text);
        } else {
            VeylSnackBarMessage meldung;
            meldung.text = text;
            meldung.background = QColor(QStringLiteral("#EF6C00"));
            VeylSnackBarHost::of(bildschirm)->show(std::move(meldung));
        }
    }
    return pfad;
}

} // namespace veyl::legacy::roster::bericht
